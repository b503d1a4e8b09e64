#!/usr/bin/env python3
"""Interrupt functions as qvgen18 writes them, exact text: each case's C
program goes through the staged qvpre, qvfront and qvgen18 (a p-code case
through qvgen18 alone), and the code of each interrupt function (from its
psect directive to its end label) is compared with its section of
golden/prog.out; the slots its context is saved in are checked to lie
apart from each other and after its temporaries.  The legacy dialect's
block of forward declarations ("debug_source") is compared too, and the
README's --cmode=y18 run is tried as a new user would paste it (it must
compile and assemble without a message).  CG_REGEN=1 writes the file again
(review the change as a diff).

usage: prog_golden.py STAGE_DIR MDTOOL"""
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
GOLDEN = os.path.join(HERE, "golden", "prog.out")
COVER_TOOL = os.path.join(SOURCE, "codegen", "tests", "writer", "qv-ccov")
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e"))
from run_case import cover_tree  # noqa: E402
CHIPDB = os.path.join(SOURCE, "asm18", "tests", "fixtures", "k18.ini")
# Fixture chips of their own directory (chip file, -PMS words and register
# names side by side): K18B63 is K18X with RAM in banks 62 and 63.
BANK63 = os.path.join(HERE, "bank63chip")
CHIPDBS = {"K18B63": os.path.join(BANK63, "k18b63.ini")}
PMS = {
    "K18B63": os.path.join(BANK63, "k18b63.pms"),
    "K18BIG": os.path.join(SOURCE, "codegen", "tests", "chips", "k18big.pms"),
    "K18XV": os.path.join(SOURCE, "codegen", "tests", "chips", "k18xv.pms"),
    # K18V: 2 KB of RAM in banks 0 and 1.
    "K18V": ["-PKORK18V", "-PMS0:code:0@CODE=00h-07FFFh", "-PMS1:data:0@COMRAM=00h-05Fh",
             "-PMS1:data:0@BANK0=060h-0FFh", "-PMS1:data:0@BANK1=0100h-01FFh",
             "-PMS1:data:0@SFR=0F60h-0FFFh", "-Pcp=2"],
}

HIGH = """unsigned char n @ 0x150;
unsigned int w;
void interrupt hi(void) { n = n + 1; w = w + 300; }
"""
LOW = """unsigned char m @ 0x250;
void interrupt low_priority lo(void) { m = m + 1; }
"""
MAIN = "void main(void) { n = 0; }\n"
# Both priorities on one source line.
COVLINE = """unsigned char n @ 0x150;
unsigned char m @ 0x250;
void interrupt hi(void) { n = n + 1; } void interrupt low_priority lo(void) { m = m + 1; }
"""
SECHIGH = """unsigned char n @ 0x150;
void interrupt hi(void) __section("hisec") { n = n + 1; }
"""
SECLOW = """unsigned char m @ 0x250;
void interrupt low_priority lo(void) __section("losec") { m = m + 1; }
"""

