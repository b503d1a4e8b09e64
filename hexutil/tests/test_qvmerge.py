#!/usr/bin/env python3
"""Program tests of qvmerge: the staged binary on small seeded fixtures,
judged where possible by srecord (srec_cat, srec_cmp, srec_info), zlib,
binascii and hashlib.  Usage: test_qvmerge.py <path of qvmerge>."""
import binascii
import hashlib
import os
import random
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import zlib

QVMERGE = os.path.abspath(sys.argv[1])
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testlib"))
import qvtest  # noqa: E402
from qvtest import check  # noqa: E402


class Completed:
    def __init__(self, rc, out, err):
        self.returncode, self.stdout, self.stderr = rc, out, err


def run(*args, stdin=None):
    p = Completed(*qvtest.run([QVMERGE, *args], stdin=stdin, timeout=60))
    # Under the sanitizer build a crash may exit with 1 like a clean failure.
    check(not qvtest.sanitizer_report(p.stderr),
          "no sanitizer report for %s: %s" % (list(args), p.stderr[-500:]))
    if p.returncode == 0:
        # Every hex output written: records inside their 64 KiB page and
        # no longer than the record length.
        maxlen = 16
        for a in args:
            m = re.match(r"-FORMAT=\w+,(\d+)$", a, re.I)
            if m and 0 < int(m.group(1)) <= 128:
                maxlen = int(m.group(1))
        outs = [a[2:] for a in args if a[:2] in ("-O", "-o") and len(a) > 2]
        for path in outs[-1:]:
            check(records_ok(path, maxlen), "records of %s from %s" % (path, list(args)))
        if not any(a[:2] in ("-O", "-o") for a in args) and p.stdout.startswith(":"):
            check(records_ok_lines(p.stdout.splitlines(), maxlen), "records on stdout from %s" % list(args))
    return p.returncode, p.stdout, p.stderr


def tool(*args):
    return subprocess.run(list(args), capture_output=True, text=True, timeout=60)


# ------------------------------------------------------------ fixtures

def record(typ, addr, data):
    body = bytes([len(data), addr >> 8, addr & 0xFF, typ]) + bytes(data)
    return ":" + (body + bytes([(-sum(body)) & 0xFF])).hex().upper()


def write_hex(name, lines):
    with open(name, "w") as f:
        f.write("\n".join(lines) + "\n")


def make_fixtures():
    rnd = random.Random(1234)
    data = bytes(rnd.randrange(256) for _ in range(256))
    with open("r256.bin", "wb") as f:
        f.write(data)
    tool("srec_cat", "r256.bin", "-binary", "-o", "r256.hex", "-Intel")
    tool("srec_cat", "r256.hex", "-Intel", "-exclude", "0x80", "0x90", "-o", "gap.hex", "-Intel")
    write_hex("a.hex", [":020010001234A8", ":00000001FF"])
    write_hex("b.hex", [record(0, 0x10, [0x12]), record(0, 0x20, [0x56]), ":00000001FF"])
    write_hex("c.hex", [record(0, 0x11, [0x35]), ":00000001FF"])
    wbytes = bytes(rnd.randrange(256) for _ in range(20))
    with open("w.bin", "wb") as f:
        f.write(wbytes)
    tool("srec_cat", "w.bin", "-binary", "-offset", "0xFFF8", "-o", "w.hex", "-Intel")
    write_hex("aaa.hex", [record(0, 0x40, [0xAA, 0xAA, 0xAA]), ":00000001FF"])
    write_hex("pat.hex", [record(0, 0, [0, 1, 2, 3, 4, 5, 0xBE, 0xEF, 0xBE, 0xEF, 0, 0]),
                          ":00000001FF"])
    write_hex("q4.hex", [record(0, 0, [1, 2, 3, 4]), ":00000001FF"])
    return data


