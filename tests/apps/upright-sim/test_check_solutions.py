"""upright-sim --check-solutions replays each stored proof in a copy of one booted world: a proof that no
longer wins is still caught, named, and fails the check, while the others pass."""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import unittest

BUILD_DIR = "build"
SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
SOLUTIONS = os.path.join(SOURCE_DIR, "tools", "verifier", "solutions.json")


def check(solutions, levels):
    return subprocess.run([os.path.join(BUILD_DIR, "upright-sim"), "--check-solutions", "--solutions", solutions,
                           "--levels", levels, "--jobs", "2"], capture_output=True, text=True, timeout=120)


@unittest.skipUnless(os.path.exists(SOLUTIONS), "no committed proofs yet")
class CheckSolutionsTest(unittest.TestCase):
    def test_a_broken_proof_fails_and_is_named(self):
        with open(SOLUTIONS) as file:
            stored = json.load(file)
        cases = [("the last three taps dropped", lambda taps: taps[:-3]),
                 ("the fifth tap dropped", lambda taps: taps[:4] + taps[5:])]
        for name, spoil in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as work:
                broken = json.loads(json.dumps(stored))
                broken["levels"]["5"]["taps"] = spoil(broken["levels"]["5"]["taps"])
                path = os.path.join(work, "solutions.json")
                with open(path, "w") as file:
                    json.dump(broken, file)
                result = check(path, "3-7")
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertRegex(result.stdout, r"level 5: taps \S+ no longer win")
                self.assertIn("4 of 5 stored solutions still win", result.stdout)

    def test_the_stored_proofs_pass(self):
        result = check(SOLUTIONS, "3-7")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("5 of 5 stored solutions still win", result.stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", default=BUILD_DIR)
    options, rest = parser.parse_known_args()
    BUILD_DIR = options.build_dir
    unittest.main(argv=[sys.argv[0], *rest])
