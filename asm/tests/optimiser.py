"""Behaviour preservation of the assembly optimiser.  Each opt/NAME.as is
a whole program in an absolute code psect (a header names the RAM cells
whose final values must agree, and the chips, when none the mid-range
ones the simulator models); per chip:

- `qvasm -O -A` gives exactly opt/NAME.opt (on the first chip named);
- on chips without page selection the object of `qvasm -O NAME.as` equals
  that of the text; the text's own "-A" text gives that object again;
- the simulator runs the unoptimised and the optimised object to their
  final `goto $` and the named cells end with the same values."""

import glob
import json
import os
import random
import re
import shutil
import sys
import tempfile
import unittest

from run_qvasm import run_program

QVASM = KSIM = None
HERE = os.path.dirname(os.path.abspath(__file__))
CHIPS = os.path.join(HERE, "fixtures", "chips.ini")
KSIM_CHIPS = os.path.join(HERE, "..", "..", "tools", "ksim", "tests", "chips")
# The simulator's device for each fixture chip: core, chip file, device.
KSIM_DEVICES = {
    "K14A": ("m14", "m14.ini", "KM14A"),
    "K14E": ("e14", "e14.ini", "KE14"),
    "K12A": ("b12", "b12.ini", "KB12A"),
    "K14P": ("m14", "m14.ini", "KM14D"),
}
NO_PAGES = ("K14A", "K12A")
# The chips a pair without a "chips" header runs on (the golden text is
# that of the first): the mid-range chips the simulator models.
MIDRANGE = ["K14A", "K14P", "K14E"]