def dump(path, lo, hi):
    """Bytes lo..hi-1 of an Intel HEX file as srec_cat's hex dump shows
    them: a dict address -> byte (absent addresses missing)."""
    out = tool("srec_cat", path, "-Intel", "-crop", hex(lo), hex(hi), "-o", "-", "-hex-dump").stdout
    got = {}
    for line in out.splitlines():
        m = re.match(r"([0-9A-Fa-f]+): (.*)", line)
        if not m:
            continue
        base = int(m.group(1), 16)
        cells = m.group(2)
        for k in range(16):
            field = cells[3 * k:3 * k + 2]
            if field.strip():
                got[base + k] = int(field, 16)
    return got


def dump_bytes(path, lo, n):
    d = dump(path, lo, lo + n)
    return bytes(d.get(lo + i, -1) & 0xFF if (lo + i) in d else 0 for i in range(n)), len(d)


def srec_equal(a, b):
    return tool("srec_cmp", a, "-Intel", b, "-Intel").returncode == 0


def records_ok(path, maxlen=None):
    """Every data record stays inside its 64 KiB page and the record length."""
    with open(path) as f:
        return records_ok_lines(f, maxlen)


def records_ok_lines(lines, maxlen=None):
    ok = True
    for line in lines:
        line = line.strip()
        if not line:
            continue
        raw = bytes.fromhex(line[1:])
        count, off, typ = raw[0], raw[1] << 8 | raw[2], raw[3]
        if typ == 0 and (off + count > 0x10000 or (maxlen and count > maxlen)):
            ok = False
        if sum(raw) & 0xFF:
            ok = False
    return ok


def fresh(name, text="sentinel\n"):
    with open(name, "w") as f:
        f.write(text)


# ------------------------------------------------------------------ tests

def test_merge():
    rc, _, _ = run("a.hex", "b.hex", "-Oo.hex")
    tool("srec_cat", "a.hex", "-Intel", "b.hex", "-Intel", "-o", "e.hex", "-Intel")
    check(rc == 0 and srec_equal("o.hex", "e.hex"), "merge a.hex b.hex equals srec_cat's merge")
    check(records_ok("o.hex", 16), "merge output records")

    fresh("o.hex")
    rc, _, err = run("a.hex", "c.hex", "-Oo.hex")
    check(rc == 1 and 'data in "c.hex" conflicts with existing data at address 0x11' in err,
          "conflict message and status")
    check(open("o.hex").read() == "sentinel\n", "conflict leaves the output unchanged")

    rc, _, _ = run("a.hex", "+c.hex", "-Oo.hex")
    check(rc == 0 and dump("o.hex", 0x11, 0x12) == {0x11: 0x35}, "forced input wins")

    # Replacing an output keeps its mode bits.
    os.chmod("o.hex", 0o640)
    rc, _, _ = run("b.hex", "-Oo.hex")
    check(rc == 0 and os.stat("o.hex").st_mode & 0o777 == 0o640 and srec_equal("o.hex", "b.hex"),
          "output replaced with its mode kept")

    # An offset of 0x80000000 moves data up, not down.
    rc, _, _ = run("s80000000,a.hex", "-Oo.hex")
    check(rc == 0 and dump("o.hex", 0x80000010, 0x80000012) == {0x80000010: 0x12, 0x80000011: 0x34},
          "offset s80000000")

    rc, _, err = run("+a.hex", "+c.hex", "-Oo.hex")
    check(rc == 0 and "(962)" in err and "+a.hex" in err and "+c.hex" in err and "11h" in err,
          "962 names both forced inputs and the address")


