"""Runs the staged dumper on objects built here."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from objfix import (TempDirCase, run_program, COND_EXPR, END, IDENT, LR_TEXT, PSECT, SYM, TEXT, Obj,  # noqa: E402
                    all_kinds)

DUMP = None
HERE = os.path.dirname(os.path.abspath(__file__))


def golden(name):
    with open(os.path.join(HERE, "golden", name)) as f:
        return f.read()


class Base(TempDirCase):
    def dump(self, *args, stdin=b""):
        return run_program([DUMP] + list(args), self.d, stdin)


def sym(n):
    return bytes([0x20]) + Obj.name(n)


class Records(Base):
    def test_every_kind(self):
        self.put("all.obj", all_kinds())
        self.assertEqual(self.dump("all.obj"), (0, golden("allkinds.dump"), ""))
        for opt in ("-V", "-v", "--verbose"):
            with self.subTest(opt=opt):
                self.assertEqual(self.dump(opt, "all.obj"), (0, golden("allkinds-v.dump"), ""))

    def test_expressions(self):
        a, b, c = sym("a"), sym("b"), sym("c")
        deep = a + bytes([13]) * 299
        cases = [
            (b + a + bytes([5, 0]), "a - b"),
            (c + b + a + bytes([4, 6, 0]), "(a + b) * c"),
            (b"\0", ""),
            (bytes([3]) + Obj().u32(7) + bytes([0x10]) + Obj.name("text") + bytes([0x90]) + Obj.name("s") +
             bytes([15, 0]), "bitf(SEG s,text,0x7)"),
            (a + bytes([2, 0x60]) + Obj.name("r") + bytes([13, 4, 0]), "(~ REL r) + (high a)"),
            (bytes([0x14]) + Obj.name("d") + a + bytes([18]), 'a >= Defined("d")'),
            (bytes([4, 0]), "idx < 0\n + idx < 0\n\n"),
            (deep + b"\0", "~ (" * 298 + "~ a" + ")" * 298 + "\n"),
        ]
        for body, want in cases:
            with self.subTest(want=want):
                self.put("e.obj", Obj().rec(COND_EXPR, body).end().bytes())
                st, out, err = self.dump("e.obj")
                self.assertEqual((st, err), (0, ""))
                line = out.split("\n", 1)[1]
                self.assertTrue(line.startswith("\t\t" + want), repr(line))

    def test_lrtext_and_inputs(self):
        o = Obj().rec(LR_TEXT, b"  text line\n").end()
        self.put("l.obj", o.bytes())
        want = "\t1\tLR_TEXT\t12\n\t\t'  text line'\n\t2\tEND\t2\n\n"
        self.assertEqual(self.dump(stdin=b""), (0, want, ""))
        # The record counter runs on across inputs; an input without END
        # ends silently.
        self.put("noend.obj", Obj().psect("p").bytes())
        st, out, _ = self.dump("noend.obj", "l.obj")
        self.assertEqual((st, out.splitlines()[2]), (0, "\t2\tLR_TEXT\t12"))

    def test_output_file(self):
        self.put("a.obj", Obj().ident().end().bytes())
        self.assertEqual(self.dump("-Oout.txt", "a.obj")[0:2], (0, ""))
        with open(os.path.join(self.d, "out.txt")) as f:
            self.assertIn("Machine", f.read())
        for args in (["-O/dev/full", "a.obj"], ["a.obj"]):
            with self.subTest(args=args), open("/dev/full", "w") as full:
                st, _, err = run_program([DUMP] + args, self.d, stdout=full)
                self.assertEqual(st, 1)
                self.assertIn("(739) error closing output file", err)


class Failures(Base):
    def test_bad_input(self):
        long_text = Obj().rec(TEXT, b"\0" * 513)
        cases = [
            (Obj().ident().rec(24, b"").bytes(), "(380) unknown record type (24)"),
            (long_text.bytes(), '(381) record "TEXT" too long (513)'),
            (Obj().ident().bytes() + b"\x09\x00\x04ab", "(382) incomplete record: type = 4, length = 9"),
            (Obj().rec(TEXT, b"\0\0\0\0ab").bytes(), "(383) text record has length (6) too small"),
            (Obj().rec(PSECT, b"\0\0abc").bytes(), "(382) incomplete record: type = 2, length = 5"),
            (Obj().rec(SYM, Obj().u32(1) + b"\x10\0p\0x").bytes(), "(382) incomplete record: type = 4"),
            (Obj().rec(IDENT, bytes([7, 7, 7, 7, 0, 1]) + b"K\0").bytes(), "(382) incomplete record: type = 7"),
            (Obj().rec(IDENT, bytes([0, 1, 2])).bytes(), "(382) incomplete record: type = 7, length = 3"),
        ]
        for data, msg in cases:
            with self.subTest(msg=msg):
                self.put("bad.obj", Obj().psect("first").bytes() + data + Obj().end().bytes())
                self.put("out.txt", b"old")
                st, out, err = self.dump("bad.obj")
                self.assertEqual(st, 1)
                self.assertIn(msg, err)
                self.assertIn("bad.obj", err)
                self.assertTrue(out.startswith("\t1\tPSECT\t"), out)
                st, _, _ = self.dump("-Oout.txt", "bad.obj")
                self.assertEqual(st, 1)
                with open(os.path.join(self.d, "out.txt"), "rb") as f:
                    self.assertEqual(f.read(), b"old")
        st, _, err = self.dump("missing.obj")
        self.assertEqual(st, 1)
        self.assertIn("(141) can't open input file \"missing.obj\"", err)
        self.put("a.obj", Obj().end().bytes())
        st, _, err = self.dump("-Ono/such/dir/x.txt", "a.obj")
        self.assertEqual(st, 1)
        self.assertIn("(378) can't create output file \"no/such/dir/x.txt\"", err)
        self.assertEqual(self.dump("@nofile")[0], 1)


if __name__ == "__main__":
    DUMP = sys.argv.pop(1)
    unittest.main(verbosity=1)
