#!/usr/bin/env python3
"""Program tests of the legacy hex utility ("qvmerge --legacy"): outputs
judged by srecord (srec_cat, srec_cmp), checksums by Python references
written from the algorithm table and by sha256sum, the log against a
golden file, and bad input by message and exit status.

usage: test_legacy.py QVMERGE"""
import hashlib
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testlib"))
import qvtest  # noqa: E402
from qvtest import check  # noqa: E402

QVMERGE = os.path.abspath(sys.argv[1])
HERE = os.path.dirname(os.path.abspath(__file__))


def run(*args, stdin=b"", timeout=60):
    rc, out, err = qvtest.run([QVMERGE, "--legacy", *args], stdin=stdin, timeout=timeout)
    check(not qvtest.sanitizer_report(err), "no sanitizer report for %s: %s" % (list(args), err[-400:]))
    return rc, out, err


def record(typ, addr, data):
    body = bytes([len(data), (addr >> 8) & 0xFF, addr & 0xFF, typ]) + bytes(data)
    return ":" + (body + bytes([(-sum(body)) & 0xFF])).hex().upper()


def write(name, text):
    with open(name, "w") as f:
        f.write(text)


def write_hex(name, chunks, end=True, extra=()):
    """chunks: {address: bytes}; addresses below 64 KiB unless a 04 record is given in extra."""
    lines = list(extra)
    for a, data in sorted(chunks.items()):
        if a >> 16:
            lines.append(record(4, 0, [(a >> 24) & 0xFF, (a >> 16) & 0xFF]))
        lines.append(record(0, a & 0xFFFF, data))
        if a >> 16:
            lines.append(record(4, 0, [0, 0]))
    if end:
        lines.append(":00000001FF")
    write(name, "\n".join(lines) + "\n")


def image(path):
    """The data bytes of an Intel HEX file as {address: byte}."""
    mem, upper = {}, 0
    for line in open(path):
        line = line.strip()
        if not line.startswith(":"):
            continue
        raw = bytes.fromhex(line[1:])
        n, addr, typ = raw[0], (raw[1] << 8) | raw[2], raw[3]
        if typ == 0:
            for i in range(n):
                mem[(upper << 16) + addr + i] = raw[4 + i]
        elif typ == 4:
            upper = (raw[4] << 8) | raw[5]
    return mem


def same(a, b):
    return subprocess.run(["srec_cmp", a, "-intel", b, "-intel"], capture_output=True).returncode == 0


def srec(*args):
    return subprocess.run(["srec_cat", *args], capture_output=True, text=True)


# ------------------------------------------------------------ references

def ref_sum(data, code, offset, width):
    v = offset
    for a, b in data:
        part = b << (8 * (a % abs(code)))
        v = v + part if code > 0 else v - part
    return v & ((1 << (8 * width)) - 1)


def ref_crc(data, poly, init, width, reflected):
    bits = 8 * width
    mask = (1 << bits) - 1
    crc = init & mask
    if reflected:
        rpoly = int("{:0{}b}".format(poly, bits)[::-1], 2)
        for _, b in data:
            crc ^= b
            for _ in range(8):
                crc = (crc >> 1) ^ rpoly if crc & 1 else crc >> 1
        return crc
    for _, b in data:
        crc ^= b << (bits - 8)
        for _ in range(8):
            crc = ((crc << 1) ^ poly) & mask if crc & (1 << (bits - 1)) else (crc << 1) & mask
    return crc


def ref_fletcher(data, code):
    if abs(code) in (7, 9):
        s1 = s2 = 0
        every = 20 if code == 7 else 256
        for i, (_, b) in enumerate(data, 1):
            s1 += b
            s2 += s1
            if code > 0 and i % every == 0:
                s1 %= 255
                s2 %= 255
        if code > 0:
            return ((s2 % 255) << 8) | (s1 % 255)
        return ((s2 & 0xFF) << 8) | (s1 & 0xFF)
    # 8: little-endian 16-bit words by address parity, folded every 256 words
    words, pending = [], None
    for a, b in data:
        if a & 1:
            words.append((pending or 0) | (b << 8))
            pending = None
        else:
            if pending is not None:
                words.append(pending)
            pending = b
    if pending is not None:
        words.append(pending)

    def fold(x):
        x = (x & 0xFFFF) + (x >> 16)
        return (x & 0xFFFF) + (x >> 16)
    s1 = s2 = 0
    for i, w in enumerate(words, 1):
        s1 += w
        s2 += s1
        if code > 0 and i % 256 == 0:
            s1, s2 = fold(s1), fold(s2)
    if code > 0:
        s1, s2 = fold(s1), fold(s2)
    return ((s2 & 0xFFFF) << 16) | (s1 & 0xFFFF)


