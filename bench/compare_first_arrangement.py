"""Times the corner search's first arrangement of twenty-seven bricks in a
cube, `tessoly-solve --strategy corner --threads 1 --stats`, this build
against a previous tessoly-solve, alternately (whole processes), and prints
each one's median time and the placements it accepted. A run that finds no
arrangement within the time limit is stopped (Ctrl-C, as a user would) and
shown as such.

Usage: compare_first_arrangement.py BUILD_DIR PREVIOUS_TESSOLY_SOLVE
       [SIDE:A,B,C ...] [--rounds N] [--limit SECONDS]
SIDE:A,B,C is a SIDE^3 cube and 27 bricks of A x B x C; the default set
is that of the README's table."""

import argparse
import os
import re
import signal
import statistics
import subprocess
import tempfile
import time

DEFAULT_PUZZLES = ["9:2,3,4", "12:3,4,5", "7:2,2,3", "11:3,3,5", "13:4,4,5", "14:4,5,5"]


def puzzle_file(folder, side, brick):
    path = os.path.join(folder, f"bricks-{side}-{brick.replace(',', 'x')}.toml")
    with open(path, "w", encoding="utf-8") as file:
        file.write(f"container = [{side}, {side}, {side}]\n[[block]]\nsize = [{brick}]\ncount = 27\n")
    return path


def timed(program, puzzle, limit):
    command = [program, "--strategy", "corner", "--threads", "1", "--stats", puzzle]
    started = time.monotonic()
    process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        output, _ = process.communicate(timeout=limit)
    except subprocess.TimeoutExpired:
        process.send_signal(signal.SIGINT)
        output, _ = process.communicate()
    seconds = time.monotonic() - started
    accepted = re.search(r"^accepted (\d+)", output, re.MULTILINE)
    solved = "SUCCESS!" in output
    return seconds, int(accepted.group(1)) if accepted else None, solved


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("previous")
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--limit", type=float, default=120)
    parser.add_argument("puzzles", nargs="*", default=DEFAULT_PUZZLES)
    arguments = parser.parse_args()
    programs = {"this build": os.path.join(arguments.build, "tools", "tessoly-solve"),
                "previous": arguments.previous}
    with tempfile.TemporaryDirectory() as folder:
        for cube_and_brick in arguments.puzzles:
            side, brick = cube_and_brick.split(":")
            puzzle = puzzle_file(folder, side, brick)
            runs = {name: [] for name in programs}
            for _ in range(arguments.rounds):
                for name, program in programs.items():
                    runs[name].append(timed(program, puzzle, arguments.limit))
            print(f"27 bricks {brick.replace(',', ' x ')} in {side}^3, "
                  f"medians of {arguments.rounds}")
            for name, results in runs.items():
                seconds = [result[0] for result in results]
                solved = all(result[2] for result in results)
                accepted = results[0][1]
                if not solved:
                    outcome = f"none within {arguments.limit:.0f} s"
                else:
                    outcome = f"{accepted:,} accepted" if accepted is not None else "no count of placements"
                print(f"  {name:10} {statistics.median(seconds):7.2f} s  {outcome}  "
                      f"(rounds {'/'.join(f'{s:.2f}' for s in seconds)})")


if __name__ == "__main__":
    main()
