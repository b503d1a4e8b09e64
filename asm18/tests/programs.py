"""Program tests of the staged qvasm18: instruction words and the automatic
short and long forms read back from the object's TEXT records, a program
run in the simulator with and without -O, and bad input.  Each case runs
in a fresh directory."""

import atexit
import os
import re
import shutil
import struct
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "asm", "tests"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "testlib"))
import objreader  # noqa: E402
import qvtest  # noqa: E402

QVASM18 = KSIM = None
CHIPS = os.path.join(HERE, "fixtures", "k18.ini")
HEADER = "\tpsect\ttext,abs,class=CODE,delta=1\n\torg\t0\n"

_SCRATCH = []
atexit.register(lambda: [shutil.rmtree(d, ignore_errors=True) for d in _SCRATCH])


def scratch_dir():
    """A fresh directory, removed when the tests end (cases read their
    objects back after the run)."""
    d = tempfile.mkdtemp(prefix="qvasm18-")
    _SCRATCH.append(d)
    return d


class Run:
    def __init__(self, result, obj):
        self.status, self.out, self.err = result
        self.obj = obj

    def messages(self):
        return [int(n) for n in re.findall(r"\((\d+)\)", self.err)]

    def words(self, psect="text"):
        """The TEXT bytes of a psect as {address: 16-bit word}."""
        with open(self.obj, "rb") as f:
            recs = objreader.records(f.read())
        out = {}
        for kind, body in recs:
            if kind != objreader.TEXT:
                continue
            addr = struct.unpack_from("<I", body, 0)[0]
            name, pos = objreader.cstring(body, 4)
            data = body[pos:]
            if name != psect:
                continue
            for i in range(0, len(data) - 1, 2):
                out[addr + i] = data[i] | data[i + 1] << 8
        return out

    def first(self, n):
        w = self.words()
        return [w[a] for a in sorted(w)][:n]


def assemble(source, *opts, chip="K18BIG", name="t.as"):
    d = scratch_dir()
    path = os.path.join(d, name)
    with open(path, "w") as f:
        f.write(source)
    cmd = [QVASM18, "-mcpu=" + chip, "-C" + CHIPS] + list(opts) + [name]
    res = qvtest.run(cmd, cwd=d, drop=qvtest.LAYOUT_VARS, timeout=60)
    return Run(res, os.path.join(d, os.path.splitext(name)[0] + ".obj"))


# (chip, options, source lines after org 0, expected first words).  The
# label L sits at 0x200 where a case names it.
WORDS = [
    ("K18BIG", [], "addwf 0x20,f,b", [0x2720]),
    ("K18BIG", [], "movf 0xFE8,w", [0x50E8]),
    ("K18BIG", [], "btfsc 0x20,3,b", [0xB720]),
    ("K18BIG", [], "retfie f", [0x0011]),
    ("K18BIG", [], "return", [0x0012]),
    ("K18BIG", [], "tblrd *+", [0x0009]),
    ("K18BIG", [], "tblrd +*", [0x000B]),
    ("K18BIG", [], "tblwtpostdec", [0x000E]),
    ("K18BIG", [], "clrw", [0x6AE8]),
    ("K18BIG", [], "nop", [0xF000]),
    ("K18BIG", ["-no_trans"], "nop", [0x0000]),
    ("K18BIG", [], "nop2", [0xD000]),
    ("K18BIG", ["--errata=131072"], "nop2", [0xF000, 0xF000]),
    ("K18BIG", [], "lfsr 2,0x123", [0xEE21, 0xF023]),
    ("K18X", [], "lfsr 2,0x1234", [0xEE24, 0xF234]),
    ("K18X", [], "movff 0x123,0x1456", [0x0060, 0xF48D, 0xF456]),
    ("K18X", [], "movff 0x123,0x456", [0xC123, 0xF456]),
    ("K18BIG", [], "movff 0x123,0x456", [0xC123, 0xF456]),
    ("K18X", ["--xinst"], "movsf [5],0x123", [0xEB05, 0xF123]),
    ("K18X", ["--xinst"], "movss [5],[6]", [0xEB85, 0xF006]),
    ("K18X", ["--xinst"], "addfsr 1,5", [0xE845]),
    ("K18X", ["--xinst"], "addulnk 5", [0xE8C5]),
    ("K18X", ["--xinst"], "pushl 0x12", [0xEA12]),
    ("K18X", ["--xinst"], "addwf [5],w", [0x2405]),
    ("K18X", ["--xinst"], "bsf [3],2", [0x8403]),
    ("K18BIG", [], "call L,1\n\torg 0x200\nL:\treturn", [0xED00, 0xF001]),
    ("K18BIG", [], "call L,f\n\torg 0x200\nL:\treturn", [0xED00, 0xF001]),
    ("K18X", [], "movlb 0x25", [0x0125]),
    ("K18BIG", [], "movlb 5", [0x0105]),
    ("K18BIG", [], "bra $", [0xD7FF]),
    ("K18BIG", [], "bra $+4", [0xD001]),
    ("K18BIG", [], "movwf 0xFE8", [0x6EE8]),
    ("K18BIG", [], "movwf 0x20", [0x6F20]),
    ("K18BIG", [], "movwf 0x20,c", [0x6E20]),
    ("K18BIG", [], "addwf 0x20,0,0", [0x2420]),
    ("K18BIG", [], "addwf 0x20,1,1", [0x2720]),
    ("K18BIG", [], "decf c:0x20,w", [0x0420]),
    ("K18BIG", [], "bcf 0x21,c,7", [0x9E21]),
    ("K18BIG", [], "movlw 0x12\n\taddlw 3\n\tretlw 4", [0x0E12, 0x0F03, 0x0C04]),
    ("K18BIG", [], "setf 0x30,b\n\tnegf 0x30,b\n\tcpfseq 0x30,b", [0x6930, 0x6D30, 0x6330]),
    ("K18BIG", [], "push\n\tpop\n\tdaw\n\tsleep\n\tclrwdt\n\treset",
     [0x0005, 0x0006, 0x0007, 0x0003, 0x0004, 0x00FF]),
    ("K18BIG", [], "db 1,2\n\tdw 0x1234", [0x0201, 0x1234]),
]


