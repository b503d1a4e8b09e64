#!/usr/bin/env python3
"""The 18-series fixture chips' files in codegen/tests/chips (the -PMS words,
the linker's class options and the register-name include of K18BIG, K18X,
K18V and K18XV) agree with asm18/tests/fixtures/k18.ini: the include is
what cgeninc writes for the chip, the access RAM and the general-purpose
banks of the -PMS words are the chip's COMMON and GPRBANKS ranges, its SFR
range ends the chip's access SFRs, and the linker options give every class
the same range."""
import os
import re
import subprocess
import sys
import tempfile

CHIPS = ("K18BIG", "K18X", "K18V", "K18XV")


def fixture(path):
    """Per chip: its KEY=value lines."""
    out, cur = {}, None
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        m = re.match(r"\[(\w+)\]$", line)
        if m:
            cur = out.setdefault(m.group(1), {})
        elif cur is not None and "=" in line:
            k, v = line.split("=", 1)
            cur.setdefault(k, v)
    return out


def ranges(text):
    return [tuple(int(x, 16) for x in r.split("-")) for r in text.split(",")]


def classes(words, prefix):
    """class -> (lo, hi) of the -PMS or -A words."""
    out = {}
    for w in words:
        m = re.match(prefix + r"([A-Z0-9]+)=0*([0-9A-F]+)h-0*([0-9A-F]+)h$", w)
        if m:
            out[m.group(1)] = (int(m.group(2) or "0", 16), int(m.group(3), 16))
    return out


def main():
    src, cgeninc = sys.argv[1], sys.argv[2]
    ini = os.path.join(src, "asm18", "tests", "fixtures", "k18.ini")
    chips = os.path.join(src, "codegen", "tests", "chips")
    db = fixture(ini)
    bad = []
    with tempfile.TemporaryDirectory() as tmp:
        cmd = [cgeninc, "--kor18", "--out", tmp] + sum((["--chip", c] for c in CHIPS), []) + [ini]
        r = subprocess.run(cmd, capture_output=True, text=True)
        if r.returncode:
            print("cgeninc failed:", r.stderr)
            return 1
        for c in CHIPS:
            low = c.lower()
            want = open(os.path.join(tmp, low + ".cgen.inc")).read()
            have = open(os.path.join(chips, low + ".cgen.inc")).read()
            if want != have:
                bad.append("%s.cgen.inc is not what cgeninc writes" % low)
            pms = [l.strip() for l in open(os.path.join(chips, low + ".pms")) if l.strip()]
            lnk = [l.strip() for l in open(os.path.join(chips, low + ".lnk")) if l.strip()]
            if "-PKOR" + c not in pms:
                bad.append("%s.pms does not name the chip" % low)
            data = classes(pms, r"-PMS1:data:0@")
            code = classes(pms, r"-PMS0:code:0@")
            info = db[c]
            acc = ranges(info["COMMON"])[0]
            if data.get("COMRAM") != acc:
                bad.append("%s: COMRAM %s, chip COMMON %s" % (c, data.get("COMRAM"), acc))
            banks = sorted(v for k, v in data.items() if k.startswith("BANK"))
            gpr = ranges(info["GPRBANKS"])
            want_banks = [(max(lo, acc[1] + 1), hi) for lo, hi in gpr]
            if banks != want_banks:
                bad.append("%s: banks %s, chip %s" % (c, banks, want_banks))
            sfr = ranges(info["SFRCOMMON"])[0]
            if data.get("SFR") != sfr:
                bad.append("%s: SFR %s, chip %s" % (c, data.get("SFR"), sfr))
            rom = int(info["ROMSIZE"], 16) - 1
            if code.get("CODE") != (0, rom):
                bad.append("%s: CODE %s, chip ends at %X" % (c, code.get("CODE"), rom))
            link = classes(lnk, r"-A")
            for k, v in list(data.items()) + list(code.items()):
                if link.get(k) != v:
                    bad.append("%s: linker class %s is %s, -PMS %s" % (c, k, link.get(k), v))
    for b in bad:
        print(b)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