def test_formats():
    rc, out, _ = run("a.hex", "-FORMAT=INHX032")
    check(rc == 0 and out.split() == [":020000040000FA", ":020010001234A8", ":00000001FF"],
          "INHX032 output exact")
    rc, out, _ = run("a.hex")
    check(out.split() == [":020010001234A8", ":00000001FF"], "INHX32 leaves out the type-04")

    for fmt, middle in (("INHX32", ":020000040001F9"), ("INHX16", ":020000021000EC")):
        rc, _, _ = run("w.hex", "-FORMAT=" + fmt, "-Ow_%s.hex" % fmt)
        lines = open("w_%s.hex" % fmt).read().split()
        check(rc == 0 and lines[0].startswith(":08FFF800") and lines[1] == middle
              and lines[2].startswith(":0C000000"), "%s splits at 64 KiB" % fmt)
        check(srec_equal("w_%s.hex" % fmt, "w.hex"), "%s output equals w.hex" % fmt)
        check(records_ok("w_%s.hex" % fmt, 16), "%s records" % fmt)

    rc, _, _ = run("r256.hex", "-FORMAT=INHX32,32", "-Or32.hex")
    check(rc == 0 and records_ok("r32.hex", 32) and srec_equal("r32.hex", "r256.hex"),
          "record length 32")
    check(any(l.startswith(":20") for l in open("r32.hex")), "32-byte records written")

    rc, _, _ = run("r256.hex", "-BREAK=8", "-Obrk.hex")
    offs = [l[3:7] for l in open("brk.hex") if l[7:9] == "00"]
    check(rc == 0 and "0008" in offs and srec_equal("brk.hex", "r256.hex"), "-BREAK=8 starts a record at 0008")

    fresh("o.hex")
    rc, _, err = run("w.hex", "-FORMAT=INHX8M", "-Oo.hex")
    check(rc == 1 and "(1602)" in err and
          "contents of the hex-data (data at address > 0xFFFF) do not conform with the chosen output type (INHX8M)" in err
          and open("o.hex").read() == "sentinel\n", "INHX8M refuses data above 0xFFFF")


def test_start_records():
    rc, _, _ = run("a.hex", "--SLA=0x8000", "-Oo.hex")
    info = tool("srec_info", "o.hex", "-Intel").stdout
    check(rc == 0 and "Execution Start Address: 00008000" in info, "--SLA written")

    write_hex("s1.hex", [record(5, 0, [0, 0, 0x10, 0]), ":00000001FF"])
    write_hex("s2.hex", [record(5, 0, [0, 0, 0x20, 0]), ":00000001FF"])
    rc, _, err = run("s1.hex", "s2.hex", "-Oo.hex")
    check(rc == 0 and "all such records will be discarded" in err
          and not any(l.startswith(":04000005") for l in open("o.hex")), "differing type-05 discarded")

    rc, out, err = run("a.hex", "-FORMAT=INHX8M", "--SSA=0x40000")
    check(rc == 0 and "does not permit" in err and ":04000003" not in out, "--SSA under INHX8M")
    write_hex("ssa.hex", [record(3, 0, [0x12, 0x34, 0x56, 0x78]), ":00000001FF"])
    rc, out, err = run("ssa.hex")
    check(rc == 0 and "because chosen output format (INHX32) does not permit such records" in err
          and ":04000003" not in out, "type-03 input under the default format")


