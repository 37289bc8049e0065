"""Counts every arrangement of a puzzle with `tessoly-solve --all` on one
thread and on N, alternately (whole processes), checks that both give the
same counts, and prints each one's median time and their ratio: how much of
the one-thread time the count on N threads takes.

The cores of a shared machine need not run at one speed: here one of the
two took 40 % more time for this count than the other, for minutes at a
time, while a loop of arithmetic ran alike on both. So the one-thread count
is also run pinned to each core in turn, in the same rounds, and the best
the N threads could do, each walking at its core's own speed, is printed
beside them. Each pinned run has the other cores idle, so that best leaves
out what cores busy together cost each other (shared cache, memory, the
host): it is a bound, not a target.

Usage: thread_scaling.py BUILD_DIR PUZZLE.toml [ROUNDS] [--threads N] [--strategy NAME]"""

import argparse
import os
import statistics
import subprocess
import time


def timed(command, core=None):
    pin = None if core is None else (lambda: os.sched_setaffinity(0, {core}))
    started = time.monotonic()
    result = subprocess.run(command, capture_output=True, text=True, check=True, preexec_fn=pin)
    return time.monotonic() - started, result.stdout


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("puzzle")
    parser.add_argument("rounds", nargs="?", type=int, default=5)
    parser.add_argument("--threads", type=int, default=2)
    parser.add_argument("--strategy")
    arguments = parser.parse_args()
    program = os.path.join(arguments.build, "tools", "tessoly-solve")
    strategy = ["--strategy", arguments.strategy] if arguments.strategy else []
    runs = {1: [], arguments.threads: []}
    cores = sorted(os.sched_getaffinity(0))
    pinned = {core: [] for core in cores}
    counts = set()
    for _ in range(arguments.rounds):
        for threads in runs:
            seconds, output = timed([program, "--all", "--threads", str(threads), *strategy, arguments.puzzle])
            runs[threads].append(seconds)
            counts.add(output)
        for core in cores:
            seconds, output = timed([program, "--all", "--threads", "1", *strategy, arguments.puzzle], core)
            pinned[core].append(seconds)
            counts.add(output)
    if len(counts) != 1:
        raise SystemExit(f"the thread counts disagree: {sorted(counts)}")
    one = statistics.median(runs[1])
    many = statistics.median(runs[arguments.threads])
    print(f"{os.path.basename(arguments.puzzle)}: {counts.pop().split()[1]} arrangements; "
          f"medians of {arguments.rounds}")
    for threads, seconds in runs.items():
        print(f"  {threads} thread(s) {statistics.median(seconds):6.2f} s  "
              f"(rounds {'/'.join(f'{s:.2f}' for s in seconds)})")
    print(f"  ratio {many / one:.2f}")
    for core, seconds in pinned.items():
        print(f"  1 thread on core {core} {statistics.median(seconds):6.2f} s  "
              f"(rounds {'/'.join(f'{s:.2f}' for s in seconds)})")
    # Each thread walking at the speed of a core of its own, the fastest first.
    speeds = sorted((1 / statistics.median(seconds) for seconds in pinned.values()), reverse=True)
    best = 1 / sum(speeds[: arguments.threads])
    print(f"  best for {arguments.threads} threads on these cores {best:.2f} s; "
          f"measured {many / best:.2f} x that, ratio to the fastest core {many * speeds[0]:.2f}, "
          f"to the slowest {many * speeds[-1]:.2f}")


if __name__ == "__main__":
    main()
