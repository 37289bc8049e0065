"""The windowed program where the environment is hostile: a display without
OpenGL, stop signals, and a display that goes away under it."""

import os
import random
import signal
import subprocess
import sys
import time
import unittest

from xsession import CONSOLE_OF_A_CLOSED_RUN, VirtualDisplay

PROGRAM = None
SCREENSHOTS = None
NO_OPENGL_LINE = "tessoly: OpenGL is not available on this display; the search goes on without its picture"
STOP_SIGNALS = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)


def start(display, ignore_hangup=False):
    def ignore():
        signal.signal(signal.SIGHUP, signal.SIG_IGN)

    return subprocess.Popen([PROGRAM], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                            env=display.environment(), preexec_fn=ignore if ignore_hangup else None)


class StopSignals(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)

    def check_stopped_by(self, process, sig, console_so_far=""):
        started = time.monotonic()
        process.send_signal(sig)
        out, err = process.communicate(timeout=10)
        err = console_so_far + err
        self.assertLess(time.monotonic() - started, 1.0, sig)
        self.assertEqual(process.returncode, 128 + sig, (sig, err))
        self.assertEqual(out, "")
        self.assertEqual(err.splitlines(), CONSOLE_OF_A_CLOSED_RUN, sig)

    def test_each_signal_mid_search_closes_like_a_close_request(self):
        for sig in STOP_SIGNALS:
            with self.subTest(signal=sig.name):
                process = start(self.display)
                self.display.find_window("Tessoly")
                time.sleep(1)
                self.check_stopped_by(process, sig)

    def test_each_signal_before_the_first_paint(self):
        for sig in STOP_SIGNALS:
            with self.subTest(signal=sig.name):
                process = start(self.display)
                # The volume lines come while the window is being built.
                # (Both are read: the pipe's reader may have buffered the second.)
                volume_lines = process.stderr.readline() + process.stderr.readline()
                self.check_stopped_by(process, sig, volume_lines)

    def test_a_hangup_ignored_at_start_stays_ignored(self):
        process = start(self.display, ignore_hangup=True)
        self.display.find_window("Tessoly")
        process.send_signal(signal.SIGHUP)
        time.sleep(0.5)
        self.assertIsNone(process.poll(), "the ignored SIGHUP ended the program")
        self.check_stopped_by(process, signal.SIGTERM)


class NoOpenGL(unittest.TestCase):
    def test_the_view_explains_and_the_count_goes_on(self):
        display = VirtualDisplay("1280x1024", "-extension", "GLX")
        self.addCleanup(display.close)
        process = start(display)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        window = display.find_window("Tessoly")
        time.sleep(1.5)
        first = display.pixels(window)
        display.screenshot(os.path.join(SCREENSHOTS, "tessoly-without-opengl.png"))
        time.sleep(0.5)
        second = display.pixels(window)

        middle = first[len(first) // 2 - 40: len(first) // 2 + 40]
        self.assertTrue(any(pixel[0] < 100 for row in middle for pixel in row), "no message in the view")
        status_bar = slice(len(first) - 20, len(first))
        self.assertNotEqual(first[status_bar], second[status_bar], "the status bar's count stands still")

        display.request_close(window)
        out, err = process.communicate(timeout=10)
        self.assertEqual(process.returncode, 0, err)
        self.assertEqual(out, "")
        lines = err.splitlines()
        self.assertEqual(lines, CONSOLE_OF_A_CLOSED_RUN[:2] + [NO_OPENGL_LINE] + CONSOLE_OF_A_CLOSED_RUN[2:])


class LostDisplay(unittest.TestCase):
    def test_the_program_ends_by_itself_and_says_why(self):
        seed = random.randrange(1 << 30)
        rng = random.Random(seed)
        for run in range(20):
            display = VirtualDisplay()
            process = start(display)
            try:
                display.find_window("Tessoly")
                time.sleep(rng.uniform(0, 1.0))
                display.x.close()
                display.server.kill()
                display.server.wait(timeout=10)
                out, err = process.communicate(timeout=10)
            finally:
                if process.poll() is None:
                    process.kill()
            context = f"seed {seed}, run {run}: {err!r}"
            self.assertEqual(process.returncode, 1, context)
            self.assertIn(f"tessoly: lost the connection to the display {display.name}\n", err, context)
            self.assertTrue(err.endswith("SOLVER DONE\n"), context)

    def test_a_display_lost_during_the_start_up_ends_the_program_with_status_one(self):
        # From the first console line, written as the view makes its solver,
        # through the OpenGL set-up, the menus and the first frames.
        seed = random.randrange(1 << 30)
        rng = random.Random(seed)
        for run in range(20):
            display = VirtualDisplay()
            process = start(display)
            try:
                first_line = process.stderr.readline()
                time.sleep(rng.uniform(0, 0.2))
                display.x.close()
                display.server.kill()
                display.server.wait(timeout=10)
                out, err = process.communicate(timeout=10)
            finally:
                if process.poll() is None:
                    process.kill()
            err = first_line + err
            context = f"seed {seed}, run {run}: {err!r}"
            self.assertEqual(process.returncode, 1, context)
            # The closing line follows if the search had started.
            lost = f"tessoly: lost the connection to the display {display.name}\n"
            self.assertTrue(err.endswith(lost) or err.endswith(lost + "SOLVER DONE\n"), context)

if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    SCREENSHOTS = sys.argv.pop(1)
    os.makedirs(SCREENSHOTS, exist_ok=True)
    unittest.main(verbosity=2)
