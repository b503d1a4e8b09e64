#!/usr/bin/env python3
"""The 18-series start-up code run in the simulator's k18 core: areas of
access RAM, of one bank, of no known bank, of bit addresses and spanning
banks are cleared (one by one up to 6 bytes, by the 8-bit and the 16-bit
counted loops above) and initial values of 1 to 300 bytes are copied from
program memory, then the code jumps to main.  Every byte of every area and
two guard bytes on each side are checked, with RAM filled with 0x00 and
0xA5 and both counter FSRs, on K18BIG and K18X.  The text comes from the
writer's own builders (cg18probe); the area labels are absolute equates;
the program is linked with the end-to-end start-up stub, whose reset
vector starts it and whose start label main's exit reaches.
Skips (77) when a tool is missing."""
import json
import shutil
import os
import subprocess
import sys
import tempfile

PROBE = os.environ.get("CG18PROBE", "")
BIN = os.environ.get("QV_KOR_BIN", "")
KSIM = os.environ.get("KSIM", "")
CHIPS = os.environ.get("K18_CHIPS", "")
STUB = os.environ.get("K18_STUB", "")  # tests/e2e/startup/k18.as: reset vector, start, __ramtop
# The RAM class of the stub's __ramtop.
RAM_CLASS = {"K18BIG": "-ARAM=0-3FFh", "K18X": "-ARAM=0-1FFFh"}
QUICK = "--quick" in sys.argv

SFR_PAGE = {"K18BIG": 0xF00, "K18X": 0x3F00}
SFRS = {"wreg": 0xE8, "tablat": 0xF5, "tblptrl": 0xF6, "tblptrh": 0xF7, "tblptru": 0xF8,
        "postinc0": 0xEE, "postdec1": 0xE5, "postdec2": 0xDD, "fsr1l": 0xE1, "fsr1h": 0xE2,
        "fsr2l": 0xD9, "fsr2h": 0xDA}

# (kind, bank code, address, size, bit area): bank -1 access RAM, -2 a range
# over banks, -3 no known bank.
LAYOUTS = {
    "K18BIG": [
        [("clear", -1, 0x08, 5, 0), ("clear", 1, 0x102, 6, 0), ("clear", 1, 0x110, 7, 0),
         ("clear", 1, 0x120, 2, 1), ("clear", -3, 0x130, 3, 0), ("clear", -2, 0x200, 300, 0),
         ("copy", 0, 0x140, 3, 0), ("copy", 0, 0x150, 4, 0), ("copy", 0, 0x40, 1, 0)],
        [("clear", 2, 0x200, 254, 0), ("clear", 3, 0x300, 255, 0), ("copy", 1, 0x100, 256, 0),
         ("clear", -1, 0x00, 1, 0), ("copy", -1, 0x10, 20, 0)],
    ],
    "K18X": [
        [("clear", -2, 0x60, 300, 0), ("copy", 16, 0x1000, 256, 0), ("clear", 31, 0x1F10, 6, 0),
         ("clear", 31, 0x1F20, 2, 1), ("copy", 0, 0x20, 2, 0)],
        [("copy", -2, 0x60, 300, 0), ("clear", 16, 0x1000, 255, 0), ("clear", 1, 0x1A0, 40, 0)],
    ],
}


def data(addr, i):
    return (addr * 7 + i * 13 + 1) & 0xFF


def source(chip, layout, text):
    sfr = SFR_PAGE[chip]
    s = "".join("%s equ 0x%X\n" % (k, sfr + v) for k, v in SFRS.items())
    for k, (kind, bank, addr, size, bit) in enumerate(layout):
        name = "bss%d" % k if kind == "clear" else "data%d" % k
        s += "__p%s equ 0x%X\n" % (name, addr * 8 if bit else addr)
    s += "\tpsect cinit,class=CODE,delta=1\n" + text
    s += "\tpsect maintext,class=CODE,delta=1\n\tglobal _main,start\n_main:\tgoto start\n"
    s += "\tpsect idata,class=CODE,delta=1\n"
    for k, (kind, bank, addr, size, bit) in enumerate(layout):
        if kind == "copy":
            s += "__pidata%d:\n" % k
            for at in range(0, size, 16):
                s += "\tdb %s\n" % ",".join(str(data(addr, i)) for i in range(at, min(size, at + 16)))
    return s


