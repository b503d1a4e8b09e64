#!/usr/bin/env python3
"""End-to-end check of one C program: C -> p-code -> assembly -> object ->
linked image -> Intel HEX -> run in the simulator, in every cell of
{qvgen plain, qvgen -OG9S} x {qvasm, qvasm -O} x {RAM fill 0x00, 0xA5}.
A .p1 case is a p-code program: the front-end steps are skipped.

The expectations are lines of the case's source:
    /* EXPECT _r:1 = 7 */        assembler name, byte count, value (little-endian)
    /* EXPECT _r+8:4 = 7 */      the same from byte 8 of the object on
    /* OPTIONS qvfront: -QN_,0,near */   words added to that stage's command
                                         (qvpre, qvfront or qvgen), before its files;
                                         for ksim (e.g. --irq-at 500), after its words
    /* EXPECT cover:_f = 2/3 */  code coverage: 2 of function _f's 3 points
                                 ran (the program is then built with
                                 --codecov=ram, qvgen run from a private
                                 installation holding the test stand-in of
                                 the coverage tool); a point's bit is read
                                 from the simulator's RAM dump
    /* EXPECT addr:_u = 0x60 */  the address the link gave _u
    /* EXPECT label:i1_f */      a label the assembly defines (a line "i1_f:"),
                                 such as a function's interrupt-level copy
    /* EXPECT pc:fpbase */       the run stops with the program counter at
                                 that label
    /* OPTIONS qvbind: -Pabs1=0300h */   linker words (after the chip's)
    /* EXPECT message:1380@gen-OG9S = 64,88 */   in that qvgen cell, message
                                 1380 names each of these lines of the case
                                 exactly once
    /* EXPECT nomessage:1380@gen = 16,64 */  ... and names none of these
    /* EXPECT message:1380@gen-OG9S@K14P4 = 88 */  the same on that chip only
qvgen gets the staged helper library of the case's float widths (its
-MIEEE_FLT and -MIEEE_DBL words choose the variant's -d32 and -f32 parts);
a variant not staged is a missing input.
The environment variable QV_E2E_QVGEN, when set, holds words added to every
qvgen command after the case's own (e.g. QV_E2E_QVGEN=--minqcg runs a
set of cases with two-byte data pointers).  QV_E2E_LEAKS, when set, names
the stages (e.g. "qvgen qvasm") whose programs run with leak detection on:
in the sanitizer tree a leak fails that stage.  On the 18-series road a
-Perrata= word with the lfsr erratum's bit (0x4) leaves -MLFSROK out, as
the driver does, and an lfsr the code generator writes fails the cell.
Each cell prints one line: the case, the cell and either "pass", the first
stage that failed with its exit status and first lines of standard error,
or each variable whose bytes differ.  A failed cell keeps its work
directory; a passed one is removed.

While a program or an input of a stage is missing, the stages that can run
are run and the harness ends with status 77 (the test's skip status),
saying which stage is missing and which passed.  It never reports a pass
in that state.  A stage whose program exists and fails is a failure
(status 1).
"""
import argparse
import os
import re
import shutil
import subprocess
import sys

