"""Runs the program on a virtual display for a while, dragging the scene with
every mouse button, then closes it; meant for sanitizer builds, whose reports
end up on the console. Usage: soak.py PROGRAM [SECONDS]"""

import random
import subprocess
import sys
import time

from xsession import CONSOLE_OF_A_CLOSED_RUN, VirtualDisplay



def main(program, seconds):
    chooser = random.Random(1)
    display = VirtualDisplay()
    try:
        process = subprocess.Popen([program], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                   env=display.environment())
        window = display.find_window("Tessoly", timeout=60)
        drags = 0
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            # The window stands at the screen's corner; many points lie far outside it.
            points = [(chooser.randint(0, 1279), chooser.randint(0, 1023)) for _ in range(6)]
            display.drag(chooser.choice((1, 2, 3)), points)
            time.sleep(0.01)
            drags += 1
        display.request_close(window)
        out, err = process.communicate(timeout=60)
    finally:
        display.close()
    console = err.splitlines()
    ok = process.returncode == 0 and out == "" and console == CONSOLE_OF_A_CLOSED_RUN
    print(err, end="")
    print(f"{drags} drags over {seconds} s; exit code {process.returncode}")
    print(f"{int(ok)} passed, {int(not ok)} failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], float(sys.argv[2]) if len(sys.argv) > 2 else 20))