def request(layout, fsr):
    words = ["startup", "0", "0", "0", str(fsr)]
    for k, (kind, bank, addr, size, bit) in enumerate(layout):
        if kind == "clear":
            words.append("clear:area%d:bss%d:%d:%d:%d" % (k, k, bank, size, bit))
        else:
            words.append("copy:area%d:idata%d:data%d:%d" % (k, k, k, size))
    return " ".join(words)


def run(cmd, cwd):
    p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def main():
    tools = [PROBE, KSIM] + [os.path.join(BIN, t) for t in ("qvasm18", "qvbind", "qvimage")]
    if not os.path.isfile(STUB):
        print("skipped: no start-up stub")
        return 77
    for tool in tools:
        if not tool or not os.access(tool, os.X_OK):
            print("skipped: %s not built" % (tool or "a tool"))
            return 77
    work = tempfile.mkdtemp(prefix="startup18-")
    try:
        return check(work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def check(work):
    failures = []
    chips = ["K18BIG"] if QUICK else ["K18BIG", "K18X"]
    fills = [0xA5] if QUICK else [0x00, 0xA5]
    for chip in chips:
        for li, layout in enumerate(LAYOUTS[chip]):
            for fsr in (1, 2):
                tag = "%s layout %d fsr%d" % (chip, li, fsr)
                status, text, err = run([PROBE] + request(layout, fsr).split(), work)
                if status:
                    failures.append("%s: cg18probe failed: %s" % (tag, err))
                    continue
                with open(os.path.join(work, "s.as"), "w") as f:
                    f.write(source(chip, layout, text))
                steps = [[os.path.join(BIN, "qvasm18"), "-mcpu=" + chip, "-C" + CHIPS, "s.as"],
                         [os.path.join(BIN, "qvasm18"), "-mcpu=" + chip, "-C" + CHIPS, "-ostub.obj", STUB],
                         [os.path.join(BIN, "qvbind"), "-ACODE=0-0FFFFh", RAM_CLASS[chip], "-Preset_vec=0",
                          "-H+s.sym", "-Ms.map", "-Os.lnk", "stub.obj", "s.obj"],
                         [os.path.join(BIN, "qvimage"), "s.lnk", "s.hex"]]
                bad = False
                for cmd in steps:
                    status, out, err = run(cmd, work)
                    if status:
                        failures.append("%s: %s failed: %s" % (tag, os.path.basename(cmd[0]),
                                                               (out + err).strip()[:300]))
                        bad = True
                        break
                if bad:
                    continue
                for fill in fills:
                    status, out, err = run([KSIM, "--core", "k18", "--chip", CHIPS, "--device", chip,
                                            "--hex", "s.hex", "--sym", "s.sym", "--ram-fill", "0x%02X" % fill,
                                            "--max-steps", "100000", "--dump", "json"], work)
                    at = out.find("{")
                    if status != 0 or at < 0:
                        failures.append("%s fill %02X: ksim failed (%d): %s" % (tag, fill, status, err.strip()))
                        continue
                    ram = {int(k, 16): v for k, v in json.loads(out[at:]).get("ram", {}).items()}
                    want = {}
                    for kind, bank, addr, size, bit in layout:
                        for g in (addr - 2, addr - 1, addr + size, addr + size + 1):
                            if g >= 0:
                                want.setdefault(g, fill)
                    for kind, bank, addr, size, bit in layout:
                        for i in range(size):
                            want[addr + i] = 0 if kind == "clear" else data(addr, i)
                    wrong = [a for a in sorted(want) if ram.get(a, fill) != want[a]]
                    if wrong:
                        a = wrong[0]
                        failures.append("%s fill %02X: %d bytes wrong, first 0x%X = %s (want %02X)"
                                        % (tag, fill, len(wrong), a, ram.get(a), want[a]))
    for f in failures:
        print(f)
    if failures:
        return 1
    print("start-up: %d chips, both counter FSRs, %d fills: pass" % (len(chips), len(fills)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
