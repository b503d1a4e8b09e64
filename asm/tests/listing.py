"""Program tests of the listing, the relocatable listing and the "-A"
assembly text of the staged qvasm: golden listing lines, paging, long
lines, the record layout of t.lst.rlf, the round trip of "-A" text back to
the same object, and the outputs' failures."""

import os
import re
import resource
import signal
import struct
import subprocess
import sys
import unittest

import objreader
import run_qvasm
from run_qvasm import CHIPS, CODE, DATA, QvasmCase

LR_TEXT, LR_RELOC, LISTRELOC = 17, 18, 16

T_AS = ("\tpsect text,class=CODE,delta=2\n\tglobal _main\n_main:\tmovlw 5\n"
        "\tmovwf 0x20\n\tgoto nowhere\n\treturn\n\tend _main\n")

# Sources that must read back from their "-A" text to the same object.
ROUND_TRIP = [
    ("K14A", T_AS.replace("nowhere", "_main")),
    ("K14A", CODE + "\tglobal g1\ng1:\tmovlw low(g1+1)\n\tmovlw high g1\n\taddwf 0x20,w\n"
             "\tbtfss 3,2\n\tgoto 1f\n\tincf 0x21,f\n1:\tdecfsz 0x22,f\n\tgoto 1b\n\treturn\n"),
    ("K14A", CODE + "\textrn ext\n\tmovlw ext mod 3\n\tmovlw (ext+2)*4\n\tmovlw not ext\n"
             "\tmovlw -ext\n\tmovlw ext shr 1\n\tmovlw ext^0x55\n\tmovlw ext&0x0F|1\n"),
    ("K14A", DATA + "\tglobal tab\ntab:\tdb 1,2,'a'\n\tdw tab+3\n\tds 2\n\tdb 9\n"),
    ("K14A", "\tasmopt push\n\tasmopt off\n" + CODE + "\tnop\n\tasmopt pop\n\tnop ;#\n\tnop\n"),
    ("K14E", CODE + "\tmoviw ++fsr1\n\tmovwi 3[fsr0]\n\taddfsr fsr1,5\n\tlslf 0x20,f\n"
             "\tmovlb 2\n\tbrw\n\tmovlp 0\n\tcallw\n"),
    ("K14P", "\tpsect code1,class=CODE,delta=2\n\tglobal _f\n_f:\tfcall _g\n\tbtfsc 3,0\n"
             "\tgoto _g\n\tpagesel _g\n\tgoto _g\n\tpsect code2,class=CODE,delta=2\n"
             "\tglobal _g\n_g:\treturn\n"),
    ("K12P", "\tpsect code1,class=CODE,delta=2\n\tglobal _f\n_f:\tfcall _g\n\tretlw 1\n"
             "\tpsect code2,class=CODE,delta=2\n\tglobal _g\n_g:\tretlw 0\n"),
    ("K14A", "x equ 5\ny set 6\n" + CODE + "\tmovlw x+y\n\tdabs 1,0x70,2,buf\n\tglobal buf\n"
             "\tmovwf buf\n\tfnsize fn,2,3\n\tsignat fn,4217\n\tglobal fn\nfn:\treturn\n"),
]


def read(path, mode="rb"):
    with open(path, mode) as f:
        return f.read()


