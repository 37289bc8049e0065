"""Drives the windowed program from outside on a virtual X display."""

import os
import subprocess
import sys
import time
import unittest

from xsession import CONSOLE_OF_A_CLOSED_RUN, VirtualDisplay, picture_placement

PROGRAM = None
SCREENSHOTS = None


class Program(unittest.TestCase):
    def setUp(self):
        self.display = VirtualDisplay()
        self.addCleanup(self.display.close)

    def start(self, *args, **env):
        process = subprocess.Popen([PROGRAM, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   env=self.display.environment(**env))
        self.addCleanup(lambda: process.poll() is None and process.kill())
        return process, self.display.find_window("Tessoly")

    def close_and_check(self, process, window):
        started = time.monotonic()
        self.display.request_close(window)
        out, err = process.communicate(timeout=10)
        closing = time.monotonic() - started
        self.assertLess(closing, 1.0)
        self.assertEqual(process.returncode, 0, err)
        self.assertEqual(out, "")
        self.assertEqual(err.splitlines(), CONSOLE_OF_A_CLOSED_RUN)

    def assert_picture_centred(self, window):
        view, picture = picture_placement(self.display.pixels(window))
        self.assertNotIn(None, picture, "nothing is drawn")
        view_centre = ((view[0] + view[2]) / 2, (view[1] + view[3]) / 2)
        picture_centre = ((picture[0] + picture[2]) / 2, (picture[1] + picture[3]) / 2)
        for axis, extent in ((0, view[2] - view[0]), (1, view[3] - view[1])):
            self.assertLess(abs(picture_centre[axis] - view_centre[axis]), 0.1 * extent,
                            f"picture {picture} is off the centre of view {view}")
        self.assertGreater(picture[2] - picture[0], 0.5 * (view[2] - view[0]))

    def check_a_run_shown_at(self, physical_size, screenshot, **env):
        """The window's size on screen, a centred picture after two seconds, and a clean close."""
        process, window = self.start(**env)
        geometry = window.get_geometry()
        self.assertEqual((geometry.width, geometry.height), physical_size)
        time.sleep(2)
        self.display.screenshot(os.path.join(SCREENSHOTS, screenshot))
        self.assert_picture_centred(window)
        self.close_and_check(process, window)

    def test_window_shows_the_search_and_a_close_request_ends_it(self):
        self.check_a_run_shown_at((600, 500), "tessoly.png")

    def test_high_dpi_picture_fills_the_whole_view(self):
        self.check_a_run_shown_at((1200, 1000), "tessoly-scale-2.png", GDK_SCALE="2")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    SCREENSHOTS = sys.argv.pop(1)
    os.makedirs(SCREENSHOTS, exist_ok=True)
    unittest.main(verbosity=2)