SKIP = 77
# A variable's bytes: /* EXPECT _name:n = v */, or from a byte offset into
# it, /* EXPECT _name+8:4 = v */.
EXPECT_RE = re.compile(r"EXPECT\s+(?!eeprom:|cover:)([A-Za-z_$?][\w$?]*(?:\+\d+)?)(?::(\d+))?\s*=\s*(-?(?:0[xX][0-9A-Fa-f]+|\d+))")
# EEPROM bytes at the end of the run: /* EXPECT eeprom:ADDR:n = v */ (ADDR an
# EEPROM byte address); compared with the simulator's EEPROM dump.
EE_EXPECT_RE = re.compile(r"EXPECT\s+eeprom:(0[xX][0-9A-Fa-f]+|\d+)(?::(\d+))?\s*=\s*(-?(?:0[xX][0-9A-Fa-f]+|\d+))")
# Coverage points of a function that ran, of all its points.
COVER_RE = re.compile(r"EXPECT\s+cover:([A-Za-z_$?][\w$?]*)\s*=\s*(\d+)\s*/\s*(\d+)")
# A coverage point's bit set at the head of its block, and the line that
# ends a function's code (its points are the bits set before it).
COVER_BIT_RE = re.compile(r"^\tbsf\t\((__ccovbit\w+)/8\)")
SIGNAT_RE = re.compile(r"^\tsignat\t([^,\s]+),")
# The address the link gave an object: /* EXPECT addr:NAME = v */.
ADDR_EXPECT_RE = re.compile(r"EXPECT\s+addr:([A-Za-z_$?][\w$?]*)\s*=\s*(0[xX][0-9A-Fa-f]+|\d+)")
# A label the generated assembly must define: /* EXPECT label:NAME */.
LABEL_EXPECT_RE = re.compile(r"EXPECT\s+label:([A-Za-z_$?][\w$?]*)\s*\*/")
# The label the run stops at: /* EXPECT pc:NAME */ (the program counter of
# the simulator's final state is NAME's address, such as fpbase, where a
# call through a null function pointer stays).
PC_EXPECT_RE = re.compile(r"EXPECT\s+pc:([A-Za-z_$?][\w$?]*)\s*\*/")
# Numbered messages of qvgen at lines of the case, in one qvgen cell.
MESSAGE_RE = re.compile(r"EXPECT\s+(no)?message:(\d+)@([\w-]+)(?:@(\w+))?\s*=\s*([\d,\s]*\d)\s*\*/")
OPTIONS_RE = re.compile(r"OPTIONS\s+(qvpre|qvfront|qvgen|qvbind|ksim)\s*:\s*(.*?)\s*\*/")
STAGES = ["qvpre", "qvfront", "qvgen", "qvasm", "qvbind", "qvimage", "ksim"]
GEN_CELLS = [("gen", []), ("gen-OG9S", ["-OG9S"])]
ASM_CELLS = [("asm", []), ("asm-O", ["-O"])]
FILL_CELLS = ["0x00", "0xA5"]
# The start-up stub of each simulator core in the stub directory.
STARTUP_STUBS = {"b12": "startup12", "m14": "startup14", "e14": "startup14e", "k18": "k18"}
# The 18-series road (core k18): its code generator and assembler, the
# words the driver passes qvgen18 for a default build, and its predefined
# macro.  The helper library is the mid-range one's: not passed there.
K18_PROGRAMS = {"qvgen": "qvgen18", "qvasm": "qvasm18"}
K18_GEN_WORDS = ["--cmode=qrx", "--stack=compiled", "-MLFSROK"]
# The lfsr erratum's bit in -Perrata=: the driver then leaves LFSROK out,
# and the code generator's output may hold no lfsr at all.
ERRATA_LFSR = 0x4
ERRATA_RE = re.compile(r"-Perrata=(0[xX][0-9A-Fa-f]+|\d+)$")
# The code generator's own lfsr lines (a program's in-line assembly is
# passed on as it was written, without the leading tab).
LFSR_RE = re.compile(r"^\tlfsr\t", re.M)


# The helper library variant of the cell's float widths, named as the
# driver names it: "-d32" when double is the 4-byte IEEE single, "-f32"
# when float is (qvgen's -MIEEE_FLT makes both 4 bytes, -MIEEE_DBL double
# alone; the words in any case), "-sz" (the harness never builds for
# speed).
COND_WORD_RE = re.compile(r"-M(\w+)$")


def intlib_name(words):
    conds = {m.group(1).upper() for m in map(COND_WORD_RE.match, words) if m}
    flt = "IEEE_FLT" in conds
    dbl = flt or "IEEE_DBL" in conds
    return "kor1x-intlib-qrx-%s-%s-sz.lpp" % ("d32" if dbl else "d24", "f32" if flt else "f24")


def lfsr_erratum(words):
    """True when a -Perrata= word of the qvgen words has the lfsr bit."""
    return any(int(m.group(1), 0) & ERRATA_LFSR for m in map(ERRATA_RE.match, words) if m)


