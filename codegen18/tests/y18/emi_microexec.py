#!/usr/bin/env python3
"""The table-read pair of the external memory interface in word mode
(extraspecial 98, from the writer's own builder through cg18probe) run in
the simulator's k18 core on K18BIG: after the pair TABLAT holds the byte
above the one the table pointer addressed and the table pointer is back
where it was, with the errata NOP between the two (the 4000 and the fetch
errata) and without it (no erratum, the shadow-register one); outside word
mode the builder writes nothing.  No rule of the first stage uses the pair,
so no compiled program reaches it.  Skips (77) when a tool is missing.

usage: emi_microexec.py  (CG18PROBE, QV_KOR_BIN, KSIM, K18_CHIPS, K18_STUB
in the environment, as startup_microexec.py takes them)"""
import json
import os
import subprocess
import sys
import tempfile

PROBE = os.environ.get("CG18PROBE", "")
BIN = os.environ.get("QV_KOR_BIN", "")
KSIM = os.environ.get("KSIM", "")
CHIPS = os.environ.get("K18_CHIPS", "")
STUB = os.environ.get("K18_STUB", "")

# The table bytes at 'tab' (the pointer starts at tab and at tab+1: both
# parities of the address are read).
TABLE = [0x11, 0x5A, 0xC3, 0x0F]
# errata mask, whether the NOP word stands between the two
ROWS = [(0x0, False), (0x1, True), (0x4000, True), (0x2, False)]
# Where the program stores TABLAT, TBLPTRL, TBLPTRH and TBLPTRU.
OUT = 0x20


def program(pair, start):
    return ("tablat equ 0xFF5\ntblptrl equ 0xFF6\ntblptrh equ 0xFF7\ntblptru equ 0xFF8\n"
            "\tpsect cinit,class=CODE,delta=1\n\tglobal start_initialization,start\nstart_initialization:\n"
            "\tmovlw low(tab+%d)\n\tmovwf tblptrl,c\n\tmovlw high(tab+%d)\n\tmovwf tblptrh,c\n"
            "\tmovlw low highword(tab+%d)\n\tmovwf tblptru,c\n"
            "%s\n"
            "\tmovff tablat,0x%X\n\tmovff tblptrl,0x%X\n\tmovff tblptrh,0x%X\n"
            "\tmovff tblptru,0x%X\n\tgoto start\n"
            "\tpsect tabdata,class=CODE,delta=1\n\tglobal tab\ntab:\n\tdb %s\n"
            % (start, start, start, pair, OUT, OUT + 1, OUT + 2, OUT + 3,
               ",".join(str(b) for b in TABLE)))


def run(cmd, cwd):
    p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=120)
    return p.returncode, p.stdout, p.stderr


def main():
    tools = [PROBE, KSIM] + [os.path.join(BIN, t) for t in ("qvasm18", "qvbind", "qvimage")]
    for tool in tools + [STUB]:
        if not tool or not os.path.exists(tool):
            print("skipped: %s not built" % (tool or "a tool"))
            return 77
    failures = []
    with tempfile.TemporaryDirectory(prefix="emi18-") as work:
        status, text, err = run([PROBE, "emi", "0", "0x4001"], work)
        if status or text:
            failures.append("outside word mode: %r %s" % (text, err))
        for errata, nop in ROWS:
            status, pair, err = run([PROBE, "emi", "1", "0x%X" % errata], work)
            if status or ("0FFFFh" in pair) != nop:
                failures.append("errata 0x%X: %r %s" % (errata, pair, err))
                continue
            for start in (0, 1):
                tag = "errata 0x%X, pointer at tab+%d" % (errata, start)
                with open(os.path.join(work, "e.as"), "w") as f:
                    f.write(program(pair, start))
                steps = [[os.path.join(BIN, "qvasm18"), "-mcpu=K18BIG", "-C" + CHIPS, "e.as"],
                         [os.path.join(BIN, "qvasm18"), "-mcpu=K18BIG", "-C" + CHIPS, "-ostub.obj",
                          STUB],
                         [os.path.join(BIN, "qvbind"), "-ACODE=0-0FFFFh", "-ARAM=0-3FFh",
                          "-Preset_vec=0", "-He.sym", "-Me.map", "-Oe.lnk",
                          "stub.obj", "e.obj"],
                         [os.path.join(BIN, "qvimage"), "e.lnk", "e.hex"],
                         [KSIM, "--core", "k18", "--chip", CHIPS, "--device", "K18BIG", "--hex",
                          "e.hex", "--sym", "e.sym", "--max-steps", "10000", "--dump", "json"]]
                for cmd in steps:
                    status, out, err = run(cmd, work)
                    if status:
                        failures.append("%s: %s failed: %s" % (tag, os.path.basename(cmd[0]),
                                                               (out + err).strip()[:300]))
                        break
                else:
                    dump = json.loads(out[out.find("{"):])
                    ram = {int(k, 16): v for k, v in dump["ram"].items()}
                    at = dump["symbols"]["tab"] + start
                    want = [TABLE[start + 1], at & 0xFF, at >> 8, 0]
                    got = [ram.get(OUT + i) for i in range(4)]
                    if got != want:
                        failures.append("%s: TABLAT and TBLPTR %s, want %s" % (tag, got, want))
    for f in failures:
        print(f)
    if failures:
        return 1
    print("EMI table-read pair: %d errata masks, both pointer parities: pass" % len(ROWS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