def test_checksums(data):
    cases = [
        ("0-FF@100+FFFFg5w2p1021", 0x100, 2,
         ["-CRC16_Big_Endian", "0x100", "-broken"],
         binascii.crc_hqx(data, 0xFFFF).to_bytes(2, "big")),
        ("0-FF@100+FFFFFFFFg-5w-4p04C11DB7oFFFFFFFF", 0x100, 4,
         ["-CRC32_Little_Endian", "0x100"], zlib.crc32(data).to_bytes(4, "little")),
        ("0-FF@100g1w-2", 0x100, 2, ["-Checksum_Positive_Little_Endian", "0x100", "2", "1"],
         (sum(data) & 0xFFFF).to_bytes(2, "little")),
        ("0-FF@100g-1w-2", 0x100, 2, ["-Checksum_Negative_Little_Endian", "0x100", "2", "1"],
         ((-sum(data)) & 0xFFFF).to_bytes(2, "little")),
        ("0-FF@100g7w2", 0x100, 2, ["-Fletcher_16_Little_Endian", "0x100"], None),
        ("0-FF@200g10w-256", 0x200, 32, None, hashlib.sha256(data).digest()),
        ("0-FF@200g10w-160", 0x200, 20, None, hashlib.sha1(data).digest()),
        ("0-FF@200g10w256", 0x200, 32, None, hashlib.sha256(data).digest()[::-1]),
    ]
    for spec, dest, width, srec, expect in cases:
        rc, _, err = run("r256.hex", "-CK=" + spec, "-Ock.hex")
        got, n = dump_bytes("ck.hex", dest, width)
        check(rc == 0 and n == width, "-CK=%s stored (%s)" % (spec, err.strip()))
        if srec:
            tool("srec_cat", "r256.hex", "-Intel", "-crop", "0", "0x100", *srec, "-o", "ref.hex", "-Intel")
            ref, _ = dump_bytes("ref.hex", dest, width)
            check(got == ref, "-CK=%s matches srec_cat (%s vs %s)" % (spec, got.hex(), ref.hex()))
        if expect is not None:
            check(got == expect, "-CK=%s matches the reference (%s vs %s)" % (spec, got.hex(), expect.hex()))
        check(srec_equal_crop("ck.hex", "r256.hex"), "-CK=%s keeps the data" % spec)

    # Fletcher sums over 16-bit words, worked by hand: 01 02 03 04 gives
    # sum1 = 0x0604, sum2 = 0x0805.
    rc, _, _ = run("q4.hex", "-CK=0-3@10g8", "-Ock.hex")
    check(rc == 0 and dump_bytes("ck.hex", 0x10, 4)[0] == bytes([4, 6, 5, 8]), "g8 by hand")

    # Trailing codes around the result bytes.
    rc, _, _ = run("q4.hex", "-CK=0-3@10g1w-2t34", "-Ock.hex")
    check(rc == 0 and dump_bytes("ck.hex", 0x10, 4)[0] == bytes([10, 0x34, 0, 0x34]), "trailing codes")

    rc, _, err = run("gap.hex", "-CK=0-FF@200g10w-256", "-Ock.hex")
    filled = subprocess.run(["srec_cat", "gap.hex", "-Intel", "-fill", "0", "0", "0x100", "-o", "-", "-binary"],
                            capture_output=True).stdout
    check(rc == 0 and "range includes undefined addresses from 0x80 to 0x8F, assuming 0x0" in err,
          "gap warning, assuming 0")
    ref = subprocess.run(["sha256sum"], input=filled, capture_output=True).stdout.split()[0].decode()
    check(dump_bytes("ck.hex", 0x200, 32)[0].hex() == ref, "gap digest equals sha256sum of the zero-filled image")
    rc, _, err = run("gap.hex", "-CK=0-FF@200g1", "-Ock.hex")
    check(rc == 0 and "from 0x80 to 0x8F, skipping" in err, "gap warning, skipping")


def srec_equal_crop(out, ref):
    tool("srec_cat", out, "-Intel", "-crop", "0", "0x100", "-o", "crop.hex", "-Intel")
    return srec_equal("crop.hex", ref)


