"""Runs the staged object-to-hex converter on linked objects built here;
srecord and objcopy judge the outputs against binaries written here."""
import os
import struct
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from objfix import GLOBAL, RELOC, XSYM, Obj, TempDirCase, run_program  # noqa: E402

QVIMAGE = None


def linked(chunks, o32=(0, 1, 2, 3), o16=(0, 1), start=None, syms=(), note=None):
    """chunks: [(address, bytes)] in the psect "text"."""
    o = Obj(o32, o16).ident()
    o.psect("text", GLOBAL | 0x80)
    if note:
        o.psect("info", 0x1000).text(0, "info", note)
    for addr, data in chunks:
        for i in range(0, len(data), 400):
            o.text(addr + i, "text", data[i:i + 400])
    if syms:
        o.sym(*[(n, GLOBAL, v, "text") for n, v in syms])
    if start is not None:
        o.start(start, "text")
    return o.end().bytes()


def ihex_records(text):
    """(type, address, data) per record; checks each record's checksum."""
    recs = []
    for line in text.splitlines():
        if not line:
            continue
        b = bytes.fromhex(line[1:])
        assert sum(b) & 0xFF == 0, line
        recs.append((b[3], b[1] << 8 | b[2], b[4:-1]))
    return recs


def ihex_bytes(text):
    """Address -> byte of every data record."""
    upper, got = 0, {}
    for typ, off, d in ihex_records(text):
        if typ == 2:
            upper = (d[0] << 8 | d[1]) << 4
        elif typ == 4:
            upper = (d[0] << 8 | d[1]) << 16
        elif typ == 0:
            for i, b in enumerate(d):
                got[upper + off + i] = b
    return got


class Base(TempDirCase):
    def run_qvimage(self, *args, stdin=b""):
        return run_program([QVIMAGE] + list(args), self.d, stdin)

    def ok(self, *args, **kw):
        st, out, err = self.run_qvimage(*args, **kw)
        self.assertEqual(st, 0, err)
        return err

    def fails(self, msg, *args, outputs=("out.hex",), **kw):
        for o in outputs:
            self.put(o, b"old")
        st, _, err = self.run_qvimage(*args, **kw)
        self.assertEqual(st, 1, err)
        self.assertIn(msg, err)
        for o in outputs:
            self.assertEqual(self.get(o), b"old")

    def text(self, name):
        return self.get(name).decode()

    def srec(self, *args):
        return subprocess.run(list(args), cwd=self.d, capture_output=True, timeout=60)

    def same_as_binary(self, out, fmt, image, offset=0):
        """out in srecord format fmt holds exactly image at offset."""
        self.put("ref.bin", image)
        p = self.srec("srec_cmp", out, fmt, "ref.bin", "-binary", "-offset", str(offset))
        self.assertEqual(p.returncode, 0, p.stderr)


