"""Drives the headless solver from outside: arguments, stop signals, the terminal, and (BuiltInGolden)
the built-in puzzle run to its arrangement."""

import itertools
import os
import pty
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from built_in_puzzle import CONSOLE_OF_THE_SOLVED_RUN

PROGRAM = None
VOLUME_LINES = ["The volume of container is 351120", "The total of the blocks is 351120"]
HEADER = "Box             X    Y    Z           W    H    D"
CONTAINER = (114, 70, 44)
BLOCK_SIZES = {1: (70, 44, 39), 2: (70, 44, 15), 3: (44, 35, 30), 4: (70, 30, 22), 5: (35, 44, 15),
               6: (70, 22, 15), 7: (35, 30, 22), 8: (35, 22, 15), 9: (35, 22, 15)}


def parse_table_line(line):
    ident, rest = line.split("\t", 1)
    pos, size = rest.split("\t")
    assert pos.startswith(" pos: ") and size.startswith("sz: "), line
    numbers = lambda text: tuple(int(v) for v in text.split(":")[1].split(","))
    return int(ident), numbers(pos), numbers(size)


class HeadlessSolve(unittest.TestCase):
    def test_help_prints_usage_and_searches_nothing(self):
        result = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, timeout=10)
        self.assertEqual(result.returncode, 0)
        self.assertTrue(result.stdout.startswith("Usage: tessoly-solve"))
        self.assertIn("--threads N", result.stdout)
        self.assertIn("--stats", result.stdout)
        self.assertEqual(result.stderr, "")

    def test_other_arguments_are_an_error_without_a_search(self):
        for args in (["--bogus"], ["x"], ["--help", "--more"], ["--threads"], ["--threads", "0"], ["--threads", "-1"],
                     ["--threads", "two"], ["--threads=257"], ["--threads", "2x"], ["--threads", ""],
                     ["--stats", "--threads", "99999999999"], ["--threads", "2", "--bogus"]):
            result = subprocess.run([PROGRAM, *args], capture_output=True, text=True, timeout=10)
            self.assertEqual(result.returncode, 2, args)
            self.assertEqual(result.stdout, "")
            self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
            self.assertNotIn("volume", result.stderr)

    def test_stop_signals_end_the_search_with_the_closing_line(self):
        for sig, code in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
            process = subprocess.Popen([PROGRAM], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
            time.sleep(0.5)
            started = time.monotonic()
            process.send_signal(sig)
            out, err = process.communicate(timeout=10)
            self.assertLess(time.monotonic() - started, 2.0)
            self.assertEqual(process.returncode, code)
            self.assertEqual(out, "")
            self.assertEqual(err.splitlines(), VOLUME_LINES + ["SOLVER DONE"])

    def test_a_stop_ends_every_thread_and_reports_the_work_done(self):
        for threads in ("1", "2", "5"):
            process = subprocess.Popen([PROGRAM, "--threads", threads, "--stats"], stdout=subprocess.PIPE,
                                       stderr=subprocess.PIPE, text=True)
            time.sleep(0.7)
            started = time.monotonic()
            process.send_signal(signal.SIGINT)
            out, err = process.communicate(timeout=10)
            self.assertLess(time.monotonic() - started, 2.0, threads)
            self.assertEqual(process.returncode, 130, threads)
            self.assertEqual(err.splitlines(), VOLUME_LINES + ["SOLVER DONE"], threads)
            stats = re.fullmatch(r"strategy face\nrejected (\d+) \(stopped\)\naccepted (\d+) \(stopped\)\n", out)
            self.assertIsNotNone(stats, out)
            self.assertGreater(int(stats[1]), 1_000_000, threads)

    def test_a_terminal_gets_a_progress_line_that_is_cleared_at_the_end(self):
        main, terminal = pty.openpty()
        process = subprocess.Popen([PROGRAM], stdout=terminal, stderr=subprocess.PIPE, text=True,
                                   env=dict(os.environ, LC_ALL="C"))
        os.close(terminal)
        time.sleep(1.2)
        process.send_signal(signal.SIGINT)
        _, err = process.communicate(timeout=10)
        shown = b""
        while True:
            try:
                chunk = os.read(main, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        os.close(main)
        self.assertEqual(process.returncode, 130)
        self.assertEqual(err.splitlines(), VOLUME_LINES + ["SOLVER DONE"])
        grouped = rb"(\d{1,3}(?:,\d{3})*)"
        updates = re.findall(rb"\r" + grouped + rb" placements rejected, " + grouped + rb" accepted, "
                             + grouped + rb" fit tests/s, [\d.]+ s\x1b\[K", shown)
        self.assertGreaterEqual(len(updates), 3, shown)
        considered = [int(update[0].replace(b",", b"")) for update in updates]
        self.assertEqual(considered, sorted(considered))
        self.assertGreater(int(updates[-1][1].replace(b",", b"")), 0)
        self.assertTrue(shown.endswith(b"\r\x1b[K"), shown[-40:])

    def test_on_a_terminal_the_result_starts_its_own_line(self):
        # Progress line and console on one terminal, as in an interactive shell,
        # on a puzzle that the face search solves after some seconds (779,252,422
        # positions considered), so that progress lines come before the result.
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        puzzle = os.path.join(folder.name, "nine-cut.toml")
        with open(puzzle, "w") as file:
            file.write("container = [6, 9, 7]\n" + "".join(
                f"[[block]]\nsize = [{w}, {h}, {d}]\n" for w, h, d in
                ((5, 5, 1), (6, 1, 4), (5, 9, 1), (6, 9, 1), (6, 1, 4), (1, 9, 1), (6, 7, 4), (1, 9, 1), (5, 4, 1))))
        main, terminal = pty.openpty()
        process = subprocess.Popen([PROGRAM, "--threads", "2", puzzle], stdout=terminal, stderr=terminal,
                                   env=dict(os.environ, LC_ALL="C"))
        os.close(terminal)
        shown = b""
        while True:
            try:
                chunk = os.read(main, 65536)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        os.close(main)
        self.assertEqual(process.wait(timeout=120), 0)
        at = shown.find(b"SUCCESS!")
        self.assertGreater(at, 0, shown[-400:])
        self.assertIn(b"placements rejected", shown[:at])
        # A carriage return and an erase to the end of the line, or a newline, come just before it.
        self.assertTrue(shown[:at].endswith(b"\r\x1b[K") or shown[:at].endswith(b"\n"), shown[at - 120:at + 20])
        self.assertTrue(shown.endswith(b"\r\x1b[K"), shown[-80:])



class BuiltInGolden(unittest.TestCase):
    """The built-in puzzle searched to its arrangement: minutes of work, so run apart from the rest."""

    def test_full_run_reaches_an_arrangement_that_fills_the_container(self):
        # On every core; the counts are the sequential search's up to its first arrangement.
        result = subprocess.run([PROGRAM, "--stats"], capture_output=True, text=True, timeout=800)
        self.assertEqual(result.returncode, 0)
        self.assertEqual(result.stdout, "strategy face\nrejected 12023280795\naccepted 57817369\n")
        lines = result.stderr.splitlines()
        self.assertEqual(lines, CONSOLE_OF_THE_SOLVED_RUN)
        self.assertEqual(lines[:6], VOLUME_LINES + ["SUCCESS!", "SOLVER DONE", HEADER, "-" * 49])
        rows = [parse_table_line(line) for line in lines[6:]]
        self.assertEqual(sorted(ident for ident, _, _ in rows), list(range(1, 10)))
        boxes = []
        for ident, pos, size in rows:
            self.assertEqual(sorted(size), sorted(BLOCK_SIZES[ident]), ident)
            self.assertTrue(all(p + s <= c for p, s, c in zip(pos, size, CONTAINER)), ident)
            boxes.append((pos, size))
        for (pa, sa), (pb, sb) in itertools.combinations(boxes, 2):
            self.assertFalse(all(a < b + tb and b < a + ta for a, ta, b, tb in zip(pa, sa, pb, sb)))
        self.assertEqual(sum(s[0] * s[1] * s[2] for _, s in boxes), CONTAINER[0] * CONTAINER[1] * CONTAINER[2])


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