# name, chip, program, interrupt functions, extra qvgen18 words
CASES = [
    # A high-priority function alone: its body lies at its vector.  Its
    # level (2) is the link's root intlevel2 and its flag bit 1 of
    # int$flags (K18BIG has no interrupt-status register), set at its
    # entry, cleared at its exit and by the start-up code.
    ("unsplit", "K18BIG", HIGH + MAIN, ["_hi", "levels"], []),
    # With a low-priority function: the high-priority body is split off at
    # int_func; the low-priority one saves W, STATUS and BSR and ends in
    # retfie.
    ("split", "K18BIG", HIGH + LOW + MAIN, ["_hi", "_lo", "levels"], []),
    # The shadow-register refresh and the errata NOPs: the fast call at
    # the vector, the pop after the label and its NOP.
    ("fastints-4000", "K18BIG", HIGH + LOW + MAIN, ["_hi", "_lo"], ["-Perrata=0x3"]),
    # A chip with the vector table, not in use: no register the hardware
    # saves is copied, both priorities end in retfie f.  Its INTSTAT lies
    # outside the access bank, so the levels' flags are int$flags.
    # The vectors are those of a chip without the table: the high-priority
    # jump at the table's base, the low-priority one 0x10 above it.
    ("table-chip", "K18V", HIGH + LOW + MAIN, ["_hi", "_lo", "ivt", "levels"], []),
    # The vector table in use (a p-code case: its functions name their
    # requests): the functions' text psects are aligned for the table, the
    # table holds their addresses divided by four, the start-up code loads
    # its base registers (banked SFRs: one movlb).
    ("table-in-use", "K18V", os.path.join(HERE, "ivt_table.p1"), ["_hi", "_lo", "ivt", "IVTBASE"],
     ["--cfgdata=" + os.path.join(HERE, "k18v_ivton.cfgdata")]),
    # A function called from main and from both priorities: each priority
    # calls its own copy (i1_work, i2_work) from its root's level.
    ("shared", "K18BIG", os.path.join(HERE, "run_intrshared.c"), ["levels"], []),
    # Functions in sections of their own (no vector table): the context is
    # saved at the head of the section's psect, then the vector jumps to
    # the function by its name and the body goes on in the section; the
    # exit returns to the section's psect.  With the shadow-register
    # refresh and the errata NOPs: the high-priority body starts with the
    # pop, its vector with the NOP and the fast call.
    ("user-sections", "K18BIG", SECHIGH + SECLOW + MAIN, ["_hi", "_lo"], []),
    ("user-sections-fastints-4000", "K18BIG", SECHIGH + SECLOW + MAIN, ["_hi", "_lo"],
     ["-Perrata=0x3"]),
    # Profiled: the low-priority function keeps PRODH in slot 0 of its
    # saved context, which starts at slot 1.
    ("profiled-low", "K18BIG", HIGH + LOW + MAIN, ["_lo"], ["--runtime=flp"]),
    # A read of program memory: the table pointer and TABLAT are saved.
    ("table-read", "K18BIG",
     "unsigned char n @ 0x150;\nconst volatile unsigned char c = 3;\n"
     "void interrupt hi(void) { n = n + c; }\n" + MAIN, ["_hi"], []),
    # ... and so it is when a function the interrupt function calls reads.
    ("callee-table-read", "K18BIG",
     "unsigned char n @ 0x150;\nconst volatile unsigned char c = 3;\n"
     "void bump(void) { n = n + c; }\nvoid interrupt hi(void) { bump(); }\n" + MAIN, ["_hi"],
     []),
    # Const caching: with --cacheconst=on each const object read by name
    # moves to initialised RAM (its initial value in the idata psect, the
    # start-up copy, the metadata's cached flags 0x1001); in the cost-checked
    # mode (-MSPACEOPT) a byte read sixteen times (a byte of the table
    # pointer each) is worth its copy, and the
    # word after it joins the space that now holds initialised data
    # without a check of its own; a word read three times alone is not
    # worth a new space and stays in program memory.
    ("cache-on", "K18BIG", os.path.join(HERE, "cache.p1"), ["cache"],
     ["--cacheconst=on", "-OG9S", "-MSPEEDOPT"]),
    ("cache-auto", "K18BIG", os.path.join(HERE, "cache.p1"), ["cache"],
     ["--cacheconst=auto", "-OG9S", "-MSPACEOPT"]),
    ("cache-auto-word", "K18BIG", os.path.join(HERE, "cache_word.p1"), ["cache"],
     ["--cacheconst=auto", "-OG9S", "-MSPACEOPT"]),
    # The legacy dialect's in-line assembly references are declared before
    # the functions; outside the dialect no such block is written.
    ("inline-y18", "K18BIG", os.path.join(HERE, "run_inline.p1"), ["debug_source"],
     ["--cmode=y18"]),
    ("inline-qrx", "K18BIG", HIGH + MAIN, ["debug_source"], []),
    # RAM code coverage with the body split from its vector: the body's
    # psect starts with the line record again, and the vector's opening
    # line record is written although the low-priority function written
    # before it stands on the same line.
    ("coverage-split", "K18BIG", COVLINE + MAIN, ["_hi"], ["--codecov=ram"]),
    # Without the split (no low-priority function) the body follows the
    # vector: no second record.
    ("coverage-unsplit", "K18BIG", HIGH + MAIN, ["_hi"], ["--codecov=ram"]),
]


def pms_words(chip):
    p = PMS[chip]
    if isinstance(p, list):
        return p
    with open(p) as f:
        return f.read().split()


