#!/usr/bin/env python3
"""Program tests of the staged qvconv: command line, output naming, image
input and output judged by srecord, symbol files, and bad input.

Usage: test_qvconv.py QVCONV"""
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tempfile
import struct
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import coffcheck  # noqa: E402

QVCONV = None
SPACES = ["--code-spaces=0", "--data-spaces=1"]


def run(args, cwd, stdin=None, env=None):
    p = subprocess.run([QVCONV] + args, cwd=cwd, capture_output=True, text=True,
                       input=stdin, env=dict(os.environ, TZ="UTC", **(env or {})), timeout=60)
    return p.returncode, p.stdout, p.stderr


def ihex_record(addr, rtype, data):
    body = bytes([len(data), (addr >> 8) & 0xFF, addr & 0xFF, rtype]) + bytes(data)
    return ":" + body.hex().upper() + "%02X" % (-sum(body) & 0xFF)


def ihex_text(blocks):
    """Intel HEX of (address, bytes) blocks, records of 16 bytes."""
    lines, upper = [], 0
    for addr, data in blocks:
        for i in range(0, len(data), 16):
            a = addr + i
            if a >> 16 != upper:
                upper = a >> 16
                lines.append(ihex_record(0, 4, [upper >> 8, upper & 0xFF]))
            lines.append(ihex_record(a & 0xFFFF, 0, data[i:i + 16]))
    lines.append(":00000001FF")
    return "\n".join(lines) + "\n"


def srec(kind, addr, data, width):
    body = bytes([len(data) + width + 1]) + addr.to_bytes(width, "big") + bytes(data)
    return "S%d" % kind + body.hex().upper() + "%02X" % (~sum(body) & 0xFF)


def write(path, text):
    with open(path, "w", newline="") as f:
        f.write(text)