def test_fill_serial_string():
    rc, _, _ = run("gap.hex", "-FILL=w1:0xFF@0:0xFFF", "-Of.hex")
    tool("srec_cat", "gap.hex", "-Intel", "-fill", "0xFF", "0", "0x1000", "-o", "e.hex", "-Intel")
    check(rc == 0 and srec_equal("f.hex", "e.hex"), "fill equals srec_cat -fill")

    table = [
        (["-FILL=0x1234@0x101:0x104"], 0x101, [0x12, 0x34, 0x12, 0x34]),
        (["-SERIAL=00FF+1@10r2"], 0x10, [0x00, 0xFF, 0x01, 0x00]),
        (["-SERIAL=1234@4-2r3"], 0, [0x12, 0x34, 0x12, 0x34, 0x12, 0x34]),
        (["-STRPACK@20=AB"], 0x20, [0xC2, 0x20, 0x00, 0x00]),
        (["-STRING@30t00=Hi"], 0x30, [0x48, 0, 0x69, 0, 0, 0]),
    ]
    for args, at, want in table:
        rc, _, err = run(*args, "-Ot.hex")
        got = dump("t.hex", at, at + len(want))
        check(rc == 0 and [got.get(at + i) for i in range(len(want))] == want,
              "%s gives %s (got %s) %s" % (args, want, got, err.strip()))

    rc, _, _ = run("-ADDRESSING=2", "-FILL=w2:0x3FFF@0x100:0x1FF", "-Ot.hex")
    info = tool("srec_info", "t.hex", "-Intel").stdout
    check(rc == 0 and re.search(r"0200 - 03FF", info), "-ADDRESSING=2 fill covers 0x200-0x3FF")

    rc, _, _ = run("gap.hex", "-FILL=0@0:0xFF,data", "-FORMAT=INHX32,16", "-Ot.hex")
    check(rc == 0 and not any(0x80 <= a < 0x90 for a in dump("t.hex", 0, 0x100)), ",data leaves the empty block")

    rc, _, err = run("-SERIAL=1234@2-2r3", "-Ot.hex")
    check(rc == 1 and "would program at addresses below zero" in err, "serial below zero")

    # The fixed order: a serial inside a fill survives it, the checksum
    # covers the filled image and the third mask comes after it.
    rc, _, _ = run("-FILL=w1:0x11@0:0xF", "-SERIAL=AA@4", "-CK=0-F@20g1w-2", "-MASK=0F@20-20", "-Oord.hex")
    got = dump("ord.hex", 0, 0x22)
    expect_sum = 15 * 0x11 + 0xAA
    check(rc == 0 and got.get(4) == 0xAA and got.get(5) == 0x11, "serial survives the fill")
    check(got.get(0x21) == (expect_sum >> 8) and got.get(0x20) == ((expect_sum & 0xFF) & 0x0F),
          "checksum covers the fill, the third mask follows it")


def test_find():
    rc, _, _ = run("aaa.hex", "-FIND=AAAA@0-100", "-LOGFILE=f.log", "-O")
    log = open("f.log").read()
    check(rc == 0 and log.count("  found (AAAAh)") == 2, "two overlapping matches")
    rc, _, _ = run("aaa.hex", "-FIND=AAAA@0-100,REPLACE=5555", "-Or.hex")
    check(rc == 0 and dump("r.hex", 0x40, 0x43) == {0x40: 0x55, 0x41: 0x55, 0x42: 0xAA}, "replace once")
    rc, _, _ = run("aaa.hex", "-FIND=AAAA@0-100,DELETE", "-Od.hex")
    check(rc == 0 and dump("d.hex", 0, 0x100) == {}, "delete all three")
    rc, _, err = run("aaa.hex", "-FIND=AAAA@0-100w", "-O")
    check(err.count("(1212)") == 2, "w warns per match")
    rc, _, _ = run("aaa.hex", "-FIND=1234@0-100", "-LOGFILE=f.log", "-O")
    check("  No occurrences found.\n" in open("f.log").read(), "no match logged")
    rc, _, _ = run("pat.hex", "-FIND=EFBE@5-100/4", "-LOGFILE=f.log", "-O")
    log = open("f.log").read()
    check("at address 8h" in log and "at address 6h" not in log, "aligned find from 5 finds only 8")


def test_log():
    rc, _, _ = run("gap.hex", "-FILL=w1:0xFF@0x80:0x8F", "-CK=0-FF@100g5w2p1021+FFFF", "-LOGFILE=g.log", "-Og.hex")
    got = open("g.log").read()
    want = open(os.path.join(HERE, "golden_log.txt")).read()
    check(rc == 0 and got == want, "golden log")


def test_map_layout():
    # Ten inputs give keys up to H10: every map row stays as wide as the
    # header.  Data at 0 and near 4 GiB: the map jumps the gap in one step.
    names = []
    for i in range(10):
        names.append("m%d.hex" % i)
        write_hex(names[-1], [record(0, 0x10 * i, [i]), ":00000001FF"])
    write_hex("far.hex", [record(4, 0, [0xFF, 0xFF]), record(0, 0xFFF0, [1]), ":00000001FF"])
    rc, _, _ = run(*names, "far.hex", "-LOGFILE=m.log", "-O")
    log = open("m.log").read()
    grid = log.split("### Hex Memory Map ###")[1].splitlines()
    rows = [l for l in grid if re.match(r"^[0-9A-F]{8} \|", l)]
    header = [l for l in grid if l.endswith("0F") or l.rstrip().endswith("0F")][0]
    check(rc == 0 and len(rows) == 11 and all(len(r) == len(header) for r in rows), "map rows as wide as the header")
    check(" H10" in rows[9] and rows[10].startswith("FFFFFFF0 | H11"), "map keys and far row")
    seps = [i for i, l in enumerate(grid) if set(l) == {"-"}]
    check(len(seps) == 3, "one separator for the gap")