class Words(unittest.TestCase):
    def test_words(self):
        for chip, opts, text, expected in WORDS:
            with self.subTest(chip=chip, text=text):
                r = assemble(HEADER + "\t" + text + "\n", *opts, chip=chip)
                self.assertEqual(r.status, 0, r.err)
                self.assertEqual(r.first(len(expected)), expected)


class GeneratedWords(unittest.TestCase):
    """Every mnemonic in every operand form on every chip, with and without
    the extended instruction set, against words computed from the
    instruction list and formats of words18.py."""

    def test_all_forms(self):
        import words18 as enc
        for chip in enc.CHIPS:
            for xinst in (False, True):
                with self.subTest(chip=chip, xinst=xinst):
                    opts = ["--xinst"] if xinst else []
                    r = assemble(enc.source(chip, xinst), *opts, chip=chip)
                    self.assertEqual(r.status, 0, r.err)
                    words = r.words()
                    address = enc.ORIGIN
                    for line, expected in enc.cases(chip, xinst):
                        got = [words.get(address + 2 * i) for i in range(len(expected))]
                        self.assertEqual(["%04X" % w if w is not None else None for w in got],
                                         ["%04X" % w for w in expected], line)
                        address += 2 * len(expected)
                    self.assertNotIn(address, words)


def distance_source(op, gap, target_first=False):
    """op at 0 to a label gap bytes after the op's own address (filled with
    nops)."""
    return HEADER + "\t%s L\n\tds %d\n\torg %d\nL:\tnop\n" % (op, gap - 2, gap)


# Relaxation: (op, gap from the op's address, options, expected words).
FORMS = [
    ("bz", 256, [], [0xE07F]),
    ("bz", 258, [], [0xE101, 0xD07F]),
    ("bz", 2200, [], [0xE102, 0xEF4C, 0xF004]),
    ("bz", 2200, ["-no_trans"], None),  # short form: out of reach
    ("goto", 2048, ["-O"], [0xD3FF]),
    ("goto", 2050, ["-O"], [0xEF01, 0xF004]),
    ("goto", 20, [], [0xEF0A, 0xF000]),
    ("call", 20, [], [0xD809]),
    ("call", 20, ["-no_trans"], [0xEC0A, 0xF000]),
    ("bra", 2046, [], [0xD3FE]),
]


class Forms(unittest.TestCase):
    def test_forms(self):
        for op, gap, opts, expected in FORMS:
            with self.subTest(op=op, gap=gap, opts=opts):
                r = assemble(distance_source(op, gap), *opts)
                if expected is None:
                    self.assertEqual(r.status, 1)
                    self.assertIn(1223, r.messages())
                    continue
                self.assertEqual(r.status, 0, r.err)
                self.assertEqual(r.first(len(expected)), expected)
                # The label follows the op's own form.
                self.assertEqual(r.words()[gap], 0 if "-no_trans" in opts else 0xF000)

    def test_fast_call_stays_long(self):
        r = assemble(HEADER + "\tcall L,f\nL:\treturn\n")
        self.assertEqual(r.first(3), [0xED02, 0xF000, 0x0012])


class Simulated(unittest.TestCase):
    """t18.as (16-bit add with carry, a clearing loop, a table sum, calls,
    movff, far branches) gives the same cells with and without -O."""

    CELLS = ["0x60:2=0x1424", "0x63=6", "0x65=2", "0x66=6", "0x67=0x5A"]

    def test_t18(self):
        if not KSIM:
            self.skipTest("ksim not built")
        with open(os.path.join(HERE, "programs", "t18.as")) as f:
            src = f.read()
        for opts in ([], ["-O"]):
            with self.subTest(opts=opts):
                r = assemble(src, *opts, name="t18.as")
                self.assertEqual(r.status, 0, r.err)
                cmd = [KSIM, "--core", "k18", "--chip", CHIPS, "--device", "K18BIG", "--obj", r.obj,
                       "--max-steps", "100000"]
                for c in self.CELLS:
                    cmd += ["--expect", c]
                status, out, err = qvtest.run(cmd, cwd=os.path.dirname(r.obj), timeout=60)
                self.assertEqual(status, 0, out + err)


# Bad input: (chip, options, source, message numbers expected).
BAD = [
    ("K18BIG", [], "lfsr 3,x", [1225]),
    ("K18X", ["--xinst"], "addfsr 0,64", [1339]),
    ("K18BIG", [], "bsf 0x20,8", [842]),
    ("K18BIG", [], "addwf c:0x20,b", [1224]),
    ("K18BIG", [], "addwf 0x20,2", [876]),
    ("K18BIG", [], "call x,2\nx:", [876]),
    ("K18X", ["--xinst"], "addwf [96],w", [2065]),
    ("K18BIG", [], "movffl 1,2", [849]),
    ("K18BIG", [], "callw", [849]),
    ("K18BIG", [], "addfsr 1,2", [849]),
    ("K18BIG", [], "pushl 0x12", [2064]),
    ("K18BIG", [], "movwf [2]", [2064]),
    ("K18BIG", [], "bra L\n\torg 2050\nL:", [1223]),
]


# The catalogue texts of the messages above.
BAD_TEXTS = {
    1225: "LFSR instruction argument must be 0-2",
    1339: "operand must be a 6-bit wide unsigned value",
    842: "bad bit number",
    1224: "banked/common conflict",
    876: "syntax error",
    2065: "offset out of range",
    849: "illegal instruction for this processor",
    2064: "KOR18 extended instruction cannot be used when the standard instruction set is "
          "selected",
    1223: "relative branch/call offset out of range",
}


