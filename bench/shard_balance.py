"""How a count's work splits over shards: runs every shard of
`tessoly-solve --all PUZZLE` for each N, one after another on one thread
each (as a cluster's tasks would run side by side), checks that the shards
merge to the single count, and reports, for each N, the largest shard's time
over the mean, the same for the fit tests (rejected and accepted placements,
which no other load on the machine can change) of the shards after the first,
which alone also carries the cut's own, the subtrees of the cut, and
the shortest shard's time, which is mostly the cut that every shard makes,
and the time the merge of the N files takes.
Usage: shard_balance.py BUILD_DIR PUZZLE [N ...]   (N: 4 16 64 unless given)"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time


def main():
    build, puzzle, *splits = sys.argv[1:]
    program = os.path.join(build, "tools", "tessoly-solve")
    splits = [int(n) for n in splits] or [4, 16, 64]
    single = subprocess.run([program, "--all", puzzle], capture_output=True, text=True, check=True).stdout
    print(f"{os.path.basename(puzzle)}: {single.splitlines()[0]}, {single.splitlines()[1]}")
    print("N | subtrees | largest/mean time | largest/mean fit tests | mean time | shortest | total time | merge")
    with tempfile.TemporaryDirectory() as folder:
        for shards in splits:
            times, work, parts = [], [], []
            for index in range(1, shards + 1):
                part = os.path.join(folder, f"{shards}-{index}.json")
                started = time.monotonic()
                subprocess.run([program, "--all", "--threads", "1", "--shard", f"{index}/{shards}", "--save-partial",
                                part, puzzle], capture_output=True, check=True)
                times.append(time.monotonic() - started)
                with open(part) as file:
                    share = json.load(file)
                work.append(share["rejected"] + share["accepted"])
                parts.append(part)
            started = time.monotonic()
            merged = subprocess.run([program, "--merge", *parts], capture_output=True, text=True, check=True).stdout
            merging = time.monotonic() - started
            if merged != single:
                sys.exit(f"the {shards} shards merge to {merged!r}, not {single!r}")
            mean = statistics.mean(times)
            print(f"{shards} | {share['subtrees']} | {max(times) / mean:.2f} | {max(work[1:] or work) / statistics.mean(work[1:] or work):.2f} | "
                  f"{mean:.2f} s | {min(times):.2f} s | {sum(times):.1f} s | {merging:.3f} s", flush=True)


if __name__ == "__main__":
    main()