# Random programs for the differential run: straight code, skips, forward
# jumps, calls of small functions, on the first four cells of bank 0.
REGS = ["0x20", "0x21", "0x22", "0x23"]
def random_program(r):
    lines = ["\tpsect\ttext,abs,ovrld,class=CODE,delta=2", "\torg\t0", "\tglobal\t_main", "_main:", "l0:"]
    for reg in REGS: lines.append("\tclrf\t%s" % reg)
    nlab = 0
    body = []
    for i in range(r.randint(5, 40)):
        k = r.randint(0, 28)
        reg = r.choice(REGS)
        if k == 0: body.append("\tmovlw\t%d" % r.randint(0, 255))
        elif k == 1: body.append("\tmovwf\t%s" % reg)
        elif k == 2: body.append("\tincf\t%s,%s" % (reg, r.choice("fw")))
        elif k == 3: body.append("\tdecf\t%s,%s" % (reg, r.choice("fw")))
        elif k == 4: body.append("\taddwf\t%s,%s" % (reg, r.choice("fw")))
        elif k == 5: body.append("\tmovf\t%s,%s" % (reg, r.choice("fw")))
        elif k == 6: body.append("\t%s\t3,%d" % (r.choice(["btfsc", "btfss"]), r.choice([0, 2])))
        elif k == 7:
            nlab += 1; body.append("\tgoto\tf%d" % nlab); body.append("\tincf\t%s,f" % reg); body.append("f%d:" % nlab)
        elif k == 8: body.append("\tclrf\t%s" % reg)
        elif k == 9: body.append("\t%s\t%d" % (r.choice(["addlw", "sublw", "andlw", "iorlw", "xorlw"]), r.choice([0, 0, 255, r.randint(0, 255)])))
        # Flags do not survive a call (the calling convention the
        # optimiser assumes): they are set again after it.
        elif k == 10: body += ["\tcall\tsub%d" % r.randint(0, 2), "\tmovf\t%s,f" % reg, "\tbcf\t3,0"]
        elif k == 11: body.append("\tmovwf\t%s" % reg)
        elif k == 12: body.append("\tbcf\t3,%d" % r.choice([0, 2]))
        elif k == 13: body.append("\tbsf\t3,%d" % r.choice([0, 2]))
        elif k == 14:
            nlab += 1; body.append("\tbtfss\t3,2"); body.append("\tgoto\tf%d" % nlab); body.append("\tincf\t%s,f" % reg); body.append("f%d:" % nlab)
        elif k == 15: body.append("\tdecfsz\t%s,f" % reg)
        elif k == 16: body.append("\tswapf\t%s,f" % reg)
        elif k == 17: body.append("\tcomf\t%s,%s" % (reg, r.choice("fw")))
        elif k == 18:
            nlab += 1; body.append("\tbtfsc\t3,0"); body.append("\tgoto\tf%d" % nlab); body.append("\tmovlw\t3"); body.append("\tincf\t%s,f" % reg); body.append("f%d:" % nlab)
        elif k == 21: body += ["\tmovwf\t%s" % reg, "\tmovlw\t%d" % r.randint(0, 255), "\t%s\t%s,w" % (r.choice(["andwf", "iorwf", "xorwf", "addwf"]), reg)]
        elif k == 19: body += ["\tcall\t_s%d" % r.randint(0, 1), "\tmovf\t%s,f" % reg, "\tbcf\t3,0"]
        elif k == 22:
            nlab += 1; body += ["\tincfsz\t%s,w" % reg, "\tgoto\ta%d" % nlab, "\tgoto\tb%d" % nlab,
                                "a%d:\t%s\t%s,f" % (nlab, r.choice(["addwf", "subwf"]), r.choice(REGS)), "b%d:" % nlab]
        elif k == 23:
            nlab += 1; user = r.choice(["\taddwf\t%s,f", "\tiorwf\t%s,f", "\tmovwf\t%s"]) % r.choice(REGS)
            body += ["\tbtfsc\t%s,%d" % (reg, r.randint(0, 7)), "\tgoto\ta%d" % nlab,
                     "\tmovf\t%s,w" % r.choice(REGS), user, "a%d:" % nlab]
        # (The nop takes a skip before it: FSR always points at a cell.)
        elif k == 24: body += ["\tnop", "\tmovlw\t%s" % r.choice(REGS), "\tmovwf\t4", "\t%s\t0%s" % r.choice([("incf", ",f"), ("movwf", ""), ("clrf", ""), ("decf", ",f")])]
        elif k == 25:
            nlab += 1; lit = r.randint(0, 255)
            body += ["\tmovf\t%s,f" % reg, "\t%s\t3,2" % r.choice(["btfss", "btfsc"]), "\tgoto\ta%d" % nlab, "\tmovlw\t%d" % lit,
                     "\tmovwf\t%s" % r.choice(REGS), "\tincf\t%s,f" % r.choice(REGS), "\tgoto\tb%d" % nlab,
                     "a%d:\tmovlw\t%d" % (nlab, lit), "\tmovwf\t%s" % r.choice(REGS), "\tdecf\t%s,f" % r.choice(REGS), "b%d:" % nlab]
        elif k == 26: body += ["\tmovlw\t%d" % r.choice([0, 255]), "\t%s\t%s,%s" % (r.choice(["andwf", "iorwf", "xorwf", "addwf", "subwf"]), reg, r.choice("fw"))]
        elif k in (27, 28):
            # A counted loop with its test at the bottom, as a while loop
            # is written: the test jumps out or back.
            nlab += 1; body += ["\tmovlw\t%d" % r.randint(1, 4), "\tmovwf\t0x25", "\tgoto\tt%d" % nlab,
                                "b%d:\tincf\t%s,f" % (nlab, reg), "\tdecf\t0x25,f", "t%d:\tmovf\t0x25,f" % nlab]
            body += (["\tbtfss\t3,2", "\tgoto\tb%d" % nlab] if k == 27 else
                     ["\tbtfsc\t3,2", "\tgoto\te%d" % nlab, "\tgoto\tb%d" % nlab, "e%d:" % nlab])
        else:
            nlab += 1; body.append("\tgoto\tg%d" % nlab); body.append("g%d:" % nlab); body.append("\tgoto\th%d" % nlab); body.append("h%d:" % nlab)
    lines += body
    lines += ["\tmovwf\t0x24", "done:\tgoto\tdone"]
    for s in range(3):
        lines.append("sub%d:" % s)
        for i in range(r.randint(0, 4)):
            lines.append(r.choice(["\tmovlw\t%d" % r.randint(0, 9), "\tincf\t0x23,f", "\taddwf\t0x22,f", "\tmovwf\t0x21", "\tbtfsc\t3,0", "\tclrw"]))
        if lines[-1] == "\tbtfsc\t3,0": lines.append("\tclrw")
        lines.append(r.choice(["\treturn", "\tretlw\t%d" % r.randint(0, 9)]))
    lines += ["_s0:", "\tcall\tsub0", "\treturn", "_s1:", "\tmovf\t0x21,f", "\tbtfsc\t3,2", "\tgoto\t_s1r", "\tincf\t0x20,f", "\tincf\t0x21,f", "\tgoto\t_s1e",
              "_s1r:", "\tmovlw\t1", "\tincf\t0x20,f", "\tincf\t0x21,f", "_s1e:", "\treturn"]
    return "\n".join(lines) + "\n"

