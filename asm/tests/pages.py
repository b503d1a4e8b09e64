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
            # Jump-table entries after a write of the program counter stay
            # one word each whatever their target's psect: the computed
            # jump counts one word per entry.
            ("K14P", "\tmovwf 2\nS1:\n\tgoto _g\n\tgoto _g\nl1:\tgoto _g\n", [],
             [0x0082, 0x2800, 0x2800, 0x120A, 0x118A, 0x2800]),
            ("K14P", "\taddwf 2,f\nS1:\n\tgoto _g\n\tgoto _f\n", ["-O"],
             [0x0782, 0x2800, 0x2800]),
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


def psect_bytes(run):
    sizes = {}
    for _, name, data in objreader.text_records(run.recs()):
        sizes[name] = sizes.get(name, 0) + len(data)
    return sizes


def symbol_values(run):
    return {name: value for value, _, _, name in objreader.symbols(run.recs())}


SPLIT = "\tpsect text,class=CODE,delta=2,merge=1\n"


class Splitting(QvasmCase):
    def test_cut_after_return(self):
        # 0x601 words, then 0x201: the cut follows the first return, which
        # falls into nothing, so no ljmp joins the two psects.
        source = SPLIT + "\trept 0x600\n\tnop\n\tendm\n\treturn\n\trept 0x200\n\tnop\n\tendm\n\treturn\n"
        run = self.assemble(source, chip="K14P")
        self.assertOk(run)
        self.assertEqual(psect_bytes(run), {"text": 0x602 * 2 - 2, "text_split_1": 0x201 * 2})
        syms = symbol_values(run)
        self.assertEqual(syms["psplit$1"], syms["pnum$text"] * 65536 + syms["pnum$text_split_1"])
        run = self.assemble(source, chip="K14P", extra=["-no_split"])
        self.assertOk(run)
        self.assertEqual(psect_bytes(run), {"text": 0x802 * 2})

    def test_jump_inserted(self):
        # No transfer at all: a goto to the next op at 7/8 of a page (a far
        # jump once cut: two selections and the goto), twice; names never
        # nest.
        run = self.assemble(SPLIT + "\trept 0x1100\n\tincf 0x20,f\n\tendm\n", chip="K14P")
        self.assertOk(run)
        self.assertEqual(psect_bytes(run), {"text": 0x703 * 2, "text_split_1": 0x703 * 2,
                                            "text_split_2": 0x300 * 2})

    def test_coverage_blocks(self):
        # A "codecov" psect is cut only right after a block's end label,
        # which goes before an ordinary label at its address and stays with
        # the first psect; without such a label nothing is cut, and no jump
        # is inserted.
        cov = SPLIT.replace("merge=1", "merge=1,codecov")
        head = "\tglobal lab\n\tglobal __ccov1_end_blk1\n\tglobal __ccov1_start_blk2\n"
        source = (cov + head + "\trept 0x600\n\tnop\n\tendm\n\treturn\nlab:\n__ccov1_end_blk1:\n"
                  "__ccov1_start_blk2:\n\trept 0x200\n\tnop\n\tendm\n\treturn\n")
        run = self.assemble(source, chip="K14P")
        self.assertOk(run)
        self.assertEqual(psect_bytes(run), {"text": 0x601 * 2, "text_split_1": 0x201 * 2})
        where = {name: psect for _, _, psect, name in objreader.symbols(run.recs())}
        self.assertEqual((where["__ccov1_end_blk1"], where["lab"], where["__ccov1_start_blk2"]),
                         ("text", "text_split_1", "text_split_1"))
        for source in (cov + "\trept 0x600\n\tnop\n\tendm\n\treturn\n\trept 0x200\n\tnop\n\tendm\n\treturn\n",
                       cov + "\trept 0x1100\n\tincf 0x20,f\n\tendm\n"):
            with self.subTest(source=source[:60]):
                run = self.assemble(source, chip="K14P")
                self.assertEqual(list(psect_bytes(run)), ["text"])

    def test_no_split(self):
        # One page, a psect that may not be split, or one that fits.
        cases = [("K14A", SPLIT + "\trept 0x900\n\tnop\n\tendm\n"),
                 ("K14P", "\tpsect text,class=CODE,delta=2\n\trept 0x900\n\tnop\n\tendm\n"),
                 ("K14P", SPLIT + "\trept 0x7FF\n\tnop\n\tendm\n")]
        for chip, source in cases:
            with self.subTest(chip=chip, source=source):
                run = self.assemble(source, chip=chip)
                self.assertEqual(list(psect_bytes(run)), ["text"])


MERGE = ("\tpsect ta,class=CODE,delta=2,merge=1\n\tglobal _a\n_a:\tfcall _b\n\treturn\n"
         "\tpsect tb,class=CODE,delta=2,merge=1\n\tglobal _b\n_b:\tfcall _a\n\treturn\n")


class Merging(QvasmCase):
    def test_merge(self):
        # Two psects calling each other become one, and the calls need no
        # page selection then; -NO_MERGE, a one-page chip, or a psect that
        # may not merge keep both.
        cases = [
            ("K14P", MERGE, ["-O"], {"tb": 8}),
            ("K14P", MERGE, ["-O", "-NO_MERGE"], {"ta": 8, "tb": 8}),
            ("K14P", MERGE, [], {"ta": 12, "tb": 12}),
            ("K14A", MERGE, ["-O"], {"ta": 4, "tb": 4}),
            ("K14P", MERGE.replace("ta,class=CODE,delta=2,merge=1", "ta,class=CODE,delta=2"), ["-O"],
             {"ta": 8, "tb": 8}),
        ]
        for chip, source, extra, sizes in cases:
            with self.subTest(chip=chip, extra=extra, source=source):
                run = self.assemble(source, chip=chip, extra=extra)
                self.assertOk(run)
                self.assertEqual(psect_bytes(run), sizes)


if __name__ == "__main__":
    run_qvasm.QVASM = sys.argv.pop(1)
    unittest.main(verbosity=1)
