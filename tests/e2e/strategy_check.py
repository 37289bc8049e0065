"""Drives tessoly-solve's lowest-empty-corner strategy from outside: every bundled
example solved with an arrangement that an independent check accepts (or
exhausted), every arrangement counted the same on any number of threads, a stop
during a count, and the refusals."""

import glob
import os
import pty
import re
import signal
import subprocess
import sys
import tempfile
import time
import tomllib
import unittest

PROGRAM = None
PUZZLES = None


def run(*args, timeout=120):
    return subprocess.run([PROGRAM, *args], capture_output=True, text=True, timeout=timeout)


def block_sizes(path):
    """The extents of each block of a puzzle file, by id, read with Python's own TOML reader."""
    with open(path, "rb") as file:
        puzzle = tomllib.load(file)
    sizes = [None]
    for block in puzzle["block"]:
        sizes += [tuple(block["size"])] * block.get("count", 1)
    return tuple(puzzle["container"]), sizes


def arrangement_fault(path, stderr):
    """What is wrong with the arrangement table at the end of the console, or None."""
    container, sizes = block_sizes(path)
    lines = stderr.splitlines()
    rows = []
    for line in lines[lines.index("-" * 49) + 1:]:
        ident, rest = line.split("\t", 1)
        pos, size = rest.split("\t")
        numbers = lambda text: tuple(int(v) for v in text.split(":")[1].split(","))
        rows.append((int(ident), numbers(pos), numbers(size)))
    if sorted(ident for ident, _, _ in rows) != list(range(1, len(sizes))):
        return f"the table does not list every block once: {rows}"
    for ident, corner, size in rows:
        if sorted(size) != sorted(sizes[ident]):
            return f"block {ident} has extents {size}, not those of {sizes[ident]}"
        if any(c + s > limit for c, s, limit in zip(corner, size, container)):
            return f"block {ident} sticks out of the container"
    for i, (a, corner_a, size_a) in enumerate(rows):
        for b, corner_b, size_b in rows[i + 1:]:
            if all(ca < cb + sb and cb < ca + sa for ca, sa, cb, sb in zip(corner_a, size_a, corner_b, size_b)):
                return f"blocks {a} and {b} overlap"
    return None


def domino_tilings(width, height):
    """Every tiling of a width x height board by dominoes, each a frozenset of
    cell pairs: the test's own count, filling the first empty cell in turn."""
    tilings = []

    def fill(covered, dominoes):
        empty = next(((x, y) for y in range(height) for x in range(width) if (x, y) not in covered), None)
        if empty is None:
            tilings.append(frozenset(dominoes))
            return
        x, y = empty
        for other in ((x + 1, y), (x, y + 1)):
            if other[0] < width and other[1] < height and other not in covered:
                fill(covered | {empty, other}, dominoes + [frozenset((empty, other))])

    fill(frozenset(), [])
    return tilings


def classes_under_turns_and_reflections(tilings, width, height):
    """How many tilings are left when those that a turn or reflection of the
    board maps onto each other count once."""
    maps = [lambda x, y: (x, y), lambda x, y: (width - 1 - x, y), lambda x, y: (x, height - 1 - y),
            lambda x, y: (width - 1 - x, height - 1 - y)]
    if width == height:
        maps += [lambda x, y, m=m: m(y, x) for m in maps]
    canonical = set()
    for tiling in tilings:
        images = [sorted(tuple(sorted(m(*cell) for cell in domino)) for domino in tiling) for m in maps]
        canonical.add(tuple(min(images)))
    return len(canonical)


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w") as file:
        file.write(text)
    return path