class IntelHex(Base):
    def test_record_sizes(self):
        data = bytes(range(40))
        self.put("a.obj", linked([(0, data)]))
        for opt, sizes in (([], [32, 8]), (["-16"], [16, 16, 8]), (["-16,16"], [16, 16, 16])):
            with self.subTest(opt=opt):
                self.ok(*opt, "a.obj", "out.hex")
                recs = ihex_records(self.text("out.hex"))
                self.assertEqual([len(r[2]) for r in recs if r[0] == 0], sizes)
                self.assertTrue(self.text("out.hex").endswith(":00000001FF\n\n"))
        self.ok("a.obj", "out.hex")
        self.same_as_binary("out.hex", "-Intel", data)

    def test_extended_addresses_and_end(self):
        self.put("a.obj", linked([(0x12345, b"\x01\x02")]))
        self.ok("a.obj", "out.hex")
        self.assertEqual(self.text("out.hex").splitlines()[0], ":020000021000EC")
        self.ok("-I", "a.obj", "out.hex")
        self.assertEqual(self.text("out.hex").splitlines()[0], ":020000040001F9")
        self.same_as_binary("out.hex", "-Intel", b"\x01\x02", 0x12345)
        self.put("b.obj", linked([(0x100, b"\x05")]))
        self.ok("b.obj", "out.hex")
        self.assertEqual(self.text("out.hex").splitlines()[-2:], [":00010001FE", ""])
        self.put("c.obj", linked([(0x100, b"\x05")], start=0x123))
        self.ok("c.obj", "out.hex")
        self.assertEqual(self.text("out.hex").splitlines()[-2], ":00012301DB")

    def test_runs_split_at_64k(self):
        data = bytes((i * 7) & 0xFF for i in range(300))
        self.put("a.obj", linked([(0x10000 - 150, data)]))
        for opt in ([], ["-20"], ["-20,8"]):
            with self.subTest(opt=opt):
                self.ok(*opt, "-I", "a.obj", "out.hex")
                limit = 20 if opt else 32
                seen = set()
                for typ, off, d in ihex_records(self.text("out.hex")):
                    if typ != 0:
                        continue
                    self.assertLessEqual(off + len(d), 0x10000)
                    self.assertLessEqual(len(d), 24 if opt == ["-20,8"] else limit)
                    if opt == ["-20,8"]:
                        self.assertEqual(len(d) % 8, 0)
                        self.assertEqual(off % 8, 0)
                    self.assertFalse(seen & set(range(off, off + len(d))))
                    seen |= set(range(off, off + len(d)))
                if not opt:
                    self.same_as_binary("out.hex", "-Intel", data, 0x10000 - 150)

    def test_beyond_segment_reach(self):
        self.put("a.obj", linked([(0x100000, b"\x11\x22")]))
        self.fails("(411) address 0x100000 cannot be written in Intel HEX segment records", "a.obj", "out.hex")
        self.ok("-I", "a.obj", "out.hex")
        self.assertEqual(self.text("out.hex").splitlines()[0], ":020000040010EA")
        self.same_as_binary("out.hex", "-Intel", b"\x11\x22", 0x100000)

    def test_overlaps_notes_and_defaults(self):
        self.put("a.obj", linked([(0x10, b"\x01\x02"), (0x11, b"\x02")], note=b"ignored"))
        self.assertEqual(self.ok("a.obj", "out.hex"), "")
        self.same_as_binary("out.hex", "-Intel", b"\x01\x02", 0x10)
        self.put("b.obj", linked([(0x10, b"\x01\x02"), (0x11, b"\x07")]))
        err = self.ok("b.obj", "out.hex")
        self.assertIn("(1343) hexfile data at address 0x11 (0x02) overwritten with 0x07", err)
        self.put("l.obj", linked([(0, b"\x0a")]))
        self.ok(stdin=b"")
        self.same_as_binary("l.hex", "-Intel", b"\x0a")

    def test_paged_image(self):
        page = bytes((i * 13 + 1) & 0xFF for i in range(1024))
        chunks = [(n * 1024, page) for n in range(300)] + [(5, b"\xAA\xBB")]
        image = bytearray(page * 300)
        image[5:7] = b"\xAA\xBB"
        self.put("big.obj", linked(chunks))
        self.put("swap", b"mine")
        self.ok("-I", "big.obj", "out.hex")
        self.same_as_binary("out.hex", "-Intel", bytes(image))
        self.assertEqual(self.get("swap"), b"mine")

    def test_symbol_file(self):
        self.put("a.obj", linked([(0, b"\x01")], syms=[("_main", 0x12), ("start", 0x1234)]))
        self.ok("-Ss.sym", "a.obj", "out.hex")
        self.assertEqual(self.text("s.sym"), "0012 _main\n1234 start\n")


class OtherText(Base):
    def test_motorola(self):
        data = bytes(range(50))
        self.put("a.obj", linked([(0x100, data), (0x10000, b"\x09")], start=0x100))
        self.ok("-M", "a.obj", "out.s")
        lines = self.text("out.s").splitlines()
        self.assertEqual(lines[0], "S0080000612E6F626A2D")
        self.assertTrue(any(line.startswith("S2") for line in lines))
        info = self.srec("srec_info", "out.s", "-Motorola").stdout.decode()
        self.assertIn('Header: "a.obj"', info)
        self.assertIn("Execution Start Address: 00000100", info)
        self.ok("a.obj", "ref.hex")
        self.assertEqual(self.srec("srec_cmp", "out.s", "-Motorola", "ref.hex", "-Intel").returncode, 0)

    def test_tektronix(self):
        data = bytes(range(70))
        self.put("a.obj", linked([(0x20, data)]))
        self.ok("-T", "a.obj", "out.tek")
        for line in self.text("out.tek").splitlines()[:-2]:
            self.assertLessEqual(int(line[5:7], 16), 30)
        self.same_as_binary("out.tek", "-Tektronix", data, 0x20)
        self.ok("-TE", "a.obj", "out.tex")
        self.same_as_binary("out.tex", "-Tektronix_Extended", data, 0x20)
        self.put("b.obj", linked([(0xFFFF, b"\x01\x02")]))
        self.fails("(411) address 0x10000 cannot be written in Tektronix records", "-T", "b.obj", "out.hex")
        self.ok("-TE", "b.obj", "out.tex")
        self.same_as_binary("out.tex", "-Tektronix_Extended", b"\x01\x02", 0xFFFF)