def test_syntax():
    """Numbers, radixes and code strings as the options read them."""
    table = [
        # (arguments, status, text on standard error, expected bytes {address: value})
        (["-ADDRESSING=08", "-FILL=w1:1@1"], 0, None, {a: 1 for a in range(8, 16)}),  # one whole unit
        (["-ADDRESSING=0x8"], 1, 'cannot determine "addressing"', None),
        (["-FORMAT=INHX32X"], 1, 'garbage ("X") at the end of option', None),
        (["-FORMAT=INHX32,0"], 0, "invalid maximum data record length; changing to 16 bytes", None),
        (["-FILL=w1:010@010"], 0, None, {8: 0x10}),  # constants default to hex, addresses to decimal/octal
        (["-FILL=w1:0b1@0b11"], 0, None, {3: 0xB1}),  # "0b" reads binary only where b is no digit
        (["-SERIAL=ABC@0"], 0, 'zero padded to "0ABC"', {0: 0x0A, 1: 0xBC}),
        (["-MASK=ABC@0-1"], 0, 'truncated to "AB"', None),
        (["-BREAK=11111111111111111"], 1, "is too wide, it must be <= 8 bytes", None),
        (["-BREAK=8,"], 1, "break must have a comma-separated list", None),
        (["-CK=0-FF@100g10w100"], 0, "unsupported SHA digest bit-size (100); defaulting to 256", None),
        (["-FILL=1,2+=1@0"], 1, "and inc/decrement cannot be applied to series of fill-constants", None),
        (["-FILL=w1:0x100@0"], 1, "fill-constant (0x100) is larger than specified width (1 bytes)", None),
        (["-FIND=AA@0-10,REPLACE=BB,DELETE"], 1, 'cannot mix "replace" with "delete"', None),
        (["-FIND=AABB@0-10,REPLACE=CC"], 1, "the replacement code must have the same length as the serach-code", None),
        (["-STRPACK@0t00=x"], 1, "packed strings cannot have trailing code-bytes", None),
        (["+-O", "-SIZE"], 0, "'+' prefix is not supported by -o", None),
        (["-CK=0-FF@10g1"], 0, "checksum result destination (0x10) overlaps with checksum range", None),
    ]
    for args, status, text, want in table:
        rc, out, err = run(*args, "-Os.hex") if not any(a.endswith("-O") for a in args) else run(*args)
        check(rc == status and (text is None or text in err), "%s: rc %d, %s" % (args, rc, err.strip()[-200:]))
        if want:
            got = dump("s.hex", 0, 0x20)
            check(got == want, "%s stores %s (got %s)" % (args, want, got))
    rc, out, err = run("foo,bar.hex")
    check(rc == 1 and "file.hex" in out and "(1600)" not in err, "a bad input spec prints the usage only")