class Bad(unittest.TestCase):
    def test_messages(self):
        for chip, opts, text, nums in BAD:
            with self.subTest(text=text, chip=chip):
                r = assemble(HEADER + "\t" + text + "\n", *opts, chip=chip)
                self.assertEqual(r.status, 1, r.err)
                for n in nums:
                    self.assertIn(n, r.messages(), r.err)
                    self.assertRegex(r.err, r"t\.as: ?\d+: \(%d\) %s" % (n, re.escape(BAD_TEXTS[n])))
                self.assertRegex(r.err, r"t\.as: ?\d+:")
                # Errors still leave the object.
                self.assertTrue(os.path.exists(r.obj))

    def test_xinst_accepts_extended(self):
        r = assemble(HEADER + "\tcallw\n\taddfsr 1,2\n", "--xinst")
        self.assertEqual(r.status, 0, r.err)
        self.assertEqual(r.first(2), [0x0014, 0xE842])

    def test_limit(self):
        r = assemble("\tpsect\tdata,limit=-1\n")
        self.assertEqual(r.status, 1)
        self.assertIn(1013, r.messages())

    def test_fatal_leaves_no_object(self):
        for opts, num in ((["-T59"], 834), (["-F10"], 835), (["--chip=x"], 168)):
            with self.subTest(opts=opts):
                r = assemble(HEADER + "\tnop\n", *opts)
                self.assertIn(num, r.messages(), r.err)
        d = scratch_dir()
        with open(os.path.join(d, "t.as"), "w") as f:
            f.write(HEADER + "\tnop\n")
        status, out, err = qvtest.run([QVASM18, "t.as"], cwd=d, drop=qvtest.LAYOUT_VARS)
        self.assertEqual(status, 1)
        self.assertIn("(2042)", err)
        self.assertFalse(os.path.exists(os.path.join(d, "t.obj")))
        status, out, err = qvtest.run([QVASM18, "-mcpu=nochip", "-C" + CHIPS, "t.as"], cwd=d,
                                      drop=qvtest.LAYOUT_VARS)
        self.assertEqual(status, 1)
        self.assertIn("(922)", err)
        self.assertFalse(os.path.exists(os.path.join(d, "t.obj")))
        status, out, err = qvtest.run([QVASM18, "-mcpu=K18BIG", "-C" + CHIPS], cwd=d,
                                      drop=qvtest.LAYOUT_VARS)
        self.assertEqual(status, 1)
        self.assertIn("(836)", err)
        status, out, err = qvtest.run([QVASM18, "@missing"], cwd=d, drop=qvtest.LAYOUT_VARS,
                                      stdin="")
        self.assertEqual(status, 1)
        self.assertIn("(1217)", err)

    def test_truncation_warning(self):
        r = assemble(HEADER + "\tmovlw 300\n", "-W-9")
        self.assertEqual(r.status, 0, r.err)
        self.assertIn(1352, r.messages())
        self.assertTrue(os.path.exists(r.obj))
        r = assemble(HEADER + "\tmovlw 300\n", "-W-9!")
        self.assertEqual(r.status, 1)

    def test_ident(self):
        for opts, text, isa in (([], b"k18x\0", "std"), (["--xident"], b"k18x:KOR18X:ISA=STD", "std"),
                                (["--xident", "--xinst"], b"k18x:KOR18X:ISA=XINST", "xinst")):
            with self.subTest(opts=opts):
                r = assemble(HEADER + "\tnop\n", *opts, chip="K18X")
                with open(r.obj, "rb") as f:
                    data = f.read()
                self.assertIn(text, data)
                # The instruction set in use is the symbol of value 1.
                syms = {name: value for value, _, _, name in
                        objreader.symbols(objreader.records(data)) if name.startswith("isa$")}
                self.assertEqual(syms, {"isa$std": int(isa == "std"), "isa$xinst": int(isa == "xinst")})


TEXT_SAMPLE = HEADER + """	addwf [5],w
	bsf [3],2
	movsf [5],0x123
	movss [1],[2]
	call x,f
	retfie f
	tblrdpostinc
	tblrd +*
	lfsr 2,0x123
	movff 0x10,0xfe8
	nop2
	clrw
	movwf 0xFE8
x:	pushl 3
	addulnk 4
	bz x
	goto x
	movlw low(x)+1
"""


class Text(unittest.TestCase):
    """The -A text: its forms, the core-register equates, and an object of
    its own equal to that of the source."""

    def text_and_objects(self, src, *opts, chip="K18BIG"):
        r = assemble(src, *opts, chip=chip)
        self.assertEqual(r.status, 0, r.err)
        t = assemble(src, "-A", "-Ot.opt", *opts, chip=chip)
        self.assertEqual(t.status, 0, t.err)
        opt = os.path.join(os.path.dirname(t.obj), "t.opt")
        with open(opt) as f:
            text = f.read()
        back = assemble(text, *opts, chip=chip, name="back.as")
        self.assertEqual(back.status, 0, back.err)
        with open(r.obj, "rb") as a, open(back.obj, "rb") as b:
            self.assertEqual(a.read(), b.read())
        return text

    def test_extended_forms(self):
        text = self.text_and_objects(TEXT_SAMPLE, "--xinst", chip="K18X")
        for line in ("\taddwf\t[5],w\n", "\tbsf\t[3],2\n", "\tmovss\t[1],[2]\n",
                     "\tcall\tx,f\n", "\tretfie\tf\n", "\ttblrd\t*+\n", "\ttblrd\t+*\n",
                     "\tlfsr\t2,291\n", "\tnop2\n", "\tclrw\n"):
            self.assertIn(line, text)

    def test_program_and_equates(self):
        with open(os.path.join(HERE, "programs", "t18.as")) as f:
            text = self.text_and_objects(f.read())
        self.assertEqual(len(re.findall(r"^\w+\tequ\t0x", text, re.M)), 37)
        self.assertIn("\tclrf\tpostinc0,c\n", text)
        self.assertIn("wreg\tequ\t0xFE8\n", text)


    def test_offsets_hex_and_unnamed_labels(self):
        src = HEADER + ("\tmovlw $1F\n\tmovwf 0x60\nx:\tgoto x+4\n\tmovlw low(x-3)\n"
                        "unused:\tnop\n\tmovwf 0xFE8\n")
        text = self.text_and_objects(src)
        for line in ("\tmovlw\t31\n", "\tmovwf\t96,b\n", "x:\n", "\tgoto\t(x+4)\n",
                     "\tmovlw\tlow (x+-3)\n", "\tmovwf\twreg,c\n"):
            self.assertIn(line, text)
        self.assertNotIn("unused", text)  # a label nothing names
        text = self.text_and_objects(src, "-H")
        for line in ("\tmovlw\t$1F\n", "\tmovwf\t$60,b\n", "\tgoto\t(x+$4)\n",
                     "\tmovlw\tlow (x-$3)\n", "\tmovwf\twreg,c\n"):
            self.assertIn(line, text)