class Binary(Base):
    def test_plain_binary_and_fill(self):
        self.put("a.obj", linked([(0x10, b"\x01\x02"), (0x20, b"\x03")]))
        self.ok("a.obj", "out.hex")
        subprocess.run(["objcopy", "-I", "ihex", "-O", "binary", "out.hex", "ref.bin"], cwd=self.d, check=True)
        self.ok("-B", "a.obj", "out.bin")
        self.assertEqual(self.get("out.bin"), self.get("ref.bin"))
        subprocess.run(["objcopy", "-I", "ihex", "-O", "binary", "--gap-fill", "0xFF", "out.hex", "ref.bin"],
                       cwd=self.d, check=True)
        self.ok("-B", "-F0xFF", "a.obj", "out.bin")
        self.assertEqual(self.get("out.bin"), self.get("ref.bin"))
        self.ok("-B", "-F0xFF,0x2000", "a.obj", "out.bin")
        self.assertEqual(len(self.get("out.bin")), 0x2000)
        self.ok("-B8", "-F0xFF,0x2000", "a.obj", "out.bin")
        self.assertEqual(len(self.get("out.bin")), 0x2000)
        self.put("c.obj", linked([(0x8010, b"\x05")]))
        self.ok("-B8000h", "c.obj", "b1.bin")
        self.ok("-B0x8000", "c.obj", "b2.bin")
        self.assertEqual(self.get("b1.bin"), bytes(16) + b"\x05")
        self.assertEqual(self.get("b2.bin"), self.get("b1.bin"))
        # Data below the base cannot be placed in the file.
        self.fails("(413)", "-B0x8000", "a.obj", "out.bin", outputs=("out.bin",))
        self.ok("-B", "a.obj")
        self.assertTrue(os.path.exists(os.path.join(self.d, "l.com")))

    def test_fill_patterns(self):
        for o32, o16 in (((0, 1, 2, 3), (0, 1)), ((3, 2, 1, 0), (1, 0))):
            with self.subTest(order=o16):
                self.put("a.obj", linked([(0, b"\x01"), (9, b"\x02")], o32=o32, o16=o16))
                self.ok("-B", "-F0x12FF", "a.obj", "out.bin")
                lo, hi = (0xFF, 0x12) if o16 == (0, 1) else (0x12, 0xFF)
                want = bytearray(lo if a % 2 == 0 else hi for a in range(10))
                want[0], want[9] = 1, 2
                self.assertEqual(self.get("out.bin"), bytes(want))
                # Unwritten bytes inside a record with rounding hold the
                # same pattern.
                self.ok("-4,4", "-F0x12FF", "a.obj", "out.hex")
                recs = [r for r in ihex_records(self.text("out.hex")) if r[0] == 0]
                self.assertEqual(recs[0][2], bytes(want[0:4]))


class Checksums(Base):
    def test_sum_and_byte_order(self):
        data = bytes((i * 3 + 1) & 0xFF for i in range(256))
        total = sum(data) & 0xFFFF
        for o16, packed in (((0, 1), struct.pack("<H", total)), ((1, 0), struct.pack(">H", total))):
            with self.subTest(order=o16):
                self.put("a.obj", linked([(0, data)], o16=o16, o32=(0, 1, 2, 3) if o16 == (0, 1) else (3, 2, 1, 0)))
                self.put("c.txt", b"/* c */ 0 -FF 100 -101\n")
                err = self.ok("-Cc.txt", "a.obj", "out.hex")
                self.assertIn("16-bit checksum %02X placed at 0100" % total, err)
                self.same_as_binary("out.hex", "-Intel", data + packed)
        self.put("b.obj", linked([(0, data + b"\0\0")]))
        err = self.ok("-Cc.txt", "b.obj", "out.hex")
        self.assertIn("(1343)", err)
        err = self.ok("-C", "a.obj", "out.hex", stdin=b"0 -1 10 +5")
        self.assertIn("8-bit checksum %02X placed at 0010" % ((data[0] + data[1] + 5) & 0xFF), err)

    def test_bad_lists(self):
        self.put("a.obj", linked([(0, b"\x01")]))
        for text, msg in (("0 -FF", "(427)"), ("0 -1FFFFFFFF 10", "(427)"), ("0 -FF 100 -102", "(430)"),
                          ("10 -1 100", "(430)"), ("0 -FF 3E8000", "(430)")):
            with self.subTest(text=text):
                self.put("c.txt", text.encode())
                self.fails(msg, "-Cc.txt", "a.obj", "out.hex")


