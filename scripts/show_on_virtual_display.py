"""Shows the program working on a machine without a display: it runs on a
virtual display for a few seconds, a screenshot of its window is saved, the
window is closed as a window manager would close it, and the program's console
is shown. Keys given after the two paths are typed into the window first (the
README's picture shows the progress field: `p`); X key names such as
`bracketleft` name the others. `--puzzle FILE` searches that file instead of
the built-in puzzle, and `--wait SECONDS` (4 unless given) is how long the
search runs after the keys before the screenshot."""

import argparse
import os
import subprocess
import sys
import time
import tomllib

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import VirtualDisplay  # noqa: E402


def window_title(puzzle):
    """The title the window shows for the puzzle: its name after the program's, if it has one."""
    if puzzle is None:
        return "Tessoly"
    with open(puzzle, "rb") as file:
        name = tomllib.load(file).get("name")
    return f"Tessoly \u2014 {name}" if name else "Tessoly"


def main(program, screenshot, keys, puzzle, wait):
    display = VirtualDisplay()
    try:
        arguments = [program] + ([puzzle] if puzzle else [])
        process = subprocess.Popen(arguments, stderr=subprocess.PIPE, text=True, env=display.environment())
        window = display.find_window(window_title(puzzle))
        for key in keys:
            display.press_key(key, over=window)
        time.sleep(wait)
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
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("program")
    parser.add_argument("screenshot")
    parser.add_argument("keys", nargs="*")
    parser.add_argument("--puzzle")
    parser.add_argument("--wait", type=float, default=4.0)
    args = parser.parse_args()
    sys.exit(main(os.path.abspath(args.program), os.path.abspath(args.screenshot), args.keys,
                  os.path.abspath(args.puzzle) if args.puzzle else None, args.wait))