def test_front_end():
    rc, out, err = run("-help", "missing.hex")
    rows = [l for l in err.splitlines() if re.match(r"^  \S+ *: ", l)]
    check(rc == 0 and len(rows) == 7 + 19 and "cannot open" not in err, "-help lists 7 and 19 rows")
    _, _, err = run("-w12", "aaa.hex", "-FIND=AAAA@0-100w", "-O")
    check("(1212)" not in err, "-w12 (level 9) hides the level-3 warning")
    _, _, err = run("-w12", "+a.hex", "+c.hex", "-O")
    check("(962)" in err, "-w12 is cut to level 9, which still shows the level-9 warning")
    before = sorted(os.listdir("."))
    rc, out, _ = run("-help=emax")
    check(rc == 0 and "--EMAX" in out and "USAGE" in out and ":00000001FF" not in out and
          sorted(os.listdir(".")) == before, "-help=emax prints its row and runs nothing else: %r" % out)
    rc, out, _ = run("-help=CK")
    check(rc == 0 and " -CK : " in out, "-help=CK")
    rc, _, err = run("-help=bogus")
    check(rc == 1 and "(953)" in err, "-help=bogus")
    rc, _, _ = run("-FOO", "--ver")
    check(rc == 0, "--ver after a bad option")
    rc, _, err = run("-w12", "a.hex", "-O")
    check(rc == 0, "-w12")
    rc, _, err = run("-wabc", "a.hex", "-O")
    check(rc == 1 and "(168)" in err, "-wabc")
    fresh("o.hex")
    rc, out, err = run("--edf", "a.hex", "-Oo.hex")
    check(rc == 1 and "malformed option" in err and "--EDF" in out and open("o.hex").read() == "sentinel\n", "--edf")
    rc, _, err = run("-w0!", "aaa.hex", "-FIND=AAAA@0-100,DELETE", "+-O")
    check(rc == 1 and "(1601)" in err, "-w0! stops on warnings")
    with open("args.txt", "w") as f:
        f.write("a.hex\n-Oat.hex\n")
    rc, _, _ = run("@args.txt")
    check(rc == 0 and srec_equal("at.hex", "a.hex"), "@ files")
    for ex in ("-CK=0-1FFF@5FFC+1234g5t34w-2p1021offffr2s4.2", "-FILL=0x1234+=0x78@1:0x7FF", "-SERIAL=1234@3000"):
        rc, _, err = run(ex, "-O")
        check(rc == 0, "help example %s runs (%s)" % (ex, err.strip()))
    rc, out, err = run("a.hex", "--LEGACY", "-O")
    check(rc == 0 and out == "" and err == "", "--legacy runs the legacy utility: %r" % err)


def test_output_nodes():
    """The hex output and the log replace a regular file whole, follow a
    link to its target, and write a device in place; a write error fails."""
    for target in ("tgt.hex", "vl.hex"):
        if os.path.lexists(target):
            os.remove(target)
    os.symlink("tgt.hex", "vl.hex")
    for round in ("new target", "old target"):
        rc, _, err = run("a.hex", "-Ovl.hex")
        check(rc == 0 and os.path.islink("vl.hex") and srec_equal("tgt.hex", "a.hex"),
              "-O through a link, %s: %s" % (round, err))
    for args in (["-O/dev/full"], ["-LOGFILE=/dev/full", "-O"]):
        rc, _, err = run("a.hex", *args)
        check(rc == 1 and '(413) write error on "/dev/full"' in err, "%s: write error: %d %r" % (args, rc, err))
    for args in (["-O/dev/null"], ["-LOGFILE=/dev/null", "-O"]):
        rc, _, err = run("a.hex", *args)
        check(rc == 0 and not os.path.isfile("/dev/null"), "%s written in place: %r" % (args, err))
    if os.geteuid() == 0:
        if os.path.lexists("full"):
            os.remove("full")
        os.mknod("full", 0o600 | stat.S_IFCHR, os.makedev(1, 7))
        rc, _, err = run("a.hex", "-O./full")
        check(rc == 1 and "(413)" in err and stat.S_ISCHR(os.lstat("full").st_mode),
              "a device node stays a device: %r" % err)
        os.remove("full")
    fresh("o.hex")
    rc, _, err = run("a.hex", "-FILL=zz@0", "-Oo.hex")
    check(rc == 1 and open("o.hex").read() == "sentinel\n" and
          not [f for f in os.listdir(".") if f.startswith(".o.hex")], "a failed run keeps the old output")