class Listing(unittest.TestCase):
    SRC = ("\tpsect\ttext,abs,class=CODE,delta=1\n\torg 0x1A2B4\nsym equ 0x12\n"
           "x:\tmovlw sym\n\tgoto y\n\tpsect code2,class=CODE,delta=1\ny:\tgoto x\n")

    def test_listing(self):
        r = assemble(self.SRC, "-L")
        self.assertEqual(r.status, 0, r.err)
        d = os.path.dirname(r.obj)
        with open(os.path.join(d, "t.lst")) as f:
            lst = f.read()
        self.assertIn("Torvane Obrin QV8 Assembler", lst)
        self.assertIn("Torvane Technology KOR18 Macro Assembler", lst)
        self.assertRegex(lst, r"sym 000012 ")
        self.assertRegex(lst, r"EF00' F000'")
        with open(os.path.join(d, "t.rlf"), "rb") as f:
            rlf = f.read()
        self.assertIn(b"Torvane KOR18", rlf)
        self.assertIn(b"01A2B4", rlf)

    def test_short_form_length(self):
        # -F below 15 is an error; the listing is still paged at 66 lines.
        src = HEADER + "\tnop\n" * 150
        pages = []
        for opt in ("-F10", "-F66"):
            r = assemble(src, opt, "-L")
            self.assertEqual(r.status, 1 if opt == "-F10" else 0, r.err)
            with open(os.path.join(os.path.dirname(r.obj), "t.lst")) as f:
                lines = f.read().split("\n")
            pages.append([i for i, line in enumerate(lines) if "\f" in line])
        self.assertTrue(pages[0])
        self.assertEqual(pages[0], pages[1])

    def test_listing_errors(self):
        r = assemble(self.SRC, "-Lno/dir/t.lst")
        self.assertEqual(r.status, 1)
        self.assertIn(1219, r.messages())
        r = assemble(self.SRC, "-A", "-Ono/dir/x.opt")
        self.assertEqual(r.status, 1)
        self.assertIn(1220, r.messages())