def compile_case(stage, mdtool, work, chip, program, extra, lfsrok=True):
    kor = os.path.join(stage, "kor", "bin")
    run = lambda cmd: subprocess.run(cmd, cwd=work, capture_output=True, text=True, timeout=60)
    qvgen18, env = os.path.join(kor, "qvgen18"), {}
    if "--codecov=ram" in extra:
        # qvgen18 from a private installation holding the coverage tool's
        # stand-in, which answers a point per block: each block gets its
        # labels and sets its coverage bit.
        qvgen18 = cover_tree(stage, COVER_TOOL, os.path.join(work, "tree"), "qvgen18")
        env = {"QVCCOV_MODE": "each"}
    steps = []
    if program.endswith(".p1"):
        # The harness's lines ("/*") are no p-code.
        with open(program) as f, open(os.path.join(work, "p.p1"), "w") as out:
            out.write("".join(l for l in f if not l.startswith("/*")))
        extra = [w for w in extra if w != "--cmode=qrx"]
    else:
        if program.endswith(".c"):
            with open(program) as f:
                program = f.read()
        with open(os.path.join(work, "p.c"), "w") as f:
            f.write(program)
        steps = [
            [os.path.join(kor, "qvpre"), "-D_KOR18", "-D__KOR18", "p.c", "p.pre"],
            [os.path.join(kor, "qvfront"), "-QI_,0,interrupt", "-QL_,0,low_priority", "p.pre",
             "p.p1"],
        ]
    mode = [] if any(w.startswith("--cmode=") for w in extra) else ["--cmode=qrx"]
    steps += [
        [mdtool, "new", "p.md"],
        [qvgen18, "-C" + CHIPDBS.get(chip, CHIPDB)] + pms_words(chip) +
        ["--md=p.md", "--cgen_inc=" + (os.path.dirname(CHIPDBS[chip]) if chip in CHIPDBS else
                                        os.path.join(SOURCE, "codegen", "tests", "chips")),
         "--runtime=init", "--runtime=clear"] + mode + ["--stack=compiled"] +
        (["-MLFSROK"] if lfsrok else []) +
        extra + ["p.p1", "p.as"],
    ]
    for cmd in steps:
        # In the sanitizer tree qvgen18 runs with leak detection on: what
        # a run allocates is freed or stays reachable to its end.
        p = run(cmd) if cmd[0] != steps[-1][0] else subprocess.run(
            cmd, cwd=work, capture_output=True, text=True, timeout=60,
            env=dict(os.environ, ASAN_OPTIONS="detect_leaks=1", **env))
        if p.returncode != 0:
            return None, "%s failed (%d): %s" % (os.path.basename(cmd[0]), p.returncode,
                                                 p.stderr + p.stdout)
    with open(os.path.join(work, "p.as")) as f:
        return f.read().split("\n"), None


def function_text(lines, name):
    """From the psect directive before name's label to its end label; for
    "debug_source" the declaration block up to the first function's
    global directive."""
    if name in ("ivt", "IVTBASE"):
        return block_text(lines, name)
    if name == "levels":
        return levels_text(lines)
    if name == "debug_source":
        if "\tdebug_source C" not in lines:
            return "(no debug_source)\n"
        at = lines.index("\tdebug_source C")
        end = at + 1
        while end < len(lines) and not lines[end].startswith("\tglobal\t_"):
            end += 1
        return "\n".join(lines[at:end]) + "\n"
    try:
        at = lines.index(name + ":")
        end = lines.index("\t__end_of" + name + ":", at)
    except ValueError:
        return "(no function %s)\n" % name
    start = at
    while start > 0 and not lines[start].startswith("psect\t"):
        start -= 1
    return "\n".join(lines[start:end + 1]) + "\n"


def block_text(lines, name):
    """The vector table ("ivt": from its comment to the next psect or
    global of the tail) or the start-up code loading its base ("IVTBASE")."""
    head = "; Interrupt Vector Table @" if name == "ivt" else "; Setup IVTBASE"
    at = next((i for i, l in enumerate(lines) if l.startswith(head)), None)
    if at is None:
        return "(no %s)\n" % name
    # Past the comment's last line and the psect directive.
    end = at + 3
    if name == "ivt":
        while end < len(lines) and not lines[end].startswith(("psect\t", "\tGLOBAL", "GLOBAL")):
            end += 1
    else:
        while end < len(lines) and not lines[end].startswith("\tmovwf\t(IVTBASEU"):
            end += 1
        end += 1
    return "\n".join(lines[at - 1:end]) + "\n"


def cache_text(lines, work, mdtool):
    """Where the const objects _one and _two went: the psect directive
    before each one's label, the initial values and the start-up copy's
    fetches, and the symbols the metadata records with their flags."""
    out = []
    for name in ("_one", "_two"):
        if name + ":" not in lines:
            out.append("(no %s)" % name)
            continue
        at = lines.index(name + ":")
        start = at
        while start > 0 and not lines[start].startswith("psect\t"):
            start -= 1
        out.append("%s: %s" % (name, lines[start]))
    out += [l for l in lines if l.startswith(";initializer for") or "fetch initializer" in l]
    p = subprocess.run([mdtool, "dump", os.path.join(work, "p.md")], capture_output=True,
                       text=True, timeout=60)
    dump = [l.strip() for l in p.stdout.splitlines()]
    for i, l in enumerate(dump):
        if l.startswith("lexname") and i + 4 < len(dump):
            out.append(l + " " + next((f for f in dump[i:i + 8] if f.startswith("flags")), ""))
    return "\n".join(out) + "\n"


