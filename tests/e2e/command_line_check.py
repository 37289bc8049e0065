"""What both programs answer on their command line, run from outside without
a display: the version, the window program's help, and its refusals."""

import os
import re
import subprocess
import sys
import unittest

WINDOW = None
HEADLESS = None
PROJECT_FILE = None

# Every key the window takes, as a user reads it.
KEYS = ["Space", "N", "0", "1", "2", "3", "+", "=", "Keypad +", "-", "Keypad -", "\u2190", "\u2192", "\u2191",
        "\u2193", "Home", "P", "Ctrl+Q"]


def project_version():
    with open(PROJECT_FILE, encoding="utf-8") as cmake:
        return re.search(r"project\(Tessoly VERSION (\d+\.\d+\.\d+)", cmake.read()).group(1)


def run(program, *args):
    env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    return subprocess.run([program, *args], capture_output=True, text=True, timeout=10, env=env)


class CommandLine(unittest.TestCase):
    def test_each_program_says_its_version(self):
        for program, name in ((WINDOW, "tessoly"), (HEADLESS, "tessoly-solve")):
            with self.subTest(name=name):
                result = run(program, "--version")
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, f"{name} {project_version()}\n", ""))

    def test_window_help_gives_the_usage_and_every_key_without_a_display(self):
        result = run(WINDOW, "--help")
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertTrue(result.stdout.startswith("Usage: tessoly [--help] [--version] [PUZZLE]\n"), result.stdout)
        keys = [line.strip().split("  ")[0] for line in result.stdout.split("Keys", 1)[1].splitlines()[1:]]
        listed = [key for group in keys for key in group.split(", ") if key]
        for key in KEYS:
            self.assertIn(key, listed)

    def test_the_manual_page_names_every_key(self):
        with open(os.path.join(os.path.dirname(PROJECT_FILE), "docs", "man", "tessoly.1.scd"), encoding="utf-8") as page:
            keys_section = page.read().split("# KEYS", 1)[1].split("\n# ", 1)[0]
        for key in KEYS:
            self.assertIn(f"*{key}*", keys_section)

    def test_window_refuses_what_it_does_not_know_before_any_window(self):
        # A first plain argument is a puzzle file (tests/e2e/program_check.py); a second one is refused.
        for args in (["--bogus"], ["-x"], ["a.toml", "garbage"], ["--help", "--bogus"], ["--Version"],
                     ["--display=:0"], ["--version", "a.toml", ""]):
            with self.subTest(args=args):
                result = run(WINDOW, *args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                lines = result.stderr.splitlines()
                self.assertEqual(len(lines), 1, result.stderr)
                self.assertRegex(lines[0], r"^tessoly: (unknown option|unexpected argument) '.*' \(see tessoly --help\)$")
                self.assertIn(f"'{args[-1]}'", lines[0])


if __name__ == "__main__":
    WINDOW, HEADLESS, PROJECT_FILE = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)
