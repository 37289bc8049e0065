"""Starts the program again and again and ends it after a random delay, by a
close request or by File, Exit chosen with the keyboard, and checks that each
run ends promptly and cleanly, on a bare display or, with "openbox", under
that window manager. Usage: close_stress.py PROGRAM [RUNS] [openbox]"""

import random
import subprocess
import sys
import time

from xsession import CONSOLE_OF_A_CLOSED_RUN, VirtualDisplay

LIMIT = 2.0


def choose_file_exit(display, window):
    """Alt+F opens the File menu, X chooses Exit: the keys a user presses."""
    xdotool = ["xdotool"]
    env = display.environment()
    subprocess.run(xdotool + ["windowfocus", "--sync", str(window.id)], env=env, check=True, timeout=10)
    subprocess.run(xdotool + ["key", "--clearmodifiers", "alt+f"], env=env, check=True, timeout=10)
    time.sleep(0.3)
    subprocess.run(xdotool + ["key", "x"], env=env, check=True, timeout=10)


def one_run(display, program, how, delay):
    process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                               env=display.environment())
    try:
        window = display.find_window("Tessoly")
        time.sleep(delay)
        started = time.monotonic()
        if how == "close request":
            display.request_close(window)
        else:
            choose_file_exit(display, window)
            started = time.monotonic()
        out, err = process.communicate(timeout=10)
        took = time.monotonic() - started
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    problems = []
    if took > LIMIT:
        problems.append(f"took {took:.3f} s")
    if process.returncode != 0:
        problems.append(f"exit code {process.returncode}")
    if out != "" or err.splitlines() != CONSOLE_OF_A_CLOSED_RUN:
        problems.append(f"console {err!r}, output {out!r}")
    return took, problems


def main(program, runs, window_manager=False):
    seed = random.randrange(1 << 30)
    chooser = random.Random(seed)
    display = VirtualDisplay(window_manager=window_manager)
    failures = 0
    slowest = 0.0
    try:
        for run in range(runs):
            how = ("close request", "File, Exit")[run % 2]
            delay = chooser.choice((0.0, chooser.uniform(0, 0.2), chooser.uniform(0.2, 2.0)))
            took, problems = one_run(display, program, how, delay)
            slowest = max(slowest, took)
            status = "ok" if not problems else "FAILED: " + "; ".join(problems)
            print(f"run {run + 1:3}: {how:13} after {delay:5.3f} s -> ended in {took:5.3f} s {status}", flush=True)
            failures += bool(problems)
    finally:
        display.close()
    print(f"seed {seed}; slowest exit {slowest:.3f} s")
    print(f"{runs - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 50,
                  len(sys.argv) > 3 and sys.argv[3] == "openbox"))