def expectations(source):
    """(name, size, value) per EXPECT line; the value is cut to size bytes."""
    out = []
    with open(source, encoding="utf-8", errors="replace") as f:
        text = f.read()
    forms = ((EXPECT_RE, lambda m: m.group(1)),
             (EE_EXPECT_RE, lambda m: "eeprom:%d" % int(m.group(1), 0)))
    for rx, name in forms:
        for m in rx.finditer(text):
            size = int(m.group(2) or 1)
            value = int(m.group(3), 0) & ((1 << (8 * size)) - 1)
            out.append((name(m), size, value))
    for m in ADDR_EXPECT_RE.finditer(text):
        out.append(("addr:" + m.group(1), 0, int(m.group(2), 0)))
    for m in LABEL_EXPECT_RE.finditer(text):
        out.append(("label:" + m.group(1), 0, 0))
    for m in PC_EXPECT_RE.finditer(text):
        out.append(("pc:" + m.group(1), 0, 0))
    return out


def cover_expectations(source):
    """(function, points that ran, all points) per EXPECT cover: line."""
    with open(source, encoding="utf-8", errors="replace") as f:
        return [(m.group(1), int(m.group(2)), int(m.group(3))) for m in COVER_RE.finditer(f.read())]


def message_expectations(source):
    """(must, number, qvgen cell, chip or None, lines) per EXPECT message: /
    nomessage: line."""
    with open(source, encoding="utf-8", errors="replace") as f:
        return [(not m.group(1), m.group(2), m.group(3), m.group(4),
                 [int(x) for x in re.split(r"[,\s]+", m.group(5)) if x])
                for m in MESSAGE_RE.finditer(f.read())]


def compare_messages(stderr, case, gname, chip, messages):
    """The message expectations of the qvgen cell gname on chip that its
    standard error breaks: (what, expected, actual), each a text."""
    named = {}
    base = os.path.basename(case)
    for m in re.finditer(r"^(\S+): (\d+): \((\d+)\)", stderr, re.M):
        if os.path.basename(m.group(1)) == base:
            key = (m.group(3), int(m.group(2)))
            named[key] = named.get(key, 0) + 1
    diffs = []
    for must, num, cell, on, lines in messages:
        if cell != gname or on not in (None, chip):
            continue
        for line in lines:
            n = named.get((num, line), 0)
            if n != (1 if must else 0):
                diffs.append(("message %s at line %d" % (num, line), "once" if must else "none",
                              "%d times" % n))
    return diffs


def cover_points(asm_text):
    """The coverage bits of each function of the assembly, in code order."""
    out, pending = {}, []
    for line in asm_text.splitlines():
        m = COVER_BIT_RE.match(line)
        if m:
            pending.append(m.group(1))
            continue
        m = SIGNAT_RE.match(line)
        if m:
            out.setdefault(m.group(1), []).extend(pending)
            pending = []
    return out


def cover_tree(stage, tool, where, program="qvgen"):
    """A private installation beside the staged one: its own code generator
    (program: qvgen, or qvgen18) and the coverage tool stand-in in its bin
    directory, the rest linked to the stage.  Returns the program to run."""
    tree = os.path.join(where, "qv8", "v2.40")
    kor = os.path.join(tree, "kor")
    os.makedirs(os.path.join(kor, "bin"), exist_ok=True)
    os.makedirs(os.path.join(tree, "bin"), exist_ok=True)
    for d in os.listdir(os.path.join(stage, "kor")):
        if d != "bin" and not os.path.exists(os.path.join(kor, d)):
            os.symlink(os.path.join(stage, "kor", d), os.path.join(kor, d))
    qvgen = os.path.join(kor, "bin", program)
    shutil.copy2(os.path.join(stage, "kor", "bin", program), qvgen)
    ccov = os.path.join(tree, "bin", "qv-ccov")
    shutil.copy2(tool, ccov)
    os.chmod(ccov, 0o755)
    return qvgen


