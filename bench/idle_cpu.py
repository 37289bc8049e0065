"""How much of a core the windowed program uses where nothing on screen can
change: paused, and after the search has found its arrangement (at full
speed, about a minute in). Measured from outside, on a virtual display, as
the process's CPU time over a span of wall time.
Usage: idle_cpu.py PROGRAM [SECONDS]"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import VirtualDisplay  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def share_of_a_core(pid, seconds):
    before, started = cpu_seconds(pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(pid) - before) / (time.monotonic() - started)


def main(program, seconds):
    display = VirtualDisplay()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               env=display.environment())
    try:
        window = display.find_window("Tessoly")
        time.sleep(2)
        display.press_key("space", over=window)
        time.sleep(1)
        print(f"paused: {100 * share_of_a_core(process.pid, seconds):.1f} % of a core")
        display.press_key("space", over=window)
        display.press_key("0", over=window)
        for line in process.stderr:
            if line.startswith("Box"):
                break
        time.sleep(1)
        print(f"after the end: {100 * share_of_a_core(process.pid, seconds):.1f} % of a core")
        display.request_close(window)
        process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
        display.close()


if __name__ == "__main__":
    sys.exit(main(os.path.abspath(sys.argv[1]), float(sys.argv[2]) if len(sys.argv) > 2 else 10))
