#!/usr/bin/env python3
"""The in-place constant shift of a byte, run in the simulator's k18 core:
for each form (signed and unsigned right, left) and each count 0-8, every
byte value 0-255 is shifted with the carry clear and with it set, and the
256 results are compared with C's rules.  K18BIG and K18X, RAM fill 0x00
and 0xA5.  Skips (77) when the assembler or the simulator is missing."""
import atexit
import json
import os
import shutil
import subprocess
import sys
import tempfile

PROBE = os.environ.get("CG18PROBE", "")
QVASM18 = os.environ.get("QVASM18", "")
KSIM = os.environ.get("KSIM", "")
CHIPS = os.environ.get("K18_CHIPS", "")
QUICK = "--quick" in sys.argv


def reference(form, n, v):
    n %= 8
    if form == "rs":
        s = v - 256 if v & 0x80 else v
        return (s >> n) & 0xFF
    if form == "ru":
        return v >> n
    return (v << n) & 0xFF


# The page of the core registers (STATUS at +0xD8, POSTINC0 at +0xEE).
SFR_PAGE = {"K18BIG": 0xF00, "K18X": 0x3F00}


def program(text, carry, chip):
    """v runs 0..255 in 0x20; X is 0x21; results go to 0x100+v.  The
    register names the text uses are those of the chip's include."""
    sfr = SFR_PAGE[chip]
    return ("status equ 0x%X\n" % (sfr + 0xD8) +
            "\tpsect text,abs,class=CODE,delta=1\n\torg 0\n"
            "\tlfsr 0,0x100\n\tclrf 0x20\n"
            "loop:\tmovff 0x20,0x21\n"
            "\t%s 0x%X,0\n" % ("bsf" if carry else "bcf", sfr + 0xD8) +
            text +
            "\tmovff 0x21,0x%X\n\tincf 0x20,f\n\tbnz loop\n\tsleep\n" % (sfr + 0xEE))


def run(cmd, cwd):
    p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=60)
    return p.returncode, p.stdout, p.stderr


def main():
    for tool in (PROBE, QVASM18, KSIM):
        if not tool or not os.access(tool, os.X_OK):
            print("skipped: %s not built" % (tool or "a tool"))
            return 77
    chips = ["K18BIG"] if QUICK else ["K18BIG", "K18X"]
    fills = ["0x00"] if QUICK else ["0x00", "0xA5"]
    failures = 0
    work = tempfile.mkdtemp(prefix="shift18-")
    atexit.register(shutil.rmtree, work, True)
    for form, (right, sign) in (("rs", ("r", "s")), ("ru", ("r", "u")), ("l", ("l", "u"))):
        for n in range(9):
            status, text, err = run([PROBE, "shift", right, sign, str(n), "0x21"], work)
            if status:
                print("probe failed: %s" % err)
                return 1
            for carry in (False, True):
                for chip in chips:
                    with open(os.path.join(work, "s.as"), "w") as f:
                        f.write(program(text, carry, chip))
                    status, out, err = run([QVASM18, "-mcpu=" + chip, "-C" + CHIPS, "s.as"], work)
                    if status:
                        print("%s n=%d: qvasm18 failed: %s" % (form, n, err.strip()))
                        failures += 1
                        continue
                    for fill in fills:
                        status, out, err = run([KSIM, "--core", "k18", "--chip", CHIPS, "--device", chip,
                                                "--obj", "s.obj", "--ram-fill", fill, "--max-steps", "200000",
                                                "--dump", "json"], work)
                        start = out.find("{")
                        if status not in (0, 1) or start < 0:
                            print("%s n=%d %s: ksim failed (%d): %s" % (form, n, chip, status, err.strip()))
                            failures += 1
                            continue
                        ram = {int(k, 16): v for k, v in json.loads(out[start:]).get("ram", {}).items()}
                        bad = [v for v in range(256) if ram.get(0x100 + v) != reference(form, n, v)]
                        if bad:
                            v = bad[0]
                            print("%s n=%d carry=%d %s fill=%s: %d wrong, first %02X -> %s (want %02X)"
                                  % (form, n, carry, chip, fill, len(bad), v,
                                     "%02X" % ram[0x100 + v] if ram.get(0x100 + v) is not None else "??",
                                     reference(form, n, v)))
                            failures += 1
    if failures:
        return 1
    print("shift: %d forms x 9 counts x 2 carries x %d chips x %d fills pass" % (3, len(chips), len(fills)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
