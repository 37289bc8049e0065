"""Times tessoly-solve and the plain reference search to the first solution,
alternately, and checks that both find the same arrangement.
Usage: compare_time_to_solution.py BUILD_DIR [ROUNDS]"""

import os
import statistics
import subprocess
import sys
import time


def timed(command):
    started = time.monotonic()
    result = subprocess.run(command, capture_output=True, text=True, check=True)
    return time.monotonic() - started, result


def main(build, rounds):
    solver = os.path.join(build, "tools", "tessoly-solve")
    reference = os.path.join(build, "bench", "reference_solve")
    times = {"tessoly-solve": [], "reference": []}
    for round_number in range(1, rounds + 1):
        solver_seconds, solved = timed([solver])
        reference_seconds, referenced = timed([reference])
        table = solved.stderr.splitlines()[6:]
        reference_table = referenced.stdout.splitlines()[:-1]
        if table != reference_table:
            print("the two searches found different arrangements:", table, reference_table, sep="\n")
            return 1
        times["tessoly-solve"].append(solver_seconds)
        times["reference"].append(reference_seconds)
        print(f"round {round_number}: tessoly-solve {solver_seconds:.2f} s, reference {reference_seconds:.2f} s; "
              f"{referenced.stdout.splitlines()[-1]}", flush=True)
    solver_median = statistics.median(times["tessoly-solve"])
    reference_median = statistics.median(times["reference"])
    print(f"median time to solution: tessoly-solve {solver_median:.2f} s, reference {reference_median:.2f} s, "
          f"ratio {reference_median / solver_median:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 3))