def levels_text(lines):
    """The interrupt levels as the link and the start-up code see them:
    the call graph's roots of each level (FNCALL, FNROOT), and the
    start-up code's clearing of the levels' flags."""
    roots = [l for l in lines if l.startswith(("\tFNCALL\tintlevel", "\tFNROOT\tintlevel",
                                               "\tglobal\tintlevel"))]
    start = lines.index("end_of_initialization:") if "end_of_initialization:" in lines else 0
    end = next((i for i in range(start, len(lines)) if lines[i].startswith("goto\t_main")), start)
    flags = [l for l in lines[start:end] if "int$flags" in l or "INTSTAT" in l]
    return "\n".join(roots + flags) + "\n"


def readme_sample(stage, mdtool, work):
    """The README's --cmode=y18 run, pasted into a shell as a new user
    would: "(silent)" when it compiles and assembles without a message."""
    with open(os.path.join(SOURCE, "codegen18", "README.md")) as f:
        text = f.read()
    begin, end = "<!-- y18 sample -->\n", "<!-- end of y18 sample -->"
    if begin not in text or end not in text:
        return "(no sample in the README)\n"
    block = text[text.index(begin) + len(begin):text.index(end)]
    script = "".join(l[4:] if l.startswith("    ") else l for l in block.splitlines(True))
    script = script.replace("build/stage/qv8/v2.40", stage)
    script = script.replace("build/codegen/tests/support/mdtool", mdtool)
    # In the sanitizer tree the sample runs with leak detection on, as the
    # cases' qvgen18 steps do: its qvasm18 run frees or keeps reachable
    # what it allocates.
    p = subprocess.run(["bash", "-e", "-c", script], cwd=work, capture_output=True, text=True,
                       timeout=60, env=dict(os.environ, ASAN_OPTIONS="detect_leaks=1"))
    said = (p.stdout + p.stderr).strip()
    if p.returncode == 0 and not said and os.path.isfile(os.path.join(work, "y18.obj")):
        return "(silent)\n"
    return "exit %d: %s\n" % (p.returncode, said)


def slots_apart(text, name):
    """The frame of an interrupt function: the slots its entry saves into
    (movff <reg>+0,<block>+k before the body) are distinct and lie after
    every temporary its body uses (<block>+k elsewhere).  An empty string
    when they do, else what overlaps."""
    block = "??" + name
    saves, temps = [], set()
    body = False
    for line in text.splitlines():
        if line.startswith("l") and line.endswith(":"):
            body = True
        w = line.replace("(", " ").replace(")", " ").replace(",", " ").split()
        for word in w:
            if word.startswith(block + "+"):
                k = int(word[len(block) + 1:].split("^")[0], 0)
                if not body and len(w) >= 3 and w[0] == "movff" and w[2] == word:
                    saves.append(k)
                elif body and not (w[0] == "movff" and w[1] == word and w[2].endswith("+0")):
                    temps.add(k)
    if len(set(saves)) != len(saves):
        return "%s: a slot saved twice %s\n" % (name, saves)
    if saves and temps and max(temps) >= min(saves):
        return "%s: temporaries %s meet saved slots %s\n" % (name, sorted(temps), saves)
    return ""


def main():
    stage, mdtool = sys.argv[1], sys.argv[2]
    out = []
    with tempfile.TemporaryDirectory(prefix="y18prog") as tmp:
        readme = os.path.join(tmp, "readme")
        os.mkdir(readme)
        out.append("## README sample (--cmode=y18)\n" + readme_sample(stage, mdtool, readme))
        for name, chip, program, funcs, extra in CASES:
            work = os.path.join(tmp, name)
            os.mkdir(work)
            lines, err = compile_case(stage, mdtool, work, chip, program, extra)
            out.append("## %s (%s %s)\n" % (name, chip, " ".join(extra).replace(HERE, "<dir>")))
            if err:
                out.append(err + "\n")
                continue
            for fn in funcs:
                text = (cache_text(lines, work, mdtool) if fn == "cache" else
                        function_text(lines, fn))
                out.append(text)
                if fn not in ("debug_source", "cache"):
                    out.append(slots_apart(text, fn))
    text = "".join(out)
    if os.environ.get("CG_REGEN"):
        os.makedirs(os.path.dirname(GOLDEN), exist_ok=True)
        with open(GOLDEN, "w") as f:
            f.write(text)
        print("wrote", GOLDEN)
        return 0
    with open(GOLDEN) as f:
        want = f.read()
    if want == text:
        print("all %d cases as expected" % len(CASES))
        return 0
    import difflib
    sys.stdout.writelines(difflib.unified_diff(want.splitlines(True), text.splitlines(True),
                                               "golden/prog.out", "output"))
    return 1


if __name__ == "__main__":
    sys.exit(main())