def stored(mem, dest, value, width):
    """The result bytes at dest: most significant first for a positive width."""
    n = abs(width)
    got = bytes(mem.get(dest + i, 0) or 0 for i in range(n))
    want = value.to_bytes(n, "big" if width > 0 else "little")
    return got, want


# ------------------------------------------------------------ tests

DATA = bytes(random.Random(5).randrange(256) for _ in range(0x40))


def test_srecord():
    write_hex("a.hex", {0: DATA[:0x20], 0x20: DATA[0x20:]})
    write_hex("b.hex", {0x200: b"\x11\x22\x33\x44\x55\x66"})
    # merge with a range and an offset
    rc, _, err = run("a.hex,r4-13,s100", "b.hex", "-Oo.hex")
    ref = srec("a.hex", "-intel", "-crop", "4", "0x14", "-offset", "0x100", "b.hex", "-intel", "-o", "ref.hex", "-intel")
    check(rc == 0 and ref.returncode == 0 and same("o.hex", "ref.hex"), "merge with range and offset: %s" % err)
    # fill without and with ",data"
    rc, _, err = run("b.hex", "-FILL=w1:0xAA@1F0:21F", "-Oo.hex")
    srec("b.hex", "-intel", "-fill", "0xAA", "0x1F0", "0x220", "-o", "ref.hex", "-intel")
    check(rc == 0 and same("o.hex", "ref.hex"), "fill of the gaps: %s" % err)
    rc, _, err = run("b.hex", "-FILL=w1:0x5A@0:2FF,data", "-Oo.hex")
    srec("b.hex", "-intel", "-fill", "0x5A", "0x200", "0x210", "-o", "ref.hex", "-intel")
    check(rc == 0 and same("o.hex", "ref.hex"), "fill of the record-length stretches holding data: %s" % err)
    # a mask
    rc, _, err = run("a.hex", "-MASK=0F@0-3F", "-Oo.hex")
    srec("a.hex", "-intel", "-and", "0x0F", "-o", "ref.hex", "-intel")
    check(rc == 0 and same("o.hex", "ref.hex"), "mask: %s" % err)
    # serials: value most significant first, repeated with step and increment
    rc, _, err = run("-SERIAL=1234+1@300+4r3", "-Oo.hex")
    srec("-generate", "0x300", "0x302", "-repeat-data", "0x12", "0x34",
         "-generate", "0x304", "0x306", "-repeat-data", "0x12", "0x35",
         "-generate", "0x308", "0x30A", "-repeat-data", "0x12", "0x36", "-o", "ref.hex", "-intel")
    check(rc == 0 and same("o.hex", "ref.hex"), "serials: %s" % err)
    # strings: trailing code after each character and the NUL; packed pairs
    rc, _, err = run("-STRING@400t34=AB", "-STRPACK@500=ABC", "-Oo.hex")
    packed = [(ord("A") << 7) | ord("B"), ord("C") << 7]
    want = b"A\x34B\x34\x00\x34"
    wantp = b"".join(w.to_bytes(2, "little") for w in packed)
    srec("-generate", "0x400", "0x406", "-repeat-data", *["0x%02X" % b for b in want],
         "-generate", "0x500", "0x504", "-repeat-data", *["0x%02X" % b for b in wantp], "-o", "ref.hex", "-intel")
    check(rc == 0 and same("o.hex", "ref.hex"), "strings: %s" % err)


