"""The harness's own window lookup on a display where other clients' windows
come and go all the time, as a closing program's and a window manager's do:
a window destroyed between the listing of the tree and a question about it
must be passed over, never end the test."""

import threading
import time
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
        # Windows already come and go when the lookups begin, however slowly a busy machine starts the churn.
        self.until(lambda: self.made > 0)

    def until(self, done, timeout=60):
        deadline = time.monotonic() + timeout
        while not done():
            self.assertLess(time.monotonic(), deadline, "the windows did not come and go")
            time.sleep(0.01)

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
        made_before = self.made
        with self.assertRaisesRegex(AssertionError, "no window titled 'Nobody'"):
            self.display.find_window("Nobody", timeout=3)
        self.assertGreater(self.made, made_before, "no window came and went during the lookup")

    def test_the_window_asked_for_is_found_above_windows_being_destroyed(self):
        client = display.Display(self.display.name)
        target = client.screen().root.create_window(10, 10, 100, 100, 0, X.CopyFromParent)
        target.set_wm_name("Target")
        target.map()
        try:
            # A hundred lookups at least, and on until many windows have come and gone meanwhile.
            made_before = self.made
            lookups = 0
            deadline = time.monotonic() + 60
            while lookups < 100 or self.made < made_before + 1000:
                self.assertLess(time.monotonic(), deadline, f"{lookups} lookups, {self.made - made_before} windows")
                # On top, so that the walk meets the passing windows before it.
                target.configure(stack_mode=X.Above)
                client.sync()
                self.assertEqual(self.display.find_window("Target").id, target.id)
                lookups += 1
        finally:
            client.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