class Relocatable(Base):
    def reloc_obj(self, addrs):
        o = Obj().ident().psect("text", GLOBAL).text(0, "text", bytes(16))
        body = b""
        for a in addrs:
            body += o.u16(a) + bytes([4]) + Obj.name("text")
        o.rec(RELOC, body)
        o.sym(("__Htext", GLOBAL, 16), ("__Hdata", GLOBAL, 16), ("__Lbss", GLOBAL, 16), ("__Hbss", GLOBAL, 16))
        return o.end().bytes()

    def test_header_and_stream(self):
        self.put("a.obj", self.reloc_obj([2]))
        self.ok("-P", "a.obj", "out.bin")
        b = self.get("out.bin")
        self.assertEqual(b[:28], struct.pack("<HIIII", 0x601A, 16, 0, 0, 0) + bytes(10))
        self.assertEqual(b[28:44], bytes(16))
        self.assertEqual(b[44:], struct.pack("<I", 2) + b"\0\0")
        self.ok("-P", "-V", "a.obj", "out.bin")
        self.assertEqual(self.get("out.bin")[:6], struct.pack(">HI", 0x601A, 16))
        for addrs, tail in (([0, 254], b"\xfe\0"), ([0, 255], b"\x01\x01\0\0"), ([0, 600], b"\x01\x01\x5c\0")):
            with self.subTest(addrs=addrs):
                self.put("r.obj", self.reloc_obj(addrs))
                self.ok("-P", "r.obj", "out.bin")
                self.assertEqual(self.get("out.bin")[44:], bytes(4) + tail)
        self.put("d.obj", self.reloc_obj([2, 2]))
        self.fails("(426) duplicate relocation item at 0x2", "-P", "d.obj", "out.bin", outputs=("out.bin",))
        self.ok("-N", "a.obj", "out.bin")
        self.assertEqual(self.get("out.bin")[:8], struct.pack("<II", 0x04100301, 64))
        self.assertEqual(len(self.get("out.bin")), 64 + 16 + 6)

    def test_dos_header(self):
        self.put("a.obj", linked([(0, bytes(range(32)))],
                                 syms=[("__Htext", 32), ("__Hdata", 32), ("__Hbss", 40)]))
        self.ok("-E", "a.obj", "out.exe")
        b = self.get("out.exe")
        self.assertEqual(b[:2], b"MZ")
        self.assertEqual(b[256:288], bytes(range(32)))
        words = struct.unpack("<14H", b[:28])
        # total 288 = 256 + 32; extra paragraphs from __Hbss - __Hdata and
        # 64 KiB; stack from __Bdata and __Hbss + 0x800.
        self.assertEqual(words, (0x5A4D, 288, 1, 0, 16, 0x100, 0x1000, 0, 0x828, 0, 0, 0, 0, 0))
        self.assertEqual(b[28:256], bytes(228))
        self.assertEqual(len(b), 288)
        # -E<file> appends the messages to that file.
        self.put("log.txt", b"first\n")
        st, _, _ = self.run_qvimage("-Elog.txt", "-Fzz", "a.obj", "out.hex")
        self.assertEqual(st, 1)
        self.assertIn("first\n", self.text("log.txt"))
        self.assertIn("(402)", self.text("log.txt"))
        kind = subprocess.run(["file", "out.exe"], cwd=self.d, capture_output=True).stdout.decode()
        self.assertIn("DOS", kind)

    def test_image_form_and_kinds(self):
        o = Obj().ident().psect("text", GLOBAL).text(0x10, "text", bytes(8))
        o.rec(RELOC, o.u16(2) + b"\x02\0" + o.u16(6) + b"\x02\0")
        o.sym(("tab", GLOBAL, 0x40, "text"))
        self.put("a.obj", o.end().bytes())
        self.ok("-Rtab", "a.obj", "out.hex")
        got = ihex_bytes(self.text("out.hex"))
        self.assertEqual(sorted(got), list(range(0x10, 0x18)) + list(range(0x40, 0x46)))
        self.assertEqual(bytes(got[a] for a in range(0x40, 0x46)), b"\x02\0\x12\0\x16\0")
        o = Obj().ident().psect("text", GLOBAL).text(0, "text", bytes(4))
        o.rec(RELOC, o.u16(0) + b"\x12text\0")
        self.put("b.obj", o.end().bytes())
        self.fails("(419) object file is not absolute", "b.obj", "out.hex")