def test_bad_input():
    write_hex("blank.hex", [":020010001234A8", "", ":00000001FF"])
    write_hex("g.hex", [":02001000123GA8", ":00000001FF"])
    write_hex("len.hex", [":030010001234A8", ":00000001FF"])
    write_hex("t6.hex", [record(6, 0, []), ":00000001FF"])
    write_hex("noeof.hex", [":020010001234A8"])
    open("empty.hex", "w").close()
    with open("junk.hex", "wb") as f:
        f.write(bytes(random.Random(5).randrange(256) for _ in range(300)))
    with open("long.hex", "w") as f:
        f.write(":" + "0" * 10_000_000 + "\n:00000001FF\n")
    write_hex("ck.hex", [":020010001234A9", ":00000001FF"])
    cases = [
        (["-FOO"], "unknown option"),
        (["r100,a.hex"], "range requires an end address"),
        (["-FORMAT=INHX8"], "unknown/unsupported output format specified"),
        (["-ADDRESSING=9"], "addressing must be > 0 and <= 8"),
        (["-CK=0-FF@100"], "no checksum algorithm specified"),
        (["a.hex", "-CK=0-FF@100g5"], "polynomial for a CRC checksum must be defined and non-zero"),
        (["-CK=0-FFg1t34.0@100"], "the number of bytes appended with trailing code must be > 0"),
        (["-SERIAL=12@10r0"], "repititions must be > 0"),
        (["-BREAK="], "break must have a comma-separated list of hexadecimal addresses"),
        (["-LOGFILE"], "no log-file specified"),
        (["-SERIAL=1234@FFFFFFFFFFFFFFFE"], "address out of range"),
        (["-ADDRESSING=8", "-FILL=0@0x2000000000000000"], "address out of range"),
        (["s-100,a.hex"], "offset (-256) would place data in hex-file (a.hex) at an address < 0"),
        (["a.hex", "-O/nonexistent/o.hex"], "(378)"),
        (["a.hex", "-LOGFILE=/nonexistent/l"], "(141)"),
        (["-LOGFILE=a.hex", "a.hex"], "a.hex: (398) output file can't be also an input file"),
        (["a.hex", "-Oo.hex", "-LOGFILE=./o.hex"], "log-file is also an input or output file"),
        (["blank.hex"], "input hexfile (blank.hex:2) contains an error"),
        (["g.hex"], "input hexfile (g.hex:1) contains an unexpected character"),
        (["len.hex"], "input hexfile (len.hex:1) contains an error"),
        (["t6.hex"], "contains an unknown record type (6)"),
        (["noeof.hex"], "input hex-file (noeof.hex) has no EOF record"),
        (["empty.hex"], "input hex-file (empty.hex) has no EOF record"),
        (["junk.hex"], "input hexfile (junk.hex:"),
        (["long.hex"], "input hexfile (long.hex:1) contains an error"),
        (["missing.hex"], "cannot open input hex-file (missing.hex)"),
    ]
    for args, text in cases:
        fresh("o.hex")
        extra = [] if any(a.startswith("-O") for a in args) else ["-Oo.hex"]
        rc, out, err = run(*args, *extra)
        check(rc == 1 and text in err, "%s: %r (rc %d, %s)" % (args, text, rc, err.strip()[-300:]))
        check(open("o.hex").read() == "sentinel\n", "%s leaves the output alone" % args)
    fresh("o.hex")
    rc, out, err = run("x0-FF,a.hex", "-Oo.hex")
    check(rc == 1 and "file.hex" in out and "(1600)" not in err, "bad input spec: usage block only")
    rc, _, err = run("ck.hex", "-Oo.hex")
    check(rc == 0 and "record fails checksum (ck.hex:1)" in err, "wrong record checksum only warns")


def main():
    work = tempfile.mkdtemp(prefix="qvmerge-test-")
    os.chdir(work)
    data = make_fixtures()
    for t in (test_merge, test_formats, test_start_records, lambda: test_checksums(data),
              test_fill_serial_string, test_find, test_log, test_map_layout, test_syntax, test_front_end, test_output_nodes, test_bad_input):
        t()
    shutil.rmtree(work, ignore_errors=True)
    qvtest.finish("0 failure(s)")


main()