def test_checksums():
    write_hex("a.hex", {0: DATA[:0x20], 0x20: DATA[0x20:]})
    data = list(enumerate(DATA))
    rows = []
    for code in (1, 2, 3, 4, -1, -2, -3, -4):
        rows.append(("g%d+1234w%d" % (code, 4), 4, ref_sum(data, code, 0x1234, 4)))
    rows.append(("g1w-2", -2, ref_sum(data, 1, 0, 2)))
    rows.append(("g5p1021w2", 2, ref_crc(data, 0x1021, 0, 2, False)))
    rows.append(("g5p04C11DB7+FFFFFFFFw4", 4, ref_crc(data, 0x04C11DB7, 0xFFFFFFFF, 4, False)))
    rows.append(("g-5p8005w2", 2, ref_crc(data, 0x8005, 0, 2, True)))
    rows.append(("g-5p04C11DB7+FFFFFFFFw-4", -4, ref_crc(data, 0x04C11DB7, 0xFFFFFFFF, 4, True)))
    for code in (7, 8, 9, -7, -8, -9):
        rows.append(("g%d" % code, 4 if abs(code) == 8 else 2, ref_fletcher(data, code)))
    for spec, width, value in rows:
        rc, _, err = run("a.hex", "-CK=0-3F@100" + spec, "-Oo.hex")
        got, want = stored(image("o.hex"), 0x100, value, width)
        check(rc == 0 and got == want, "checksum %s: %s, want %s (%s)" % (spec, got.hex(), want.hex(), err.strip()))
    # code 7 over 01 02: both sums start at 0
    write_hex("two.hex", {0: b"\x01\x02"})
    rc, _, err = run("two.hex", "-CK=0-1@10g7", "-Oo.hex")
    got, want = stored(image("o.hex"), 0x10, 0x0403, 2)
    check(rc == 0 and got == want, "Fletcher 7 over 01 02: %s" % got.hex())
    # CRC-16/XMODEM as srec_cat computes it
    ref = srec("a.hex", "-intel", "-crop", "0", "0x40", "-crc16-b-e", "0x100", "-xmodem", "-crop", "0x100", "0x102",
               "-o", "-", "-intel")
    rc, _, err = run("a.hex", "-CK=0-3F@100g5p1021w2", "-Oo.hex")
    write("ref.hex", ref.stdout)
    m = image("o.hex")
    r = image("ref.hex")
    check(rc == 0 and ref.returncode == 0 and [m.get(0x100), m.get(0x101)] == [r.get(0x100), r.get(0x101)],
          "CRC-16 as srec_cat computes it")
    # SHA-256 against sha256sum over the same bytes
    with open("bytes.bin", "wb") as f:
        f.write(DATA)
    digest = subprocess.run(["sha256sum", "bytes.bin"], capture_output=True, text=True).stdout.split()[0]
    for width, order in (("w-256", 1), ("w256", -1)):
        rc, _, err = run("a.hex", "-CK=0-3F@100g10" + width, "-Oo.hex")
        m = image("o.hex")
        got = bytes(m.get(0x100 + i) or 0 for i in range(32))
        check(rc == 0 and got.hex() == bytes.fromhex(digest)[::order].hex() and "(2072)" not in err,
              "SHA-256 %s: %s" % (width, err))


