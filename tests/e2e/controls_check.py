"""The search and view controls of the windowed program, used from the
keyboard on a virtual X display as a person would."""

import os
import signal
import subprocess
import sys
import time
import unittest

from Xlib import X

from built_in_puzzle import CONSOLE_OF_THE_SOLVED_RUN
from xsession import CONSOLE_OF_A_CLOSED_RUN, VirtualDisplay

PROGRAM = None
STATUS_ROWS = 22


class Controls(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)
        self.process = subprocess.Popen([PROGRAM], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=self.display.environment())
        self.addCleanup(lambda: self.process.poll() is None and self.process.kill())
        self.window = self.display.find_window("Tessoly")
        time.sleep(1)

    def key(self, name):
        self.display.press_key(name, over=self.window)

    def status_bar(self):
        return self.display.pixels(self.window)[-STATUS_ROWS:]

    def view(self):
        return self.display.pixels(self.window)[40:-STATUS_ROWS]

    def close_and_check(self, limit=1.0):
        started = time.monotonic()
        self.display.request_close(self.window)
        out, err = self.process.communicate(timeout=10)
        self.assertLess(time.monotonic() - started, limit)
        self.assertEqual(self.process.returncode, 0, err)
        self.assertEqual(out, "")
        self.assertEqual(err.splitlines(), CONSOLE_OF_A_CLOSED_RUN)

    def pause(self):
        self.key("space")
        time.sleep(0.5)

    def test_space_holds_the_search_and_resumes_it(self):
        self.pause()
        held = self.status_bar()
        time.sleep(2)
        self.assertEqual(self.status_bar(), held, "the count moved while paused")
        self.key("space")
        time.sleep(0.5)
        self.assertNotEqual(self.status_bar(), held, "the count stands still after resuming")
        self.close_and_check()

    def test_n_takes_one_step_and_holds_again(self):
        self.pause()
        before = self.status_bar()
        self.key("n")
        time.sleep(0.5)
        stepped = self.status_bar()
        self.assertNotEqual(stepped, before, "a step changed nothing")
        time.sleep(1)
        self.assertEqual(self.status_bar(), stepped, "the search went on after the step")
        self.close_and_check()

    def test_home_brings_back_the_starting_view(self):
        self.pause()
        start = self.view()
        for name in ("Left", "Up", "plus"):
            self.key(name)
        time.sleep(0.3)
        self.assertNotEqual(self.view(), start)
        self.key("Home")
        time.sleep(0.3)
        self.assertEqual(self.view(), start)
        self.close_and_check()

    def test_view_option_keys_change_the_picture_and_undo_it_exactly(self):
        self.pause()
        start = self.view()
        for name in ("l", "s", "e", "d"):
            before = self.view()
            self.key(name)
            time.sleep(0.3)
            self.assertNotEqual(self.view(), before, f"key {name} changed nothing")
        self.key("bracketleft")
        for name in ("l", "s", "c", "bracketright", "d"):
            self.key(name)
        time.sleep(0.3)
        self.assertEqual(self.view(), start, "every option off again is not the plain picture")
        self.close_and_check()

    def test_ctrl_q_ends_the_program_like_file_exit(self):
        self.display.press_key("q", over=self.window, held=("Control_L",))
        out, err = self.process.communicate(timeout=10)
        self.assertEqual(self.process.returncode, 0, err)
        self.assertEqual(out, "")
        self.assertEqual(err.splitlines(), CONSOLE_OF_A_CLOSED_RUN)

    def test_q_alone_does_not_end_the_program(self):
        self.key("q")
        time.sleep(0.5)
        self.assertIsNone(self.process.poll())
        self.close_and_check()

    def test_closing_while_paused_ends_at_once(self):
        self.pause()
        self.close_and_check()

    def test_window_carries_the_program_icon(self):
        icon = self.window.get_full_property(self.display.x.intern_atom("_NET_WM_ICON"), X.AnyPropertyType)
        self.assertIsNotNone(icon)
        self.assertGreater(len(icon.value), 16 * 16)
        self.close_and_check()


class ControlsUnderAWindowManager(Controls):
    """The same keys under openbox, which frames the window and gives it the focus."""

    def setUp(self):
        self.display = VirtualDisplay(window_manager=True)
        self.addCleanup(self.display.close)
        self.process = subprocess.Popen([PROGRAM], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=self.display.environment())
        self.addCleanup(lambda: self.process.poll() is None and self.process.kill())
        self.window = self.display.find_window("Tessoly")
        time.sleep(1)


class SignalWhilePaused(unittest.TestCase):
    def test_each_stop_signal_while_paused(self):
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name):
                display = VirtualDisplay()
                self.addCleanup(display.close)
                process = subprocess.Popen([PROGRAM], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                           env=display.environment())
                self.addCleanup(lambda: process.poll() is None and process.kill())
                window = display.find_window("Tessoly")
                display.press_key("space", over=window)
                time.sleep(0.5)
                started = time.monotonic()
                process.send_signal(sig)
                out, err = process.communicate(timeout=10)
                self.assertLess(time.monotonic() - started, 1.0)
                self.assertEqual(process.returncode, 128 + sig)
                self.assertEqual(err.splitlines(), CONSOLE_OF_A_CLOSED_RUN)


class FullSpeed(unittest.TestCase):
    def test_key_0_reaches_the_headless_arrangement(self):
        display = VirtualDisplay()
        self.addCleanup(display.close)
        process = subprocess.Popen([PROGRAM], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   env=display.environment())
        self.addCleanup(lambda: process.poll() is None and process.kill())
        window = display.find_window("Tessoly")
        display.press_key("0", over=window)
        console = []
        while not console or console[-1] != "SOLVER DONE\n":
            line = process.stderr.readline()
            self.assertNotEqual(line, "", "the program ended before the arrangement")
            console.append(line)
        time.sleep(1)
        display.request_close(window)
        # The same reader to the end: the table may already be in its buffer.
        rest = process.stderr.read()
        self.assertEqual(process.wait(timeout=10), 0)
        # The arrangement the headless golden run reaches, line for line.
        self.assertEqual(("".join(console) + rest).splitlines(), CONSOLE_OF_THE_SOLVED_RUN)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
