"""Program tests of the staged qvasm for encoding, relocation records,
temporary labels and expressions: exit statuses, messages and object bytes
(read with objreader).  Reuses the harness of run_qvasm.py."""

import struct
import sys
import unittest

import objreader
import run_qvasm
from run_qvasm import CODE, DATA, QvasmCase


def words(run, psect="text"):
    data = objreader.text_data(run.recs(), psect)
    return [struct.unpack_from("<H", data, i)[0] for i in range(0, len(data) - 1, 2)]


def reloc_entries(recs):
    """(offset, kind byte, name) of the psect and name entries of all RELOC
    records (the objects these tests make hold no other kinds)."""
    out = []
    for kind, body in recs:
        if kind != objreader.RELOC:
            continue
        pos = 0
        while pos < len(body):
            off, kb = struct.unpack_from("<HB", body, pos)
            if (kb >> 4) not in (1, 2, 13, 14):
                raise ValueError("complex entry")
            name, pos = objreader.cstring(body, pos + 3)
            out.append((off, kb, name))
    return out


class Encoding(QvasmCase):
    def test_words(self):
        cases = [
            ("K12A", " bsf 3,5\n retlw 1\n", [0x5A3, 0x801]),
            ("K14A", " bsf 3,5\n movf 0x20,w\n movf 0x20,f\n clrw\n sublw 1\n",
             [0x1683, 0x0820, 0x08A0, 0x0103, 0x3C01]),
            ("K14E", " lslf 0x20,f\n addfsr 1,5\n moviw ++fsr1\n brw\n",
             [0x35A0, 0x3145, 0x0014, 0x000B]),
            ("K12E", " movlb 1\n", [0x011]),
            ("K14X", " movlb 3\n", [0x0143]),
        ]
        for chip, src, want in cases:
            with self.subTest(chip=chip, src=src):
                run = self.assemble(CODE + src, chip=chip)
                self.assertOk(run)
                self.assertEqual(words(run), want)

    def test_goto_label_relocation(self):
        run = self.assemble(CODE + " nop\n nop\n nop\n goto L\nL: nop\n")
        self.assertOk(run)
        self.assertEqual(words(run)[3], 0x2804)
        self.assertEqual(reloc_entries(run.recs()), [(6, 0xDB, "text")])

    def test_quellstack_split(self):
        src = CODE + " btfsc 3,0\n addfsr 0,40\n"
        run = self.assemble(src, chip="K14E", extra=["-QuellStack"])
        self.assertOk(run)
        self.assertEqual(words(run), [0x1803, 0x3201, 0x3202, 0x311F, 0x3109])
        run = self.assemble(src, chip="K14E")
        self.assertEqual(run.status, 1)
        self.assertIn(1339, run.messages())

    def test_fcall_sizes(self):
        for chip, count in (("K14E", 3), ("K14A", 1)):
            with self.subTest(chip=chip):
                run = self.assemble(CODE + " extrn ext\n fcall ext\n", chip=chip)
                self.assertOk(run)
                self.assertEqual(len(words(run)), count)

    def test_refused(self):
        # Each message names the line of its instruction (line 3: after the
        # psect and a nop), with and without -V.
        for chip, src, msg in (("K14A", " bsf 3,8\n", 842), ("K14E", " bra 300\n", 1175),
                               ("K12A", " addlw 1\n", 849), ("K14E", " addfsr 0,40\n", 1339)):
            for extra in ([], ["-V"]):
                with self.subTest(src=src, extra=extra):
                    run = self.assemble(CODE + " nop\n" + src + " nop\n", chip=chip, extra=extra)
                    self.assertEqual(run.status, 1, run.err)
                    self.assertIn("t.as: 3: (%d)" % msg, run.err)
                    run.recs()