def test_edges():
    write_hex("a.hex", {0: b"\x01\x02\x03\x04"})
    write_hex("c.hex", {2: b"\x99\x04"})
    write_hex("f.hex", {0x10: b"\x12\x34\x56"})
    write_hex("ff.hex", {0: b"\xff" * 6})
    write_hex("hi.hex", {0xFFF0: b"\x01\x02", 0x10000: b"\x03\x04", 0x10010: b"\x05"})
    write("comment.hex", record(0, 0, [1, 2]) + "\n; a comment between records\n" + record(0, 2, [3]) + "\n:00000001FF\n")
    write("t2.hex", record(2, 0, [0x10, 0]) + "\n:00000001FF\n")
    write("ssa.hex", record(0, 0, [1]) + "\n" + record(3, 0, [0x12, 0x34, 0x56, 0x78]) + "\n:00000001FF\n")
    # (arguments, expected {address: byte} or None, message numbers, status, stdout text)
    rows = [
        (["a.hex", "+c.hex", "-Oo.hex"], {0: 1, 1: 2, 2: 0x99, 3: 4}, [], 0),
        (["a.hex", "c.hex", "-Oo.hex"], None, [944], 1),
        (["a.hex", "-FILL=w1:0xEE@0:7", "-SIZE", "-Oo.hex"], {0: 1, 1: 2, 2: 3, 3: 4, 4: 0xEE, 5: 0xEE, 6: 0xEE, 7: 0xEE}, [], 0),
        (["-MASK=0F@0-3", "f.hex", "a.hex", "-Oo.hex"], {0: 1, 1: 2, 2: 3, 3: 4, 0x10: 0x12, 0x11: 0x34, 0x12: 0x56}, [], 0),
        (["-MASK=F0@10-12", "f.hex", "-Oo.hex"], {0x10: 0x10, 0x11: 0x30, 0x12: 0x50}, [], 0),
        (["-MASK=3FFF@0-3", "ff.hex", "-Oo.hex"], {0: 0xFF, 1: 0x3F, 2: 0xFF, 3: 0x3F, 4: 0xFF, 5: 0xFF}, [], 0),
        (["a.hex", "-FORMAT=INHX16", "-Oo.hex"], {0: 1, 1: 2, 2: 3, 3: 4}, [1202], 1),
        (["comment.hex", "-Oo.hex"], {0: 1, 1: 2, 2: 3}, [], 0),
        (["-ADDRESSING=2", "-FILL=w1:0xAA@0:0", "a.hex,s1", "-Oo.hex"], {0: 0xAA, 1: 0xAA, 2: 1, 3: 2, 4: 3, 5: 4}, [], 0),
        (["t2.hex", "-Oo.hex"], None, [960], 1),
        (["hi.hex", "-FORMAT=INHX8M", "-Oo.hex"], {0xFFF0: 1, 0xFFF1: 2}, [2080], 0),
        (["ssa.hex", "-FORMAT=INHX32", "-Oo.hex"], {0: 1}, [], 0),
        (["f.hex", "-FILL=w1:0x34@0:1F", "-FIND=3434@0-1F", "-FIND=3456@0-1F", "-Oo.hex"], None, [], 0),
    ]
    for args, want, nums, status in rows:
        if os.path.exists("o.hex"):
            os.remove("o.hex")
        rc, out, err = run(*args)
        got_nums = [int(n) for n in re.findall(r"\((\d+)\)", err)]
        ok = rc == status and all(n in got_nums for n in nums)
        if want is not None:
            m = image("o.hex") if os.path.exists("o.hex") else {}
            ok = ok and m == want
        check(ok, "%s: status %d, messages %s: %s" % (args, rc, got_nums, err.strip()[-300:]))
    # -SIZE counts each address of data once, the fill over data adds its own
    rc, out, err = run("a.hex", "-FILL=w1:0xEE@0:7", "-SIZE", "-O")
    check(rc == 0 and "Total data: 8 (8h) bytes" in out, "-SIZE: %r" % out)
    # the start segment record is written in INHX32
    run("ssa.hex", "-FORMAT=INHX32", "-Oo.hex")
    check(record(3, 0, [0x12, 0x34, 0x56, 0x78]) in open("o.hex").read(), "start segment record kept")
    # INHX8M drops the data from 0x10000 on and says where
    rc, _, err = run("hi.hex", "-FORMAT=INHX8M", "-Oo.hex")
    check("10000h" in err and open("o.hex").read().endswith(":00000001FF\n"), "INHX8M warning names 10000h: %r" % err)
    # "-O" alone writes no hex output but still writes the log
    for f in ("o.hex", "l.txt"):
        if os.path.exists(f):
            os.remove(f)
    rc, out, err = run("a.hex", "-O", "-LOGFILE=l.txt")
    check(rc == 0 and out == "" and os.path.exists("l.txt"), "-O alone still writes the log")
    # a find spanning a fill byte does not match; overlapping finds are all reported
    write_hex("ov.hex", {0: b"\xAA\xAA\xAA"})
    rc, out, err = run("ov.hex", "-FIND=AAAA@0-3w", "-O", "-LOGFILE=l.txt")
    log = open("l.txt").read()
    check(rc == 0 and log.count("found (AAAAh) at address") == 2 and err.count("(1212)") == 2,
          "overlapping finds: %r" % log)
    rc, out, err = run("f.hex", "-FILL=w1:0x34@0:1F", "-FIND=1234@0-1F", "-O", "-LOGFILE=l.txt")
    check("No occurances found." in open("l.txt").read(), "a find over a fill byte does not match")
    # checksum passes: A's range holds B's result, so B comes first
    write_hex("d.hex", {0: b"\x01\x02\x03\x04"})
    rc, _, err = run("d.hex", "-CK=0-5@6w1g1", "-CK=0-3@4w1g1", "-Oo.hex")
    m = image("o.hex") if rc == 0 else {}
    check(rc == 0 and m.get(4) == 10 and m.get(6) == 20 and "(963)" in err, "checksum passes: %s %s" % (m, err))
    rc, _, err = run("d.hex", "-CK=0-7@6w1g1", "-Oo.hex")
    check(rc == 1 and "(945)" in err, "a checksum over its own result: 945")
    # --legacy anywhere on the line
    for args in (["--legacy", "a.hex", "-Oo.hex"], ["a.hex", "-Oo.hex", "--legacy"], ["a.hex", "--LEGACY", "-Oo.hex"]):
        rc, _, err = qvtest.run([QVMERGE, *args])
        check(rc == 0 and same("o.hex", "a.hex"), "--legacy at %d" % args.index(next(a for a in args if a.lower() == "--legacy")))
    rc, out, err = run("-HELP")
    rows = [l for l in out.splitlines() if re.match(r"^  \S+ *: ", l)]
    check(rc == 0 and len(rows) == 24 and "(Build 1.81368)" in err, "-HELP lists 24 rows: %d" % len(rows))
    rc, out, err = run("-HELP=FILL")
    check(rc == 0 and out.startswith(" -FILL : ") and "USAGE: -FILL=" in out and "Example: -FILL=" in out, "-HELP=FILL")
    rc, out, err = run(stdin=b"")
    check(rc == 0 and "(1034)" not in err and 'type "qvmerge -HELP" for available options' in err, "no arguments: %r" % err)


