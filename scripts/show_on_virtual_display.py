"""Shows the program working on a machine without a display: it runs on a
virtual display for a few seconds, a screenshot of its window is saved, the
window is closed as a window manager would close it, and the program's console
is shown. Keys given after the two paths are typed into the window first (the
README's picture shows the progress field: `p`)."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import VirtualDisplay  # noqa: E402


def main(program, screenshot, keys):
    display = VirtualDisplay()
    try:
        process = subprocess.Popen([program], stderr=subprocess.PIPE, text=True, env=display.environment())
        window = display.find_window("Tessoly")
        for key in keys:
            display.press_key(key, over=window)
        time.sleep(4)
        display.screenshot(screenshot, window)
        print(f"Screenshot of the running search: {screenshot}")
        display.request_close(window)
        _, console = process.communicate(timeout=10)
        print(f"The program ended with exit code {process.returncode}. Its console:")
        print(console, end="")
        return process.returncode
    finally:
        display.close()


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]), sys.argv[3:]))