class SegmentForms(Base):
    def fixup_obj(self, names):
        o = Obj().ident().psect("text", GLOBAL).text(0, "text", bytes(32))
        ents = [(o.u16(i % 32) + b"\x82" + Obj.name(n)) for i, n in enumerate(names)]
        for i in range(0, len(ents), 60):
            o.rec(RELOC, b"".join(ents[i:i + 60]))
        o.sym(("__Ltext", GLOBAL, 0), ("__Htext", GLOBAL, 32), ("__Btext", GLOBAL, 0x100), ("__Lbss", GLOBAL, 32))
        return o.end().bytes()

    def test_group_header_and_fixups(self):
        self.put("a.obj", self.fixup_obj(["data", "text", "text", "bss"]))
        self.ok("-8", "-L", "a.obj", "out.bin")
        b = self.get("out.bin")
        self.assertEqual(b[0:9], bytes([1]) + struct.pack("<HHHH", 2, 0x10, 0, 0))
        self.assertEqual(b[9], 2)
        self.assertEqual(b[18:128], bytes(110))
        self.assertEqual(b[128:160], bytes(32))
        # At 128 + the table address (__Lbss): kind 1 then kind 2, each
        # sorted by address, as offset/segment word pairs.
        fix = b[160:]
        self.assertEqual(fix[:2], struct.pack("<H", 2))
        self.assertEqual(fix[2:10], struct.pack("<HHHH", 1, 0, 2, 0))
        self.assertEqual(fix[10:12], struct.pack("<H", 2))
        self.assertEqual(fix[12:20], struct.pack("<HHHH", 0, 0, 3, 0))
        self.put("b.obj", self.fixup_obj(["data"]))
        self.fails("(429) bad segment fixups", "-8", "-L", "b.obj", "out.bin", outputs=("out.bin",))
        self.put("c.obj", self.fixup_obj(["text"] * 7501))
        self.fails("(428) too many segment fixups", "-8", "-L", "c.obj", "out.bin", outputs=("out.bin",))

    def seg_obj(self, fixups=(), xsyms=()):
        o = Obj().ident().psect("text", GLOBAL).text(0x100, "text", bytes(8))
        seg = lambda size, load, sel, link, name: (o.u32(size) + o.u32(load) + o.u16(sel) + o.u16(0) +
                                                   o.u32(link) + Obj.name(name))
        o.rec(9, seg(0x20, 0x100, 1, 0x100, "_TEXT") + seg(0x10, 0x200, 2, 0x200, "data"))
        if fixups:
            o.rec(RELOC, b"".join(o.u16(off) + b"\x82" + Obj.name("text") for off in fixups))
        if xsyms:
            o.rec(XSYM, b"".join(o.u32(v) + o.u16(1) + o.u16(2) + Obj.name("text") + Obj.name(n) for n, v in xsyms))
        o.sym(("atxsegadr_", GLOBAL, 0x140))
        return o.end().bytes()

    def test_segment_table_header(self):
        # Two segments, no fixups: a 32-byte fixed part and two 24-byte
        # entries make an 80-byte header; the table itself is also stored
        # into the image at atxsegadr_.
        self.put("a.obj", self.seg_obj())
        self.ok("-A", "a.obj", "out.bin")
        b = self.get("out.bin")
        self.assertEqual(b[:32], struct.pack("<HHIIIIIIHH", 0x4753, 2, 80, 0x100, 0x100, 0, 0, 0, 0, 0))
        self.assertEqual(b[32:56], struct.pack("<IIIHHHHI", 0x20, 0x100, 0x100, 1, 1, 0x8008, 0, 0))
        self.assertEqual(b[56:80], struct.pack("<IIIHHHHI", 0x10, 0x200, 0x200, 2, 2, 0x8000, 0, 0))
        self.assertEqual(b[80 + 0x40:80 + 0x58],
                         struct.pack("<IIHH", 0x100, 0x20, 1, 1) + struct.pack("<IIHH", 0x200, 0x10, 2, 0))
        self.ok("-A", "-V", "a.obj", "out.bin")
        b = self.get("out.bin")
        self.assertEqual(b[:4], struct.pack(">HH", 0x4753, 2))
        self.assertEqual(b[80 + 0x40:80 + 0x4C], struct.pack(">IIHH", 0x100, 0x20, 1, 1))
        # -A<n> is the image's base address.
        self.ok("-A0x80", "a.obj", "out.bin")
        b = self.get("out.bin")
        self.assertEqual(struct.unpack("<I", b[8:12])[0], 0x80)
        self.assertEqual(len(b), 80 + 0x158 - 0x80)

    def test_segment_fixups_and_symbols(self):
        # -A -L: each fixup inside a segment is kept as its offset from the
        # segment's load address, listed after the entries; -x adds the
        # XSYM table after the image and marks the segments 32-bit with '3'.
        self.put("a.obj", self.seg_obj(fixups=(2, 6), xsyms=(("_main", 0x104), ("far", 0x900))))
        self.ok("-A", "-L", "a.obj", "out.bin")
        b = self.get("out.bin")
        hsize = (32 + 48 + 8 + 15) // 16 * 16
        self.assertEqual(struct.unpack("<I", b[4:8])[0], hsize)
        self.assertEqual(struct.unpack("<I", b[24:28])[0], 2)
        self.assertEqual(struct.unpack("<I", b[52:56])[0], 2)
        self.assertEqual(b[80:88], struct.pack("<II", 2, 6))
        symat, nsyms = struct.unpack("<II", b[16:24])
        self.assertEqual(nsyms, 2)
        self.assertEqual(symat % 4, 0)
        self.assertEqual(b[symat:symat + 16], struct.pack("<IHHII", 0x104, 1, 2, 0, 6))
        self.assertEqual(b[symat + 16:symat + 22], b"_main\0")
        self.assertEqual(b[symat + 22:symat + 38], struct.pack("<IHHII", 0x900, 1, 2, 0xFFFFFFFF, 4))
        self.assertEqual(b[symat + 38:], b"far\0")
        self.put("b.obj", self.seg_obj(xsyms=(("_main", 0x104), ("far", 0x900))))
        self.ok("-x3", "b.obj", "out.bin")
        b = self.get("out.bin")
        self.assertEqual(struct.unpack("<H", b[28:30])[0], 3)
        self.assertEqual(struct.unpack("<H", b[48:50])[0], 0x8048)
        self.assertEqual(struct.unpack("<I", b[20:24])[0], 2)
        self.ok("-x", "b.obj", "out.bin")
        self.assertEqual(struct.unpack("<H", self.get("out.bin")[48:50])[0], 0x8008)

    def test_ubrof(self):
        self.put("a.obj", linked([(0x10, b"\x01\x02\x03")], syms=[("_main", 0x10), ("1st", 0x11)], start=0x10))
        self.ok("-UB", "a.obj", "out.bin")
        b = self.get("out.bin")

        def check(data):
            v = 0
            for byte in data:
                for bit in range(8):
                    top = v >> 15 & 1
                    v = (v << 1) & 0xFFFF
                    if (byte >> bit & 1) != top:
                        v ^= 0x8005
            return v
        self.assertEqual(b[0], ord("M"))
        self.assertEqual(b[7], ord("?"))
        self.assertEqual(struct.unpack_from("<H", b, 8)[0], check(b[:7]))
        rest = b[10:]
        sym1 = b"L\x10\x01" + struct.pack("<I", 0x10) + b"_main\0"
        sym2 = b"L\x10\x01" + struct.pack("<I", 0x11) + b"#1st\0"
        data = b"\x51\x01" + struct.pack("<I", 0x10) + b"\x39\x03\x01\x02\x03"
        end = b"\x3d\0\0" + struct.pack("<I", 0x10)
        self.assertEqual(rest[:-3], sym1 + sym2 + data + end)
        self.assertEqual(struct.unpack_from("<H", b, len(b) - 3)[0], check(b[:-3]))
        self.assertEqual(b[-1], 0xFF)

    def test_coff(self):
        syms = [("__Btext", 0x140), ("__Ltext", 0x140), ("__Htext", 0x150), ("_main", 0x140)]
        self.put("a.obj", linked([(0x140, bytes(range(16)))], syms=syms))
        for opt, magic in (("-U", 336), ("-UT", 408), ("-U0x150", 0x150)):
            with self.subTest(opt=opt):
                self.ok(opt, "a.obj", "out.cof")
                b = self.get("out.cof")
                self.assertEqual(struct.unpack_from("<HHIII", b, 0), (magic, 3, 0, 0x150, 4))
        b = self.get("out.cof")
        self.assertEqual(b[48:53], b".text")
        self.assertEqual(struct.unpack_from("<IIII", b, 56), (0x140, 0x140, 0x10, 0x140))
        self.assertEqual(b[0x140:0x150], bytes(range(16)))
        strings = b[0x150 + 4 * 18:]
        names = []
        for i in range(4):
            zero, off, value, sec, typ, cls, aux = struct.unpack_from("<IIIhHBB", b, 0x150 + 18 * i)
            names.append((strings[off:strings.index(b"\0", off)].decode(), value, sec, cls))
        self.assertEqual(names[3], ("_main", 0x140, 1, 2))
        self.assertEqual(struct.unpack_from("<I", strings)[0], len(strings))
        self.put("b.obj", linked([(0x10, b"\x01")]))
        self.fails("(415) text offset too low in COFF file", "-U", "b.obj", "out.cof", outputs=("out.cof",))

    def test_symbol_lines(self):
        self.put("a.obj", linked([(0, b"\x01")], syms=[("_main", 0x12)]))
        self.ok("-MA", "a.obj", "out.s")
        lines = self.text("out.s").splitlines()
        self.assertEqual(lines[0], "SA _main 12 0 -17 1 1")
        self.assertTrue(lines[1].startswith("S0"))


