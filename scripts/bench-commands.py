#!/usr/bin/env python3
"""The command line's recorder commands against the simulator paced at the
line rate, each run three times: with the protocol trace, whose lines give
the exchanges the command made (a "send" line is one attempt's frame);
without it, for its wall time and its processor time (user and system,
from the kernel's account of the child); and under strace, for its system
calls, all of them and those on the port alone. The figures go to
commands.json in the folder given, per command and per exchange.

  bench-commands.py BUILD_DIR WORK_DIR [--quick]   (--quick: no storage read-out)
"""
import json
import os
import shutil
import subprocess
import sys
import time

LINE_EXCHANGE_S = 22 * 11 / 38400  # a command frame and a reply frame


def start_simulator(build, work):
    link = os.path.join(work, "cmd-recorder")
    log = open(os.path.join(work, "cmd-sim.log"), "w")
    sim = subprocess.Popen([os.path.join(build, "sim", "kameya7-sim"), "--link", link, "--paced", "--still"],
                           stdout=log, stderr=subprocess.STDOUT)
    for _ in range(100):
        if os.path.exists(link):
            break
        time.sleep(0.1)
    return sim, link


def environment(link, work, trace=None):
    env = dict(os.environ, KAMEYA7_PORTS=link, KAMEYA7_SYSFS_ROOT=os.path.join(work, "sysfs"), LANG="C")
    env.pop("KAMEYA7_TRACE", None)
    if trace:
        env["KAMEYA7_TRACE"] = trace
    return env


def run(argv, env):
    """Wall seconds, user and system CPU seconds and the exit code of one run."""
    start = time.monotonic()
    child = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.monotonic() - start
    return wall, usage.ru_utime, usage.ru_stime, os.waitstatus_to_exitcode(status)


def exchanges_in(trace):
    with open(trace) as f:
        return sum(1 for line in f if line.split()[1:2] == ["send"])


def system_calls(argv, env, work, port):
    """All system calls of the run and those on the port's descriptor
    (strace names the device behind each descriptor)."""
    log = os.path.join(work, "strace.txt")
    subprocess.run(["strace", "-f", "-qq", "-y", "-o", log] + argv, env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    device = os.path.realpath(port)
    total = on_port = 0
    with open(log, errors="replace") as f:
        for line in f:
            if "resumed>" in line or line.startswith("+++") or "--- SIG" in line:
                continue
            total += 1
            if "<" + device + ">" in line:
                on_port += 1
    os.remove(log)
    return total, on_port


def measure(build, work, quick):
    cli = os.path.join(build, "cli", "kameya7-cli")
    settings = os.path.join(work, "bench.krn")
    storage = os.path.join(work, "bench.nkp")
    commands = [("find", ["find"]),
                ("read-settings", ["read-settings", settings, "--yes"]),
                ("write-settings", ["write-settings", settings, "--yes"])]
    if not quick:
        commands.append(("dump-storage", ["dump-storage", storage, "--yes"]))
    have_strace = shutil.which("strace") is not None
    sim, link = start_simulator(build, work)
    results = {}
    try:
        for name, arguments in commands:
            argv = [cli] + arguments
            trace = os.path.join(work, name + ".trace")
            run(argv, environment(link, work, trace))
            exchanges = exchanges_in(trace)
            wall, user, system, code = run(argv, environment(link, work))
            entry = {"exchanges": exchanges, "wall_s": wall, "user_s": user, "system_s": system,
                     "exit_code": code, "line_s": exchanges * LINE_EXCHANGE_S}
            if have_strace:
                entry["syscalls"], entry["port_syscalls"] = system_calls(argv, environment(link, work), work, link)
            results[name] = entry
    finally:
        sim.terminate()
        sim.wait()
    with open(os.path.join(work, "commands.json"), "w") as f:
        json.dump(results, f, indent=1)


if __name__ == "__main__":
    os.makedirs(os.path.join(sys.argv[2], "sysfs"), exist_ok=True)
    measure(sys.argv[1], sys.argv[2], "--quick" in sys.argv[3:])