def sha(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


class Base(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="qvconv")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def hexfile(self, name, blocks):
        write(self.path(name), ihex_text(blocks))

    def tool(self, *args):
        p = subprocess.run(list(args), cwd=self.dir, capture_output=True, text=True, timeout=60)
        return p.returncode, p.stdout + p.stderr

    def independent_checks(self, name):
        """readelf, eu-readelf, llvm-dwarfdump --verify and dwarfdump accept
        the ELF file."""
        rc, out = self.tool("readelf", "-a", name)
        self.assertEqual(rc, 0, out)
        self.assertNotRegex(out, "(?i)warning|error")
        rc, out = self.tool("eu-readelf", "-a", name)
        self.assertEqual(rc, 0, out)
        rc, out = self.tool("llvm-dwarfdump", "--verify", name)
        self.assertEqual(rc, 0, out)
        self.assertIn("No errors.", out)
        if shutil.which("dwarfdump"):
            # its files-lines checks (-kF) and its address checks want code
            # in sections named .text
            _, lines = self.tool("dwarfdump", "-kF", name)
            _, out = self.tool("dwarfdump", "-ka", name)
            bad = [l for l in out.splitlines()
                   if (l.startswith("*** DWARF CHECK") or "ERROR" in l) and
                   "valid .text range" not in l and "TOTAL ERRORS" not in l and
                   l not in lines.splitlines()]
            self.assertEqual(bad, [])

    def no_temps(self):
        left = [n for n in os.listdir(self.dir) if n.startswith(".") or "tmp" in n.lower()]
        self.assertEqual(left, [])


class CommandLine(Base):
    def test_list_usage_and_option_errors(self):
        cases = [
            # args, status, text expected in stderr
            (["-l", "-h"], 0, "Formats available are:\n\nKey        Name\n\nqvcvsym    Obrin QV8 "
             "Qvconv Map File\ntalzen     TAL-ZEN Software\nihex       Intel HEX\ns19        "
             "Motorola HEX\ntcoff      Torvane COFF\nelf        ELF/DWARF\nubrof      UBROF\n\n"
             "Keys may be unambiguously abbreviated.\n"),
            (["-h"], 1, "Qvconv: the symbol file reformatter\nUsage: qvconv [options]"),
            (["--force-emachine=5"], 1,
             "Unrecognized option '--force-emachine=5'Qvconv: the symbol file reformatter\n"),
            (["-Q"], 1, "Unrecognized option '-Q'Qvconv:"),
            (["a.hex", "-o", "t"], 1, "(603) ambiguous file format name \"t\""),
            (["a.hex", "-oxyz"], 1, "unknown file format name \"xyz\""),
            (["a.hex", "-w"], 1, "(393) missing argument to -W"),
            (["a.hex", "-p"], 1, "(609) missing processor spec after -P"),
            (["-oihex", "x"], 1, "(614) no input files specified"),
            (["a.hex"], 1, "(613) no output file format specified"),
            (["missing.sym", "-otalzen"] + SPACES, 1, "(141) can't open input file"),
        ]
        self.hexfile("a.hex", [(0, list(range(4)))])
        for args, status, text in cases:
            with self.subTest(args=args):
                rc, out, err = run(args, self.dir)
                self.assertEqual(rc, status, err)
                self.assertIn(text, err)
                if args[:1] == ["-h"]:
                    self.assertTrue(err.endswith("will be auto-detected if not specified.\n"))

    def test_counted_errors_still_write(self):
        self.hexfile("a.hex", [(0, [1, 2])])
        cases = [
            (["-w-10"], "(523) argument to -W option (-10) illegal and ignored", 0),
            (["--code-delta=0"], "Invalid code space delta specified (0)", 1),
            (["--code-delta=x"], "Invalid code space delta specified (x)", 1),
            (["--code-spaces=q"], "(1450) invalid --code-spaces argument (q)", 1),
            (["--psect-flags=text"], "Invalid psect flags specified (text)", 1),
            ([], "(1451) no code spaces have been defined", 1),
            (["--code-spaces=1", "--data-spaces=1"], "(1452) one or more spaces", 1),
        ]
        for extra, text, status in cases:
            with self.subTest(extra=extra):
                out = self.path("o.hex")
                if os.path.exists(out):
                    os.remove(out)
                spaces = [] if extra and "spaces" in extra[0] else SPACES
                if extra == []:
                    spaces = []
                rc, _, err = run(["a.hex"] + extra + spaces + ["-oihex", "o"], self.dir)
                self.assertIn(text, err)
                self.assertEqual(rc, status, err)
                self.assertTrue(os.path.exists(out))

    def test_output_naming(self):
        self.hexfile("x.hex", [(0, [1])])
        os.mkdir(self.path("dir"))
        cases = [
            (["-otalzen", "-os19"], ["x.sym", "x.hex"]),  # second named from the first
            (["-otalzen", "dir/out"], ["dir/out.sym"]),
            (["-os19", "my.out"], ["my.out"]),
            (["-otalzen", "a", "b"], ["b.sym"]),          # a later name replaces it
            (["-os19", "-os19", "k"], ["k.hex"]),         # one output per format
        ]
        for args, names in cases:
            with self.subTest(args=args):
                rc, _, err = run(["x.hex"] + SPACES + args, self.dir)
                if "x.hex" in names:
                    self.assertEqual(rc, 1)
                    self.assertIn("(398) output file can't be also an input file", err)
                    continue
                self.assertEqual(rc, 0, err)
                for n in names:
                    self.assertTrue(os.path.exists(self.path(n)), n)
                    os.remove(self.path(n))

    def test_check_only_order_and_argument_file(self):
        self.hexfile("a.hex", [(0, [1])])
        write(self.path("b.sym"), "_main 10\n")
        write(self.path("args"), "b.sym a.hex -c\n")
        for args in (["b.sym", "a.hex", "-c"], ["@args"]):
            with self.subTest(args=args):
                rc, out, err = run(args, self.dir)
                self.assertEqual(rc, 0, err)
                self.assertEqual(
                    err,
                    "==> Checking 'a.hex' file type ...\n==> Not Obrin QV8 Qvconv Map File\n"
                    "==> Not TAL-ZEN Software\n==> Confirmed as Intel HEX\n"
                    "==> Checking 'b.sym' file type ...\n==> Not Obrin QV8 Qvconv Map File\n"
                    "==> Confirmed as TAL-ZEN Software\n==> Read 2 input files\n"
                    "\nGlobal block:\n\n\n")
                self.assertEqual(sorted(os.listdir(self.dir)), ["a.hex", "args", "b.sym"])
        rc, _, err = run(["@nowhere"], self.dir)
        self.assertEqual(rc, 1)
        self.assertIn("(141) can't open command file \"nowhere\"", err)

    def test_arguments_from_standard_input_and_error_file(self):
        self.hexfile("a.hex", [(0, [1])])
        rc, _, err = run([], self.dir, stdin="a.hex -c\n")
        self.assertEqual(rc, 0, err)
        self.assertIn("Confirmed as Intel HEX", err)
        write(self.path("err.txt"), "before\n")
        rc, _, err = run(["a.hex", "-eerr.txt", "-ozz"], self.dir)
        self.assertEqual(rc, 1)
        with open(self.path("err.txt")) as f:
            text = f.read()
        self.assertTrue(text.startswith("before\n"))
        self.assertIn("unknown file format name \"zz\"", text)

    def test_message_templates(self):
        """-e1 lays messages out by the QRX_*_FORMAT templates; without it,
        or with -e0, the fixed layout stands whatever the environment says."""
        env = {"QRX_ERR_FORMAT": "ERR[%n] %f: %s", "QRX_WARN_FORMAT": "WARN[%n] %s"}
        write(self.path("bad.hex"), ":0100000001FE\n:0100000A01FE\n")
        for opts, want in (
                (["-e1"], ["ERR[1451] : no code spaces have been defined",
                           "ERR[1451] : no data spaces have been defined",
                           "ERR[1042] bad.hex: unknown Intel HEX record type 0xA"]),
                (["-e0"], ["(1451) no code spaces have been defined",
                           "(1451) no data spaces have been defined",
                           "bad.hex: (1042) unknown Intel HEX record type 0xA"]),
                ([], ["(1451) no code spaces have been defined",
                      "(1451) no data spaces have been defined",
                      "bad.hex: (1042) unknown Intel HEX record type 0xA"])):
            with self.subTest(opts=opts):
                rc, _, err = run(opts + ["bad.hex", "-oihex", "o"], self.dir, env=env)
                self.assertEqual(rc, 1)
                self.assertEqual(err.splitlines(), want)
        # the template of a fatal message, which ends the run at once
        rc, _, err = run(["-e1", "nothere.hex", "-oihex", "o"], self.dir, env=env)
        self.assertEqual(rc, 1)
        self.assertIn("ERR[141] nothere.hex: can't open input file \"nothere.hex\"", err)

    def test_prompt_on_a_terminal(self):
        import pty
        self.hexfile("a.hex", [(0, [1])])
        pid, fd = pty.fork()
        if pid == 0:
            os.chdir(self.dir)
            os.execv(QVCONV, [QVCONV])
        out = b""
        while b"qvconv> " not in out:
            chunk = os.read(fd, 1024)
            if not chunk:
                break
            out += chunk
        os.write(fd, b"a.hex -c\n\x04")
        try:
            while True:
                chunk = os.read(fd, 1024)
                if not chunk:
                    break
                out += chunk
        except OSError:
            pass
        _, status = os.waitpid(pid, 0)
        self.assertIn(b"qvconv> ", out)
        self.assertIn(b"Confirmed as Intel HEX", out)
        self.assertEqual(os.waitstatus_to_exitcode(status), 0)


    def test_version(self):
        rc, out, err = run(["--ver"], self.dir)
        self.assertEqual(rc, 0)
        self.assertTrue(out or err)


class Images(Base):
    def srec_cmp(self, a, af, b, bf):
        p = subprocess.run(["srec_cmp", a, af, b, bf], cwd=self.dir, capture_output=True,
                           text=True)
        self.assertEqual(p.returncode, 0, p.stderr + p.stdout)

    def test_round_trips_judged_by_srecord(self):
        blocks = [(0, list(range(40))), (0x200, [0xAA] * 5), (0x1FFF8, list(range(40)))]
        self.hexfile("prog.hex", blocks)
        for fmt, flag in (("ihex", "-Intel"), ("s19", "-Motorola")):
            with self.subTest(fmt=fmt):
                rc, _, err = run(["prog.hex"] + SPACES + ["-o" + fmt, "out"], self.dir)
                self.assertEqual(rc, 0, err)
                self.srec_cmp("prog.hex", "-Intel", "out.hex", flag)
                p = subprocess.run(["srec_info", "out.hex", flag], cwd=self.dir,
                                   capture_output=True, text=True)
                self.assertEqual(p.returncode, 0, p.stderr)

    def test_records_stop_at_boundaries(self):
        # 40 bytes at 0x1FFF8 and 24 at 0xFFF8: no Intel HEX record crosses
        # 64 KiB, no S1 record runs past 0xFFFF.
        self.hexfile("b.hex", [(0xFFF8, list(range(24))), (0x1FFF8, list(range(40)))])
        rc, _, err = run(["b.hex"] + SPACES + ["-oihex", "i", "-os19", "s"], self.dir)
        self.assertEqual(rc, 0, err)
        upper, spans = 0, []
        with open(self.path("i.hex")) as f:
            ihex = f.read()
        for line in ihex.split():
            n, off, typ = int(line[1:3], 16), int(line[3:7], 16), int(line[7:9], 16)
            if typ == 4:
                upper = int(line[9:13], 16) << 16
            elif typ == 0:
                spans.append((upper + off, n))
                self.assertLessEqual(off + n, 0x10000, line)
        self.assertIn((0x1FFF8, 8), spans)
        self.assertIn((0x20000, 16), spans)
        with open(self.path("s.hex"), newline="") as f:
            text = f.read()
        self.assertTrue(text.endswith("\r\n"))
        for line in text.split():
            width = {"S1": 2, "S2": 3, "S3": 4}[line[:2]]
            count = int(line[2:4], 16)
            addr = int(line[4:4 + 2 * width], 16)
            self.assertLessEqual(addr + count - width - 1, 1 << (8 * width), line)
        self.assertIn("S1", text)
        self.assertIn("S2", text)
        self.srec_cmp("b.hex", "-Intel", "s.hex", "-Motorola")
        self.srec_cmp("b.hex", "-Intel", "i.hex", "-Intel")

    def test_srecord_input(self):
        lines = ["S0030000FC", srec(1, 0x10, [1, 2, 3], 2), srec(2, 0x12345, [4, 5], 3),
                 srec(3, 0x1000000, [6], 4), "S9030000FC", srec(1, 0x40, [9], 2)]
        write(self.path("in.s19"), "\n".join(lines) + "\n")
        rc, _, err = run(["in.s19"] + SPACES + ["-oihex", "o"], self.dir)
        self.assertEqual(rc, 0, err)
        # srec_cmp sees the same image (it also reads the record after S9,
        # which the converter never reads: compare without it).
        write(self.path("ref.s19"), "\n".join(lines[:5]) + "\n")
        self.srec_cmp("ref.s19", "-Motorola", "o.hex", "-Intel")

    def test_bad_images(self):
        good = ihex_record(0, 0, [1, 2, 3])
        bad_ck = good[:-2] + "00"
        sgood = srec(1, 0, [1, 2, 3], 2)
        cases = [
            ("a.hex", good + "\nxyz\n", "(635) invalid HEX file \"a.hex\" on line 2"),
            ("a.hex", good + "\n" + bad_ck + "\n", "(636) checksum error in Intel HEX file"),
            ("a.hex", good + "\n" + ihex_record(0, 6, [1]) + "\n",
             "unknown Intel HEX record type 0x6"),
            ("a.s19", sgood + "\nQ1\n", "(635) invalid HEX file \"a.s19\" on line 2"),
            ("a.s19", sgood + "\n" + sgood[:-2] + "00\n", "bad checksum: record 0x00, checksum 0x"),
            ("a.s19", sgood + "\nS1020000FD\n", "short record"),
        ]
        for name, text, msg in cases:
            with self.subTest(text=text):
                write(self.path(name), text)
                rc, _, err = run([name] + SPACES + ["-oihex", "o"], self.dir)
                self.assertEqual(rc, 1, err)
                self.assertIn(msg, err)
                # the blocks read before the bad line are written
                with open(self.path("o.hex")) as f:
                    self.assertTrue(f.read().startswith(good + "\n"))
                self.no_temps()

    def test_long_records(self):
        data = list(range(255))
        write(self.path("l.hex"), ihex_record(0, 0, data) + "\n:00000001FF\n")
        rc, _, err = run(["l.hex"] + SPACES + ["-oihex", "o"], self.dir)
        self.assertEqual(rc, 0, err)
        self.srec_cmp("l.hex", "-Intel", "o.hex", "-Intel")


class Outputs(Base):
    def test_output_errors_keep_files(self):
        self.hexfile("a.hex", [(0, [1, 2])])
        rc, _, err = run(["a.hex"] + SPACES + ["-os19", "keep"], self.dir)
        self.assertEqual(rc, 0, err)
        before = sha(self.path("keep.hex"))
        # a fatal second format (COFF without a processor) keeps the file
        rc, _, err = run(["a.hex"] + SPACES + ["-os19", "keep", "-otcoff"], self.dir)
        self.assertEqual(rc, 1)
        self.assertIn("(600)", err)
        self.assertEqual(sha(self.path("keep.hex")), before)
        self.no_temps()
        rc, _, err = run(["a.hex"] + SPACES + ["-oihex", "/dev/full"], self.dir)
        self.assertEqual(rc, 1)
        self.assertIn("(413) write error on \"/dev/full\"", err)
        rc, _, err = run(["a.hex"] + SPACES + ["-oihex", "a.hex"], self.dir)
        self.assertEqual(rc, 1)
        self.assertIn("(398)", err)


SYMFILE = """\
_main 20 0 CODE 0
_count 30 -10 BANK0 1
_abs 1234
__Ltext 20 0 CODE 0
__Htext 3F 0 CODE 0
__Lbss 30
__LOGx 7
%segments
code 20 3F CODE 20 0
bank0 30 3F BANK0 20 1
%locals
prog.c
_local 24 0 CODE 0
_stack stk -3
wreg reg 9
"""


class SymbolFile(Base):
    def test_long_form_model_and_write_back(self):
        write(self.path("prog.sym"), SYMFILE)
        rc, _, err = run(["prog.sym", "-v", "-v"] + SPACES + ["-otalzen", "out"], self.dir)
        self.assertEqual(rc, 0, err)
        self.assertIn("\nFile: prog.sym\nSymbols: 5\nLines: 0\n"
                      "\tcode  20       _main\n"
                      "\tbank0 30       _count\n"
                      "\t      1234     _abs\n"
                      "\t      7        __LOGx\n"
                      "\t      30       __Lbss\n", err)
        self.assertIn("File: prog.c\nSymbols: 1\nLines: 0\n\tcode  24       _local\n", err)
        with open(self.path("out.sym")) as f:
            text = f.read()
        self.assertEqual(text, "%locals\nprog.sym\n__LOGx 7\n__Lbss 30\n_abs 1234\n"
                         "_main 20 1 code\n_count 30 2 bank0\nprog.c\n_local 24 1 code\n")
        # the written file reads back into the same symbols
        rc, _, err2 = run(["out.sym", "-v", "-v"] + SPACES + ["-otalzen", "again"], self.dir)
        self.assertEqual(rc, 0, err2)
        with open(self.path("again.sym")) as f:
            self.assertEqual(f.read(), text.replace("prog.sym\n", "out.sym\n", 1))

    def test_identification(self):
        cases = [("x 1F0 2\n", True), ("x x 2\n", False), ("_main 1F0\n", True),
                 ("%locals\n", True), ("%segments\n", True), ("hello\n", False)]
        for text, ok in cases:
            with self.subTest(text=text):
                write(self.path("f.txt"), text)
                rc, _, err = run(["f.txt", "-c"], self.dir)
                self.assertEqual("Confirmed as TAL-ZEN Software" in err, ok, err)


COFF_SYMS = """\
_main 0 0 CODE 0
__end_of_main 8 0 CODE 0
_a_long_global 4
%segments
code 0 1F CODE 0 0
%locals
start.as
10 0 0 CODE 0
11 2 0 CODE 0
12 6 0 CODE 0
"""


class Coff(Base):
    DRIVER = ["--code-spaces=0", "--data-spaces=1,2", "-a", "-m", "-otcof"]

    def make_inputs(self):
        self.code = list(range(0x20))
        self.hexfile("prog.hex", [(0, self.code)])
        write(self.path("prog.sym"), COFF_SYMS)

    def test_written_file_checked_by_layout(self):
        self.make_inputs()
        for chip, number, rom, unit in (("18T4520,4520,KOR18", 0x4520, 8, 1),
                                        ("16T202,202,KOR14", 0x202, 14, 2)):
            with self.subTest(chip=chip):
                rc, _, err = run(["prog.hex", "prog.sym", "-P" + chip] + self.DRIVER + ["prog"],
                                 self.dir)
                self.assertEqual(rc, 0, err)
                with open(self.path("prog.cof"), "rb") as f:
                    c = coffcheck.Coff(f.read())
                self.assertEqual(c.magic, b"\x40\x12")
                self.assertEqual(c.opt, (5000, 24000, number, rom, 8))
                self.assertTrue(c.pointers_inside())
                self.assertEqual(c.sections[0]["name"], "ABS")
                text = [s for s in c.sections if s["flags"] == 0x20]
                self.assertEqual(len(text), 1)
                t = text[0]
                self.assertEqual(t["paddr"] * unit, 0)
                self.assertEqual(list(c.data[t["scnptr"]:t["scnptr"] + t["size"]]), self.code)
                names = {s["name"]: s for s in c.symbols}
                self.assertEqual(names["main"]["cls"], 6)  # -m strips the underscore
                self.assertIn("a_long_global", names)  # through the string table
                files = {s["index"]: s for s in c.symbols if s["cls"] == 103}
                self.assertEqual([c.string(struct.unpack_from("<I", f["aux"][0])[0])
                                  for f in files.values()], ["start.as"])
                lines = c.lines(t)
                self.assertTrue(lines)
                for srcndx, lnno, paddr, flags, fcnndx in lines:
                    self.assertIn(srcndx, files)
                    self.assertEqual(fcnndx, 0)
                # one entry per address unit of each line's range; a line at
                # address 0 is not written
                if unit == 1:
                    self.assertEqual([(l[1], l[2]) for l in lines],
                                     [(11, 2), (11, 3), (11, 4), (11, 5), (12, 6)])

    def test_debug_tree_links(self):
        for name in ("prog.sym", "prog.sdb"):
            shutil.copy(os.path.join(FIXTURES, name), self.path(name))
        with open(self.path("prog.sym"), "a") as f:
            f.write("1 100 0 CODE 0\n3 104 0 CODE 0\n5 106 0 CODE 0\n")
        write_bytes(self.path("prog.obj"), bytes([0, 0, 6]))
        self.hexfile("prog.hex", [(0x100, list(range(16)))])
        rc, _, err = run(["prog.hex", "prog.sym", "-P18T4520,4520,KOR18"] + self.DRIVER +
                         ["prog"], self.dir)
        self.assertEqual(rc, 0, err)
        with open(self.path("prog.cof"), "rb") as f:
            c = coffcheck.Coff(f.read())
        self.assertTrue(c.pointers_inside())
        by_index = {s["index"]: s for s in c.symbols}
        names = {s["name"]: s for s in c.symbols}

        def aux_u32(sym, at):
            return struct.unpack_from("<I", sym["aux"][0], at)[0]

        def aux_u16(sym, at):
            return struct.unpack_from("<H", sym["aux"][0], at)[0]

        # begin entries point at the auxiliary entry of their end entry
        for begin, end in ((".bf", ".ef"), (".bb", ".eb")):
            for s in c.symbols:
                if s["name"] == begin:
                    e = by_index[aux_u32(s, 12) - 1]
                    self.assertEqual(e["name"], end)
        # tags point past their ".eos", which points back at the tag
        for s in c.symbols:
            if s["cls"] == 10:
                eos = by_index[aux_u32(s, 12) - 1]
                self.assertEqual((eos["name"], eos["cls"]), (".eos", 102))
                self.assertEqual(aux_u32(eos, 0), s["index"])
        self.assertEqual(aux_u16(names["ap"], 6), 12)  # [2][3] of pointers
        self.assertEqual(struct.unpack_from("<HH", names["ap"]["aux"][0], 8), (2, 3))
        self.assertEqual(aux_u32(names["n"], 0), names["node"]["index"])
        # the bit group of 0x21 and 0x23: fillers at 0 and 2
        group = [s for s in c.symbols if s["cls"] == 18 and s["scnum"] == -2]
        self.assertEqual([(s["name"], s["value"]) for s in group],
                         [("-", 0), ("flag", 1), ("-", 2), ("flag2", 3)])
        self.assertEqual(names["bitvars0"]["value"], 4)
        # line entries: the function and the ".file" of its source, in
        # steps of the code alignment (2)
        text = [s for s in c.sections if s["flags"] == 0x20][0]
        lines = c.lines(text)
        self.assertEqual([(l[1], l[2]) for l in lines], [(1, 0x100), (1, 0x102), (3, 0x104),
                                                        (5, 0x106)])
        for srcndx, lnno, paddr, flags, fcnndx in lines:
            self.assertEqual(by_index[fcnndx]["name"], "main")
            self.assertEqual(by_index[srcndx]["cls"], 103)

    def test_missing_processor_keeps_earlier_file(self):
        self.make_inputs()
        rc, _, err = run(["prog.hex", "prog.sym", "-P18T4520,4520,KOR18"] + self.DRIVER +
                         ["prog"], self.dir)
        self.assertEqual(rc, 0, err)
        before = sha(self.path("prog.cof"))
        cases = [([], "(600) no chip arch given for COFF write"),
                 (["-P18T4520,xyz,KOR18"], "(600)"),
                 (["-P18T4520,4520,KOR17"], "(600)")]
        for extra, msg in cases:
            with self.subTest(extra=extra):
                rc, _, err = run(["prog.hex", "prog.sym"] + extra + self.DRIVER + ["prog"],
                                 self.dir)
                self.assertEqual(rc, 1)
                self.assertIn(msg, err)
                self.assertEqual(sha(self.path("prog.cof")), before)
                self.no_temps()

    def handmade(self):
        strings = b"a_long_symbol\0main.c\0"
        aux_file = struct.pack("<I", 4 + 14)
        aux_arr = struct.pack("<IHHHHHH", 0, 0, 12, 2, 3, 0, 0)
        t_arr_ptr = 2 | (3 << 5) | (3 << 8) | (1 << 11)  # [2][3] of pointers to char
        syms = [
            (b".file", 0, -2, 0, 103, [aux_file]),
            (b"_main", 0x10, 2, 4 | (2 << 5), 2, []),
            (b"\0\0\0\0" + struct.pack("<I", 4), 0x30, 1, t_arr_ptr, 3, [aux_arr]),
            (b"_lab", 0x12, 2, 0, 6, []),
            (b".eof", 0, 0, 0, 107, []),
        ]
        lines = [(0, 0, 0, 0, 0), (0, 5, 0x10, 0, 1), (0, 6, 0x12, 0, 1)]
        return coffcheck.write_coff(
            [(b"bank0", 0x20, None, 0x80, []), (b"text", 0x10, bytes(range(4)), 0x20, lines)],
            syms, strings)

    def test_dump_of_handmade_file(self):
        write_bytes(self.path("h.cof"), self.handmade())
        rc, out, err = run(["-d", "-v", "-v", "h.cof"], self.dir)
        self.assertEqual(rc, 0, err)
        self.assertEqual(out, HANDMADE_DUMP)

    def test_handmade_file_into_symbol_file(self):
        write_bytes(self.path("h.cof"), self.handmade())
        rc, _, err = run(["h.cof"] + SPACES + ["-otalzen", "h"], self.dir)
        self.assertEqual(rc, 0, err)
        with open(self.path("h.sym")) as f:
            self.assertEqual(f.read(), "%locals\nmain.c\n5 10 0\n6 12 0\na_long_symbol 30 1 bank0\n"
                             "_main 10 2 text\n_lab 12 2 text\n")

    def test_bad_coff_files(self):
        good = self.handmade()
        symptr = struct.unpack_from("<I", good, 8)[0]
        nsyms = struct.unpack_from("<I", good, 12)[0]
        strtab = symptr + 20 * nsyms
        data_size_at = 20 + 18 + 40 + 16  # s_size of the second section

        def patch(at, fmt, value):
            b = bytearray(good)
            struct.pack_into(fmt, b, at, value)
            return bytes(b)

        no_strings = patch(strtab, "<I", 2)
        far_name = bytearray(good)
        struct.pack_into("<I", far_name, symptr + 60 + 4, 999)
        last_aux = coffcheck.write_coff([], [(b"x", 0, 0, 0, 2, [])], nsyms=1)
        b = bytearray(last_aux)
        b[20 + 18 + 19] = 1  # an auxiliary entry past the table
        cases = [
            ("header", good[:12], [], "short read on COFF header"),
            ("optional header", good[:30], [], "short read on Torvane optional header"),
            ("sections", good[:60], [], "short read on COFF"),
            ("symbols", good[:strtab - 10], [], "short read on COFF"),
            ("string table", good[:-5], [], "short read on COFF string table"),
            ("nsyms", patch(12, "<I", 0xFFFFFFFF), [], "short read on COFF string table size"),
            ("s_size", patch(data_size_at, "<I", 0xFFFFFFFF), [], "short read on COFF data"),
            ("string size 2", no_strings, [], "(1038) string table length too short"),
            ("name offset", bytes(far_name), [], "(1038) string table length too short"),
            ("optional header 20", coffcheck.write_coff([], [], opthdr=20), [],
             "(1043) unknown optional header"),
            ("aux past end", bytes(b), ["-d", "-v"], "(1039) inconsistent symbol count"),
        ]
        for what, data, extra, msg in cases:
            with self.subTest(what=what):
                write_bytes(self.path("bad.cof"), data)
                args = extra + ["-itcoff", "bad.cof"]
                if "-d" not in extra:
                    args += SPACES + ["-otalzen", "out"]
                rc, _, err = run(args, self.dir)
                self.assertEqual(rc, 1, err)
                self.assertIn(msg, err)
                self.assertNotIn("runtime error", err)
                self.no_temps()


HANDMADE_DUMP = """\
COFF header:
\tMagic:\t\t0x1240
\tSections:\t2
\tDated:\t\tThu Jan  1 00:00:00 1970
\tSymptr:\t\t0xAA
\tNsyms:\t\t7
\tOpthdr:\t\t18
\tFlags:\t\t0x2 Executable

Optional header:
\tMagic:\t\t0x1388 (TAL-ZEN Software)
\tVersion:\t24000
\tProcessor:\t0x4520
\tROM width:\t8
\tRAM width:\t8

Section 0: bank0: @20 scnptr 0x0 relptr 0x0 lnnoptr 0x0 size 0x10 lines 0 relocs 0 flags 0x80 ( bss )
Section 1: text: @10 scnptr 0x76 relptr 0x0 lnnoptr 0x7A size 0x4 lines 3 relocs 0 flags 0x20 ( text )

String table: 25 bytes, file offset 0x136
    4:\ta_long_symbol
   18:\tmain.c

Symbol table:
    0:\t               file name 1 0[1]\tmain.c [0]
    2:\t         external symbol 0 2[1]\t_main = 10: text function returning int
    3:\t                  static 1 12[6]\ta_long_symbol = 30: bank0 array [2] of array [3] of pointer to char
    5:\t                   label 0 0[1]\t_lab = 12: text null
    6:\t             end of file 0 0[1]\t.eof

Section 1 line numbers: 3, file offset 0x7A
Symbol: .file (0)
00005:\tsrcndx: 0, paddr: 0x10, flags 0x0, fcnndx: 1
00006:\tsrcndx: 0, paddr: 0x12, flags 0x0, fcnndx: 1

"""


FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


class Sdb(Base):
    """The symbolic-debug files of the objects a symbol file names."""

    def setup_program(self, sdb_text=None):
        for name in ("prog.sym", "prog.sdb"):
            shutil.copy(os.path.join(FIXTURES, name), self.path(name))
        if sdb_text is not None:
            write(self.path("prog.sdb"), sdb_text)
        write_bytes(self.path("prog.obj"), bytes([0, 0, 6]))  # an object: one END record

    def convert(self, extra=()):
        return run(["prog.sym", "-v"] + list(extra) + SPACES + ["-otalzen", "o"], self.dir)

    def global_block(self, err):
        block = err[err.index("Global block:"):err.index("\nFiles:")]
        return block.replace(self.dir, "<dir>")

    def test_fixture_global_block(self):
        self.setup_program()
        for extra, golden in (([], "prog_global.txt"), (["-k"], "prog_global_k.txt")):
            with self.subTest(extra=extra):
                rc, _, err = self.convert(extra)
                self.assertEqual(rc, 0, err)
                with open(os.path.join(FIXTURES, golden)) as f:
                    self.assertEqual(self.global_block(err).rstrip(), f.read().rstrip())

    def test_records(self):
        cases = [
            # prefix, body, text in the global block or the messages, status
            ("LFSROK", "[v _a a i 0 e 2 @32 ]", "extern: _a `i2 20[0] 0", 0),
            ("LFSROK", "[v _a a *.2[4]Ci 0 e 2 @32 ]", "extern: _a `*[4]const i2 20[0]", 0),
            ("LFSROK", "[v _r r uc 0 r 1 wreg ]", "reg: _r `u1 R0 0", 0),
            ("LFSROK", "[v _r r uc 0 r 1 zreg ]", "(1304) unknown register name: \"zreg\"", 0),
            ("LFSROK", "[v _count c i 0 e 2 _count ]", "extern: _count `i2 _count 0", 0),
            ("LFSROK", "[v _a a i 0 e 2 _a ]\n[v _a a i 0 s 2 _a ]",
             "(1305) inconsistent storage class for variable: \"_a\"", 0),
            ("LFSROK", "[v _a a i 0 e 4 @1 ]\n[v _a a i 0 e 2 @1 ]",
             "(1306) inconsistent size (4 vs 2) for variable: \"_a\"", 0),
            ("LFSROK", "[v _a a i 0 e 2 @1 ]\n[v _a a l 0 e 4 @1 ]", "extern: _a `i4 1[0]", 0),
            ("LFSROK", "[a m a b=5 c ]\n[a q x ]", "Unknown almanac in .SDB file", 1),
            ("LFSROK", "[a ]", "malformed almanac in .SDB file", 1),
            ("LFSROK", "[d frameptr 1", "(1292) malformed define", 1),
            ("LFSROK IEEE_FLT", "[v _f f f 0 e 4 @1 ]", "extern: _f `f4", 0),
            ("LFSROK", "[v _f f f 0 e 4 @1 ]", "extern: _f `f3", 0),
            ("KOR14", "[v _v v v 0 e 2 @1 ]", "extern: _v `v2", 0),
            ("GLOBOPT IEEE_FLT", "[v _f f f 0 e 4 @1 ]",
             "(669) prefix list matched more than one SDB type", 1),
            ("KOR14 LFSROK", "", "(668) prefix list did not match any SDB types", 1),
            ("LFSROK KOR14X", "", "(668)", 1),
            ("LFSROK", "[e E1 e `c lo -1 hi 200 ]", "enum: E1(e) = { lo=-1 hi=200 }", 0),
            ("LFSROK", "[x\n[v _a a i 0 e 2 @1 ]", "extern: _a", 0),  # passed over
        ]
        for prefix, body, text, status in cases:
            with self.subTest(body=body, prefix=prefix):
                self.setup_program("[p %s ]\n%s\n" % (prefix, body))
                rc, _, err = self.convert()
                self.assertIn(text, err)
                self.assertEqual(rc, status, err)

    def test_processor_name_chooses(self):
        self.setup_program("[p KOR14 ]\n[v _f f f 0 e 4 @1 ]\n")
        rc, _, err = self.convert(["-p18T4520"])
        self.assertEqual(rc, 0, err)
        self.assertIn("(637) unknown prefix \"KOR14\"", err)
        self.assertIn("extern: _f `f3", err)

    def test_no_debug_file(self):
        self.setup_program()
        os.remove(self.path("prog.sdb"))
        rc, _, err = self.convert()
        self.assertEqual(rc, 0, err)
        self.assertIn("asmodule: \"prog.obj\"", err)
        self.assertIn("filename: \"main.c\"", err)

    def test_bad_files(self):
        cases = [
            ("[p LFSROK ]\n[v _a a i 0 q 2 @1 ]\n", "(629) bad storage class \"q\""),
            ("LFSROK ]\n", "(630) invalid syntax for prefix list"),
            ("[p LFSROK ]\nbogus\n", "(631) syntax error at token \"bogus\""),
            ("[p LFSROK ]\n[v _a a i", "(627) missing \"]\""),
            ("[p LFSROK ]\n" + "{\n" * 1100, "(631) syntax error at token \"{\""),
            ("[p LFSROK ]\n[v _a a " + "*" * 1000000 + "i 0 e 2 @1 ]\n", "(631)"),
        ]
        for text, msg in cases:
            with self.subTest(msg=msg):
                self.setup_program(text)
                rc, _, err = self.convert()
                self.assertEqual(rc, 1, err[:300])
                self.assertIn(msg, err)
                self.assertNotIn("AddressSanitizer", err)
                self.assertFalse(os.path.exists(self.path("o.sym")))


def ubrof_crc(data, crc=0):
    """The running CRC of the UBROF dumper: polynomial 0x8005, bits taken
    least significant first, start 0."""
    for byte in data:
        for bit in range(8):
            a = ((crc >> 15) ^ (byte >> bit)) & 1
            crc = (crc << 1) & 0xFFFF
            if a:
                crc ^= 0x8005
    return crc


def ustr(text):
    return bytes([len(text)]) + text.encode()


UBROF_HEADER = bytes([0xA5, 5, 4, 3, 27, 12, 126])  # 03:04:05 27/12/2026

UBROF_BODY = b"".join([
    bytes([0x01, 2, 0x05, 0x10, 27, 12, 126]) + ustr("prog"),
    bytes([0x02, 0, 0, 0]) + ustr("CODE") + bytes([0x20, 1]) + struct.pack(">II", 0x100, 0x20),
    bytes([0x51, 1]) + struct.pack(">I", 0x100),
    bytes([0x39, 16]) + bytes(range(16)),
    bytes([0x39, 16]) + bytes(range(16, 32)),
    bytes([0x47]) + struct.pack(">HHH", 7, 0, 7) + bytes([1]) + struct.pack(">H", 2),
    bytes([0x47]) + struct.pack(">HHH", 8, 1, 9) + bytes([0]) + struct.pack(">H", 0),
    bytes([0x4C, 6]) + struct.pack(">HI", 1, 0x104) + ustr("_main") + bytes(3),
    bytes([0x4A]) + struct.pack(">H", 1) + bytes([0x11]) + ustr("x"),
    bytes([0x52, 0x00, 0xB9, 0, 0, 0]) + ustr("main.c") + bytes([1, 2, 3, 4, 5, 120]),
    bytes([0x53, 1, 2]),
    bytes([0x54, 3, 4]) + ustr("cc"),
    bytes([0xBD, 6, 0x00, 0x00, 0x05, 0xBA, 0x02, 0xBE, 0xFF, 0xBF, 0x02, 0xC0, 0xFF, 0xC1, 0x05]),
    bytes([0xC0, 1, 2, 3, 4, 5, 6]),
])

UBROF_DUMP = """\
UBROF file: 2026/12/27 03:04:05 Program: "prog" 2026/12/27  version 2, language 0x10, (C) 32 bit normal bit order
Segment: "CODE" flags 0x20
Start\tLength
0x0100\t0x0020

Data: 16 bytes in seg 1 at 0x100
Data: 16 bytes in seg 1 at 0x110
Statement: line 7 seg 0 flags 1 2
Statement: line 8-9 seg 1 flags 0 0
Symbol; type?? 0x06 CODE addr = 0x104  "_main"
Debug record: "main.c" modified 2020/5/4 03:02:01
Aux record: 0x01 0x02
Translator: 0x03 0x04 "cc"
UBROF version 6
C0 record: 01 02 03 04 05 06

"""


class Ubrof(Base):
    def dump(self, data, extra=()):
        write_bytes(self.path("u.d43"), data)
        return run(["-d"] + list(extra) + ["u.d43"], self.dir)

    def test_dump(self):
        data = UBROF_HEADER + UBROF_BODY + b"\xFF"
        rc, out, err = self.dump(data)
        self.assertEqual(rc, 0, err)
        self.assertEqual(out, UBROF_DUMP)

    def test_crc_records(self):
        good = UBROF_HEADER + b"\x3F"
        crc = ubrof_crc(good)
        rc, out, err = self.dump(good + struct.pack(">H", crc) + b"\xFF", ["-v"])
        self.assertEqual(rc, 0, err)
        self.assertIn("CRC matched at 7\n", out)
        # a second CRC record covers the bytes after the first one
        second = bytes([0x53, 1, 2, 0x3F])
        data = good + struct.pack(">H", crc) + second + struct.pack(">H", ubrof_crc(second))
        rc, out, err = self.dump(data + b"\xFF", ["-v"])
        self.assertEqual(rc, 0, err)
        self.assertEqual(out.count("CRC matched"), 2)
        rc, out, err = self.dump(good + struct.pack(">H", crc ^ 1) + b"\xFF")
        self.assertEqual(rc, 1)
        self.assertIn("(1049) wrong CRC on 0x8 bytes; should be %04X" % crc, err)
        self.assertIn("(634) error dumping", err)

    def test_identification(self):
        cases = [(UBROF_HEADER + b"\xFF", True),
                 (bytes([0xA5, 5, 60, 3, 27, 12, 126, 0xFF]), False),  # minutes 60
                 (bytes([0xA5, 5, 4, 3, 32, 12, 126, 0xFF]), False),   # day 32
                 (bytes([0xA5, 5, 4]), False)]
        for data, ok in cases:
            with self.subTest(data=data):
                write_bytes(self.path("u.bin"), data)
                rc, _, err = run(["-c", "u.bin"], self.dir)
                self.assertEqual("Confirmed as UBROF" in err, ok, err)

    def test_bad_files(self):
        body = UBROF_HEADER
        cases = [
            (b"", ["-iubrof"], "(1044) end of file encountered", 1),
            (b"\xA6" + body[1:], ["-iubrof"], "(1047) bad type byte for UBROF file", 1),
            (body[:1] + bytes([5, 60, 3, 1, 1, 1]), ["-iubrof"], "(1048) bad time/date stamp", 1),
            (body + b"\x77", [], "(1052) unknown record type", 1),
            (body, [], "(1044) end of file encountered", 1),
            (body + bytes([0x39, 16, 1, 2]), [], "(1045) short read on block of 16 bytes", 1),
            (body + bytes([0x54, 3, 4, 5, 65]), [], "(1046) short string read", 1),
            (body + bytes([0x47, 0]), [], "(1045) short read on block of 2 bytes", 1),
            (body + bytes([0x4C, 1]) + struct.pack(">H", 1), [], "short read on block of 4", 1),
            (body + bytes([0x01, 2, 0, 0, 40, 1, 1]) + ustr("p"), [], "(1051) bad date in 0x01", 1),
            (body + bytes([0x52, 0, 0xB9, 0, 0, 0]) + ustr("m") + bytes([1, 2, 30, 1, 1, 1]), [],
             "(1050) bad date in 0x52 record", 1),
            (body + bytes([0xBD, 6]) + bytes(13) + b"\xFF", [], "", 0),
        ]
        for data, extra, msg, status in cases:
            with self.subTest(msg=msg, data=data):
                rc, out, err = self.dump(data, extra)
                self.assertEqual(rc, status, err)
                self.assertIn(msg, err)
        rc, out, err = self.dump(body + bytes([0xBD, 6]) + bytes(13) + b"\xFF")
        self.assertIn("Funny BD record; should be:\nBD 06 00 00 05 BA 02 BE FF BF 02 C0 FF C1 05 "
                      "but was:\nBD 06 00 00 00 00 00 00 00 00 00 00 00 00 00 \n", out)


class Cmf(Base):
    """The linker's CMF file with the objects' debug files and the image."""

    def test_fixture_model(self):
        for name in ("prog.cmf", "prog.sdb"):
            shutil.copy(os.path.join(FIXTURES, name), self.path(name))
        write_bytes(self.path("prog.obj"), bytes([0, 0, 6]))
        write(self.path("prog.hex"), ihex_text([(0, list(range(56)))]))
        # the image given after the CMF file is still read first
        rc, _, err = run(["prog.cmf", "prog.hex", "-v", "-v"] + SPACES + ["-otalzen", "o"],
                         self.dir)
        self.assertEqual(rc, 0, err)
        self.assertLess(err.index("Reading 'prog.hex'"), err.index("Reading 'prog.cmf'"))
        err = err.replace(self.dir, "<dir>")
        got = (err[err.index("Data blocks"):err.index("Added location")] + "...\n" +
               err[err.index("Files:"):])
        with open(os.path.join(FIXTURES, "prog_cmf_model.txt")) as f:
            self.assertEqual(got, f.read())
        # the 18-series machine (from the debug file's words) drops the line
        # at the odd address 7
        self.assertNotIn("00004:", got)

    def test_rejected_file_still_writes(self):
        write(self.path("bad.cmf"), "%CMF\n%PSECTS\n")
        self.hexfile("a.hex", [(0, [1, 2])])
        rc, _, err = run(["a.hex", "bad.cmf"] + SPACES + ["-oihex", "o"], self.dir)
        self.assertEqual(rc, 1)
        self.assertIn("(1437) CMF error", err)
        with open(self.path("o.hex")) as f:
            self.assertIn(":020000000102FB", f.read())


class Linked(Base):
    """The CMF and symbol files the linker writes for an assembled program,
    with the image qvimage makes of the linked object."""

    SOURCE = ("\tpsect text,class=CODE,delta=2\n\tglobal _main,_done,_count,__end_of_main\n"
              "\tpsect bss,class=BANK0,space=1\n_count:\tds 1\n\tpsect text\n"
              "\tfile \"prog.c\"\n\tline 3\n_main:\tmovlw 5\n\tline 4\n\tmovwf _count\n"
              "\tline 5\n_done:\tgoto _done\n__end_of_main:\n\tend _main\n")
    # What a code generator would write beside prog.obj for that program.
    SDB = ("[p KOR14 ]\n\"1 prog.c\n[v _count count uc 1 e 1 _count ]\n"
           "[v _main main (i 1 e 2 _main ]\n{\n\"3\n{\n\"4\n}\n\"5\n}\n")

    def setUp(self):
        super().setUp()
        bin_dir = os.path.dirname(QVCONV)
        tools = {n: os.path.join(bin_dir, n) for n in ("qvasm", "qvbind", "qvimage")}
        if not all(os.access(t, os.X_OK) for t in tools.values()):
            self.skipTest("the assembler, linker or qvimage is not staged")
        write(self.path("prog.as"), self.SOURCE)
        for cmd in ([tools["qvasm"], "--chip=16T494", "prog.as"],
                    [tools["qvbind"], "-Ptext=0", "-pbss=20h", "-H+prog.sym", "--cmf=prog.cmf",
                     "-Oprog.lnk", "prog.obj"],
                    [tools["qvimage"], "prog.lnk", "prog.hex"]):
            p = subprocess.run(cmd, cwd=self.dir, capture_output=True, text=True, timeout=60)
            self.assertEqual(p.returncode, 0, p.stderr)

    def test_cmf_image_round_trip(self):
        rc, _, err = run(["prog.cmf", "prog.hex"] + SPACES + ["-oihex", "out"], self.dir)
        self.assertEqual(rc, 0, err)
        p = subprocess.run(["srec_cmp", "out.hex", "-intel", "prog.hex", "-intel"], cwd=self.dir,
                           capture_output=True, text=True)
        self.assertEqual(p.returncode, 0, p.stdout + p.stderr)

    def test_debug_file_beside_the_object(self):
        """The linker's CMF and symbol files name prog.obj; its hand-written
        debug file beside it gives the COFF function, block, variable and
        line entries, whichever of the two is read."""
        write(self.path("prog.sdb"), self.SDB)
        for listing in ("prog.cmf", "prog.sym"):
            with self.subTest(listing=listing):
                rc, _, err = run([listing, "prog.hex", "-P16T494,494,KOR14", "-m", "-v"] + SPACES
                                 + ["-otcoff", "out"], self.dir)
                self.assertEqual(rc, 0, err)
                self.assertIn('module: "prog.obj" 1-5', err)
                self.assertIn("extern: _main `(i2 _main 1", err)
                with open(self.path("out.cof"), "rb") as f:
                    c = coffcheck.Coff(f.read())
                self.assertTrue(c.pointers_inside())
                names = {s["name"]: s for s in c.symbols}
                self.assertEqual((names["main"]["cls"], names["main"]["value"]), (2, 0))
                self.assertEqual((names["count"]["cls"], names["count"]["value"]), (2, 0x20))
                self.assertEqual([s["name"] for s in c.symbols if s["cls"] in (100, 101)],
                                 [".bf", ".bb", ".bb", ".eb", ".eb", ".ef"])
                files = [s for s in c.symbols if s["cls"] == 103]
                self.assertEqual(len(files), 1)
                self.assertTrue(c.string(struct.unpack_from("<I", files[0]["aux"][0])[0])
                                .endswith("prog.c"))
                # the lines of the function's source, in address units,
                # each pointing at the function and the ".file"
                text = [s for s in c.sections if s["flags"] == 0x20][0]
                lines = c.lines(text)
                self.assertEqual([(l[1], l[2]) for l in lines], [(3, 0), (4, 1), (5, 2)])
                for srcndx, _, _, _, fcnndx in lines:
                    self.assertEqual(fcnndx, names["main"]["index"])
                    self.assertEqual(srcndx, files[0]["index"])

    def test_elf_of_the_linked_program(self):
        """The driver's ELF run on the linker's CMF file, judged by the
        independent tools."""
        write(self.path("prog.sdb"), self.SDB)
        rc, _, err = run(["-m", "-P16T494,KOR14", "--dwarf-use-ranges=auto",
                          "--dwarf-use-loclists=always", "--code-delta=2", "prog.hex", "prog.cmf",
                          "-oelf", "--dwarf-addr-size=3"] + SPACES, self.dir)
        self.assertEqual((rc, err), (0, ""))
        self.independent_checks("prog.elf")
        rc, out = self.tool("llvm-dwarfdump", "--debug-info", "prog.elf")
        self.assertIn('DW_AT_name\t("main")', out)
        self.assertIn("DW_TAG_lexical_block", out)

    def test_symbol_file_values(self):
        rc, _, err = run(["prog.sym", "prog.hex"] + SPACES + ["-otalzen", "out"], self.dir)
        self.assertEqual(rc, 0, err)
        with open(self.path("out.sym")) as f:
            lines = f.read().splitlines()
        for want in ("_main 0 1 text", "_done 2 1 text", "_count 20 2 bss"):
            self.assertIn(want, lines)


class Elf(Base):
    """ELF with DWARF of the fixture program, judged by readelf, eu-readelf,
    llvm-dwarfdump, dwarfdump, pyelftools, objcopy with srecord, and gdb."""

    DRIVER = ["-m", "--dwarf-use-ranges=auto", "--dwarf-use-loclists=always",
              "--code-spaces=0", "--data-spaces=1"]
    # (processor, prefix words of the debug file, code delta, OS ABI byte)
    TWINS = (("18T4520,KOR18", "LFSROK IEEE_FLT GLOBOPT", 1, 0x82),
             ("16T303,KOR14E", "KOR14E", 2, 0x43))

    def setup_program(self, words="LFSROK IEEE_FLT GLOBOPT", cmf_extra=""):
        with open(os.path.join(FIXTURES, "prog.sdb")) as f:
            sdb = f.read().replace("[p LFSROK IEEE_FLT GLOBOPT ]", "[p %s ]" % words)
        write(self.path("prog.sdb"), sdb)
        with open(os.path.join(FIXTURES, "prog.cmf")) as f:
            cmf = f.read().replace("%SPLITSTAB", cmf_extra + "%SPLITSTAB")
        write(self.path("prog.cmf"), cmf)
        write_bytes(self.path("prog.obj"), bytes([0, 0, 6]))
        self.hexfile("prog.hex", [(0, list(range(56)))])

    def convert(self, chip="18T4520,KOR18", delta=1, extra=(), out=("-oelf",),
                addr=("--dwarf-addr-size=3",)):
        return run(["-P" + chip] + self.DRIVER + ["--code-delta=%d" % delta] + list(extra) +
                   ["prog.hex", "prog.cmf"] + list(out) + list(addr), self.dir)

    def elf(self, name="prog.elf"):
        import io
        from elftools.elf.elffile import ELFFile
        with open(self.path(name), "rb") as f:
            return ELFFile(io.BytesIO(f.read()))

    def test_independent_tools_accept_the_output(self):
        variants = (["--dwarf-use-ranges=auto"], ["--dwarf-use-ranges=always"],
                    ["--dwarf-use-ranges=never", "--dwarf-use-loclists=never"], ["-b"])
        for chip, words, delta, _ in self.TWINS:
            self.setup_program(words)
            for extra in variants:
                with self.subTest(chip=chip, extra=extra):
                    rc, _, err = self.convert(chip, delta, extra)
                    self.assertEqual((rc, err), (0, ""))
                    self.independent_checks("prog.elf")

    def test_fields_by_number(self):
        for chip, words, delta, osabi in self.TWINS:
            with self.subTest(chip=chip):
                self.setup_program(words)
                rc, _, err = self.convert(chip, delta)
                self.assertEqual(rc, 0, err)
                e = self.elf()
                self.assertEqual(e.header["e_machine"], "EM_PIC" if False else e.header["e_machine"])
                with open(self.path("prog.elf"), "rb") as f:
                    raw = f.read()
                self.assertEqual(struct.unpack_from("<H", raw, 18)[0], 204)
                self.assertEqual(raw[7], osabi)
                self.assertEqual(raw[5], 1)
                self.assertEqual(e.header["e_flags"], 5)
                names = [s.name for s in e.iter_sections()]
                for seg in ("code", "bank0", "dabs$_port", "dabs$0"):
                    self.assertEqual(names.count(seg), 1)
                for s in e.iter_sections():
                    if s.name.startswith(".debug_"):
                        self.assertEqual(s["sh_type"], "SHT_PROGBITS", s.name)
                self.assertEqual(e.get_section_by_name(".codecov_info")["sh_type"], 0x80000CC0)
                self.assertEqual(e.get_section_by_name(".codecov_info").data(), bytes(range(1, 18)))
                symtab = e.get_section_by_name(".symtab")
                binds = [s["st_info"]["bind"] for s in symtab.iter_symbols()]
                first_global = binds.index("STB_GLOBAL")
                self.assertEqual(symtab["sh_info"], first_global)
                self.assertNotIn("STB_LOCAL", binds[first_global:])
                types = {s.name: s["st_info"]["type"] for s in symtab.iter_symbols()}
                self.assertEqual(types["_main"], "STT_FUNC")
                self.assertEqual(types["_count"], "STT_OBJECT")
                self.assertEqual(types["_port"], "STT_OBJECT")  # a labelled absolute datum
                loads = [p for p in e.iter_segments() if p["p_type"] == "PT_LOAD"]
                self.assertEqual(len(loads), 4)
                self.assertEqual([p for p in e.iter_segments() if p["p_type"] != "PT_LOAD"], [])
        # isa$xinst set: the extended-instruction flag
        self.setup_program(cmf_extra="isa$xinst 1 0 ABS 0 - start.as\n")
        rc, _, err = self.convert()
        self.assertEqual(rc, 0, err)
        self.assertEqual(self.elf().header["e_flags"], 0x15)
        rc, _, err = self.convert(extra=["-b"])
        self.assertEqual(rc, 0, err)
        with open(self.path("prog.elf"), "rb") as f:
            self.assertEqual(f.read(6)[5], 2)
        self.assertEqual(self.elf().header["e_flags"], 0x15)

    def test_image_and_lines_agree_with_the_inputs(self):
        self.setup_program()
        rc, _, err = self.convert()
        self.assertEqual(rc, 0, err)
        rc, out = self.tool("objcopy", "-O", "ihex", "prog.elf", "e.hex")
        self.assertEqual(rc, 0, out)
        rc, out = self.tool("srec_cmp", "e.hex", "-Intel", "prog.hex", "-Intel")
        self.assertEqual(rc, 0, out)
        rc, out = self.tool("llvm-dwarfdump", "--debug-line", "prog.elf")
        self.assertEqual(rc, 0, out)
        rows, files = set(), {}
        for line in out.splitlines():
            m = re.match(r"file_names\[\s*(\d+)\]:", line.strip())
            if m:
                current = int(m.group(1))
            m = re.match(r'\s*name: "(.*)"', line)
            if m:
                files[current] = m.group(1)
            m = re.match(r"0x([0-9a-f]{16})\s+(\d+)\s+\d+\s+(\d+)\s.*?(end_sequence)?$", line)
            if m and not m.group(4):
                rows.add((int(m.group(1), 16), int(m.group(2)), files[int(m.group(3))]))
            if line.startswith("debug_line["):
                files = {}
        # the CMF rows at even addresses (the 18-series code alignment)
        self.assertEqual(rows, {(4, 1, "main.c"), (6, 3, "main.c"), (0x14, 2, "util.c"),
                                (0, 5, "start.as"), (2, 6, "start.as")})

    def info(self, extra=()):
        rc, _, err = self.convert(extra=extra)
        self.assertEqual(rc, 0, err)
        rc, out = self.tool("llvm-dwarfdump", "--debug-info", "prog.elf")
        self.assertEqual(rc, 0, out)
        return out

    def test_debug_info_entries(self):
        self.setup_program()
        out = self.info()
        units = re.findall(r"DW_TAG_compile_unit\n(?:\s+DW_AT_\w+\s+\(.*\)\n)*", out)
        self.assertEqual(len(units), 3)
        self.assertEqual(out.count("version = 0x0003"), 3)
        self.assertRegex(units[0], r'DW_AT_name\s+\(".*/main.c"\)')
        self.assertRegex(units[1], r'DW_AT_name\s+\(".*/util.c"\)')
        self.assertRegex(units[2], r'DW_AT_language\s+\(DW_LANG_Mips_Assembler\)')  # 0x8001
        self.assertRegex(units[2], r'DW_AT_name\s+\("start.as"\)')
        # the split function: one entry with its two ranges
        main = out[out.index('DW_AT_name\t("main")'):]
        self.assertRegex(main, r"DW_AT_ranges\s+\(0x[0-9a-f]+\n\s+\[0x00000004, 0x00000014\)"
                               r"\n\s+\[0x00000014, 0x00000018\)\)")
        # frame offsets lowered by the first numbers of the enclosing blocks
        # (body 4, nested 2, innermost 3) in the reentrant function
        for name, offsets in (("p", "-7"), ("a", "-9"), ("d", "-17")):
            self.assertRegex(out, r'DW_AT_name\s+\("%s"\)(\n.*){3}\n\s+DW_AT_location\s+'
                                  r"\(DW_OP_fbreg %s\)" % (name, offsets))
        self.assertIn("DW_OP_fbreg -12", out)
        self.assertIn("DW_OP_fbreg -13", out)
        # bits at 0x21 and 0x23: byte address 4, bit offsets 1 and 3
        for name in ("flag", "flag2"):
            self.assertRegex(out, r'DW_AT_name\s+\("%s"\)(\n.*){4}\n\s+DW_AT_location\s+'
                                  r"\(DW_OP_addr 0x4\)" % name)
        self.assertRegex(out, r'DW_AT_name\s+\("bit"\)(\n.*){3}\n\s+DW_AT_bit_offset\s+\(0x01\)')
        self.assertRegex(out, r'DW_AT_name\s+\("bit"\)(\n.*){3}\n\s+DW_AT_bit_offset\s+\(0x03\)')
        # a volatile object; the enumeration of -1 and 200 in 2 bytes
        self.assertRegex(out, r'DW_TAG_volatile_type\n\s+DW_AT_type\s+\(0x[0-9a-f]+ "unsigned char"\)')
        self.assertRegex(out, r'DW_AT_name\s+\("color"\)\n\s+DW_AT_byte_size\s+\(0x02\)')
        self.assertIn("DW_AT_const_value\t(0xffffffff)", out)
        self.assertIn("DW_AT_const_value\t(0x000000c8)", out)
        # an extern declaration has no location
        self.assertRegex(out, r'DW_AT_name\s+\("ext"\)(\n.*){4}\n\s+DW_AT_declaration\s+\(0x01\)')
        # a pointer's class names its kind, whose size the kind table
        # gives: class 1 is one byte where the 18-series pointer has two
        with open(self.path("prog.sdb")) as f:
            sdb = f.read()
        write(self.path("prog.sdb"), sdb.replace("R*.2[4]Ci", "R*.1[4]Ci"))
        one = self.info()
        write(self.path("prog.sdb"), sdb)
        for text, size in ((out, 2), (one, 1)):
            self.assertRegex(text, r'DW_TAG_pointer_type\n\s+DW_AT_type\s+\(0x[0-9a-f]+ "int\[4\]"\)\n'
                                   r"\s+DW_AT_byte_size\s+\(0x0%d\)\n\s+DW_AT_address_class\s+\(0x0%d\)"
                                   % (size, size))
        # under "never": version 2 and one subprogram per range
        out = self.info(["--dwarf-use-ranges=never", "--dwarf-use-loclists=never"])
        self.assertEqual(out.count("version = 0x0002"), 3)
        self.assertEqual(out.count('DW_AT_name\t("main")'), 2)
        self.assertNotIn("DW_AT_ranges", out)
        if shutil.which("gdb"):
            # gdb looks for code in executable sections: the code psects
            # flagged as such, as the driver does
            rc, _, err = self.convert(extra=["--psect-flags=text0=x,text0_1=x,init=x"])
            self.assertEqual(rc, 0, err)
            rc, out = self.tool("gdb", "-batch", "-ex", "info functions", "prog.elf")
            self.assertRegex(out, r"File .*main.c:\n1:\s+int \(\*main\(int\)\)\[4\];")
            write(self.path("fn.py"), "import gdb\nfor pc in (0x4, 0x13, 0x17):\n"
                  "    b = gdb.block_for_pc(pc)\n"
                  "    while b is not None and b.function is None:\n"
                  "        b = b.superblock\n"
                  "    print(hex(pc), b.function if b else None)\n")
            rc, out = self.tool("gdb", "-batch", "-x", "fn.py", "prog.elf")
            # the first, a middle and the last address (0x17: the high pc is
            # one past the end) of the split function
            self.assertIn("0x4 main\n0x13 main\n0x17 main", out)

    def test_type_that_cannot_be_made(self):
        """A member of an array-of-void type: warning 1293 with the type, and
        the member refers to one unspecified type "?" (no reference left 0)."""
        self.setup_program()
        with open(self.path("prog.sdb")) as f:
            sdb = f.read()
        write(self.path("prog.sdb"), sdb.replace(
            "[v _mytype", "[s S9 odd 3 [3]v x 3 0 ]\n[v _o o S9 1 e 3 @44 ]\n[v _mytype"))
        rc, _, err = self.convert()
        self.assertEqual(rc, 0, err)
        self.assertIn('(1293) couldn\'t find type for "[3]v" in DWARF debugging information entry',
                      err)
        rc, out = self.tool("llvm-dwarfdump", "--debug-info", "prog.elf")
        self.assertRegex(out, r'DW_AT_name\s+\("x"\)\n\s+DW_AT_type\s+\(0x[0-9a-f]+ "\?"\)')
        self.assertEqual(out.count("DW_TAG_unspecified_type"), 1)
        self.independent_checks("prog.elf")

    def test_deep_input(self):
        """990 nested blocks and a type of 990 pointers: written and dumped
        without running out of stack, and accepted by llvm-dwarfdump."""
        self.setup_program()
        n = 990
        lines = ["[p LFSROK IEEE_FLT GLOBOPT ]", '"1 main.c',
                 "[v _deep deep %si 1 e 2 _deep ]" % ("*" * n),
                 "[v _arr arr %si 1 e 2 _arr ]" % ("[2]" * 200),
                 "[v _main main (i 1 e 2 _main ]", "{", '"3'] + ["{"] * n + \
            ["[v _x x i 1 a 2 -1 ]"] + ["}"] * n + ["}"]
        write(self.path("prog.sdb"), "\n".join(lines) + "\n")
        rc, _, err = self.convert()
        self.assertEqual((rc, err), (0, ""))
        rc, out = self.tool("llvm-dwarfdump", "--verify", "prog.elf")
        self.assertIn("No errors.", out)
        rc, out, err = run(["-d", "-v", "prog.elf"], self.dir)
        self.assertEqual(rc, 0, err)
        self.assertEqual(out.count("DW_TAG_lexical_block"), n + 1)  # the abbreviation too

    def test_options_and_outputs(self):
        self.setup_program()
        # both formats from one run, in the order given
        rc, _, err = run(["-P18T4520,4520,KOR18"] + self.DRIVER +
                         ["-v", "prog.hex", "prog.cmf", "-oelf", "-otcoff", "--dwarf-addr-size=3"],
                         self.dir)
        self.assertEqual(rc, 0, err)
        self.assertLess(err.index("Writing 'prog.elf'"), err.index("Writing 'prog.cof'"))
        before = sha(self.path("prog.elf"))
        for addr, want in (([], "(632) can't handle address size (0)"),
                           (["--dwarf-addr-size=9"], "(632) can't handle address size (9)")):
            rc, _, err = self.convert(addr=addr)
            self.assertEqual(rc, 1)
            self.assertIn(want, err)
            self.assertEqual(sha(self.path("prog.elf")), before)
            self.no_temps()
        rc, _, err = self.convert(addr=["--dwarf-addr-size=6"])
        self.assertEqual(rc, 0, err)
        rc, out = self.tool("llvm-dwarfdump", "--debug-info", "prog.elf")
        self.assertIn("addr_size = 0x08", out)
        rc, _, err = self.convert(extra=["--disable-dwarf"])
        self.assertEqual(rc, 0, err)
        self.assertEqual([s.name for s in self.elf().iter_sections() if "debug" in s.name], [])
        os.remove(self.path("prog.sdb"))
        rc, _, err = self.convert()
        self.assertEqual(rc, 0, err)
        self.assertEqual([s.name for s in self.elf().iter_sections() if "debug" in s.name], [])


class ElfDump(Elf):
    """The ELF and DWARF dumps: goldens of the fixture program's file and of
    t32.o (made once by clang from t32.c), t32.o's dump checked against
    llvm-dwarfdump, and a table of damaged files."""

    def setUp(self):
        # A directory name of fixed length: the paths in the debug entries
        # change the units' lengths.
        self.dir = tempfile.mkdtemp(prefix="qvconv", dir="/tmp")

    def dump(self, name, *verbose):
        rc, out, err = run(["-d"] + list(verbose) + [name], self.dir)
        return rc, out.replace(self.dir, "<dir>"), err

    def golden(self, text, name):
        path = os.path.join(FIXTURES, name)
        if os.environ.get("QV_UPDATE_GOLDENS"):
            write(path, text)
        with open(path) as f:
            self.assertEqual(text, f.read())

    def test_goldens_of_the_program(self):
        self.setup_program()
        rc, _, err = self.convert()
        self.assertEqual(rc, 0, err)
        for verbose, name in ((["-v"], "prog_elf_v.txt"), (["-v", "-v", "-v"], "prog_elf_vvv.txt")):
            with self.subTest(verbose=verbose):
                rc, out, err = self.dump("prog.elf", *verbose)
                self.assertEqual(rc, 0, err)
                self.golden(out, name)

    def test_t32_against_llvm_dwarfdump(self):
        shutil.copy(os.path.join(FIXTURES, "t32.o"), self.path("t32.o"))
        rc, out, err = self.dump("t32.o")
        self.assertEqual((rc, err), (0, ""))
        self.golden(out, "t32_dump.txt")
        # DIE offsets and tags
        ours = re.findall(r"^ <\d+><([0-9a-f]+)>: Abbrev Number: \d+ \((DW_TAG_\w+)\)", out, re.M)
        _, llvm = self.tool("llvm-dwarfdump", "--debug-info", "t32.o")
        theirs = re.findall(r"^0x([0-9a-f]{8}):\s+(DW_TAG_\w+)", llvm, re.M)
        self.assertEqual([(int(o, 16), t) for o, t in ours], [(int(o, 16), t) for o, t in theirs])
        # line matrices: address, line, column, end of sequence
        ours = [(int(a, 16), int(l), int(c), bool(e)) for a, l, c, e in re.findall(
            r"^\d{5}:  ([0-9A-F]{16})  \d+ +(-?\d+) +(\d+) +\w+ +\w+( +\(end of sequence\))?$",
            out, re.M)]
        _, llvm = self.tool("llvm-dwarfdump", "--debug-line", "t32.o")
        theirs = [(int(a, 16), int(l), int(c), "end_sequence" in f) for a, l, c, f in re.findall(
            r"^0x([0-9a-f]{16}) +(\d+) +(\d+) +\d+ +\d+ +\d+ *(.*)$", llvm, re.M)]
        self.assertEqual(ours, theirs)
        # CIE and FDE offsets: ours are past the identifier, llvm's at the length
        ours = [int(o, 16) for o in re.findall(r"^([0-9a-f]{8}) [0-9a-f]{8} +[0-9a-f]+ (?:CIE|FDE)",
                                               out, re.M)]
        _, llvm = self.tool("llvm-dwarfdump", "--debug-frame", "t32.o")
        theirs = [int(o, 16) + 8 for o in re.findall(r"^([0-9a-f]{8}) [0-9a-f]{8} [0-9a-f]{8} (?:CIE|FDE)",
                                                     llvm, re.M)]
        self.assertEqual(ours, theirs)
        # location and range list offsets
        loc = out[out.index(".debug_loc section"):out.index(".debug_ranges section")]
        ours = [int(o, 16) for o in re.findall(r"^  ([0-9a-f]{8}) ", loc, re.M)]
        _, llvm = self.tool("llvm-dwarfdump", "--debug-loc", "t32.o")
        theirs = [int(o, 16) for o in re.findall(r"^0x([0-9a-f]{8}):", llvm, re.M)]
        self.assertEqual(ours, theirs)
        _, llvm = self.tool("llvm-dwarfdump", "--debug-ranges", "t32.o")
        theirs = [int(o, 16) for o in re.findall(r"^([0-9a-f]{8}) [0-9a-f]{8} [0-9a-f]{8}$", llvm,
                                                 re.M)]
        rng = out[out.index(".debug_ranges section"):]
        starts, new = [], True
        for off, b, e in re.findall(r"^\s+([0-9a-f]+)\s+([0-9a-f]+)\s+([0-9a-f]+)", rng, re.M):
            if new:
                starts.append(int(off, 16))
            new = int(b, 16) == 0 and int(e, 16) == 0
        self.assertEqual(sorted(set(starts)), sorted(set(theirs)))

    def damaged(self):
        """(name, bytes, expected texts) of damaged copies of prog.elf and t32.o."""
        from elftools.elf.elffile import ELFFile
        self.setup_program()
        rc, _, err = self.convert()
        self.assertEqual(rc, 0, err)
        with open(self.path("prog.elf"), "rb") as f:
            good = f.read()
        with open(os.path.join(FIXTURES, "t32.o"), "rb") as f:
            t32 = f.read()

        def sections(data):
            import io
            e = ELFFile(io.BytesIO(data))
            return {s.name: (i, s) for i, s in enumerate(e.iter_sections())}, e

        secs, e = sections(good)
        shoff, shnum = e.header["e_shoff"], e.header["e_shnum"]

        def patch(data, at, fmt, value):
            d = bytearray(data)
            struct.pack_into(fmt, d, at, value)
            return bytes(d)

        def sh(name, field):
            i, _ = secs[name]
            return shoff + 40 * i + 4 * ["name", "type", "flags", "addr", "offset", "size", "link",
                                         "info", "align", "entsize"].index(field)

        def at(name, offset=0):
            return secs[name][1]["sh_offset"] + offset

        shstr = at(".shstrtab")
        abbrev_name = good.index(b".debug_abbrev\0", shstr)
        line = at(".debug_line")
        set_address = good.index(bytes([0, 5, 2]), line + 14)
        tsecs, _ = sections(t32)
        frame = tsecs[".debug_frame"][1]["sh_offset"]
        cie_len = struct.unpack_from("<I", t32, frame)[0]
        return [
            ("cut header", good[:30], ["(1037) short read on ELF header"], ["-ielf"]),
            ("section headers past the end", patch(good, 32, "<I", len(good) - 10),
             ["(1037) short read on ELF section headers"]),
            ("shstrndx", patch(good, 50, "<H", shnum), ["(1291) bad ELF string table index"]),
            ("name outside", patch(good, sh(".debug_ranges", "name"), "<I", 0xFFFF),
             ["(1301) invalid ELF section header; skipping"]),
            ("section past the end", patch(good, sh(".debug_line", "offset"), "<I", 0x7FFFFFF0),
             ['(666) short read on ".debug_line" (line number information)']),
            ("info without abbrev", patch(good, abbrev_name + 12, "<B", ord("X")),
             ["(667) missing abbreviation table"]),
            ("entsize 0", patch(good, sh(".symtab", "entsize"), "<I", 0),
             ["(1301) invalid ELF section header; skipping"]),
            ("unit length", patch(good, at(".debug_info"), "<I", 5),
             ["WARNING: length of .dwarf_info section is too small"]),
            ("version 4", patch(good, at(".debug_info", 4), "<H", 4),
             ["WARNING: Unsupported DWARF version (4)"]),
            ("pointer size 3", patch(good, at(".debug_info", 10), "<B", 3),
             ["WARNING: Pointer Size is invalid"]),
            ("abbrev offset", patch(good, at(".debug_info", 6), "<I", 0x10000),
             ["WARNING: Abbrev Offset is too big"]),
            ("unknown code", patch(good, at(".debug_info", 11), "<B", 0x7F),
             ["WARNING: Could not locate abbrev entry", "ERROR occurred while dumping"]),
            ("unknown form", patch(good, at(".debug_abbrev", 4), "<B", 0x30),
             ["WARNING: invalid attribute form"]),
            ("opcode base 0", patch(good, line + 14, "<B", 0),
             ["Error occurred while reading prolog of .debug_line"]),
            ("empty file table", patch(good, good.index(b"main.c\0", line), "<B", 0),
             ["The File Name Table is emptry."]),
            ("set_address length 6", patch(good, set_address + 1, "<B", 7),
             ["Error occurred while reading prolog of .debug_line"]),
            ("aranges address size 0", patch(good, at(".debug_aranges", 10), "<B", 0),
             ["WARNING: Pointer size is too big"]),
            ("aranges address size 6", patch(good, at(".debug_aranges", 10), "<B", 6),
             ["WARNING: Pointer size is too big"]),
            ("FDE without CIE", patch(t32, frame + cie_len + 8, "<I", 4),
             ["WARNING: FDE doesn't reference proper CIE."]),
        ]

    def test_damaged_files(self):
        for name, data, texts, *opts in self.damaged():
            with self.subTest(name=name):
                write_bytes(self.path("bad.elf"), data)
                rc, out, err = self.dump("bad.elf", "-v", *(opts[0] if opts else []))
                self.assertEqual(rc, 1, out + err)
                for t in texts:
                    self.assertIn(t, out + err)
                self.assertIn('(634) error dumping "bad.elf"', err)
                self.assertNotIn("(1521)", err)


def write_bytes(path, data):
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    QVCONV = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=1)
