"""Counts every tiling of the 8 x 8 board by 32 dominoes with
`tessoly-solve --strategy corner --all` on both cores and with the
`dancing-links` exact-cover solver from the npm registry
(bench/domino_tilings_dancing_links.mjs), alternately (whole processes), and
checks that both count 12,988,816. The npm package is installed into
BUILD_DIR/npm-peer on the first run.
Usage: compare_domino_count.py BUILD_DIR [ROUNDS]"""

import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

TILINGS = 12_988_816
PEER = "dancing-links@4.3.10"
BOARD = "name = \"Dominoes on a chessboard\"\ncontainer = [8, 8, 1]\n\n[[block]]\nsize = [1, 2, 1]\ncount = 32\n"


def timed(command, **options):
    started = time.monotonic()
    result = subprocess.run(command, capture_output=True, text=True, check=True, **options)
    return time.monotonic() - started, result.stdout


def install_peer(build):
    peer = os.path.abspath(os.path.join(build, "npm-peer"))
    if not os.path.isdir(os.path.join(peer, "node_modules", "dancing-links")):
        os.makedirs(peer, exist_ok=True)
        subprocess.run(["npm", "install", "--silent", "--prefix", peer, PEER], check=True)
    script = os.path.join(peer, "domino_tilings_dancing_links.mjs")
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "domino_tilings_dancing_links.mjs")) as source:
        with open(script, "w") as copy:
            copy.write(source.read())
    return script


def main(build, rounds):
    script = install_peer(build)
    solver = os.path.join(build, "tools", "tessoly-solve")
    with tempfile.TemporaryDirectory() as scratch:
        board = os.path.join(scratch, "dominoes-8x8.toml")
        with open(board, "w") as file:
            file.write(BOARD)
        runs = {
            "tessoly-solve, both cores": ([solver, "--strategy", "corner", "--all", "--threads", "2", board], {}),
            "dancing-links": (["node", script, "8", "8"], {"cwd": os.path.dirname(script)}),
        }
        times = {name: [] for name in runs}
        for round_number in range(1, rounds + 1):
            for name, (command, options) in runs.items():
                seconds, output = timed(command, **options)
                count = output.split()[1]
                if int(count) != TILINGS:
                    print(f"{name} counted {count} tilings, not {TILINGS}")
                    return 1
                times[name].append(seconds)
            print(f"round {round_number}: " + ", ".join(f"{name} {times[name][-1]:.2f} s" for name in runs), flush=True)
    medians = {name: statistics.median(values) for name, values in times.items()}
    print("median time to count every tiling: " + ", ".join(f"{name} {s:.2f} s" for name, s in medians.items()))
    print(f"ratio: {medians['tessoly-solve, both cores'] / medians['dancing-links']:.3f}")
    return 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build")
    parser.add_argument("rounds", nargs="?", type=int, default=3)
    arguments = parser.parse_args()
    sys.exit(main(arguments.build, arguments.rounds))