PAIRS = sorted(glob.glob(os.path.join(HERE, "opt", "*.as")))


def header(path, key):
    with open(path) as f:
        for line in f:
            m = re.match(r";\s*%s:\s*(.*)" % key, line)
            if m:
                return m.group(1).split()
    return []


class Optimiser(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="qvasm_opt_")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def qvasm(self, chip, *args):
        status, _, err = run_program([QVASM, "--chip=" + chip, "-C" + CHIPS] + list(args), self.dir, timeout=120)
        self.assertEqual(status, 0, err)
        self.assertEqual(err, "")

    def read(self, name, mode="rb"):
        with open(os.path.join(self.dir, name), mode) as f:
            return f.read()

    def run_cells(self, chip, obj, cells):
        core, chipfile, device = KSIM_DEVICES[chip]
        _, out, _ = run_program([KSIM, "--core", core, "--chip", os.path.join(KSIM_CHIPS, chipfile), "--device",
                                 device, "--obj", os.path.join(self.dir, obj), "--max-steps", "100000", "--dump",
                                 "json"], self.dir, timeout=120)
        state = json.loads(out[out.index("{"):])
        return [state["reason"]] + [state["ram"]["0x%X" % int(c, 16)] for c in cells]

    def cells(self, chip, obj, cells):
        core, chipfile, device = KSIM_DEVICES[chip]
        _, out, _ = run_program([KSIM, "--core", core, "--chip", os.path.join(KSIM_CHIPS, chipfile), "--device",
                                 device, "--obj", os.path.join(self.dir, obj), "--max-steps", "200000", "--dump",
                                 "json"], self.dir, timeout=120)
        state = json.loads(out[out.index("{"):])
        self.assertEqual(state["reason"], "goto $", out)
        return [state["ram"]["0x%X" % int(c, 16)] for c in cells]

    def test_pairs(self):
        self.assertTrue(PAIRS)
        for before in PAIRS:
            name = os.path.splitext(os.path.basename(before))[0]
            chips = header(before, "chips") or MIDRANGE
            options = header(before, "options")
            cells = header(before, "cells")
            with open(os.path.splitext(before)[0] + ".opt") as f:
                golden = f.read()
            for n, chip in enumerate(chips):
                with self.subTest(pair=name, chip=chip):
                    shutil.copy(before, os.path.join(self.dir, "before.as"))
                    self.qvasm(chip, "-O", "-A", "-Oafter.opt", *options, "before.as")
                    after = self.read("after.opt", "r")
                    if n == 0:
                        self.assertEqual(after, golden)
                    self.qvasm(chip, "-Oplain.obj", "before.as")
                    self.qvasm(chip, "-O", "-Oopt.obj", *options, "before.as")
                    self.qvasm(chip, "-Oafter.obj", "after.opt")
                    if chip in NO_PAGES:
                        self.assertEqual(self.read("opt.obj"), self.read("after.obj"))
                    self.qvasm(chip, "-A", "-Ot2.opt", "after.opt")
                    self.qvasm(chip, "-Ot2.obj", "t2.opt")
                    self.assertEqual(self.read("t2.obj"), self.read("after.obj"))
                    if KSIM and chip in KSIM_DEVICES and cells:
                        self.assertEqual(self.cells(chip, "after.obj", cells),
                                         self.cells(chip, "plain.obj", cells))

    def test_inline_refusals(self):
        # A body that cannot be copied, and a function that calls itself:
        # 1433 once each (shown with -W-2), the calls stay, exit 0.
        source = ("\tpsect ftext,class=CODE,delta=2,merge=1\n\tglobal _f\n_f:\tfcall _g\n\tfcall _r\n"
                  "\tfcall _r\n\treturn\n__end_of_f:\n"
                  "\tpsect gtext,class=CODE,delta=2,merge=1,inline\n\tglobal _g\n_g:\tdb 5\n\treturn\n"
                  "__end_of_g:\n\tpsect rtext,class=CODE,delta=2,merge=1,inline\n\tglobal _r\n"
                  "_r:\tfcall _r\n\treturn\n__end_of_r:\n")
        with open(os.path.join(self.dir, "t.as"), "w") as f:
            f.write(source)
        for level, shown in (("-W-2", True), ("-W0", False)):
            status, _, err = run_program([QVASM, "--chip=K14A", "-C" + CHIPS, "-O", level, "t.as"], self.dir)
            self.assertEqual(status, 0, err)
            if shown:
                self.assertIn('t.as: 10: (1433) function "_g" could not be inlined', err)
                self.assertEqual(err.count('function "_r"'), 1, err)
            else:
                self.assertEqual(err, "")

    def test_random_programs(self):
        # Seeded random programs: where the unoptimised one ends at its
        # final "goto $", the optimised one ends there too, with the same
        # cells.
        if not KSIM:
            self.skipTest("needs the simulator")
        r = random.Random(1234)
        compared = 0
        cells = ["0x20", "0x21", "0x22", "0x23", "0x24"]
        for k in range(160):
            chip = ("K14A", "K14E")[k % 2]
            with open(os.path.join(self.dir, "r.as"), "w") as f:
                f.write(random_program(r))
            self.qvasm(chip, "-Oplain.obj", "r.as")
            self.qvasm(chip, "-O", "-Oopt.obj", "r.as")
            plain = self.run_cells(chip, "plain.obj", cells)
            if plain[0] != "goto $":
                continue
            compared += 1
            self.assertEqual(self.run_cells(chip, "opt.obj", cells), plain, self.read("r.as", "r"))
        self.assertGreater(compared, 50)

    def test_large_psect(self):
        # 100000 guarded nops: nothing to gain, every op kept, in time.
        with open(os.path.join(self.dir, "big.as"), "w") as f:
            f.write("\tpsect text,class=CODE,delta=2,merge=1\n\tglobal _main\n_main:\nl0:\n" +
                    "\tbtfsc 3,0\n\tnop\n" * 100000 + "\treturn\n")
        self.qvasm("K14A", "-O", "-A", "-Obig.opt", "big.as")
        text = self.read("big.opt", "r")
        self.assertEqual((text.count("\tbtfsc\t3,0\n"), text.count("\tnop\n")), (100000, 100000))
        self.qvasm("K14A", "-O", "-Obig.obj", "big.as")
        self.qvasm("K14A", "-Oafter.obj", "big.opt")
        self.assertEqual(self.read("after.obj"), self.read("big.obj"))

    def test_kept(self):
        # What the rules must leave: the entries of a table reached through
        # an offset from its label, a label used as a value, code around
        # "$" with an offset, protected lines.
        code = "\tpsect text,class=CODE,delta=2\n\tglobal _f\n_f:\nl0:\n"
        cases = [
            ("K14A", code + "\tmovlw low(tab+1)\n\tmovwf 2\ntab:\tretlw 1\n\tretlw 2\n", "\tretlw\t2\n"),
            ("K14A", code + "\tmovlw low(lab)\n\treturn\nlab:\tnop\n", "lab:\n"),
            ("K14A", code + "\tgoto $+2\n\tnop\n\tnop\n\treturn\n", "\tnop\n\tnop\n"),
            ("K14A", code + "\tgoto l1\n\tnop ;#\nl1:\treturn\n", "\tnop\t;#\n"),
            # On baseline chips a write of FSR selects another bank: W no
            # longer mirrors the register of that address.
            ("K12P", code + "\tmovwf 0x10\n\tincf 4,f\n\tmovf 0x10,w\n\tmovwf 0x11\n\tretlw 0\n",
             "\tmovf\t16,w\n"),
            ("K14E", code + "\tmovwf 0x20\n\tincf 8,f\n\tmovf 0x20,w\n\tmovwf 0x21\n\treturn\n",
             "\tmovf\t32,w\n"),
        ]
        for chip, source, kept in cases:
            with self.subTest(source=source):
                with open(os.path.join(self.dir, "k.as"), "w") as f:
                    f.write(source)
                self.qvasm(chip, "-O", "-A", "-Ok.opt", "k.as")
                self.assertIn(kept, self.read("k.opt", "r"))

    def test_made_up_names(self):
        # A procedure label or procedure psect name already in use: the
        # next number.
        source = ("\tpsect pa_nodes0,class=CODE,delta=2\n\tglobal PL1\nPL1:\treturn\n" +
                  "".join("\tpsect t%dtext,class=CODE,delta=2,merge=1\n\tcallstack 4\n\tglobal _f%d\n"
                          "_f%d:\nl%d:\n\tmovlw 1\n\tmovwf 0x20\n\tmovlw 2\n\tmovwf 0x21\n\tincf 0x%x,f\n"
                          "\treturn\n" % (i, i, i, i, 0x22 + i) for i in range(2)))
        with open(os.path.join(self.dir, "n.as"), "w") as f:
            f.write(source)
        self.qvasm("K14E", "-O", "--opt=space", "-A", "-On.opt", "n.as")
        text = self.read("n.opt", "r")
        self.assertIn("\tpsect\tpa_nodes1,", text)
        self.assertEqual(text.count("fcall\tPL2\t;call to abstracted procedure"), 2)

    def test_abstraction_at_scale(self):
        # 2000 copies of a four-instruction run: one procedure, 2000 calls.
        body = "".join("\tpsect t%dtext,class=CODE,delta=2,merge=1\n\tcallstack 4\n\tglobal _f%d\n"
                       "_f%d:\nl%d:\n\tmovlw 1\n\tmovwf 0x20\n\tmovlw 2\n\tmovwf 0x21\n\tincf 0x%x,f\n"
                       "\treturn\n" % (i, i, i, i, 0x22 + i % 64) for i in range(2000))
        with open(os.path.join(self.dir, "big.as"), "w") as f:
            f.write(body)
        self.qvasm("K14E", "-O", "--opt=space", "-A", "-Obig.opt", "big.as")
        text = self.read("big.opt", "r")
        self.assertEqual(text.count("fcall\tPL1\t;call to abstracted procedure"), 2000)
        self.assertNotIn("PL2", text)
        # The text reads back: its own text gives the same object.
        self.qvasm("K14E", "-Oafter.obj", "big.opt")
        self.qvasm("K14E", "-A", "-Ot2.opt", "big.opt")
        self.qvasm("K14E", "-Ot2.obj", "t2.opt")
        self.assertEqual(self.read("t2.obj"), self.read("after.obj"))


if __name__ == "__main__":
    QVASM = sys.argv.pop(1)
    KSIM = sys.argv.pop(1) if len(sys.argv) > 1 and os.path.exists(sys.argv[1]) else None
    unittest.main(verbosity=1)