def stage_options(source):
    """The case's own words for each stage that has an OPTIONS line."""
    out = {}
    with open(source, encoding="utf-8", errors="replace") as f:
        for m in OPTIONS_RE.finditer(f.read()):
            out.setdefault(m.group(1), []).extend(m.group(2).split())
    return out


def read_words(path):
    """One command-line word a line (blank lines and '#' lines skipped)."""
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.lstrip().startswith("#")]


class StageFailed(Exception):
    def __init__(self, stage, status, err):
        super().__init__(stage)
        self.stage, self.status, self.err = stage, status, err


LEAK_STAGES = os.environ.get("QV_E2E_LEAKS", "").split()


def run(stage, cmd, cwd, log):
    log.write("$ " + " ".join(cmd) + "\n")
    env = None
    if stage in LEAK_STAGES:
        env = dict(os.environ, ASAN_OPTIONS=os.environ.get("ASAN_OPTIONS", "") + ":detect_leaks=1")
    try:
        p = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=120, env=env)
    except subprocess.TimeoutExpired:
        raise StageFailed(stage, "timeout", "")
    log.write(p.stdout + p.stderr)
    if p.returncode != 0:
        raise StageFailed(stage, p.returncode, p.stderr or p.stdout)
    return p


class Chain:
    def __init__(self, a):
        self.a = a
        self.bin = os.path.join(a.stage, "kor", "bin")
        chips = a.chips
        low = a.chip.lower()
        self.chipdb = os.path.join(chips, a.chipdb)
        self.pms = os.path.join(chips, low + ".pms")
        self.lnk = os.path.join(chips, low + ".lnk")
        stub = STARTUP_STUBS.get(a.core, a.core)
        self.startup = os.path.join(a.startup, stub + ".as")
        self.startup_lnk = os.path.join(a.startup, stub + ".lnk")
        self.opts = stage_options(a.case)
        # Coverage cases run qvgen from a private installation (cover_tree).
        self.covers = cover_expectations(a.case)
        self.messages = message_expectations(a.case)
        self.cover_tool = os.path.join(a.source, "codegen", "tests", "writer", "qv-ccov")
        self.cover_qvgen = None
        self.k18 = a.core == "k18"
        # The staged run-time helper library of the case's float widths,
        # unless the run is told to link without it; a variant not staged
        # is a missing input of qvgen.
        self.intlib = None
        if not getattr(a, "no_intlib", False) and not self.k18:
            words = self.opts.get("qvgen", []) + os.environ.get("QV_E2E_QVGEN", "").split()
            self.intlib = os.path.join(a.stage, "kor", "lib", intlib_name(words))

    def prog(self, name):
        if name == "ksim":
            return self.a.ksim
        if name == "qvgen" and self.cover_qvgen:
            return self.cover_qvgen
        if self.k18:
            name = K18_PROGRAMS.get(name, name)
        return os.path.join(self.bin, name)

    def missing(self):
        """The first stage that cannot run, with the reason, or None."""
        for s in STAGES:
            p = self.prog(s)
            if not p or not os.access(p, os.X_OK):
                return s, "%s not built" % s
            if s == "qvgen" and not (os.path.isfile(self.pms) and os.path.isfile(self.chipdb)):
                return s, "no fixture chip %s" % self.a.chip
            if s == "qvgen" and not (self.a.mdtool and os.access(self.a.mdtool, os.X_OK)):
                return s, "mdtool not built"
            if s == "qvgen" and self.intlib and not os.path.isfile(self.intlib):
                return s, "no helper library %s" % os.path.basename(self.intlib)
            if s == "qvgen" and self.covers and not os.path.isfile(self.cover_tool):
                return s, "no coverage tool stand-in"
            if s == "qvasm" and not os.path.isfile(self.startup):
                return s, "no start-up stub %s" % os.path.relpath(self.startup, self.a.source)
            if s == "qvbind" and not os.path.isfile(self.lnk):
                return s, "no linker options for %s" % self.a.chip
        return None

    def cell(self, work, case, gen, asm, fill, upto, expects):
        """Runs the chain in work up to and including stage upto."""
        a, log = self.a, open(os.path.join(work, "log.txt"), "w")
        try:
            stem = "prog"
            done = []

            def step(stage, cmd):
                if STAGES.index(stage) > STAGES.index(upto):
                    return None
                r = run(stage, cmd, work, log)
                if stage not in done:
                    done.append(stage)
                return r

            opts = self.opts
            # A coverage case's private installation, made once beside the
            # cells' work directories.
            if self.covers and not self.cover_qvgen and STAGES.index(upto) >= STAGES.index("qvgen"):
                tree = os.path.join(os.path.dirname(os.path.abspath(work)), "tree")
                # On the 18-series road the private installation's code
                # generator is qvgen18.
                self.cover_qvgen = cover_tree(a.stage, self.cover_tool, tree,
                                              K18_PROGRAMS["qvgen"] if self.k18 else "qvgen")
            if case.endswith(".p1"):
                # A p-code case skips the front end: its lines that start with
                # "/*" are the harness's (EXPECT, OPTIONS), the rest is p-code.
                with open(case) as f, open(os.path.join(work, stem + ".p1"), "w") as out:
                    out.write("".join(l for l in f if not l.startswith("/*")))
            else:
                core_defs = ["-D_KOR18", "-D__KOR18"] if self.k18 else ["-D_KOR14", "-D__KOR14"]
                step("qvpre", [self.prog("qvpre")] + core_defs + opts.get("qvpre", []) +
                     [case, stem + ".pre"])
                step("qvfront", [self.prog("qvfront")] + opts.get("qvfront", []) +
                     [stem + ".pre", stem + ".p1"])
            if STAGES.index("qvgen") <= STAGES.index(upto):
                run("qvgen", [a.mdtool, "new", stem + ".md"], work, log)
            # With the run-time helper library, qvgen reads a list of inputs
            # (-A names the output), as the driver runs it.
            files = [stem + ".p1", stem + ".as"]
            if self.intlib:
                files = ["-A" + stem + ".as", stem + ".p1", self.intlib]
            gen_words = gen + opts.get("qvgen", []) + os.environ.get("QV_E2E_QVGEN", "").split()
            # As the driver: no LFSROK under the lfsr erratum.
            no_lfsr = self.k18 and lfsr_erratum(gen_words)
            k18_words = [w for w in K18_GEN_WORDS if not (no_lfsr and w == "-MLFSROK")]
            gen_run = step("qvgen", [self.prog("qvgen"), "-C" + self.chipdb] + read_words(self.pms) +
                 ["--md=" + stem + ".md", "--cgen_inc=" + a.chips, "--runtime=init", "--runtime=clear"] +
                 (k18_words if self.k18 else []) + gen_words +
                 (["--codecov=ram"] if self.covers else []) + files)
            gname = next(n for n, w in GEN_CELLS if w == gen)
            msg_diffs = compare_messages(gen_run.stderr, case, gname, a.chip, self.messages) if gen_run else []
            if no_lfsr and STAGES.index("qvgen") <= STAGES.index(upto):
                with open(os.path.join(work, stem + ".as"), encoding="utf-8", errors="replace") as f:
                    if LFSR_RE.search(f.read()):
                        raise StageFailed("qvgen", "0", "an lfsr under the lfsr erratum")
            chip_word = ("-mcpu=" if self.k18 else "--chip=") + a.chip
            step("qvasm", [self.prog("qvasm"), "-C" + self.chipdb, chip_word] + asm +
                 ["-o" + stem + ".obj", stem + ".as"])
            step("qvasm", [self.prog("qvasm"), "-C" + self.chipdb, chip_word] + asm +
                 ["-ostartup.obj", self.startup])
            link = read_words(self.lnk) if os.path.isfile(self.lnk) else []
            link += read_words(self.startup_lnk) if os.path.isfile(self.startup_lnk) else ["-Preset_vec=0"]
            link += opts.get("qvbind", [])
            step("qvbind", [self.prog("qvbind")] + link +
                 ["-H+" + stem + ".sym", "-M" + stem + ".map", "-O" + stem + ".lnk",
                  "startup.obj", stem + ".obj"])
            step("qvimage", [self.prog("qvimage"), stem + ".lnk", stem + ".hex"])
            if STAGES.index("ksim") > STAGES.index(upto):
                return done, []
            cmd = [a.ksim, "--core", a.core, "--chip", self.chipdb, "--device", a.chip,
                   "--hex", stem + ".hex", "--sym", stem + ".sym", "--ram-fill", fill,
                   "--dump", "json"] + self.opts.get("ksim", [])
            p = subprocess.run(cmd, cwd=work, capture_output=True, text=True, timeout=120)
            log.write("$ " + " ".join(cmd) + "\n" + p.stderr)
            if p.returncode not in (0, 1):
                raise StageFailed("ksim", p.returncode, p.stderr)
            done.append("ksim")
            diffs = msg_diffs + compare(p.stdout, [e for e in expects if not e[0].startswith("label:")])
            labels = [e[0][6:] for e in expects if e[0].startswith("label:")]
            if labels:
                with open(os.path.join(work, stem + ".as"), encoding="utf-8", errors="replace") as f:
                    defined = set(l[:-1] for l in f.read().splitlines() if l.endswith(":"))
                diffs += [("label:" + n, "defined", "nothing") for n in labels if n not in defined]
            if self.covers:
                with open(os.path.join(work, stem + ".as"), encoding="utf-8", errors="replace") as f:
                    diffs += compare_cover(p.stdout, cover_points(f.read()), self.covers)
            return done, diffs
        finally:
            log.close()


