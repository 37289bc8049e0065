"""Times tessoly-solve on every core, tessoly-solve --threads 1 and the plain
reference search to the first solution, alternately (whole processes), and
checks that all three find the same arrangement. With --previous, an earlier
build of tessoly-solve runs in each round too, for a before-and-after figure.
Usage: compare_time_to_solution.py BUILD_DIR [ROUNDS] [--previous TESSOLY_SOLVE]"""

import argparse
import os
import statistics
import subprocess
import sys
import time


def timed(command):
    started = time.monotonic()
    result = subprocess.run(command, capture_output=True, text=True, check=True)
    return time.monotonic() - started, result


def main(build, rounds, previous):
    solver = os.path.join(build, "tools", "tessoly-solve")
    reference = os.path.join(build, "bench", "reference_solve")
    runs = {"all cores": [solver], "--threads 1": [solver, "--threads", "1"], "reference": [reference]}
    if previous:
        runs["previous"] = [previous]
    times = {name: [] for name in runs}
    for round_number in range(1, rounds + 1):
        tables = {}
        for name, command in runs.items():
            seconds, result = timed(command)
            times[name].append(seconds)
            tables[name] = result.stdout.splitlines()[:-1] if name == "reference" else result.stderr.splitlines()[6:]
        if len({tuple(table) for table in tables.values()}) != 1:
            print("the searches found different arrangements:", tables, sep="\n")
            return 1
        print(f"round {round_number}: " + ", ".join(f"{name} {times[name][-1]:.2f} s" for name in runs), flush=True)
    medians = {name: statistics.median(values) for name, values in times.items()}
    print("median time to solution: " + ", ".join(f"{name} {seconds:.2f} s" for name, seconds in medians.items()))
    print(f"ratio to the reference: all cores {medians['all cores'] / medians['reference']:.2f}, "
          f"--threads 1 {medians['--threads 1'] / medians['reference']:.2f}")
    if previous:
        print(f"ratio of --threads 1 to the previous build: {medians['--threads 1'] / medians['previous']:.2f}")
    return 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("rounds", nargs="?", type=int, default=3)
    parser.add_argument("--previous", metavar="TESSOLY_SOLVE")
    arguments = parser.parse_args()
    sys.exit(main(arguments.build, arguments.rounds, arguments.previous))