class Failures(Base):
    def test_bad_input_and_options(self):
        good = linked([(0, b"\x01")])
        cases = [
            (["-P", "-I"], good, "(410)"), (["-A", "-P"], good, "(410)"), (["-U", "-E"], good, "(410)"),
            (["-Ss.sym", "-MA"], good, "(410)"), (["-Fzz"], good, "(402) bad argument to -F"),
            (["-16,3"], good, "(405)"), (["-Q"], good, "(168) unknown option \"-Q\""),
            (["-B0x1FFFFFFFF"], good, "(408)"),
            ([], Obj().ident().bytes(), "(422) no end record"),
            ([], Obj().rec(24, b"").bytes(), "(423) illegal record type"),
            ([], Obj().rec(1, bytes(513)).bytes(), "(424) record too long"),
            ([], Obj().bytes() + b"\x09\0\x01ab", "(425) incomplete record"),
            ([], Obj().rec(7, bytes([7, 7, 7, 7, 0, 1]) + b"K\0").end().bytes(), "(425) incomplete record"),
            ([], linked([(4096000 - 1, b"\x01\x02")]), "(418) image too big"),
        ]
        for args, obj, msg in cases:
            with self.subTest(msg=msg, args=args):
                self.put("a.obj", obj)
                self.fails(msg, *args, "a.obj", "out.hex", outputs=("out.hex", "s.sym"))
        self.put("a.obj", good)
        st, _, err = self.run_qvimage("-Q", "a.obj")
        self.assertIn("(529) usage: qvimage", err)
        self.fails("(529)", "a.obj", "b", "c")
        self.fails("(141) can't open input file \"none.obj\"", "none.obj", "out.hex")
        self.ok("-M", "-I", "a.obj", "out.hex")
        # An output that cannot be written leaves the symbol file alone.
        self.put("s.sym", b"old")
        st, _, err = self.run_qvimage("-Ss.sym", "a.obj", "/dev/full")
        self.assertEqual(st, 1)
        self.assertIn("(739) error closing output file", err)
        self.assertEqual(self.get("s.sym"), b"old")


if __name__ == "__main__":
    QVIMAGE = sys.argv.pop(1)
    unittest.main(verbosity=1)