def dump_maps(dump_text):
    """The simulator's JSON dump as (symbols, RAM, EEPROM) maps, or None when
    the output holds no dump (the run's summary line comes first)."""
    import json
    start = dump_text.find("{")
    if start < 0:
        return None
    d = json.loads(dump_text[start:])
    return (d.get("symbols", {}), {int(k, 16): v for k, v in d.get("ram", {}).items()},
            {int(k, 16): v for k, v in d.get("eeprom", {}).items()})


def compare(dump_text, expects):
    """The differing variables: (name, expected bytes, actual bytes or None)."""
    maps = dump_maps(dump_text)
    if maps is None:
        return [(name, None, None) for name, _, _ in expects]
    syms, ram, eeprom = maps
    diffs = []
    for name, size, value in expects:
        if name.startswith("pc:"):
            import json
            pc = json.loads(dump_text[dump_text.find("{"):]).get("pc")
            want = syms.get(name[3:])
            if want is None or pc != want:
                diffs.append((name, "stop at 0x%X" % want if want is not None else "a defined label",
                              None if pc is None else "0x%X" % pc))
            continue
        if name.startswith("addr:"):
            got = syms.get(name[5:])
            if got != value:
                diffs.append((name, "0x%X" % value, None if got is None else "0x%X" % got))
            continue
        want = [(value >> (8 * i)) & 0xFF for i in range(size)]
        if name.startswith("eeprom:"):
            at = int(name[7:])
            got = [eeprom.get(at + i) for i in range(size)]
            if got != want:
                diffs.append((name, want, got if eeprom else None))
            continue
        sym, _, offset = name.partition("+")
        if sym not in syms:
            diffs.append((name, want, None))
            continue
        got = [ram.get(syms[sym] + int(offset or 0) + i) for i in range(size)]
        if got != want:
            diffs.append((name, want, got))
    return diffs


