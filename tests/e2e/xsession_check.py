"""The harness's own window lookup on a display where other clients' windows
come and go all the time, as a closing program's and a window manager's do:
a window destroyed between the listing of the tree and a question about it
must be passed over, never end the test."""

import threading
import unittest

from Xlib import X, display

from xsession import VirtualDisplay


class WindowsThatComeAndGo(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        self.stop = threading.Event()
        self.made = 0
        self.churner = threading.Thread(target=self.churn)
        self.churner.start()

    def tearDown(self):
        self.stop.set()
        self.churner.join(timeout=30)
        self.display.close()

    def churn(self):
        """Top-level windows with a child each, mapped and destroyed again and
        again by a client of their own."""
        client = display.Display(self.display.name)
        root = client.screen().root
        while not self.stop.is_set():
            tops = [root.create_window(0, 0, 20, 20, 0, X.CopyFromParent) for _ in range(20)]
            for top in tops:
                top.create_window(0, 0, 5, 5, 0, X.CopyFromParent).map()
                top.set_wm_name("Passing")
                top.map()
            client.sync()
            for top in tops:
                top.destroy()
            client.sync()
            self.made += len(tops)
        client.close()

    def test_a_title_nobody_bears_is_reported_as_missing(self):
        with self.assertRaisesRegex(AssertionError, "no window titled 'Nobody'"):
            self.display.find_window("Nobody", timeout=3)
        self.assertGreater(self.made, 0)

    def test_the_window_asked_for_is_found_above_windows_being_destroyed(self):
        client = display.Display(self.display.name)
        target = client.screen().root.create_window(10, 10, 100, 100, 0, X.CopyFromParent)
        target.set_wm_name("Target")
        target.map()
        try:
            for _ in range(100):
                # On top, so that the walk meets the passing windows before it.
                target.configure(stack_mode=X.Above)
                client.sync()
                self.assertEqual(self.display.find_window("Target").id, target.id)
        finally:
            client.close()
        self.assertGreater(self.made, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
