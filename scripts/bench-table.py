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

    for name, what, exchanges in (("BM_SettingsDownload", "Settings download", 618),
                                  ("BM_SettingsBulkWrite", "Settings bulk write", 1235),
                                  ("BM_StorageDump", "Storage dump", 8192),
                                  ("BM_LiveTick", "Live tick", 3)):
        entry = transfer.get(name)
        line = exchanges * LINE_EXCHANGE_MS / 1000
        if not entry:
            rows.append((f"{what} ({exchanges} exchanges)", "not run", duration(line), ""))
            continue
        rows.append((f"{what} ({exchanges} exchanges)", duration(seconds(entry)), duration(line),
                     f"{entry['ratio_to_line']:.3f}"))

    start = startup.get("BM_StartToUnfoldedPanel")
    if start:
        rows.append(("Start to the unfolded panel (prescribed waits + download)",
                     f"{start['measured_ms'] / 1000:.2f} s", f"{start['prescribed_ms'] / 1000:.2f} s",
                     f"{start['ratio']:.3f}"))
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