def compare_cover(dump_text, points, covers):
    """The functions whose coverage differs: (name, expected, actual), each
    "ran/all" (actual None when a point's bit is not in the dump)."""
    syms, ram, _ = dump_maps(dump_text) or ({}, {}, {})
    diffs = []
    for fn, want_ran, want_all in covers:
        bits, ran = points.get(fn, []), 0
        for b in bits:
            if b not in syms or syms[b] // 8 not in ram:
                ran = None
                break
            ran += (ram[syms[b] // 8] >> (syms[b] % 8)) & 1
        got = None if ran is None else "%d/%d" % (ran, len(bits))
        if got != "%d/%d" % (want_ran, want_all):
            diffs.append(("cover:" + fn, "%d/%d" % (want_ran, want_all), got))
    return diffs


def hexbytes(b):
    if isinstance(b, str):
        return b
    return "nothing" if b is None else " ".join("??" if x is None else "%02X" % x for x in b)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--stage", required=True, help="the staged tree (.../qv8/v2.40)")
    ap.add_argument("--ksim", default="", help="the simulator of the build tree")
    ap.add_argument("--mdtool", default="", help="the tool that writes a fresh metadata file")
    ap.add_argument("--source", required=True, help="the source tree")
    ap.add_argument("--chips", help="fixture chip directory (default codegen/tests/chips)")
    ap.add_argument("--chipdb", default="k14m.ini", help="chip file in the chip directory")
    ap.add_argument("--startup", help="start-up stub directory (default codegen/tests/startup)")
    ap.add_argument("--chip", default="K14M1")
    ap.add_argument("--core", default="m14")
    ap.add_argument("--work", required=True, help="work directory of the failed cells")
    ap.add_argument("--no-intlib", action="store_true",
                    help="do not pass qvgen the staged run-time helper library")
    ap.add_argument("case")
    a = ap.parse_args()
    a.chips = os.path.abspath(a.chips or os.path.join(a.source, "codegen", "tests", "chips"))
    a.startup = os.path.abspath(a.startup or os.path.join(a.source, "codegen", "tests", "startup"))
    a.case = os.path.abspath(a.case)
    a.stage = os.path.abspath(a.stage)
    a.ksim = os.path.abspath(a.ksim) if a.ksim else ""
    a.mdtool = os.path.abspath(a.mdtool) if a.mdtool else ""
    name = os.path.splitext(os.path.basename(a.case))[0]
    expects = expectations(a.case)
    chain = Chain(a)
    if not expects and not chain.covers:
        print("%s: no EXPECT line" % name)
        return 1
    miss = chain.missing()
    cover_dir = os.path.join(os.path.abspath(a.work), name, "tree")
    shutil.rmtree(cover_dir, ignore_errors=True)
    if miss and miss[0] == STAGES[0]:
        print("skipped: %s; nothing passed" % miss[1])
        return SKIP
    upto = STAGES[STAGES.index(miss[0]) - 1] if miss else "ksim"
    status, passed_stages = 0, None
    for gname, gen in GEN_CELLS:
        for aname, asm in ASM_CELLS:
            for fill in FILL_CELLS:
                cell = "%s,%s,fill=%s" % (gname, aname, fill)
                work = os.path.join(os.path.abspath(a.work), name, cell.replace(",", "_").replace("=", ""))
                shutil.rmtree(work, ignore_errors=True)
                os.makedirs(work)
                try:
                    done, diffs = chain.cell(work, a.case, gen, asm, fill, upto, expects)
                except StageFailed as e:
                    err = " | ".join(e.err.strip().splitlines()[:3])
                    print("%s %s: %s failed (exit %s)%s" % (name, cell, e.stage, e.status,
                                                            (": " + err) if err else ""))
                    status = 1
                    continue
                passed_stages = done
                if diffs:
                    for n, want, got in diffs:
                        print("%s %s: %s expected %s, got %s" % (name, cell, n, hexbytes(want), hexbytes(got)))
                    status = 1
                    continue
                if miss:
                    print("%s %s: ran %s" % (name, cell, ", ".join(done) or "nothing"))
                else:
                    print("%s %s: pass" % (name, cell))
                shutil.rmtree(work, ignore_errors=True)
    if status:
        return 1
    shutil.rmtree(cover_dir, ignore_errors=True)
    if miss:
        print("skipped: %s; %s passed" % (miss[1], ", ".join(passed_stages or []) or "nothing"))
        return SKIP
    return 0


if __name__ == "__main__":
    sys.exit(main())