class Listing(QvasmCase):
    def listing(self, source=T_AS, extra=(), chip="K14A"):
        run = self.assemble(source, chip=chip, extra=["-L"] + list(extra))
        return run, read(os.path.join(self.dir, "t.lst"), "r")

    def test_golden(self):
        run, text = self.listing()
        self.assertEqual(run.status, 1, run.err)  # the undefined symbol
        self.assertEqual(run.messages(), [800])
        lines = text.split("\n")
        self.assertEqual(lines[2], "Torvane Obrin QV8 Assembler  build 20220703182018 ")
        self.assertRegex(lines[3], r"^ +\w{3} \w{3} [ \d]\d \d\d:\d\d:\d\d \d{4}$")
        body = [l for l in lines if re.match(r"^ {0,5}\d+ ", l)]
        self.assertIn("     6  0000' 3005               \tmovlw\t5", body)
        self.assertIn("     8  0002' 2800'              \tgoto\tnowhere", body)
        self.assertIn("     5  0000'                    _main:", body)
        self.assertRegex(text, r"nowhere 0000\*")
        self.assertIn("Torvane Technology KOR Macro Assembler", text)
        self.assertNotIn("Page", text)
        self.assertNotIn("\f", text)
        self.assertTrue(os.path.exists(run.obj))

    def test_paging_and_long_lines(self):
        source = T_AS.replace("\tmovlw 5\n", "\tmovlw 5 ;" + "x" * 100 + "\n" * 1)
        run, text = self.listing(source, ["-F15", "-T60"])
        self.assertIn("Page 1", text)
        self.assertIn("Page 2", text)
        self.assertIn("\f", text)
        cont = [l for l in text.split("\n") if l.startswith("      +")]
        self.assertTrue(cont)
        self.assertEqual(text.count("x") - text.count("text"), 100)

    def test_bit_instruction_source_text(self):
        # A bit instruction written exactly as the listing writes it shows
        # a tab and its own line; another spelling, a macro's line and the
        # other instructions keep the generated text.
        src = (CODE + "\tbsf\t3,5\n  bcf 3,5\n\tbtfsc\t3,2\n\tmovwf\t32\n"
               "m\tmacro\n\tbsf\t3,6\n\tendm\n\tm\n")
        run, text = self.listing(src)
        self.assertEqual(run.status, 0, run.err)
        ops = [l[33:] for l in text.split("\n") if re.match(r"\s+\d+\s+[0-9A-F]{4}' [0-9A-F]{4}", l)]
        self.assertEqual(ops, ["\t\tbsf\t3,5", "\tbcf\t3,5", "\t\tbtfsc\t3,2", "\tmovwf\t32",
                               "\tbsf\t3,6"])
        # With -O no op keeps a source line: the generated text stays.
        run = self.assemble(src, extra=["-L", "-O"])
        self.assertNotIn("\t\tbsf", read(os.path.join(self.dir, "t.lst"), "r"))

    def test_relocatable_listing(self):
        source = CODE + "\tglobal g\ng:\n" + "\tmovlw low g\n" * 200 + "\treturn\n"
        run, text = self.listing(source)
        self.assertOk(run)
        recs = objreader.records(read(os.path.join(self.dir, "t.lst.rlf")))
        self.assertEqual(recs[0][0], objreader.IDENT)
        self.assertIn(b"Torvane KOR\0", recs[0][1])
        self.assertEqual(recs[-1][0], objreader.END)
        kinds = [k for k, _ in recs]
        relocs = kinds.count(LR_RELOC)
        # Each of the 202 relocatable addresses and 200 relocatable words.
        self.assertEqual(relocs, 202 + 200 + 1)
        # A text record is full (509 bytes) unless an LR_RELOC or the end
        # follows it.
        for i, (k, body) in enumerate(recs):
            if k == LR_TEXT and recs[i + 1][0] == LR_TEXT:
                self.assertEqual(len(body), 509)
        obj = run.recs()
        listreloc = [b for k, b in obj if k == LISTRELOC]
        self.assertEqual(listreloc, [b"t.lst.rlf\0t.lst\0"])
        # The text of the relocatable listing is the listing's, but for
        # the fields the linker fills in.
        lr_text = b"".join(b for k, b in recs if k == LR_TEXT).decode("latin-1")
        self.assertIn("Symbol Table", lr_text)
        self.assertIn("movlw\tlow g", lr_text)

    def test_listing_errors(self):
        run = self.assemble(T_AS, extra=["-Lno/dir/t.lst"])
        self.assertEqual(run.status, 1)
        self.assertIn(461, run.messages())
        self.assertTrue(os.path.exists(run.obj))

    def test_file_size_limit(self):
        # A listing larger than the file-size limit: 413 naming the file,
        # no partial listing, relocatable listing or object left.
        source = CODE + "\tnop\n" * 3000

        def limit():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (20000, 20000))

        self.write("t.as", source)
        proc = subprocess.run([run_qvasm.QVASM, "--chip=K14A", "-C" + CHIPS, "-L", "t.as"],
                              cwd=self.dir, capture_output=True, preexec_fn=limit, timeout=60)
        err = proc.stderr.decode()
        self.assertEqual(proc.returncode, 1, err)
        self.assertIn("(413) write error on", err)
        self.assertIn("t.lst", err)
        self.assertEqual(sorted(os.listdir(self.dir)), ["t.as"])


