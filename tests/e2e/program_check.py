"""Drives the windowed program from outside on a virtual X display."""

import os
import subprocess
import sys
import time
import unittest

from xsession import CONSOLE_OF_A_CLOSED_RUN, VirtualDisplay, picture_placement

PROGRAM = None
SCREENSHOTS = None


class ProgramRun(unittest.TestCase):
    """Starting, looking at and closing the program on a display of its own."""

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


class Program(ProgramRun):
    def test_window_shows_the_search_and_a_close_request_ends_it(self):
        self.check_a_run_shown_at((600, 500), "tessoly.png")

    def test_high_dpi_picture_fills_the_whole_view(self):
        self.check_a_run_shown_at((1200, 1000), "tessoly-scale-2.png", GDK_SCALE="2")

    def test_command_line_arguments_change_nothing(self):
        for args in (["--help"], ["garbage", "-x", "--verbose"]):
            with self.subTest(args=args):
                process, window = self.start(*args)
                time.sleep(0.5)
                self.close_and_check(process, window)

class ProgramUnderAWindowManager(ProgramRun):
    """The same under openbox, which frames the window: stderr still holds the program's lines only."""

    def setUp(self):
        self.display = VirtualDisplay(window_manager=True)
        self.addCleanup(self.display.close)

    def test_window_shows_the_search_and_a_close_request_ends_it(self):
        process, window = self.start()
        time.sleep(2)
        # The frame's size, decorations included, is the 600 x 500 asked for.
        geometry = window.get_geometry()
        extents = window.get_full_property(self.display.x.intern_atom("_NET_FRAME_EXTENTS"), 0).value
        left, right, top, bottom = extents
        self.assertEqual((geometry.width + left + right, geometry.height + top + bottom), (600, 500))
        self.display.screenshot(os.path.join(SCREENSHOTS, "tessoly-openbox.png"))
        self.assert_picture_centred(window)
        self.close_and_check(process, window)

    def test_ctrl_q_ends_the_program(self):
        process, window = self.start()
        time.sleep(1)
        self.display.press_key("q", over=window, held=("Control_L",))
        out, err = process.communicate(timeout=10)
        self.assertEqual(process.returncode, 0, err)
        self.assertEqual(err.splitlines(), CONSOLE_OF_A_CLOSED_RUN)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    SCREENSHOTS = sys.argv.pop(1)
    os.makedirs(SCREENSHOTS, exist_ok=True)
    unittest.main(verbosity=2)
