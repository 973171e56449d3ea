#!/usr/bin/env python3
"""Prints the one table of scripts/bench from the benchmarks' JSON files and
the idle measurement in the folder given."""
import json
import math
import os
import sys

LINE_EXCHANGE_MS = 22 * 11 / 38400 * 1000  # a command frame and a reply frame

UNIT_SECONDS = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}


def load(folder, name):
    """The benchmarks of one program by their names without the run options
    ("BM_LiveTick", "BM_LiveComputation/cylinder:1")."""
    path = os.path.join(folder, name + ".json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        entries = json.load(f).get("benchmarks", [])
    options = ("iterations:", "min_time:", "real_time", "manual_time")
    return {"/".join(part for part in b["name"].split("/") if not part.startswith(options)): b
            for b in entries if not b.get("error_occurred")}


def seconds(entry):
    return entry["real_time"] * UNIT_SECONDS[entry.get("time_unit", "ns")]


def duration(value):
    return f"{value * 1000:.2f} ms" if value < 1 else f"{value:.3f} s"


def commands(folder):
    path = os.path.join(folder, "commands.json")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return json.load(f)


def idle(folder):
    path = os.path.join(folder, "idle.txt")
    if not os.path.exists(path):
        return {}
    with open(path) as f:
        return {k: float(v) for k, v in (item.split("=") for item in f.read().split())}


def main(folder):
    exchange = load(folder, "ExchangeBench")
    transfer = load(folder, "TransferBench")
    live = load(folder, "LiveBench")
    startup = load(folder, "StartupBench")
    storage = load(folder, "StorageWindowBench")
    rows = []  # (what, measured, line time or target, ratio)

    unpaced = exchange.get("BM_ExchangeUnpaced")
    if unpaced:
        rows.append(("Exchange, unpaced: wall time (program + pty + simulator)",
                     f"{unpaced['us_per_exchange']:.1f} us", "", ""))
        rows.append(("Exchange, unpaced: the program's own CPU", f"{unpaced['own_cpu_us']:.1f} us", "", ""))
    paced = exchange.get("BM_ExchangePaced")
    if paced:
        rows.append(("Exchange, paced: overhead on the line time", f"{paced['overhead_us']:.0f} us",
                     f"{LINE_EXCHANGE_MS:.2f} ms",
                     f"{paced['ratio_to_line']:.3f} (median {paced['ratio_median']:.3f})"))

    for name, what in (("BM_SettingsDownload", "Settings download"),
                       ("BM_SettingsBulkWrite", "Settings bulk write"),
                       ("BM_StorageDump", "Storage dump"),
                       ("BM_LiveTick", "Live tick")):
        entry = transfer.get(name)
        if not entry:
            rows.append((what, "not run", "", ""))
            continue
        exchanges = int(entry["exchanges"])
        line = exchanges * LINE_EXCHANGE_MS / 1000
        rows.append((f"{what} ({exchanges} exchanges, counted)", duration(seconds(entry)), duration(line),
                     f"{entry['ratio_to_line']:.3f}"))
        rows.append((f"{what}: the program's CPU per exchange", f"{entry['cpu_us_per_exchange']:.1f} us", "", ""))

    start = startup.get("BM_StartToUnfoldedPanel")
    if start:
        rows.append((f"Start to the unfolded panel (prescribed waits + {int(start['exchanges'])} exchanges)",
                     f"{start['measured_ms'] / 1000:.2f} s", f"{start['prescribed_ms'] / 1000:.2f} s",
                     f"{start['ratio']:.3f}"))
        cpu = start["cpu_s"]
        rows.append(("Start to the unfolded panel: the window thread's CPU", f"{cpu:.3f} s", "target < 0.5 s",
                     "met" if cpu < 0.5 else "MISSED"))

    for name, entry in commands(folder).items():
        exchanges = entry["exchanges"]
        cpu = entry["user_s"] + entry["system_s"]
        rows.append((f"kameya7-cli {name} ({exchanges} exchanges, counted)", duration(entry["wall_s"]),
                     duration(entry["line_s"]), f"{entry['wall_s'] / entry['line_s']:.3f}"))
        per = max(exchanges, 1)
        rows.append((f"kameya7-cli {name}: CPU (user + system), per exchange",
                     f"{cpu:.3f} s, {cpu / per * 1e6:.0f} us", "", ""))
        if "syscalls" in entry:
            target, verdict = "", ""
            if name == "read-settings":
                target = "target < 8 on the port"
                verdict = "met" if entry["port_syscalls"] / per < 8 else "MISSED"
            rows.append((f"kameya7-cli {name}: system calls per exchange (all / on the port)",
                         f"{entry['syscalls'] / per:.1f} / {entry['port_syscalls'] / per:.1f}", target, verdict))

    opened = storage.get("BM_OpenFullStorageFile")
    if opened:
        rows.append(("Storage window: a full log of 1,984 records opened", duration(seconds(opened)), "", ""))
        rows.append(("Storage window: its CPU time and read/write calls per opening",
                     f"{opened['cpu_ms']:.1f} ms, {opened['read_calls']:.0f} reads, {opened['write_calls']:.0f} writes",
                     "", ""))
    for name, entry in sorted(live.items()):
        method = "cylinder" if name.endswith("cylinder:1") else "rope"
        rows.append((f"Live computation of one tick ({method}), no line", f"{seconds(entry) * 1e6:.2f} us", "", ""))

    measured = idle(folder)
    if measured:
        cpu = measured["idle_cpu_percent"]
        verdict = "" if math.isnan(cpu) else ("met" if cpu < 2 else "MISSED")
        rows.append((f"Idle program with live computation, CPU over {measured['idle_seconds']:.0f} s",
                     f"{cpu:.2f} % of a core", "target < 2 %", verdict))
        rows.append(("Idle program: peak memory (VmHWM)", f"{measured['vmhwm_kb'] / 1024:.1f} MiB", "", ""))
        rows.append(("Paced simulator meanwhile, CPU", f"{measured['sim_cpu_percent']:.2f} % of a core", "", ""))

    headers = ("Measure", "Measured", "Line time / target", "Ratio")
    widths = [max(len(str(r[i])) for r in rows + [headers]) for i in range(4)]
    line = "+" + "+".join("-" * (w + 2) for w in widths) + "+"
    print(line)
    print("| " + " | ".join(h.ljust(w) for h, w in zip(headers, widths)) + " |")
    print(line)
    for r in rows:
        print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
    print(line)


if __name__ == "__main__":
    main(sys.argv[1])