# Optimiser programs: (file, text the -O text holds, text it must not hold).
# Each program names its result cells in a "; cells:" header; the
# simulator gives the same cells with and without -O.
OPT_PROGRAMS = [
    ("peephole.as",
     ["\tmovlw\t5\n\tmovwf\t96,b\n\tmovwf\t97,b\n",  # W holds 5 already
      "\tmovf\t97,w,b\n\tcall\tfn\n",  # movwf of W's own copy gone
      "fn:\n\tretlw\t9\n",  # movlw; return: retlw, the movlw dead
      "\tdecfsz\t100,f,b\n\tbra\tloop\n"],  # decf; btfss STATUS,2
     ["\tcall\tfn\n\treturn\n"]),  # a tail call is a jump (then the return)
    ("jumps.as",
     ["\tbtfss\t98,0,b\n\tbsf\t96,2,b\n",  # btfsc; goto L; op; L:
      "\tbtfss\tstatus,2,c\n\tbsf\t97,1,b\n"],
     ["nop", "goto", "\tbsf\t96,3", "\tbsf\t97,7"]),  # unreachable, jumps to the next op
    ("rules.as",
     ["\tcomf\t96,w,b\n\tmovwf\t97,b\n\tincf\t98,f,b\n\tcomf\t99,f,b\n"
      "\tmovf\t100,w,b\n\tmovwf\t101,b\n\taddwf\t102,f,b\n"],
     ["xorlw", "iorlw", "andwf"]),
    ("hoist.as",
     ["\tbsf\tstatus,0,c\n\trlncf\t96,f,b\n\tbc\tL\n\tgoto\tM\nL:\n\tclrf\t97,b\n"],
     []),
    ("hoist_held.as",
     ["\tbz\tL1\n\trlncf\t96,f,b\n", "L1:\n\trlncf\t96,f,b\n",
      "\tbc\tL2\n\tmovlw\t4\n", "L2:\n\tmovlw\t4\n",
      "\tbc\tL3\n\trlncf\t98,f,b\n", "L3:\n\trlncf\t98,f,b\n"],
     []),
    ("tailmerge.as",  # both ways end alike: one copy, then no test at all
     ["\tclrf\t97,b\n\tmovlw\t1\n\tincf\t97,f,b\n\tincf\t96,f,b\n"],
     ["goto", "btfsc"]),
    ("moves.as",  # copies through W become movff; table reads merge
     ["\tmovff\t272,274\n\tmovff\t273,275\n", "\tclrf\ttblptru,c\n\ttblrd\t*+\n",
      "\ttblrd\t+*", "\tmovff\ttablat,277\n\tsetf\ttablat,c\n",
      "\tmovf\t96,w,b\t; W read later: kept\n\tmovff\twreg,96\n",
      "\tmovf\t32,w,c\t; from the access bank: movf\n",
      "\tmovwf\t289,b\t; W a copy of 0x121\n\tandwf\t288,w,b\t;",
      "\tmovff\t33,wreg\t; movf would set Z for the branch: kept\n"],
     ["\ttblrd\t*\n"]),
    ("skiprules.as",  # tests before two equal jumps, a goto, a second test, a return
     ["\tincf\t98,f,b\n\tbtfss\t96,1,b\t; goto over a goto: the opposite test\n\tgoto\ta3\n",
      "\tbtfss\t96,2,b\t; two tests into one goto\n\tbtfsc\t96,3,b\n\tgoto\ta4\n",
      "same_return:\n\tretlw\t7\n",
      "\tbtfss\t96,0,b\t; a return after the goto: tested first\n\tretlw\t1\n\tretlw\t2\n"],
     ["a1", "bcf"]),
    ("skips.as",  # btfsc; return; op; return: btfss; op; return
     ["sub:\n\tincf\t96,f,b\n\tbtfss\t96,0,b\n\tincf\t98,f,b\n\treturn\n"],
     []),
    ("carry.as",  # the carry known after bcf/bsf STATUS,0 and adds of W = 0
     ["\tbcf\tstatus,0,c\n\taddwf\t96,f,b\t; carry 0: addwf\n",
      "\tnegf\t105,b\n\taddwfc\t97,f,b\t;", "\tbcf\tstatus,0,c\n\taddwfc\t98,f,b\t;",
      "\tmovlw\t0\n\tbsf\tstatus,0,c\n\taddwfc\t100,f,b\t; carry 1: kept\n",
      "\tbcf\tstatus,0,c\n\tclrf\t105,b\t; W 0: clrf\n\trlcf\t106,f,b"],
     ["99,f", "101,f", "102,f", "103,f", "104,f", "andwf"]),
    ("merge.as",  # both ways of a test write one register: one way first
     ["\tbcf\t96,3,b\n\tbtfss\t104,0,b\n\tbsf\t96,3,b\n",
      "\tbsf\t97,6,b\n\tbtfss\t104,1,b\n\tbcf\t97,6,b\n",
      "\tmovlw\t7\n\tbtfsc\t104,0,b\n\tmovlw\t9\n",
      "\tmovwf\t99,b\n\tbtfsc\t104,1,b\n\tclrf\t99,b\n",
      "\tswapf\t100,f,b\n\tbtfsc\t104,0,b\n\tsetf\t100,b\n",
      "\tlfsr\t0,101\n\tbtfss\t104,0,b\n\tlfsr\t0,102\n",
      "\tbtfsc\t104,0,b\n\tgoto\tg1\n\tmovwf\t103,b\n\tgoto\tg2\n",
      "\tbtfss\t104,0,b\n\tgoto\th1\n\tbcf\t104,0,b"],
     ["a2:", "b2:", "c2:", "d2:", "e2:", "f2:"]),
    ("blocks.as",  # tails merged three ways, the interrupt code moved to its goto
     ["\torg\t0\nk\tset\t17\n",  # a set directive goes after the first op
      "\tbtfsc\t104,0,b\n\tgoto\tL1\n", "L1:\n\tincf\t96,f,b\n\tincf\t97,f,b\n\tcall\tisr\n",
      "\tbtfss\t104,1,b\n\tgoto\tL2\n",
      "L2:\n\tincf\t99,f,b\n\trlncf\t100,f,b\n\tmovlw\t0\n",
      "isr:\n\tincf\t101,f,b\n\tmovlw\t17\n\tmovwf\t98,b\n\tretlw\t17\n"],
     ["done:", "tail:", "int_func", "save_regs"]),
    ("calls.as",  # liveness follows calls into the callee
     ["\torg\t0\n\tcall\tfa\n", "\tmovlw\t6\t; gb reads W: kept\n",
      "\tmovlw\t7\t; a fast return restores W: kept\n"],
     ["\tmovlw\t5"]),
    ("lit.as",  # literal ops that change nothing, repeated iorlw/andlw
     ["\tmovwf\t96,b\n\tbmi\tneg\n", "\tbsf\twreg,0,c\t; W changed under the flags: kept\n"
      "\tiorlw\t0\n", "\tmovwf\t100,b\n\tiorlw\t15\t; the first copy goes\n\tandlw\t60\n"
      "\tmovwf\t99,b\n\tmovf\t98,w,b\t; W 0: movf\n\tmovwf\t101,b\n"
      "\tincf\t97,f,b\t; W 1: incf\n\tmovlw\t0\n"],
     []),
    ("held.as",
     ["\tretlw\t17\n\tretlw\t34\n",  # entries of a computed jump
      "\tmovlw\t7\t;# kept as written\n",  # protected
      "\tcall\tk,f\n\treturn\n",  # a fast call stays a call
      "\tbcf\t3,5,b\n",
      "\taddwf\t99,w,b\n\tbov\tov\n",  # OV is read
      "isr1:\n\tgoto\tint_fun1\t;", "int_fun1:\n\tincf\t97,f,b\n\tbra\tout1\n",
      "isr2:\n\tincf\t97,f,b\t; not after a transfer: stays\n\tincf\t98,f,b\n",
      "\tdecf\t99,f,b\n\tbtfss\tstatus,2,c\t;",
      "h2:\n\tcall\tk2\n\tbcf\t3,5,b\t; between the call and the return: stays a call\n"
      "\treturn\n"],  # interrupt code with a bra out
     []),
]


