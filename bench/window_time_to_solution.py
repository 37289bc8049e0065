"""Times the windowed program at full speed (key 0) to its arrangement on a
virtual display, alternating with tessoly-solve --threads 1 (whole processes),
and checks that both write the same console output.
Usage: window_time_to_solution.py BUILD_DIR [ROUNDS]"""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "tests", "e2e"))
from xsession import VirtualDisplay  # noqa: E402


def window_run(program):
    display = VirtualDisplay()
    try:
        started = time.monotonic()
        process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                                   env=display.environment())
        window = display.find_window("Tessoly")
        display.press_key("0", over=window)
        console = []
        while not console or console[-1] != "SOLVER DONE\n":
            console.append(process.stderr.readline())
            if console[-1] == "":
                raise RuntimeError("the program ended before the arrangement")
        seconds = time.monotonic() - started
        display.request_close(window)
        rest = process.stderr.read()  # the same reader: the table may be in its buffer already
        process.wait(timeout=30)
        return seconds, "".join(console) + rest
    finally:
        display.close()


def headless_run(program):
    started = time.monotonic()
    result = subprocess.run([program, "--threads", "1"], capture_output=True, text=True, check=True)
    return time.monotonic() - started, result.stderr


def main(build, rounds):
    window_program = os.path.join(build, "app", "tessoly")
    headless_program = os.path.join(build, "tools", "tessoly-solve")
    times = {"window": [], "headless": []}
    for round_number in range(1, rounds + 1):
        window_seconds, window_console = window_run(window_program)
        headless_seconds, headless_console = headless_run(headless_program)
        if window_console != headless_console:
            print("the window and the headless search wrote different output")
            return 1
        times["window"].append(window_seconds)
        times["headless"].append(headless_seconds)
        print(f"round {round_number}: window {window_seconds:.2f} s, headless {headless_seconds:.2f} s", flush=True)
    window, headless = statistics.median(times["window"]), statistics.median(times["headless"])
    print(f"median time to the arrangement: window {window:.2f} s, tessoly-solve --threads 1 {headless:.2f} s, "
          f"ratio {window / headless:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 3))
