"""The Help menu of the windowed program and Ctrl+Q, used from the keyboard on
a virtual X display as a person would, with nothing but the program's own
lines on standard error."""

import signal
import subprocess
import sys
import time
import unittest

from xsession import CONSOLE_OF_A_CLOSED_RUN, VirtualDisplay

PROGRAM = None


class HelpMenu(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)
        self.process = subprocess.Popen([PROGRAM], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=self.display.environment())
        self.addCleanup(lambda: self.process.poll() is None and self.process.kill())
        self.window = self.display.find_window("Tessoly")
        time.sleep(0.5)

    def keys(self, *names, window=None):
        env = self.display.environment()
        target = self.window if window is None else window
        subprocess.run(["xdotool", "windowfocus", "--sync", str(target.id)], env=env, check=True, timeout=10)
        for name in names:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], env=env, check=True, timeout=10)
            time.sleep(0.3)

    def gone(self, title, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                self.display.find_window(title, timeout=0.1)
            except AssertionError:
                return True
        return False

    def ends_cleanly(self, status=0):
        out, err = self.process.communicate(timeout=10)
        self.assertEqual(self.process.returncode, status, err)
        self.assertEqual(out, "")
        self.assertEqual(err.splitlines(), CONSOLE_OF_A_CLOSED_RUN)

    def test_each_help_item_opens_its_window_and_escape_closes_it(self):
        for key, title in (("k", "Keys"), ("a", "About Tessoly")):
            with self.subTest(title=title):
                self.keys("alt+h", key)
                self.keys("Escape", window=self.display.find_window(title))
                self.assertTrue(self.gone(title))
        self.display.request_close(self.window)
        self.ends_cleanly()

    def stop_signal_while_open(self, key, title):
        self.keys("alt+h", key)
        self.display.find_window(title)
        self.process.send_signal(signal.SIGTERM)
        self.ends_cleanly(128 + signal.SIGTERM)

    def test_a_stop_signal_with_the_keys_up_closes_all(self):
        self.stop_signal_while_open("k", "Keys")

    def test_a_stop_signal_with_the_about_box_up_closes_all(self):
        self.stop_signal_while_open("a", "About Tessoly")

    def test_a_close_request_with_the_keys_up_closes_all(self):
        self.keys("alt+h", "k")
        self.display.find_window("Keys")
        self.display.request_close(self.window)
        self.ends_cleanly()

    def test_ctrl_q_exits(self):
        self.keys("ctrl+q")
        self.ends_cleanly()


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