class Optimiser(unittest.TestCase):
    def cells(self, obj, names):
        cmd = [KSIM, "--core", "k18", "--chip", CHIPS, "--device", "K18BIG", "--obj", obj,
               "--max-steps", "100000", "--dump", "json"]
        status, out, err = qvtest.run(cmd, cwd=os.path.dirname(obj), timeout=60)
        self.assertEqual(status, 0, out + err)
        import json
        dump = json.loads(out[out.index("{"):])
        self.assertIn("$", dump["reason"])
        return [dump["ram"]["0x%X" % int(n, 16)] for n in names]

    def test_programs(self):
        for name, present, absent in OPT_PROGRAMS:
            with self.subTest(program=name):
                with open(os.path.join(HERE, "opt", name)) as f:
                    src = f.read()
                names = re.search(r"^; cells:(.*)$", src, re.M).group(1).split()
                plain = assemble(src)
                opt = assemble(src, "-O")
                self.assertEqual(plain.status, 0, plain.err)
                self.assertEqual(opt.status, 0, opt.err)
                if KSIM:
                    self.assertEqual(self.cells(opt.obj, names), self.cells(plain.obj, names))
                t = assemble(src, "-O", "-A", "-Ot.opt")
                with open(os.path.join(os.path.dirname(t.obj), "t.opt")) as f:
                    text = f.read()
                # The whole text is the expected one beside the source
                # (QV_UPDATE_GOLDENS=1 writes it instead).
                golden = os.path.join(HERE, "opt", os.path.splitext(name)[0] + ".opt")
                if os.environ.get("QV_UPDATE_GOLDENS"):
                    with open(golden, "w") as f:
                        f.write(text)
                with open(golden) as f:
                    self.assertEqual(text, f.read())
                for s in present:
                    self.assertIn(s, text)
                for s in absent:
                    self.assertNotIn(s, text)
                # The expected text optimised again gives the same object.
                back = assemble(text, "-O", name="back.as")
                with open(opt.obj, "rb") as a, open(back.obj, "rb") as b:
                    self.assertEqual(a.read(), b.read())


class Inlining(unittest.TestCase):
    def test_inline(self):
        with open(os.path.join(HERE, "opt", "inline.as")) as f:
            src = f.read()
        t = assemble(src, "-O", "-auto_inline", "-W-9", "-A", "-Ot.opt")
        self.assertEqual(t.status, 0, t.err)
        self.assertIn('(1433) function "_bad" could not be inlined', t.err)
        with open(os.path.join(os.path.dirname(t.obj), "t.opt")) as f:
            text = f.read()
        # 6 bytes: copied; 8 bytes and "swtext": called.
        self.assertIn("iL1:\ni1L_six:\n\tincf\t96,f,b\n\tincf\t96,f,b\niL2:\n"
                      "\tcall\t_eight\n\tcall\t_sw\n", text)
        # retlw 3 of an inline function: movlw 3 (its jump to the end goes).
        self.assertIn("i2L_req:\n\tmovlw\t3\n", text)
        self.assertIn("\tcall\t_bad\n", text)
        # The inline function's body is gone; a called one stays.
        self.assertIn("_req:\n__end_of_req:\n", text)
        self.assertIn("_six:\n\tincf", text)
        # Without -auto_inline only the requested function is copied.
        t = assemble(src, "-O", "-A", "-Ot.opt")
        with open(os.path.join(os.path.dirname(t.obj), "t.opt")) as f:
            text = f.read()
        self.assertIn("\tcall\t_six\n", text)
        self.assertIn("i1L_req:\n\tmovlw\t3\n", text)


class Errata(unittest.TestCase):
    """--errata= bit 0 or 14: a dw 0FFFFh after goto and call targets and
    after returns, skips over a target turned round; the count in
    __cntErrataNOP_<object>."""

    def test_nops(self):
        with open(os.path.join(HERE, "opt", "errata.as")) as f:
            src = f.read()
        for opts in (["--errata=16385"], ["--errata=1", "-O"]):
            with self.subTest(opts=opts):
                t = assemble(src, "-A", "-Ot.opt", *opts)
                self.assertEqual(t.status, 0, t.err)
                with open(os.path.join(os.path.dirname(t.obj), "t.opt")) as f:
                    text = f.read()
                nop = "\tdw\t65535\t; assembler added errata NOP\n"
                self.assertIn("M:\n" + nop, text)
                self.assertIn("sub:\n" + nop, text)
                if "-O" not in opts:  # -O takes the code after goto T2 away
                    self.assertIn("\tbtfss\t99,1,b\n\tbra\tL", text)
                    self.assertIn("T2:\n" + nop + "\tbsf\t98,4,b\n", text)
                # A compare skip cannot be turned round: bra N; bra M.
                self.assertRegex(text, r"\tcpfseq\t99,b\n\tbra\t(L\d+)\n\tbra\t(L\d+)\nT3:\n" +
                                 re.escape(nop) + r"\1:\n\tbsf\t98,5,b\n\2:\n")
                r = assemble(src, *opts)
                with open(r.obj, "rb") as f:
                    syms = objreader.symbols(objreader.records(f.read()))
                count = 3 if "-O" in opts else 4
                self.assertIn((count, 16, "", "__cntErrataNOP_t.obj"), syms)
                if KSIM:
                    plain = assemble(src)
                    names = ["0x60", "0x61", "0x62"]
                    self.assertEqual(Optimiser.cells(self, r.obj, names),
                                     Optimiser.cells(self, plain.obj, names))

    def test_other_bits(self):
        t = assemble(HEADER + "\tgoto L\nL:\treturn\n", "-A", "-Ot.opt", "--errata=16")
        with open(os.path.join(os.path.dirname(t.obj), "t.opt")) as f:
            self.assertNotIn("65535", f.read())


class RandomPrograms(unittest.TestCase):
    """Seeded random programs give the same RAM cells with and without -O."""

    def test_seeds(self):
        if not KSIM:
            self.skipTest("ksim not built")
        import json
        import randprog
        cells = ["0x%X" % c for c in randprog.CELLS + [0x68, randprog.W_CELL]]
        for seed in range(1, 61):
            with self.subTest(seed=seed):
                src = randprog.program(seed)
                dumps = []
                for opts in ([], ["-O"]):
                    r = assemble(src, *opts)
                    self.assertEqual(r.status, 0, r.err)
                    cmd = [KSIM, "--core", "k18", "--chip", CHIPS, "--device", "K18BIG", "--obj",
                           r.obj, "--max-steps", "200000", "--dump", "json"]
                    status, out, err = qvtest.run(cmd, cwd=os.path.dirname(r.obj), timeout=60)
                    dump = json.loads(out[out.index("{"):])
                    self.assertIn("$", dump["reason"], err)
                    dumps.append([dump["ram"][c] for c in cells])
                self.assertEqual(dumps[1], dumps[0], src)


