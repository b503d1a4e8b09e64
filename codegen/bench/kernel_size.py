#!/usr/bin/env python3
"""Code size of the kernels of codegen/bench/kernels on a KOR14 test chip.

Builds each kernel (a C file whose function `kernel` is measured) with the
staged chain and the staged run-time library, plain and optimised (qvgen
-OG9S, qvasm -O), and prints per kernel: the program words and bytes of
`kernel` (its __end_of label minus its start in the symbol file), each
run-time helper it pulls in with its size, and the RAM of its data and
frames (from the map). A kernel may name the chip it needs and words
for the front end in a line /* KERNEL chip=K14P4 qvfront=... */ (the
floating and eeprom kernels of stage M4). The numbers go to codegen/bench/results/kor14.json;
with --compare, the ratios against the recorded numbers are printed
instead of recording. Last come the totals of the stages' kernels (M2: the
wide integers, M3: m3*, M4: m4*) side by side. Exits 1 only when a kernel fails to build.

    kernel_size.py --build BUILD_DIR [--chip K14M4] [--compare]
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.abspath(os.path.join(HERE, "..", ".."))
CHIPS = os.path.join(SOURCE, "codegen", "tests", "chips")
STARTUP = os.path.join(SOURCE, "codegen", "tests", "startup")
RESULTS = os.path.join(HERE, "results", "kor14.json")
CELLS = {"plain": ([], []), "O": (["-OG9S"], ["-O"])}


def words(path):
    with open(path) as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def run(cmd, cwd):
    p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=300)
    if p.returncode:
        raise RuntimeError("%s: %s" % (os.path.basename(cmd[0]), (p.stderr or p.stdout).strip()[:300]))


def symbols(path):
    out = {}
    with open(path) as f:
        for line in f:
            p = line.split()
            if len(p) >= 2:
                try:
                    out[p[0]] = int(p[1], 16)
                except ValueError:
                    pass
    return out


def ram_bytes(mapfile):
    """Sizes of the data psects (classes COMMON, BANKn, RAM) in the map."""
    total = 0
    seen = set()
    rx = re.compile(r"^\s+(\S+)\s+([0-9A-F]+)\s+([0-9A-F]+)\s+([0-9A-F]+)\s+\S+\s+\d+\s+(BANK\d|COMMON|RAM)\s*$")
    with open(mapfile) as f:
        for line in f:
            m = rx.match(line)
            if m and m.group(1) not in seen:
                seen.add(m.group(1))
                total += int(m.group(3), 16)
    return total


def kernel_words(kernel):
    """A kernel's own settings: a line /* KERNEL chip=NAME qvfront=WORD */
    (the chip it needs, words for the front end); none by default."""
    with open(kernel) as f:
        m = re.search(r"/\*\s*KERNEL\s+(.*?)\s*\*/", f.read())
    return dict(w.split("=", 1) for w in m.group(1).split()) if m else {}


def build(a, kernel, gen, asm, work):
    stage = os.path.join(a.build, "stage", "qv8", "v2.40")
    b = os.path.join(stage, "kor", "bin")
    own = kernel_words(kernel)
    chip = own.get("chip", a.chip)
    low = chip.lower()
    db = os.path.join(CHIPS, "k14m.ini")
    lib = os.path.join(stage, "kor", "lib", "kor1x-intlib-qrx-d24-f24-sz.lpp")
    run([os.path.join(b, "qvpre"), "-D_KOR14", "-D__KOR14", kernel, "k.pre"], work)
    run([os.path.join(b, "qvfront")] + own.get("qvfront", "").split() + ["k.pre", "k.p1"], work)
    run([os.path.join(a.build, "codegen", "tests", "support", "mdtool"), "new", "k.md"], work)
    run([os.path.join(b, "qvgen"), "-C" + db] + words(os.path.join(CHIPS, low + ".pms")) +
        ["--md=k.md", "--cgen_inc=" + CHIPS, "--runtime=init", "--runtime=clear", "--ll=3"] + gen +
        ["-Ak.as", "k.p1", lib], work)
    run([os.path.join(b, "qvasm"), "-C" + db, "--chip=" + chip] + asm + ["-ok.obj", "k.as"], work)
    run([os.path.join(b, "qvasm"), "-C" + db, "--chip=" + chip] + asm +
        ["-ostartup.obj", os.path.join(STARTUP, "startup14.as")], work)
    run([os.path.join(b, "qvbind")] + words(os.path.join(CHIPS, low + ".lnk")) +
        words(os.path.join(STARTUP, "startup14.lnk")) +
        ["-H+k.sym", "-Mk.map", "-Ok.lnk", "startup.obj", "k.obj"], work)
    syms = symbols(os.path.join(work, "k.sym"))
    size = syms.get("__end_of_kernel", 0) - syms.get("_kernel", 0)
    helpers = {}
    for name, addr in syms.items():
        if (re.match(r"^___[al]?[bwtlo](mul|div|mod)$", name) or re.match(r"^___(f[tlp]|ee|[a-z]*to(f[tl]|ee))", name)) \
                and "__end_of" + name in syms:
            helpers[name] = syms["__end_of" + name] - addr
    return {"words": size, "bytes": 2 * size, "helpers": helpers,
            "ram": ram_bytes(os.path.join(work, "k.map"))}


# The rule stages the kernels exercise, by their names' prefixes (m3...,
# m4...; the others are the wide-integer kernels of stage M2).
STAGES = ["M2", "M3", "M4"]


def stage_of(name):
    m = re.match(r"m([34])", name)
    return "M" + m.group(1) if m else "M2"


def summary(results):
    """The stages' totals side by side, per cell: kernels, their own words,
    the words of the helpers they pull in, and their RAM."""
    rows = [("kernels", None, lambda r: 1)]
    for cell in CELLS:
        rows += [("words " + cell, cell, lambda r: r["words"]),
                 ("helper words " + cell, cell, lambda r: sum(r["helpers"].values())),
                 ("RAM " + cell, cell, lambda r: r["ram"])]
    lines = ["%-18s" % "" + "".join("%8s" % s for s in STAGES)]
    for label, cell, value in rows:
        totals = []
        for st in STAGES:
            cells = [c for n, c in results.items() if stage_of(n) == st]
            totals.append(len(cells) if cell is None else sum(value(c[cell]) for c in cells if cell in c))
        lines.append("%-18s" % label + "".join("%8d" % t for t in totals))
    return lines


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", required=True, help="a build tree with the staged chain")
    ap.add_argument("--chip", default="K14M4")
    ap.add_argument("--compare", action="store_true", help="print ratios against the record")
    a = ap.parse_args()
    a.build = os.path.abspath(a.build)
    kernels = sorted(f for f in os.listdir(os.path.join(HERE, "kernels")) if f.endswith(".c"))
    results, failed = {}, False
    for k in kernels:
        name = k[:-2]
        for cell, (gen, asm) in CELLS.items():
            with tempfile.TemporaryDirectory() as work:
                try:
                    r = build(a, os.path.join(HERE, "kernels", k), gen, asm, work)
                except (RuntimeError, subprocess.TimeoutExpired) as e:
                    print("%-10s %-5s failed: %s" % (name, cell, e))
                    failed = True
                    continue
            results.setdefault(name, {})[cell] = r
            hl = ", ".join("%s %d" % h for h in sorted(r["helpers"].items())) or "no helper"
            print("%-10s %-5s %5d words %5d bytes  RAM %4d  %s" % (name, cell, r["words"], r["bytes"],
                                                                 r["ram"], hl))
    print("\n".join(summary(results)))
    if a.compare and os.path.exists(RESULTS):
        with open(RESULTS) as f:
            old = json.load(f).get(a.chip, {})
        for name, cells in sorted(results.items()):
            for cell, r in sorted(cells.items()):
                o = old.get(name, {}).get(cell)
                if o and o["words"]:
                    print("%-10s %-5s ratio %.2f" % (name, cell, r["words"] / o["words"]))
    elif not a.compare:
        data = {}
        if os.path.exists(RESULTS):
            with open(RESULTS) as f:
                data = json.load(f)
        data[a.chip] = results
        os.makedirs(os.path.dirname(RESULTS), exist_ok=True)
        with open(RESULTS, "w") as f:
            json.dump(data, f, indent=1, sort_keys=True)
            f.write("\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
