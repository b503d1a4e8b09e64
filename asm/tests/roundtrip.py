"""Round trip of the optimiser's assembly text over the sources of the
other program tests: each source those tests assemble without a message
(no options beyond the chip) is assembled again with "-O" and with
"-O -A"; on chips without page selection the object of the text equals the
optimised object, and on every chip the text's own "-A" text reads back to
the text's object."""

import os
import shutil
import sys
import tempfile
import unittest

import run_qvasm
from run_qvasm import QvasmCase, run_program

NO_PAGES = ("K14A", "K12A")
SOURCES = []


def collect():
    """Runs the program tests of the qvasm test modules with an assemble
    that also records every plain source that assembles cleanly."""
    import back_programs
    import listing
    import pages
    original = QvasmCase.assemble

    def recording(self, source, chip="K14A", extra=(), name="t.as"):
        run = original(self, source, chip, extra, name)
        text = source.decode("latin-1") if isinstance(source, bytes) else source
        # Sources reading other files need the test's own directory.
        if ("include" not in text and not extra and run.status == 0 and run.err == "" and
                (chip, text) not in SOURCES):
            SOURCES.append((chip, text))
        return run

    QvasmCase.assemble = recording
    suite = unittest.TestSuite()
    for module in (run_qvasm, back_programs, listing, pages):
        suite.addTests(unittest.defaultTestLoader.loadTestsFromModule(module))
    unittest.TextTestRunner(stream=open(os.devnull, "w"), verbosity=0).run(suite)
    QvasmCase.assemble = original


class RoundTrip(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="qvasm_rt_")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def qvasm(self, chip, *args):
        status, _, err = run_program([run_qvasm.QVASM, "--chip=" + chip, "-C" + run_qvasm.CHIPS] + list(args),
                                     self.dir, timeout=120)
        self.assertEqual(status, 0, err)
        return err

    def read(self, name):
        with open(os.path.join(self.dir, name), "rb") as f:
            return f.read()

    def test_sources(self):
        self.assertGreater(len(SOURCES), 20)
        for chip, source in SOURCES:
            with self.subTest(chip=chip, source=source[:200]):
                with open(os.path.join(self.dir, "s.as"), "w", encoding="latin-1", newline="") as f:
                    f.write(source)
                self.qvasm(chip, "-O", "-Oopt.obj", "s.as")
                self.qvasm(chip, "-O", "-A", "-Oafter.opt", "s.as")
                self.qvasm(chip, "-Oafter.obj", "after.opt")
                if chip in NO_PAGES:
                    self.assertEqual(self.read("opt.obj"), self.read("after.obj"),
                                     self.read("after.opt").decode())
                self.qvasm(chip, "-A", "-Ot2.opt", "after.opt")
                self.qvasm(chip, "-Ot2.obj", "t2.opt")
                self.assertEqual(self.read("t2.obj"), self.read("after.obj"))


if __name__ == "__main__":
    run_qvasm.QVASM = sys.argv.pop(1)
    collect()
    unittest.main(verbosity=1)