class AssemblyText(QvasmCase):
    def test_writes_text_not_object(self):
        run = self.assemble(T_AS, extra=["-O", "-A"])
        self.assertOk(run)
        self.assertTrue(os.path.exists(os.path.join(self.dir, "t.opt")))
        self.assertFalse(os.path.exists(run.obj))

    def test_round_trip(self):
        # source -> object; source -> text -> object: the same bytes; and
        # so does the text of the text.
        for chip, source in ROUND_TRIP:
            with self.subTest(chip=chip, source=source):
                run = self.assemble(source, chip=chip)
                self.assertOk(run)
                first = read(run.obj)
                run = self.assemble(source, chip=chip, extra=["-A"])
                self.assertOk(run)
                text = read(os.path.join(self.dir, "t.opt"), "r")
                run = self.assemble(text, chip=chip, name="u.as")
                self.assertOk(run)
                self.assertEqual(read(run.obj), first, text)
                run = self.assemble(text, chip=chip, name="u.as", extra=["-A"])
                again = read(os.path.join(self.dir, "u.opt"), "r")
                run = self.assemble(again, chip=chip, name="v.as")
                self.assertEqual(read(run.obj), first, again)

    def test_round_trip_optimised(self):
        # With -O: the object equals that of the optimised text read back
        # (chips without page selection, where sizing does not depend on
        # -O), and the text of that text gives the same object again.
        for chip, source in ROUND_TRIP:
            if chip not in ("K14A", "K12A"):
                continue
            with self.subTest(chip=chip, source=source):
                run = self.assemble(source, chip=chip, extra=["-O"])
                self.assertOk(run)
                first = read(run.obj)
                run = self.assemble(source, chip=chip, extra=["-O", "-A"])
                self.assertOk(run)
                text = read(os.path.join(self.dir, "t.opt"), "r")
                run = self.assemble(text, chip=chip, name="u.as")
                self.assertOk(run)
                self.assertEqual(read(run.obj), first, text)

    def test_forms(self):
        source = (CODE + "\textrn ext\n\tmovlw ext mod 3\n\tasmopt push\n\tasmopt off\n\tnop\n"
                  "\tasmopt pop\n\tmovlw 0x1F\n")
        run = self.assemble(source, extra=["-A", "-H"])
        self.assertOk(run)
        text = read(os.path.join(self.dir, "t.opt"), "r")
        self.assertIn("ext mod 0x3", text)
        self.assertIn("\tasmopt push\n\tasmopt off\n\tnop\n\tasmopt pop\n", text)
        self.assertIn("\tmovlw\t0x1F\n", text)
        self.assertIn("\tglobal\text\n", text)

    def test_no_form(self):
        # A value the text has no form for is an error, never silent text.
        run = self.assemble(CODE + "\tmovlw $+1\n\tmovlw seg $\n", extra=["-A"])
        self.assertEqual(run.status, 1, run.err)

    @unittest.skipUnless(os.path.exists("/dev/full"), "needs /dev/full")
    def test_output_errors(self):
        run = self.assemble(T_AS, extra=["-A", "-O/dev/full"])
        self.assertEqual(run.status, 1)
        self.assertEqual(run.messages(), [413])
        self.assertIn("/dev/full", run.err)
        self.assertTrue(os.path.exists("/dev/full"))
        run = self.assemble(T_AS, extra=["-A", "-Ono/dir/x.opt"])
        self.assertEqual(run.status, 1)
        self.assertEqual(run.messages(), [378])


if __name__ == "__main__":
    run_qvasm.QVASM = sys.argv.pop(1)
    unittest.main(verbosity=1)