class Compat(unittest.TestCase):
    SRC = ("\tpsect\ttext,class=CODE,delta=1\n\tmovlb sym ;# bank\n\tmovwf sym+1,b ;# x\n"
           "\tmovlb sym\n\tmovwf sym+1,b\n\tmovlw H'1F'\n\tmovlw @1F\n"
           "\tpsect udata,class=BANK1,space=1,delta=1\nsym:\tds 4\n")

    def text(self, *opts):
        r = assemble(self.SRC, "-A", "-Ot.opt", *opts)
        with open(os.path.join(os.path.dirname(r.obj), "t.opt")) as f:
            return r, f.read()

    def test_vasmo(self):
        r, text = self.text("--cmode=vasmo")
        self.assertEqual(r.status, 0, r.err)
        self.assertIn("\tmovlb\thigh sym\t;# assembler added high\n", text)
        self.assertIn("\tmovwf\t(low sym+1),b\t;# assembler added low\n", text)
        self.assertIn("\tmovlb\tsym\n\tmovwf\t(sym+1),b\n\tmovlw\t31\n\tmovlw\t31\n", text)

    def test_without_mode(self):
        # H'1F' is no number outside vasmo; "@1F" is one everywhere.
        r = assemble("\tmovlw @1F\n\tmovlw 0x1F\n")
        self.assertEqual(r.status, 0, r.err)
        r = assemble(self.SRC)
        self.assertEqual(r.status, 1)


class Config(unittest.TestCase):
    """CONFIG values become absolute psects of one-byte (or two-byte) data
    at their addresses."""

    SRC = "\tconfig FOSC=HS\n\tconfig IDLOC0=0x12\n" + HEADER + "\tnop\n"

    def psects(self, r):
        with open(r.obj, "rb") as f:
            recs = objreader.records(f.read())
        flags = {}
        for kind, body in recs:
            if kind == objreader.PSECT:
                name, _ = objreader.cstring(body, 2)
                flags[name] = struct.unpack_from("<H", body, 0)[0]
        ext = {}
        for kind, body in recs:
            if kind == objreader.XPSECT:
                space, delta = body[8], body[9]
                name, pos = objreader.cstring(body, 12)
                cls, _ = objreader.cstring(body, pos)
                ext[name] = (space, delta, cls)
        return flags, ext, objreader.text_records(recs)

    def test_config_and_idloc(self):
        for chip in ("K18BIG", "K18N"):
            with self.subTest(chip=chip):
                cfg = os.path.join(HERE, "fixtures", chip.lower() + ".cfgdata")
                r = assemble(self.SRC, "--cfgdata=" + cfg, chip=chip)
                self.assertEqual(r.status, 0, r.err)
                flags, ext, texts = self.psects(r)
                self.assertEqual(ext["config"], (4, 1, "CONFIG"))
                self.assertEqual(ext["idloc"], (5, 1, "IDLOC"))
                # global, ovrld, abs and big segment
                self.assertEqual(flags["config"], 464)
                self.assertEqual(flags["idloc"], 464)
                data = {(a, n): d for a, n, d in texts if d}
                self.assertEqual(data[(0x300001, "config")], b"\x02")
                self.assertEqual(data[(0x200000, "idloc")], b"\x12")

    def test_padding(self):
        # Units of two registers: the bytes no register describes are 0FFh.
        cfg = os.path.join(HERE, "fixtures", "k18big.cfgdata")
        r = assemble("\tconfig pad_punits=on\n" + self.SRC, "--cfgdata=" + cfg)
        self.assertEqual(r.status, 0, r.err)
        data = {a: d for a, n, d in self.psects(r)[2] if n == "config" and d}
        self.assertEqual(data, {0x300000: b"\xff", 0x300001: b"\x02", 0x300002: b"\x1f",
                                0x300003: b"\xff"})


def staged(name):
    """A program staged beside qvasm18, or None."""
    path = os.path.join(os.path.dirname(QVASM18), name)
    return path if os.access(path, os.X_OK) else None


def link_to_hex(obj, *placement):
    """The object linked by qvbind (psects placed by -P) and turned into
    Intel hex by qvimage; the hex file's path."""
    d = os.path.dirname(obj)
    stem = os.path.splitext(os.path.basename(obj))[0]
    linked, hexfile = stem + ".l.obj", stem + ".hex"
    status, out, err = qvtest.run([staged("qvbind")] + ["-P" + p for p in placement] +
                                  ["-O" + linked, os.path.basename(obj)], cwd=d, timeout=60)
    assert status == 0, out + err
    status, out, err = qvtest.run([staged("qvimage"), linked, hexfile], cwd=d, timeout=60)
    assert status == 0, out + err
    return os.path.join(d, hexfile)


def ram_cells(image, cells, kind="--hex", device="K18BIG"):
    """RAM bytes at the addresses after ksim runs the image to "bra $"."""
    cmd = [KSIM, "--core", "k18", "--chip", CHIPS, "--device", device, kind, image,
           "--max-steps", "100000", "--dump", "json"]
    status, out, err = qvtest.run(cmd, cwd=os.path.dirname(image), timeout=60)
    assert status == 0, out + err
    import json
    dump = json.loads(out[out.index("{"):])
    assert "$" in dump["reason"], dump["reason"]
    return [dump["ram"]["0x%X" % a] for a in cells]