def test_golden_log():
    write_hex("g1.hex", {0: b"\x01\x02\x03\x04\x05\x06\x07\x08", 0x40: b"\x12\x34\x12\x34"})
    write_hex("g2.hex", {0x20: b"\xA0\xA1"})
    args = ["g1.hex", "g2.hex", "-FILL=w1:0xFF@0:3F", "-FIND=3412@0-7F,REPLACE=7856", "-SERIAL=0102@60",
            "-STRING@70=Hi", "-CK=0-3F@80w2g1", "-CK=0-7@84w-2g5p1021", "-SIZE", "-Oo.hex", "-LOGFILE=log.txt"]
    rc, out, err = run(*args)
    golden = os.path.join(HERE, "legacy_golden_log.txt")
    text = open("log.txt").read()
    if os.environ.get("QV_UPDATE_GOLDEN"):
        shutil.copy("log.txt", golden)
    check(rc == 0 and text == open(golden).read(), "log matches the golden file:\n" + text)


def test_bad_input():
    write_hex("a.hex", {0: b"\x01\x02"})
    write("g.hex", ":02000000Z1\n")
    write("noend.hex", record(0, 0, [1]) + "\n")
    # (arguments, message, status, output file that must not be left)
    rows = [
        (["a.hex", "-Zq", "-Oo.hex"], 168, 1, None),
        (["a.hex", "-FILL=zz@0", "-Oo.hex"], 941, 1, "o.hex"),
        (["a.hex", "-SERIAL=1@100000000", "-Oo.hex"], 2032, 1, "o.hex"),
        (["a.hex"] * 6 + ["-Oo.hex"], 958, 1, "o.hex"),
        (["a.hex"] + ["-FILL=1@%X" % (i * 2) for i in range(65)] + ["-Oo.hex"], 1198, 1, "o.hex"),
        (["g.hex", "-Oo.hex"], 942, 1, "o.hex"),
        (["noend.hex", "-Oo.hex"], 966, 0, None),
        (["missing.hex", "-Oo.hex"], 141, 1, "o.hex"),
        (["a.hex", "-Onodir/o.hex"], 378, 1, None),
        (["a.hex", "-CK=0-1@10w5", "-Oo.hex"], 948, 1, "o.hex"),
        (["a.hex", "-CK=0-1@10g11", "-Oo.hex"], 1240, 1, None),
        (["a.hex", "-CK=0-1@10r", "-Oo.hex"], 2061, 1, None),
        (["a.hex", "-CK=0-1@10r3", "-Oo.hex"], 2062, 1, None),
        (["a.hex", "-CK=1-2@10r2", "-Oo.hex"], 2063, 1, None),
        (["a.hex", "-CK=0-1@10s1", "-Oo.hex"], 2074, 1, None),
        (["a.hex", "-CK=0-1@10s4.4", "-Oo.hex"], 2076, 1, None),
        (["a.hex", "-CK=0-1@10g5", "-Oo.hex"], 2060, 0, None),
        (["a.hex", "-FILL=0xFF@0:0xFFFFFFFF", "-Oo.hex"], 294, 1, "o.hex"),
        (["a.hex", "-Oa.hex"], 398, 1, None),
        (["a.hex", "-ADDRESSING=5", "-Oo.hex"], 928, 1, "o.hex"),
        (["a.hex", "-ADDRESSING=2", "-addressing=2", "-Oo.hex"], 1198, 1, "o.hex"),
        (["a.hex", "-ADDRESSING", "-Oo.hex"], 941, 1, "o.hex"),
    ]
    for args, num, status, out in rows:
        for f in ("o.hex",):
            if os.path.exists(f):
                os.remove(f)
        write("old.txt", "old\n")
        rc, so, err = run(*args)
        ok = rc == status and ("(%d)" % num) in err
        if out:
            ok = ok and not os.path.exists(out)
        check(ok, "bad input %s: want %d/%d, got %d: %s" % (args[:3], num, status, rc, err.strip()[-300:]))
    check(open("a.hex").read().startswith(":02000000"), "the input named as output is untouched")
    # an existing output survives a failed run
    write("o.hex", "sentinel\n")
    run("g.hex", "-Oo.hex")
    check(open("o.hex").read() == "sentinel\n" and not [f for f in os.listdir(".") if f.startswith(".o.hex")],
          "a failed run keeps the old output")


