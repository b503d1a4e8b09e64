"""Program tests of page-selection planning: the words the staged qvasm
writes for far jumps, far calls, guarded jumps and "pagesel" on multi-page
and one-page fixture chips, with and without the optimiser (psect names
without "text", so the optimiser's own rules leave them alone)."""

import struct
import sys
import unittest

import objreader
import run_qvasm
from run_qvasm import QvasmCase

TWO = ("\tpsect code1,class=CODE,delta=2\n\tglobal _f\n_f:\n%s"
       "\tpsect code2,class=CODE,delta=2\n\tglobal _g\n_g:\treturn\n")
TWO12 = TWO.replace("\treturn\n", "\tretlw 0\n")


def words(run, psect):
    data = objreader.text_data(run.recs(), psect)
    return [struct.unpack_from("<H", data, i)[0] for i in range(0, len(data) - 1, 2)]


class Planning(QvasmCase):
    def test_words(self):
        # (chip, body of _f, options, words of code1): 0x120A/0x118A and
        # 0x4C3/0x4A3 select a page bit by bit, 0x3180 is one movlp.
        cases = [
            ("K14P", "\tfcall _g\n\treturn\n", [],
             [0x120A, 0x118A, 0x2000, 0x120A, 0x118A, 0x0008]),
            ("K14P", "\tfcall _g\n\treturn\n", ["-O"], [0x120A, 0x118A, 0x2000, 0x0008]),
            ("K14P", "\tbtfsc 3,0\n\tgoto _g\n\treturn\n", [],
             [0x120A, 0x118A, 0x1803, 0x2800, 0x0008]),
            ("K14P", "\tbtfsc 3,0\n\tgoto _g\n\tgoto _f\n", [],
             [0x120A, 0x118A, 0x1803, 0x2800, 0x120A, 0x118A, 0x2800]),
            ("K14P", "\tgoto _g\n", [], [0x120A, 0x118A, 0x2800]),
            ("K14P", "\tpagesel _g\n\treturn\n", ["-O"], [0x0008]),
            ("K14P", "\tpagesel _g\n\treturn\n", [], [0x120A, 0x118A, 0x0008]),
            ("K14P", "\tpagesel _g ;#\n\treturn\n", ["-O"], [0x120A, 0x118A, 0x0008]),
            ("K14P", "\tgoto _f\n", [], [0x2800]),
            ("K14P", "\tgoto _f\n", ["-O"], [0x2800]),
            ("K14P", "\tgoto _g ;#\n", [], [0x2800]),
            ("K12P", "\tfcall _g\n\tretlw 1\n", [], [0x4C3, 0x4A3, 0x900, 0x4C3, 0x4A3, 0x801]),
            ("K12P", "\tfcall _g\n\tretlw 1\n", ["-O"], [0x4C3, 0x4A3, 0x900, 0x4C3, 0x4A3, 0x801]),
            ("K14Q", "\tfcall _g\n\treturn\n", [], [0x3180, 0x2000, 0x3180, 0x0008]),
            ("K14Q", "\tfcall _g\n\treturn\n", ["-O"], [0x3180, 0x2000, 0x0008]),
            ("K14A", "\tfcall _g\n\treturn\n", [], [0x2000, 0x0008]),
            ("K14A", "\tbtfsc 3,0\n\tgoto _g\n\treturn\n", ["-O"], [0x1803, 0x2800, 0x0008]),
        ]
        for chip, body, extra, expect in cases:
            with self.subTest(chip=chip, body=body, extra=extra):
                run = self.assemble((TWO12 if chip.startswith("K12") else TWO) % body,
                                    chip=chip, extra=extra)
                self.assertOk(run)
                self.assertEqual(["%04X" % w for w in words(run, "code1")],
                                 ["%04X" % w for w in expect])

    def test_selections_are_relocated(self):
        # Each selection word carries a field the linker fills from the
        # target's address: one relocation entry per selection word.
        run = self.assemble(TWO % "\tfcall _g\n\treturn\n", chip="K14P")
        self.assertOk(run)
        relocs = [b for k, b in run.recs() if k == objreader.RELOC]
        self.assertTrue(relocs)


if __name__ == "__main__":
    run_qvasm.QVASM = sys.argv.pop(1)
    unittest.main(verbosity=1)