class LowestEmptyCorner(unittest.TestCase):
    def test_every_bundled_example_is_solved_or_exhausted(self):
        examples = sorted(glob.glob(os.path.join(PUZZLES, "*.toml")))
        self.assertGreaterEqual(len(examples), 6)
        for path in examples:
            with self.subTest(example=os.path.basename(path)):
                result = run("--strategy", "corner", path)
                self.assertEqual(result.returncode, 0, result.stderr)
                if os.path.basename(path) == "no-arrangement.toml":
                    self.assertNotIn("SUCCESS!", result.stderr)
                    self.assertTrue(result.stderr.endswith("SOLVER DONE\n"))
                else:
                    self.assertIn("\nSUCCESS!\nSOLVER DONE\n", result.stderr)
                    self.assertIsNone(arrangement_fault(path, result.stderr))

    def test_every_thread_count_counts_the_same(self):
        # The 4 x 4 board's tilings (36, a published count) and their classes
        # under the square's turns and reflections, both counted here.
        tilings = domino_tilings(4, 4)
        self.assertEqual(len(tilings), 36)
        classes = classes_under_turns_and_reflections(tilings, 4, 4)
        with tempfile.TemporaryDirectory() as folder:
            board = write(folder, "board.toml", "container = [4, 4, 1]\n[[block]]\nsize = [2, 1, 1]\ncount = 8\n")
            cube = os.path.join(PUZZLES, "slothouber-graatsma.toml")
            # The cube's eight placings of its one solution.
            for path, expected in ((board, f"arrangements 36\nup to symmetry {classes}\n"),
                                   (cube, "arrangements 8\nup to symmetry 1\n")):
                outputs = {run("--strategy", "corner", "--all", "--threads", threads, path).stdout
                           for threads in ("1", "2", "3")}
                self.assertEqual(outputs, {expected})

    def test_the_known_domino_counts_and_classes(self):
        # Boards small enough to tile here: the program's counts of every
        # arrangement and of the classes must be the test's own.
        with tempfile.TemporaryDirectory() as folder:
            for width, height in ((2, 2), (3, 2), (4, 3), (4, 4), (5, 4), (6, 4), (6, 5)):
                with self.subTest(board=f"{width} x {height}"):
                    tilings = domino_tilings(width, height)
                    board = write(folder, "board.toml", f"container = [{width}, {height}, 1]\n[[block]]\n"
                                                        f"size = [1, 2, 1]\ncount = {width * height // 2}\n")
                    result = run("--all", board)
                    self.assertEqual((result.returncode, result.stdout),
                                     (0, f"arrangements {len(tilings)}\nup to symmetry "
                                         f"{classes_under_turns_and_reflections(tilings, width, height)}\n"))

    def test_a_count_without_a_strategy_named_takes_the_fastest_complete_one_and_says_so(self):
        cube = os.path.join(PUZZLES, "slothouber-graatsma.toml")
        named = run("--strategy", "corner", "--all", "--stats", cube)
        unnamed = run("--all", "--stats", cube)
        self.assertEqual((unnamed.returncode, unnamed.stdout, unnamed.stderr),
                         (0, named.stdout, named.stderr))
        lines = unnamed.stdout.splitlines()
        self.assertEqual(lines[:3], ["arrangements 8", "up to symmetry 1", "strategy corner"])
        self.assertRegex(lines[3], r"^rejected \d+$")
        self.assertRegex(lines[4], r"^accepted \d+$")
        self.assertEqual(len(lines), 5)
        # Without --stats, no word of the strategy.
        self.assertEqual(run("--all", cube).stdout, "arrangements 8\nup to symmetry 1\n")

    def test_a_stop_ends_a_count_promptly_with_partial_counts(self):
        # The 10 x 10 board has 258,584,046,368 tilings: no count ends before
        # the stop, however fast. It comes once the progress line on the
        # terminal shows the count under way. (Arrangements are added up as
        # each of the thousands of subtrees is walked, some 16 million each
        # here: under a sanitizer the first may take minutes.)
        with tempfile.TemporaryDirectory() as folder:
            board = write(folder, "board.toml", "container = [10, 10, 1]\n[[block]]\nsize = [1, 2, 1]\ncount = 50\n")
            main, terminal = pty.openpty()
            search = subprocess.Popen([PROGRAM, "--strategy", "corner", "--all", board], stdout=terminal,
                                      stderr=subprocess.PIPE, text=True, env=dict(os.environ, LC_ALL="C"))
            os.close(terminal)
            shown = b""
            try:
                deadline = time.monotonic() + 60
                while not re.search(rb"\r[\d,]+ arrangements so far", shown):
                    self.assertLess(time.monotonic(), deadline, shown)
                    shown += os.read(main, 4096)
                stopped = time.monotonic()
                search.send_signal(signal.SIGINT)
                _, stderr = search.communicate(timeout=10)
                self.assertLess(time.monotonic() - stopped, 2)
                while True:
                    try:
                        chunk = os.read(main, 4096)
                    except OSError:
                        break
                    if not chunk:
                        break
                    shown += chunk
            finally:
                if search.poll() is None:
                    search.kill()
                    search.communicate()
                os.close(main)
        self.assertEqual(search.returncode, 128 + signal.SIGINT)
        lines = shown.decode().replace("\r\n", "\n").split("\x1b[K")[-1].splitlines()
        self.assertRegex(lines[0], r"^arrangements \d+ \(partial\)$")
        self.assertLess(int(lines[0].split()[1]), 258_584_046_368)
        self.assertEqual(lines[1], "up to symmetry unknown (partial)")
        self.assertTrue(stderr.endswith("SOLVER DONE\n"))

    def test_refusals(self):
        with tempfile.TemporaryDirectory() as folder:
            roomy = write(folder, "roomy.toml", "container = [300, 300, 300]\n[[block]]\nsize = [100, 100, 100]\n")
            cases = [
                (["--all", "--strategy", "face"], "tessoly-solve: --all counts every arrangement with a complete "
                                                  "strategy only (corner or cover): the face search cannot reach them all\n"),
                (["--strategy", "edge"], "tessoly-solve: --strategy takes face, corner or cover, not 'edge'\n"),
                (["--strategy"], "tessoly-solve: --strategy needs a value (see tessoly-solve --help)\n"),
                (["--all", roomy], "tessoly-solve: the lowest-empty-corner search takes a container "
                                   "of at most 16777216 cells, and this one has 27000000\n"),
                (["--strategy", "corner", roomy], "tessoly-solve: the lowest-empty-corner search takes a container "
                                                  "of at most 16777216 cells, and this one has 27000000\n"),
            ]
            for args, message in cases:
                with self.subTest(args=args):
                    result = run(*args)
                    self.assertEqual((result.returncode, result.stdout, result.stderr), (2, "", message))


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    PUZZLES = sys.argv.pop(1)
    unittest.main()