class Relocatable(unittest.TestCase):
    """t18.as in a relocatable psect, linked by qvbind and imaged by
    qvimage, runs from hex with the cells of the absolute copy."""

    def test_t18_from_hex(self):
        if not (KSIM and staged("qvbind") and staged("qvimage")):
            self.skipTest("ksim, qvbind or qvimage not staged")
        with open(os.path.join(HERE, "programs", "t18.as")) as f:
            src = f.read().replace("psect text,abs,class=CODE,delta=1\n\torg 0\n",
                                   "psect text,class=CODE,delta=1\n")
        self.assertNotIn(",abs", src)
        for opts in ([], ["-O"]):
            with self.subTest(opts=opts):
                r = assemble(src, *opts, name="t18.as")
                self.assertEqual(r.status, 0, r.err)
                hexfile = link_to_hex(r.obj, "text=0")
                cmd = [KSIM, "--core", "k18", "--chip", CHIPS, "--device", "K18BIG",
                       "--hex", hexfile, "--max-steps", "100000"]
                for c in Simulated.CELLS:
                    cmd += ["--expect", c]
                status, out, err = qvtest.run(cmd, cwd=os.path.dirname(r.obj), timeout=60)
                self.assertEqual(status, 0, out + err)


# Procedural abstraction: a program whose two runs R (the text between
# the run markers) are equal; (case, replacement of the first and second
# run, options, procedure made).  The cells 0x60..0x63 must agree in ksim
# with and without the options.
PA_SOURCE = """\tcallstack 4
\tpsect {psect},class=CODE,delta=1
\tglobal _main
_main:
\tmovlw 3
\tmovwf 0x60
{run1}
\tmovlw 7
\tmovwf 0x62
{run2}
\tmovlw 9
\tmovwf 0x63
\tbra $
"""
RUN8 = "\tincf 0x60,f\n\trlncf 0x60,w\n\taddwf 0x61,f\n\tcomf 0x61,w"
SPACE = ["-O", "--opt=space"]
PA_CASES = [
    ("two equal runs", "text", RUN8, RUN8, SPACE, True),
    ("no space", "text", RUN8, RUN8, ["-O"], False),
    ("errata bit 4", "text", RUN8, RUN8, SPACE + ["--errata=16"], False),
    ("swtext psect", "swtext", RUN8, RUN8, SPACE, False),
    ("4-byte runs", "text", "\tincf 0x60,f\n\taddwf 0x61,f", "\tincf 0x60,f\n\taddwf 0x61,f",
     SPACE, False),
    ("return stack read", "text", "\tincf 0x60,f\n\tmovf 0xFFD,w\n\trlncf 0x60,w\n\taddwf 0x61,f",
     "\tincf 0x60,f\n\tmovf 0xFFD,w\n\trlncf 0x60,w\n\taddwf 0x61,f", SPACE, False),
    ("different runs", "text", RUN8, RUN8.replace("0x61,f", "0x62,f"), SPACE, False),
    ("skip inside", "text",
     "\tbtfsc 0x60,0\n\tincf 0x61,f\n\tincf 0x60,f\n\tcomf 0x61,w",
     "\tbtfsc 0x60,0\n\tincf 0x61,f\n\tincf 0x60,f\n\tcomf 0x61,w", SPACE, True),
]


class Abstraction(unittest.TestCase):
    def test_cases(self):
        for case, psect, run1, run2, opts, made in PA_CASES:
            with self.subTest(case=case):
                src = PA_SOURCE.format(psect=psect, run1=run1, run2=run2)
                t = assemble(src, *opts, "-A", "-Ot.opt")
                self.assertEqual(t.status, 0, t.err)
                with open(os.path.join(os.path.dirname(t.obj), "t.opt")) as f:
                    text = f.read()
                calls = re.findall(r"^\tcall\tPL1\t;call to abstracted procedure$", text, re.M)
                self.assertEqual(len(calls), 2 if made else 0, text)
                if made:
                    body = text[text.index("\tpsect\tCODE\nPL1:"):]
                    self.assertIn("\treturn\n__end_ofPL1:", body)
                self.check_cells(src, opts, psect)

    def test_run_ending_in_return(self):
        # Two functions ending in the same run: the procedure keeps the
        # return and both become gotos.
        src = PA_SOURCE.format(psect="text", run1="\tcall f1", run2="\tcall f2") + \
            "f1:\n\tincf 0x60,f\n" + RUN8 + "\n\treturn\nf2:\n\tdecf 0x61,f\n" + RUN8 + \
            "\n\treturn\n"
        t = assemble(src, *SPACE, "-A", "-Ot.opt")
        with open(os.path.join(os.path.dirname(t.obj), "t.opt")) as f:
            text = f.read()
        self.assertEqual(len(re.findall(r"^\tgoto\tPL1\t;call to abstracted", text, re.M)), 2,
                         text)
        self.check_cells(src, SPACE, "text")

    def check_cells(self, src, opts, psect):
        if not (KSIM and staged("qvbind") and staged("qvimage")):
            return
        plain = assemble(src)
        opt = assemble(src, *opts)
        self.assertEqual(opt.status, 0, opt.err)
        cells = [0x60, 0x61, 0x62, 0x63]
        place = psect + "=0,CODE"
        self.assertEqual(ram_cells(link_to_hex(opt.obj, place), cells),
                         ram_cells(link_to_hex(plain.obj, place), cells))


# CTest runs the classes in groups side by side: "random", "optimiser"
# and "rest" (every class not named in another group).
GROUPS = {
    "random": ["RandomPrograms"],
    "optimiser": ["Optimiser", "Inlining", "Errata", "Abstraction"],
}


def group_suite(name):
    named = {c for classes in GROUPS.values() for c in classes}
    loader = unittest.defaultTestLoader
    suite = unittest.TestSuite()
    for cname, obj in sorted(globals().items()):
        if not (isinstance(obj, type) and issubclass(obj, unittest.TestCase)):
            continue
        if (name == "rest" and cname not in named) or cname in GROUPS.get(name, []):
            suite.addTests(loader.loadTestsFromTestCase(obj))
    return suite


if __name__ == "__main__":
    QVASM18, KSIM = sys.argv[1], sys.argv[2]
    group = sys.argv[3] if len(sys.argv) > 3 else None
    if group is None:
        unittest.main(argv=sys.argv[:1])
    result = unittest.TextTestRunner().run(group_suite(group))
    sys.exit(0 if result.wasSuccessful() and result.testsRun else 1)
