"""The search's pace inside the real windowed program on a virtual display,
counted from outside: every accepted placement pauses with exactly one
clock_nanosleep call, which perf counts without touching the program.
Usage: window_pace.py PROGRAM [SECONDS] [ROUNDS]"""

import os
import re
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import VirtualDisplay  # noqa: E402


def pauses_per_second(display, program, seconds):
    process = subprocess.Popen([program], stderr=subprocess.DEVNULL, env=display.environment())
    try:
        window = display.find_window("Tessoly")
        time.sleep(2)
        counted = subprocess.run(
            ["perf", "stat", "-x,", "-e", "syscalls:sys_enter_clock_nanosleep", "-p", str(process.pid),
             "--", "sleep", str(seconds)], capture_output=True, text=True, check=True)
        display.request_close(window)
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
    count = int(re.search(r"^(\d+),", counted.stderr, re.MULTILINE).group(1))
    return count / seconds


def main(program, seconds, rounds):
    display = VirtualDisplay()
    try:
        rates = [pauses_per_second(display, program, seconds) for _ in range(rounds)]
    finally:
        display.close()
    print("accepted placements per second:", ", ".join(f"{rate:.1f}" for rate in rates))
    print(f"median {statistics.median(rates):.1f}")


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), float(sys.argv[2]) if len(sys.argv) > 2 else 10,
                  int(sys.argv[3]) if len(sys.argv) > 3 else 3))
