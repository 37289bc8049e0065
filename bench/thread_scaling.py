"""Counts every arrangement of a puzzle with `tessoly-solve --all` on one
thread and on N, alternately (whole processes), checks that both give the
same counts, and prints each one's median time and their ratio: how much of
the one-thread time the count on N threads takes.

Usage: thread_scaling.py BUILD_DIR PUZZLE.toml [ROUNDS] [--threads N] [--strategy NAME]"""

import argparse
import os
import statistics
import subprocess
import time


def timed(command):
    started = time.monotonic()
    result = subprocess.run(command, capture_output=True, text=True, check=True)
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
    counts = set()
    for _ in range(arguments.rounds):
        for threads in runs:
            seconds, output = timed([program, "--all", "--threads", str(threads), *strategy, arguments.puzzle])
            runs[threads].append(seconds)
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


if __name__ == "__main__":
    main()