def test_fuzz_reader():
    seeds = [open("a.hex").read().encode(), (record(0, 0, [1, 2, 3]) + "\n" + record(4, 0, [0, 1]) + "\n" +
             record(3, 0, [1, 2, 3, 4]) + "\n" + record(5, 0, [0, 0, 1, 0]) + "\n:00000001FF\n").encode()]
    rnd = random.Random(11)
    cases = int(os.environ.get("QV_LEGACY_FUZZ", "1500"))
    for i in range(cases):
        data = bytearray(rnd.choice(seeds))
        for _ in range(rnd.randint(1, 4)):
            pos = rnd.randrange(len(data) + 1)
            op = rnd.randrange(3)
            if op == 0 and data:
                data[min(pos, len(data) - 1)] = rnd.choice(b":0123456789ABCDEFZ\n ")
            elif op == 1:
                data[pos:pos] = rnd.choice([b":", b"\n", b"04", b"FF", b"02", b"00000001FF"])
            elif data:
                del data[pos:pos + rnd.randint(1, 6)]
        with open("fz.hex", "wb") as f:
            f.write(bytes(data))
        try:
            rc, _, err = run("fz.hex", "-CK=0-FF@200", "-FIND=0102@0-FF", "-O", timeout=5)
        except subprocess.TimeoutExpired:
            check(False, "fuzz case %d hangs: %r" % (i, bytes(data)))
            continue
        if not check(rc in (0, 1) and not qvtest.sanitizer_report(err), "fuzz case %d: %d %r" % (i, rc, bytes(data))):
            break


def main():
    work = tempfile.mkdtemp(prefix="qvlegacy-")
    os.chdir(work)
    for t in (test_srecord, test_checksums, test_edges, test_golden_log, test_bad_input, test_fuzz_reader):
        t()
    os.chdir("/")
    shutil.rmtree(work, ignore_errors=True)
    qvtest.finish()


main()
