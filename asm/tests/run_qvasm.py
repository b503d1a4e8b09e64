"""Program tests of the staged qvasm: command line, macros and lexer seen
in object bytes, and bad input.  Each case runs in a fresh directory and
checks the exit status, the messages and the object (through objreader,
and od for the golden bytes)."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import objreader

# The program runner shared by the program tests of every directory.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testlib"))
import qvtest  # noqa: E402

QVASM = None
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")
CHIPS = os.path.join(FIXTURES, "chips.ini")


def run_program(cmd, cwd, stdin=None, timeout=60):
    """(status, stdout, stderr) of a program run in the default message
    layout."""
    return qvtest.run(cmd, cwd=cwd, stdin=stdin, drop=qvtest.LAYOUT_VARS, timeout=timeout)


class Run:
    def __init__(self, result, obj):
        self.status, self.out, self.err = result
        self.obj = obj

    def messages(self):
        return [int(n) for n in re.findall(r"\((\d+)\)", self.err)]

    def recs(self):
        with open(self.obj, "rb") as f:
            return objreader.records(f.read())


class QvasmCase(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="qvasm_")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write(self, name, text, mode="w"):
        path = os.path.join(self.dir, name)
        with open(path, mode) as f:
            f.write(text)
        return path

    def run_qvasm(self, args, source=None, name="t.as", stdin=None):
        if source is not None:
            self.write(name, source, "wb" if isinstance(source, bytes) else "w")
        result = run_program([QVASM] + args, self.dir, stdin)
        return Run(result, os.path.join(self.dir, os.path.splitext(name)[0] + ".obj"))

    def assemble(self, source, chip="K14A", extra=(), name="t.as"):
        return self.run_qvasm(["--chip=" + chip, "-C" + CHIPS] + list(extra) + [name], source, name)

    def assertOk(self, run):
        self.assertEqual(run.status, 0, run.err)
        self.assertEqual(run.err, "")


CODE = "\tpsect text,class=CODE,delta=2\n"
DATA = "\tpsect d,class=DATA,delta=1\n"

T_AS = ("\tpsect text,class=CODE,delta=2\n\tglobal _main\n_main:\tmovlw 5\n"
        "\tmovwf 0x20\n\tbsf 3,5\n\treturn\n\tend _main\n")


class ObjectOfT(QvasmCase):
    def test_golden_bytes(self):
        run = self.assemble(T_AS)
        self.assertOk(run)
        od = subprocess.run(["od", "-An", "-tx1", run.obj], capture_output=True, text=True).stdout
        with open(os.path.join(FIXTURES, "t.golden")) as f:
            self.assertEqual(od.split(), f.read().split())
        recs = run.recs()
        self.assertEqual([k for k, _ in recs], [7, 2, 8, 2, 8, 23, 4, 1, 5, 6])
        self.assertEqual(os.path.getsize(run.obj), 151)

    def test_xident_and_line_numbers(self):
        run = self.assemble(T_AS, extra=["--xident", "-V"])
        self.assertOk(run)
        recs = run.recs()
        self.assertEqual(objreader.ident_machine(recs), "K14A:KOR14:ISA=STD")
        syms = objreader.symbols(recs)
        self.assertIn((0, 5, "", "t.as"), [(v, f & 0xF, p, n) for v, f, p, n in syms])
        lines = [(v, n) for v, f, p, n in syms if f & 0xF == 4 and p == "text"]
        self.assertEqual(lines, [(0, "3"), (1, "4"), (2, "5"), (3, "6")])


class LexerAndMacros(QvasmCase):
    def data_of(self, body, psect=DATA, extra=(), status=0, messages=()):
        run = self.assemble(psect + body, extra=extra)
        self.assertEqual(run.status, status, run.err)
        for m in messages:
            self.assertIn(m, run.messages(), run.err)
        return objreader.text_data(run.recs())

    def test_bytes(self):
        cases = [
            (CODE, "m macro a,b\n movlw a+b\n endm\n m 1,2\n", "0330"),
            (DATA, "n macro a,b\n db a\n db b\n endm\n n <1,2>,3\n", "010203"),
            (DATA, "irp x, 1, 2 ,3\n db x\n endm\n", "010203"),
            (DATA, "rept 3\n db 1\n endm\n rept 0\n db 2\n endm\n", "010101"),
            (CODE, " movlw 101B\n movlw 0b101\n movlw %101\n movlw 20h\n", "05300530053020 30"),
            (DATA, " db 'it\\'s'\n", "69742773"),
            (DATA, "irpc c,ab\n db 'c'\n endm\n", "6162"),
        ]
        for psect, body, expect in cases:
            with self.subTest(body=body):
                self.assertEqual(self.data_of(body, psect).hex(), expect.replace(" ", ""))

    def test_rept_bad_count_runs_once(self):
        self.assertEqual(self.data_of("rept -1\n db 4\n endm\n", status=1, messages=[799]).hex(), "04")

    def test_local_labels_are_fresh_per_call(self):
        run = self.assemble(DATA + "m macro\n local l\n global l\nl: db 0\n endm\n m\n m\n")
        self.assertOk(run)
        names = [n for v, f, p, n in objreader.symbols(run.recs())]
        self.assertIn("??0000", names)
        self.assertIn("??0001", names)

    def test_line_ends(self):
        lf = self.data_of(" db 1\n db 2\n")
        crlf = self.assemble((DATA + " db 1\r\n db 2\r\n").encode())
        self.assertOk(crlf)
        self.assertEqual(objreader.text_data(crlf.recs()), lf)
        # A last line without a newline: warning 337 (level -1), same bytes.
        run = self.assemble(DATA + " db 1\n db 2", extra=["-W-1"])
        self.assertEqual(run.status, 0, run.err)
        self.assertIn(337, run.messages())
        self.assertEqual(objreader.text_data(run.recs()), lf)

    def test_include_case_variant(self):
        self.write("foo.inc", " db 9\n")
        self.assertEqual(self.data_of(' include "Foo.INC"\n db 8\n').hex(), "0908")


class CommandLine(QvasmCase):
    def test_no_chip(self):
        run = self.run_qvasm(["-C" + CHIPS, "t.as"], T_AS)
        self.assertEqual(run.status, 1)
        self.assertEqual(run.messages(), [2042])
        self.assertFalse(os.path.exists(run.obj))

    def test_bad_names(self):
        # An empty chip name is no chip; a directory is no source file.
        run = self.run_qvasm(["--chip=", "-C" + CHIPS, "t.as"], T_AS)
        self.assertEqual((run.status, run.messages()), (1, [2042]), run.err)
        os.mkdir(os.path.join(self.dir, "sub"))
        run = self.assemble(" include \"sub\"\n")
        self.assertEqual((run.status, run.messages()), (1, [140]), run.err)
        self.assertIn("Is a directory", run.err)

    def test_messages_to_file(self):
        src = CODE + " goto nowhere\n"
        run = self.assemble(src, extra=["-Eerrs"])
        self.assertEqual((run.status, run.err), (1, ""))
        with open(os.path.join(self.dir, "errs")) as f:
            self.assertIn("(800)", f.read())
        # A file that cannot be opened leaves the messages on standard error.
        run = self.assemble(src, extra=["-Enodir/errs"])
        self.assertEqual(run.messages(), [800], run.err)

    def test_version_banner_wins(self):
        run = self.run_qvasm(["--ver", "--bogus"])
        self.assertEqual(run.status, 0, run.err)
        self.assertIn("assembler", run.out)

    def test_messages(self):
        cases = [
            (["--bogus"], 1, [168], True),
            (["-F14", "-T59"], 1, [835, 834], True),
            (["-x", "-Zzz"], 0, [], True),
        ]
        for args, status, messages, written in cases:
            with self.subTest(args=args):
                run = self.assemble(T_AS, extra=args)
                self.assertEqual(run.status, status, run.err)
                self.assertEqual(run.messages(), messages, run.err)
                self.assertEqual(os.path.exists(run.obj), written)
                if args == ["--bogus"]:
                    self.assertIn('"--bogus"', run.err)

    def test_no_file(self):
        run = self.run_qvasm(["--chip=K14A", "-C" + CHIPS])
        self.assertEqual(run.status, 1)
        self.assertEqual(run.messages(), [836])

    def test_argument_files(self):
        run = self.run_qvasm(["@missing"])
        self.assertEqual(run.status, 1)
        self.assertEqual(run.messages(), [141])
        direct = self.assemble(T_AS)
        self.assertOk(direct)
        with open(direct.obj, "rb") as f:
            expect = f.read()
        os.remove(direct.obj)
        self.write("args", "--chip=K14A\n-C%s t.as\n" % CHIPS)
        run = self.run_qvasm(["@args"])
        self.assertOk(run)
        with open(run.obj, "rb") as f:
            self.assertEqual(f.read(), expect)
        # Arguments from standard input.
        os.remove(run.obj)
        run = self.run_qvasm([], stdin=("--chip=K14A -C%s t.as\n" % CHIPS).encode())
        self.assertEqual(run.status, 0, run.err)
        with open(run.obj, "rb") as f:
            self.assertEqual(f.read(), expect)

    def test_warnings_as_errors(self):
        src = T_AS.replace("\tend _main\n", "\topt cond\n\tend _main\n")
        self.assertEqual(self.assemble(src, extra=["-W0!"]).status, 1)
        run = self.assemble(src, extra=["-W0"])
        self.assertEqual(run.status, 0)
        self.assertIn(2068, run.messages())

    def test_cross_reference(self):
        run = self.assemble(T_AS, extra=["-C"])
        self.assertOk(run)
        with open(os.path.join(self.dir, "t.crf")) as f:
            self.assertEqual(f.readline(), "__TALZEN__ 0\n")

    def test_unknown_chip(self):
        # 814 once per source position (one more line of source, one more
        # 814), and 849 for each instruction.
        counts = []
        for lines in (2, 3):
            run = self.assemble(CODE + " addlw 1\n" * lines, chip="NOSUCH")
            self.assertEqual(run.status, 1)
            self.assertEqual(run.messages().count(849), lines, run.err)
            counts.append(run.messages().count(814))
        self.assertGreaterEqual(counts[0], 2)
        self.assertEqual(counts[1], counts[0] + 1)

    def test_message_location_after_parsing(self):
        # Messages raised after parsing name the line of the op, with or
        # without -V, and never a line 0.
        src = CODE + " goto nowhere\n"
        for extra in ([], ["-V"]):
            err = self.assemble(src, extra=extra).err
            self.assertIn("t.as: 2: (800)", err)
            self.assertNotIn(": 0:", err)

    def test_fatal_while_writing_leaves_no_partial_object(self):
        # The error limit is reached while the object is written (800 is
        # raised there): no half-written object is left, the file that
        # stood there stays as it was and no temp file remains beside it.
        src = CODE + " goto nowhere\n goto elsewhere\n goto third\n"
        self.write("t.obj", "old")
        run = self.assemble(src, extra=["--emax=1"])
        self.assertEqual(run.status, 1, run.err)
        with open(run.obj) as f:
            self.assertEqual(f.read(), "old")
        self.assertEqual(sorted(os.listdir(self.dir)), ["t.as", "t.obj"])
        os.remove(run.obj)
        run = self.assemble(src, extra=["--emax=1"])
        self.assertFalse(os.path.exists(run.obj))
        # Without the limit the object is written whole, errors and all.
        run = self.assemble(src)
        self.assertEqual((run.status, run.messages()), (1, [800, 800, 800]))
        run.recs()

    @unittest.skipUnless(os.path.exists("/dev/full"), "needs /dev/full")
    def test_write_error(self):
        # 804, exit 1, and the output named is left alone when it is no
        # regular file.
        run = self.assemble(T_AS, extra=["-O/dev/full"])
        self.assertEqual(run.status, 1, run.err)
        self.assertEqual(run.messages(), [804])
        self.assertTrue(os.path.exists("/dev/full"))

    def test_optimise_option(self):
        # -O alone optimises (movlw 1 / return becomes retlw 1); without it
        # the object holds the ops as written.
        src = CODE + "\tglobal g\ng:\tfcall ext\n\tmovlw 1\n\treturn\n\textrn ext\n"
        data = []
        for extra in ([], ["-O"]):
            run = self.assemble(src, chip="K14E", extra=extra)
            self.assertOk(run)
            data.append(objreader.text_data(run.recs(), "text"))
        self.assertEqual(data[0][-4:], bytes.fromhex("01300800"))
        self.assertEqual(data[1][-2:], bytes.fromhex("0134"))
        self.assertEqual(len(data[1]), len(data[0]) - 2)

    def test_requested_outputs(self):
        # -A writes the assembly text instead of the object; -L the
        # listing and its relocatable listing beside the object.
        for opt, files in (("-A", ["t.as", "t.opt"]), ("-L", ["t.as", "t.lst", "t.lst.rlf", "t.obj"])):
            with self.subTest(opt=opt):
                for f in os.listdir(self.dir):
                    os.remove(os.path.join(self.dir, f))
                run = self.assemble(T_AS, extra=[opt])
                self.assertOk(run)
                self.assertEqual(sorted(os.listdir(self.dir)), files)


class OutputsNeverInputs(QvasmCase):
    def test_output_naming_an_input(self):
        # Every output named as one of the inputs, directly, through "./",
        # a relative path or a symbolic link: fatal 398 at that file, exit
        # 1, the input byte for byte unchanged and no temp file left.
        os.mkdir(os.path.join(self.dir, "sub"))
        os.symlink("t.as", os.path.join(self.dir, "link.as"))
        source = CODE + ' include "inc.as"\n nop\n'
        cases = [
            (["-Ot.as"], "t.as", "t.as"),
            (["-O./t.as"], "t.as", "./t.as"),
            (["-Osub/../t.as"], "t.as", "sub/../t.as"),
            (["-O" + os.path.join(self.dir, "t.as")], "t.as", os.path.join(self.dir, "t.as")),
            (["-Olink.as"], "t.as", "link.as"),
            (["-Oinc.as"], "inc.as", "inc.as"),
            (["-Ochips.ini", "-Cchips.ini"], "chips.ini", "chips.ini"),
        ]
        shutil.copy(CHIPS, os.path.join(self.dir, "chips.ini"))
        for extra, victim, location in cases:
            with self.subTest(extra=extra):
                self.write("inc.as", " db 1\n")
                self.write("t.as", source)
                with open(os.path.join(self.dir, victim), "rb") as f:
                    before = f.read()
                status, _, err = run_program([QVASM, "--chip=K14A", "-C" + CHIPS] + extra + ["t.as"], self.dir)
                self.assertEqual(status, 1, err)
                self.assertIn("(398) output file can't be also an input file", err)
                self.assertTrue(err.startswith(location + ":"), err)
                with open(os.path.join(self.dir, victim), "rb") as f:
                    self.assertEqual(f.read(), before)
                self.assertEqual(sorted(os.listdir(self.dir)),
                                 ["chips.ini", "inc.as", "link.as", "sub", "t.as"])

    def test_cross_reference_naming_the_source(self):
        self.write("t.crf", T_AS)
        run = self.run_qvasm(["--chip=K14A", "-C" + CHIPS, "-C", "t.crf"])
        self.assertEqual(run.status, 1, run.err)
        self.assertEqual(run.messages(), [398])
        with open(os.path.join(self.dir, "t.crf")) as f:
            self.assertEqual(f.read(), T_AS)

    def test_signal_leaves_no_output(self):
        # Blocked reading a FIFO, the assembler dies by the signal: exit
        # status the signal number, no object, no temp file beside it.
        import signal
        import time
        fifo = os.path.join(self.dir, "t.as")
        os.mkfifo(fifo)
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(sig=sig):
                proc = subprocess.Popen([QVASM, "--chip=K14A", "-C" + CHIPS, "t.as"], cwd=self.dir,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                time.sleep(0.3)
                proc.send_signal(sig)
                self.assertEqual(proc.wait(timeout=30), int(sig))
                self.assertEqual(os.listdir(self.dir), ["t.as"])


class Config(QvasmCase):
    def test_config_words(self):
        cfg = "--cfgdata=" + os.path.join(FIXTURES, "k14a.cfgdata")
        run = self.assemble("\tconfig CLKSRC=EXT\n", extra=[cfg])
        self.assertOk(run)
        self.assertIn((0x400E, "config", b"\xfd\x3f"), objreader.text_records(run.recs()))
        cases = [("\tconfig BOGUS=1\n", [cfg]), ("\tconfig CLKSRC=EXT\n", [])]
        for source, extra in cases:
            with self.subTest(source=source, extra=extra):
                run = self.assemble(source, extra=extra)
                self.assertEqual(run.status, 1)
                self.assertEqual(run.messages(), [1363])
                self.assertEqual(objreader.text_records(run.recs()), [])


class BadInput(QvasmCase):
    def test_each_message(self):
        cases = [
            (CODE + " movlw 1 2\n movlw 7\n", 876),
            (CODE + " movlw " + "(" * 10000 + "1\n", 877),
            (CODE + " movlw " + "a" * 800 + "\n", 917),
            (CODE + " global " + "g" * 600 + "\n" + "g" * 600 + ": nop\n", 506),
            (CODE + "r macro\n r\n endm\n r\n", 773),
            (CODE + "m macro 1\n nop\n endm\n m\n", 876),
            (CODE + "m macro\n nop\n", 791),
            (CODE + " movlw 1\x7f\n", 844),
            # A list is the whole sequence of messages: inputs that once
            # crashed or hung the assembler.
            ("m macro\vm\n", [844, 791]),
            ("m\tmacro a\v\tm a\n", [844, 791]),
            ("m macro\n local m\n", [791]),
            ("z equ 1/z\nz equ 0\n", [845]),
            ("z equ 1/z\nz equ\nz equ 1/z\nz equ\nz equ 1/z\nz equ 0\n",
             [876, 845, 876, 845, 845]),
            ("z equ 1/z\nz equ z equ 1/z\nz equ 0\n", [876, 845]),
            ("a equ 1/b\nb equ 2*a\nb equ 3\n", [845]),
            ("z equ z*z+1\n db z\n", [479]),
            ("a equ b+1\nb equ 2*a\n db a\n", [479]),
            ("rept 3\nrept 3\n", [791]),
            ("irp x,1,2\nirp y,3\n", [791]),
        ]
        for source, message in cases:
            with self.subTest(source=source):
                run = self.assemble(source)
                self.assertEqual(run.status, 1, run.err)
                if isinstance(message, list):
                    self.assertEqual(run.messages(), message, run.err)
                else:
                    self.assertIn(message, run.messages(), run.err)
                self.assertNotIn("Sanitizer", run.err)
                run.recs()  # well-formed, every body within 509 bytes

    def test_next_line_assembles_after_syntax_error(self):
        run = self.assemble(CODE + " movlw 1 2\n movlw 7\n")
        self.assertTrue(objreader.text_data(run.recs()).endswith(bytes.fromhex("0730")))


if __name__ == "__main__":
    QVASM = sys.argv.pop(1)
    unittest.main()