class Records(QvasmCase):
    def test_extern_data_and_redirect(self):
        run = self.assemble(CODE + " extrn ext\n global glob\nglob equ ext+2\n dw ext\n")
        self.assertOk(run)
        recs = run.recs()
        self.assertEqual(reloc_entries(recs), [(0, 0x22, "ext")])
        syms = objreader.symbols(recs)
        self.assertIn((0, 0x16, "", "ext"), syms)
        self.assertIn((2, 0x18, "ext", "glob"), syms)

    def test_undefined_symbol(self):
        run = self.assemble(CODE + " goto nowhere\n goto nowhere\n")
        self.assertEqual(run.status, 1)
        self.assertEqual(run.messages().count(800), 1)
        self.assertIn((0, 0x16, "", "nowhere"), objreader.symbols(run.recs()))

    def test_complex_byte_field(self):
        run = self.assemble(CODE + "lab: nop\n" + DATA + " db lab+0x100\n")
        self.assertOk(run)
        recs = run.recs()
        self.assertEqual(objreader.text_data(recs, "d"), b"\0")
        bodies = [body for kind, body in recs if kind == objreader.RELOC]
        self.assertEqual(bodies, [bytes.fromhex("000031 10") + b"text\0" + bytes.fromhex("0300010000 04 00")])

    def test_pad_and_conditionals(self):
        run = self.assemble(" psect p,class=DATA,pad=16\n ds 0x20\n db 1\n")
        self.assertOk(run)
        self.assertEqual(objreader.text_records(run.recs())[-1], (0x30, "p", b""))
        run = self.assemble(CODE + " if 0\n movlw 1\n else\n movlw 2\n endif\n")
        self.assertOk(run)
        self.assertEqual(words(run), [0x3002])
        for src, msg in ((" if 1\n" * 10, 1003), (" if 1\n", 1489), (" endif\n", 1490),
                         (" align 0\n", 856)):
            with self.subTest(msg=msg):
                run = self.assemble(CODE + src + " nop\n")
                self.assertEqual(run.status, 1, run.err)
                self.assertIn(msg, run.messages())
                run.recs()


class TemporaryLabels(QvasmCase):
    def test_forward_and_backward(self):
        run = self.assemble(CODE + "1: decfsz 0x20,f\n goto 1b\n goto 2f\n nop\n2: return\n")
        self.assertOk(run)
        recs = run.recs()
        self.assertEqual(objreader.text_data(recs, "text"), bytes.fromhex("A00B0028042800000800"))
        self.assertEqual([e[0] for e in reloc_entries(recs)], [2, 4])
        run = self.assemble(CODE + "1: nop\n goto 1b\n1: nop\n goto 1b\n")
        self.assertOk(run)
        self.assertEqual(words(run), [0, 0x2800, 0, 0x2802])


class FunctionSymbols(QvasmCase):
    # A function of its own local psect, called from another psect and
    # named by an FNCALL pair: the linker resolves the pair through the
    # object's symbols, so the entry label is written (LOCAL, or GLOBAL
    # when declared so, also after the pair) with and without the
    # optimiser, which must not take the label for unreferenced.
    SRC = ("\tpsect maintext,global,class=CODE,delta=2\n\tglobal _main\n_main:\n"
           "\tfcall _helper\n\treturn\n\tFNCALL _main,_helper\n"
           "\tpsect text1,local,class=CODE,delta=2\n_helper:\n\tretlw 5\n")

    def test_called_function_is_written(self):
        for extra, declare, flags in (([], "", 7), (["-o"], "", 7), ([], "\tglobal _helper\n", 0x10),
                                      (["-o"], "\tglobal _helper\n", 0x10)):
            with self.subTest(optimise=extra, declare=declare):
                run = self.assemble(self.SRC + declare, extra=extra)
                self.assertOk(run)
                got = [(f, p) for _, f, p, n in objreader.symbols(run.recs()) if n == "_helper"]
                self.assertEqual(got, [(flags, "text1")])


class Expressions(QvasmCase):
    def test_late_zero_divisor(self):
        run = self.assemble(CODE + " movlw 10/z\nz equ 0\n")
        self.assertEqual(run.status, 1)
        self.assertIn(743, run.messages())
        run = self.assemble("x equ -9223372036854775807-1\n" + CODE + " movlw x/-1\n")
        self.assertNotIn("Sanitizer", run.err)
        run.recs()


if __name__ == "__main__":
    run_qvasm.QVASM = sys.argv.pop(1)
    unittest.main()
