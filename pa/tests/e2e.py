#!/usr/bin/python3
"""End-to-end tests of the staged olm-fold on small olmgen fixtures.

usage: e2e.py GROUP OLM_FOLD TOOLS_DIR FIXTURES_DIR SCRATCH_DIR
"""
import io
import json
import os
import re
import shutil
import stat
import struct
import subprocess
import sys

from elftools.elf.elffile import ELFFile
from elftools.elf.relocation import RelocationSection

GROUP, FOLD, TOOLS, FIX, SCRATCH = sys.argv[1:6]
PY = sys.executable
LD = os.path.join(TOOLS, "olm-ld")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "testlib"))
import qvtest  # noqa: E402
from qvtest import check  # noqa: E402


def run(args, cwd, env=None, **kw):
    return qvtest.run(args, cwd=cwd, env=env, drop=("PA_RUN",), **kw)


def fresh(name):
    d = os.path.join(SCRATCH, GROUP + "_" + name)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    return d


def gen(d, fixture, out):
    os.makedirs(os.path.dirname(os.path.join(d, out)) or d, exist_ok=True)
    subprocess.run([PY, os.path.join(TOOLS, "olmgen"), os.path.join(FIX, fixture), os.path.join(d, out)], check=True)


def temp_dirs(d):
    return sorted(x for x in os.listdir(d) if x.startswith("__pa_temp_"))


def elf(path):
    return ELFFile(io.BytesIO(open(path, "rb").read()))


def relocs(e, name):
    s = e.get_section_by_name(name)
    return [(r["r_offset"], r["r_info_type"], r["r_info_sym"], r["r_addend"]) for r in s.iter_relocations()]


def symbols(e):
    return {s.name: s for s in e.get_section_by_name(".symtab").iter_symbols()}


def judged_clean(path):
    """readelf and eu-readelf read the object without complaint."""
    for tool in (["readelf", "-W", "-S", "-s", "-r"], ["eu-readelf", "-S", "-s", "-r"]):
        p = subprocess.run(tool + [path], capture_output=True, text=True)
        if p.returncode != 0 or "rror" in p.stderr or "arning" in p.stderr:
            return False
    return True


# ------------------------------------------------------------------ groups

def group_cmdline():
    d = fresh("cmdline")
    rc, out, err = run([FOLD, "--version"], d)
    lines = out.splitlines()
    check(rc == 0 and len(lines) == 3, "--version: three lines, status 0")
    check(lines[0] == "Torvane QV Procedural Abstraction Tool: olm-fold (v1.0.666)", "version line 1")
    check(re.fullmatch(r"Build revision: [0-9a-f]{7}", lines[1] or ""), "version line 2")
    check(re.fullmatch(r"Build Date: (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [1-9]\d? \d{4}", lines[2]),
          "version line 3")
    for args in ([], ["-n", "x", "-s", "a.o"], ["-s"]):
        rc, out, err = run([FOLD] + args, d)
        check(rc == 1 and "PARSE ERROR" in err and "--help" in err, "TCLAP error for %s" % args)
    rc, out, err = run([FOLD, "-h"], d)
    check(rc == 0 and "Torvane QV Procedural Abstraction Tool" in out and "--pa-ignore" in out, "-h usage")

    gen(d, "seq3.txt", "a.o")
    # -n and PA_RUN: the messages, and the run number that names the kept
    # directories and the outlined function.
    cases = [
        (["-n", "0"], None, "Invalid value for PA_MAX_RUN; setting it to the default value (1)", "0"),
        (["-n", "3"], "abc", None, "0"),
        (["-n", "3"], "-1", "Invalid value for PA_RUN; setting it to the default value (0)", "0"),
        (["-n", "3"], " 2", None, "2"),
        (["-n", "3", "-n", "1"], "1", "Invalid value for PA_RUN; setting it to the default value (0)", "0"),
    ]
    for args, paRun, message, firstRun in cases:
        w = fresh("n")
        shutil.copy(os.path.join(d, "a.o"), w)
        env = {"PA_RUN": paRun} if paRun is not None else {}
        rc, out, err = run([FOLD, "-s", "-k"] + args + ["a.o"], w, env)
        check(rc == 0, "run %s %r status" % (args, paRun))
        check((message in out) if message else ("Invalid value" not in out), "message for %s %r" % (args, paRun))
        dirs = temp_dirs(w)
        check(dirs and dirs[0].startswith("__pa_temp_%s_" % firstRun), "first run %s for %s %r" % (firstRun, args, paRun))
        e = elf(os.path.join(w, dirs[0], "a.o"))
        check(e.get_section_by_name(".__pa__%s_0" % firstRun) is not None, "function name of run %s" % firstRun)
    # -n 1 allows one pass only: one kept directory.
    w = fresh("n1")
    shutil.copy(os.path.join(d, "a.o"), w)
    run([FOLD, "-s", "-k", "-n", "1", "a.o"], w)
    check(len(temp_dirs(w)) == 1, "-n 1: one pass")
    # -d with any scope is -v.
    for flag in (["-v"], ["-d", "anything"]):
        w = fresh("d")
        shutil.copy(os.path.join(d, "a.o"), w)
        rc, out, err = run([FOLD, "-s"] + flag + ["a.o"], w)
        check(rc == 0 and "seqLen: 5, numOccs: 3" in out, "%s is verbose" % flag)
    rc, out, err = run([FOLD, "-s", "a.o"], d)
    check(rc == 0 and out == "", "quiet without -v")
    # -f keeps a function out (two occurrences left: no gain); -i a file.
    rc, out, err = run([FOLD, "-s", "-v", "-f", "f2", "a.o"], d)
    check(rc == 0 and "In function:" not in out and "seqs: 0" in out, "-f f2")
    rc, out, err = run([FOLD, "-s", "-v", "-i", "a.o", "a.o"], d)
    check(rc == 0 and out.startswith("No instructions specified, no outlining will be done.\n")
          and "gain: 0 of 0bytes (0 %)" in out, "-i a.o: %r" % out)


def group_standalone():
    d = fresh("seq3")
    gen(d, "seq3.txt", "a.o")
    orig = open(os.path.join(d, "a.o"), "rb").read()
    rc, out, err = run([FOLD, "-s", "-k", "-v", "a.o"], d)
    check(rc == 0, "standalone status 0")
    lines = out.splitlines()
    head = 'In function: "f1", ofs from func beginning: 0x0, seqLen: 5, numOccs: 3'
    check(head in lines, "report line")
    if head in lines:
        i = lines.index(head)
        check(lines[i + 1:i + 6] == ["LDI Rd,K", "LDI Rd,K", "ADD  Rd,Rr", "INC  Rd", "DEC  Rd"], "listing")
        stats = [l for l in lines[i + 6:] if l.startswith("insns:")]
        check(stats and "gain: 6 of 30bytes (20 %)" in stats[0], "first pass statistics")
        check(len(stats) == 2 and "seqs: 0" in stats[1] and "gain: 0 " in stats[1], "run 1 finds nothing")
    check(open(os.path.join(d, "a.o"), "rb").read() == orig, "input untouched")
    dirs = temp_dirs(d)
    check(len(dirs) == 2 and dirs[0].startswith("__pa_temp_0_") and dirs[1].startswith("__pa_temp_1_"), "two run dirs")
    for x in dirs:
        check(stat.S_IMODE(os.stat(os.path.join(d, x)).st_mode) == 0o700, "mode 0700 of " + x)
    copy = os.path.join(d, dirs[0], "a.o")
    e = elf(copy)
    text = e.get_section_by_name(".text")
    check(text.data_size == 36 - 18, ".text 18 bytes shorter")
    body = e.get_section_by_name(".__pa__0_0")
    check(body is not None and body.data_size == 12 and body.data()[-2:] == b"\x08\x95", "outlined body")
    syms = symbols(e)
    pa = syms.get("__pa__0_0")
    check(pa is not None and pa["st_info"]["bind"] == "STB_GLOBAL" and pa["st_info"]["type"] == "STT_FUNC"
          and pa["st_size"] == 12, "outlined symbol")
    # st_other read from the raw bytes: 8
    st = e.get_section_by_name(".symtab")
    off = st["sh_offset"] + st["sh_entsize"] * [s.name for s in st.iter_symbols()].index("__pa__0_0")
    check(open(copy, "rb").read()[off + 13] == 8, "st_other 8")
    check(sorted((o, t) for (o, t, s, a) in relocs(e, ".rela.text")) == [(0, 18), (6, 18), (12, 18)], "calls")
    check((syms["f2"]["st_value"], syms["f2"]["st_size"], syms["f3"]["st_value"], syms["f3"]["st_size"]) == (6, 6, 12, 6),
          "moved symbols")
    check(judged_clean(copy), "copy reads cleanly")

    # Relocations against placed function symbols: bytes removed before the
    # symbol move the symbol, only those between it and the target move
    # the addend. Both calls still reach g.
    d = fresh("placed")
    gen(d, "placed.txt", "p.o")
    rc, out, err = run([FOLD, "-s", "-k", "p.o"], d)
    check(rc == 0, "placed symbols: status %d %r" % (rc, err[-300:]))
    copy = os.path.join(d, temp_dirs(d)[0], "p.o")
    e = elf(copy)
    syms = list(e.get_section_by_name(".symtab").iter_symbols())
    by_name = {s.name: s for s in syms}
    check(by_name["g"]["st_value"] == 0x12 and by_name["main"]["st_value"] == 0x16, "g and main moved")
    calls = sorted((o, syms[s].name, a) for (o, t, s, a) in relocs(e, ".rela.text") if syms[s].name in ("g", "f3"))
    check([(n, a) for (o, n, a) in calls] == [("g", 0), ("f3", 6)], "relocations g+0 and f3+6: %s" % calls)
    targets = {by_name[n]["st_value"] + a for (o, n, a) in calls}
    check(targets == {by_name["g"]["st_value"]}, "both calls reach g: %s" % targets)
    check(judged_clean(copy), "placed copy reads cleanly")

    d = fresh("short")
    gen(d, "seq3.txt", "a.o")
    rc, out, err = run([FOLD, "-s", "-k", "-v", "-a", "shortcall", "a.o"], d)
    check(rc == 0 and "gain: 12 of 30bytes" in out, "shortcall gain 12")
    e = elf(os.path.join(d, temp_dirs(d)[0], "a.o"))
    check(sorted(t for (o, t, s, a) in relocs(e, ".rela.text")) == [3, 3, 3], "RCALL relocations")

    d = fresh("ldi")
    gen(d, "ldireloc.txt", "r.o")
    rc, out, err = run([FOLD, "-s", "-k", "r.o"], d)
    check(rc == 0, "relocated LDIs status")
    copy = os.path.join(d, temp_dirs(d)[0], "r.o")
    e = elf(copy)
    syms = list(e.get_section_by_name(".symtab").iter_symbols())
    buf = [i for i, s in enumerate(syms) if s.name == "buf"][0]
    body = relocs(e, ".rela.__pa__0_0")
    check(sorted((o, t, s) for (o, t, s, a) in body) == [(0, 6, buf), (2, 7, buf)], "body relocations")
    text = relocs(e, ".rela.text")
    old = [r for r in text if r[2] == buf]
    check(len(old) == 6 and all(o == 0 and t == 0 for (o, t, s, a) in old), "occurrence relocations switched off")
    check(judged_clean(copy), "relocated copy reads cleanly")
    w = fresh("ldi_again")
    shutil.copy(copy, w)
    rc, out, err = run([FOLD, "-s", "r.o"], w)
    check(rc == 0 and out == "", "the copy is read again")


    # Relative jumps without relocations keep their displacement: a loop
    # body that jumps back across a sequence keeps it; a sequence that holds
    # its whole loop goes together with the jump.
    d = fresh("loop")
    gen(d, "loop.txt", "l.o")
    rc, out, err = run([FOLD, "-s", "-k", "-v", "l.o"], d)
    check(rc == 0 and 'In function: "k1", ofs from func beginning: 0x0, seqLen: 6, numOccs: 3' in out
          and out.count("In function:") == 1, "only the whole loops are outlined: %r" % out[-600:])
    e = elf(os.path.join(d, temp_dirs(d)[0], "l.o"))
    body = e.get_section_by_name(".__pa__0_0").data()
    check(body[-4:] == bytes.fromhex("facf0895"), "the loop jump moves with its loop: %s" % body.hex())
    text = e.get_section_by_name(".text").data()
    h = [struct.unpack_from("<H", text, o)[0] for o in range(0, 16 * 3, 2)]
    check(h[:8] == [0x9413, 0xE081, 0xE092, 0x0F89, 0x9582, 0x959A, 0xCFF9, 0x9508], "h1 unchanged: %s" % h[:8])


def group_archive():
    d = fresh("ar")
    gen(d, "small1.txt", "one.o")
    gen(d, "small2.txt", "a_member_with_a_long_name.o")
    gen(d, "obj64.txt", "wide.o")
    open(os.path.join(d, "notes.txt"), "w").write("just text\n")
    open(os.path.join(d, "fake.o"), "wb").write(b"\x00\x01\x02\x03\x01" + b"\x00" * 20)
    members = ["notes.txt", "one.o", "fake.o", "wide.o", "a_member_with_a_long_name.o"]
    subprocess.run(["ar", "rcs", "liba.a"] + members, cwd=d, check=True)
    rc, out, err = run([FOLD, "-s", "-k", "liba.a"], d)
    check(rc == 0, "archive status")
    # Independent reading of the ar headers.
    data = open(os.path.join(d, "liba.a"), "rb").read()
    pos, longnames, found = 8, b"", {}
    while pos + 60 <= len(data):
        name = data[pos:pos + 16].decode().rstrip()
        size = int(data[pos + 48:pos + 58])
        if name == "//":
            longnames = data[pos + 60:pos + 60 + size]
        elif name not in ("/",):
            if name.startswith("/"):
                o = int(name[1:])
                name = longnames[o:longnames.index(b"/\n", o)].decode()
            found[name.rstrip("/")] = data[pos + 60:pos + 60 + size]
        pos += 60 + size + (size & 1)
    wd = os.path.join(d, temp_dirs(d)[0])
    copies = sorted(os.listdir(wd))
    check(copies == ["liba_a_a_member_with_a_long_name.o", "liba_a_one.o"], "only the 32-bit members: %s" % copies)
    for c in copies:
        member = c[len("liba_a_"):]
        check(open(os.path.join(wd, c), "rb").read() == found[member], "bytes of " + member)


def group_linker():
    d = fresh("link")
    for f, o in (("main.txt", "main.o"), ("a.txt", "a.o"), ("x1.txt", "src1/x.o"), ("x2.txt", "src2/x.o"),
                 ("u.txt", "u.o"), ("v.txt", "v.o"), ("lto.txt", "ltoadd.o")):
        gen(d, f, o)
    subprocess.run(["ar", "rcs", "libu.a", "u.o", "v.o"], cwd=d, check=True)
    os.makedirs(os.path.join(d, "out"))
    cmd = [LD, "-o", "out/p.elf", "main.o", "a.o", "src1/x.o", "src2/x.o", "libu.a", "--gc-sections", "-Map", "out/p.map"]
    rc, base, err = run(cmd, d)
    check(rc == 0, "plain link")
    base_size = int(re.search(r"Total code size: (\d+)", base).group(1))
    os.remove(os.path.join(d, "out/p.map"))
    log = os.path.join(d, "log")
    rc, out, err = run([FOLD, "-v", "--"] + cmd, d, {"OLM_LD_LOG": log})
    check(rc == 0, "linker mode status 0: " + err)
    runs = [json.loads(l)["argv"] for l in open(log)]
    check(runs[0] == ["--version"], "version check first")
    check(runs[1] == cmd[1:8] + ["--gc-sections", "--cref", "--print-gc-sections", "--print-output-filename",
                                 "--no-demangle"], "first link command %s" % runs[1])
    relink = runs[2]
    check(re.fullmatch(r"out/__pa_temp_\d+_\w{6}/libu_a_u\.o", relink[0]), "u.o copy right after the program")
    check(relink[1:4] == ["-o", "out/p.elf", "main.o"] and relink[-4:] == ["libu.a", "--gc-sections", "-Map", "out/p.map"],
          "user command kept")
    rewritten = relink[4:7]
    check(all(p.startswith("out/__pa_temp_") for p in rewritten) and len(set(rewritten)) == 3,
          "a.o and both x.o rewritten: %s" % rewritten)
    check(os.path.exists(os.path.join(d, "out/p.map")) and not temp_dirs(os.path.join(d, "out")), "map, no work dir")
    gains = sum(int(g) for g in re.findall(r"gain: (\d+) of", out))
    size = int(re.search(r"Total code size: (\d+)", out).group(1))
    check(gains > 0 and size == base_size - gains, "size %d = %d - %d" % (size, base_size, gains))
    check(re.search(r"Skipping out/__pa_temp_\S+/a\.o\(\.text\.dead\) - section discarded by linker", out), "gc section skipped")
    check("seqLen: 6, numOccs: 2" in out, "the two x.o share a sequence")

    # The relinked program's calls to g (by its name and as f3+12) land on g.
    gen(d, "placed.txt", "placed.o")
    rc, out, err = run([FOLD, "--", LD, "-o", "out/placed.elf", "placed.o", "-Map", "out/placed.map"], d)
    check(rc == 0, "placed symbols relinked: " + err)
    text = [l.split() for l in open(os.path.join(d, "out/placed.map")) if l.split()[1] == ".text"]
    image = open(os.path.join(d, "out/placed.elf"), "rb").read()
    if check(len(text) == 1, "one .text in the map: %s" % text):
        base = int(text[0][0], 16)
        # main follows f1..f3 (6 bytes each once folded) and g (4 bytes)
        main = base + 0x16
        targets = [struct.unpack_from("<H", image, main + o + 2)[0] * 2 for o in (0, 4)]
        check(targets == [base + 0x12, base + 0x12], "both calls reach g at 0x%x: %s" % (base + 0x12, targets))

    # A user -v goes to the linker; the relink command comes first.
    rc, out, err = run([FOLD, "--"] + cmd + ["-v"], d)
    lines = out.splitlines()
    check(rc == 0 and lines[0].startswith(LD + " ") and lines[1].startswith("Total code size"), "relink command first")
    check("insns:" not in out, "user -v is not olm-fold's")

    # Warnings of the first link and of every link appear once each.
    rc, out, err = run([FOLD, "--"] + cmd, d, {"OLM_LD_WARN": "every link", "OLM_LD_WARN_FIRST": "first link only"})
    check(err.count("warning: every link") == 1 and err.count("warning: first link only") == 1, "warnings once: " + err)

    # LTO plug-in: claimed file dropped, -plugin-opt=-nop last, added file second.
    open(os.path.join(d, "ir.o"), "w").write("not an object\n")
    lto = [LD, "-o", "out/q.elf", "main.o", "a.o", "ir.o", "src1/x.o", "src2/x.o", "libu.a", "-plugin", "lto.so"]
    os.remove(log)
    rc, out, err = run([FOLD, "--"] + lto, d, {"OLM_LD_LOG": log, "OLM_LD_CLAIM": "ir.o", "OLM_LD_ADD": "ltoadd.o"})
    check(rc == 0, "LTO status: " + err)
    runs = [json.loads(l)["argv"] for l in open(log)]
    check(runs[1][-3:] == ["-plugin-opt=-keep-output", "-plugin-opt=-print-claimed-input", "--no-demangle"], "plug-in options")
    relink = runs[2]
    check("ir.o" not in relink and relink[-1] == "-plugin-opt=-nop", "claimed dropped, -nop last")
    check(re.fullmatch(r"out/__pa_temp_\d+_\w{6}/ltoadd\.o", relink[1]), "added file second: %s" % relink)

    # Stack-usage records for the outlined functions an object defines.
    rc, out, err = run([FOLD, "-k", "--"] + cmd + ["--trvn-stack-usage"], d)
    check(rc == 0, "stack usage status: " + err)
    kept = [x for x in temp_dirs(os.path.join(d, "out"))]
    e = elf(os.path.join(d, "out", kept[0], "a.o"))
    hdr = e.get_section_by_name(".stack.descriptors.hdr")
    desc = e.get_section_by_name(".stack.descriptors")
    check(hdr is not None and hdr.data() == bytes([14, 1]) + bytes(12), "stack header")
    check(desc is not None and desc.data() == bytes(4) + b"__pa__0_0\0" + bytes(9), "stack record")
    syms = [x.name for x in e.get_section_by_name(".symtab").iter_symbols()]
    check(relocs(e, ".rela.stack.descriptors") == [(0, 1, syms.index("__pa__0_0"), 0)], "stack record relocation")
    check(e.get_section_by_name(".stack.descriptors") is not None and
          elf(os.path.join(d, "out", kept[0], "main.o")).get_section_by_name(".stack.descriptors") is None,
          "no records where no function is defined")
    for x in kept:
        shutil.rmtree(os.path.join(d, "out", x))

    # Planted symlinks beside the output are left alone.
    victim = os.path.join(d, "victim")
    open(victim, "w").write("precious\n")
    script = ('mkdir -p out/__pa_temp_$$ && ln -s ../../victim out/__pa_temp_$$/a.o && '
              'exec "$0" -- "$@"')
    rc, out, err = run(["sh", "-c", script, FOLD] + cmd, d)
    check(rc == 0, "planted run status")
    check(open(victim).read() == "precious\n", "victim untouched")
    planted = [x for x in temp_dirs(os.path.join(d, "out"))]
    check(len(planted) == 1 and os.path.islink(os.path.join(d, "out", planted[0], "a.o")), "planted dir untouched")


def group_failures():
    d = fresh("fail")
    for f, o in (("main.txt", "main.o"), ("a.txt", "a.o"), ("x1.txt", "x1.o"), ("x2.txt", "x2.o"), ("u.txt", "u.o")):
        gen(d, f, o)
    os.makedirs(os.path.join(d, "out"))
    cmd = [LD, "-o", "out/p.elf", "main.o", "a.o", "x1.o", "x2.o", "u.o"]
    cases = [
        ({"OLM_LD_NO_CREF_HEADER": "1"}, cmd,
         r"src/pa/Application@\d+: run: Cross-reference table could not be generated by the linker!"),
        ({"OLM_LD_NO_OUTPUT_NAME": "1"}, cmd, r"src/pa/Application@\d+: run: Output filename was not printed by the linker!"),
        ({"OLM_LD_VERSION": "LLD 17\n"}, cmd, r"Argument error: Invalid linker command line Argument: " + re.escape(LD)),
        ({"OLM_LD_VERSION_STATUS": "1"}, cmd, r"Argument error: Invalid linker command line Argument: " + re.escape(LD)),
        ({}, ["no-such-ld"] + cmd[1:], r"Argument error: Invalid linker command line Argument: no-such-ld"),
    ]
    for env, c, pattern in cases:
        log = os.path.join(d, "log")
        for f in (log, os.path.join(d, "out/p.elf")):
            if os.path.exists(f):
                os.remove(f)
        env = dict(env, OLM_LD_LOG=log)
        rc, out, err = run([FOLD, "--"] + c, d, env)
        lines = out.splitlines()
        check(rc == 1 and len(lines) == 1 and re.fullmatch(pattern, lines[0]), "%s: %r" % (env, out))
        n = len(open(log).readlines()) if os.path.exists(log) else 0
        check(n <= 2, "no relink for %s" % env)
        named = "OLM_LD_NO_OUTPUT_NAME" not in env
        check(not temp_dirs(os.path.join(d, "out")) and not (named and os.path.exists(os.path.join(d, "out/p.elf"))),
              "no leftovers for %s" % env)
    rc, out, err = run([FOLD, "--"] + cmd, d, {"OLM_LD_FIRST_STATUS": "2"})
    check(rc == 2 and "scripted failure" in err, "first link status 2")
    # A failed relink: its status, and the first link's program is gone.
    for status in ("1", "2"):
        rc, out, err = run([FOLD, "--"] + cmd, d, {"OLM_LD_RELINK_STATUS": status})
        check(rc == int(status) and "scripted failure" in err, "relink status " + status)
        check(not os.path.exists(os.path.join(d, "out/p.elf")) and not temp_dirs(os.path.join(d, "out")),
              "no program left after relink status " + status)

    # Bad standalone inputs.
    gen(d, "badword.txt", "badword.o")
    gen(d, "odd.txt", "odd.o")
    gen(d, "entsize0.txt", "entsize0.o")
    gen(d, "reloc40.txt", "reloc40.o")
    gen(d, "obj64.txt", "wide.o")
    gen(d, "seq3.txt", "good.o")
    open(os.path.join(d, "text.o"), "w").write("plain text, not an object\n")
    open(os.path.join(d, "empty.o"), "w").close()
    os.makedirs(os.path.join(d, "dir.o"))
    good = open(os.path.join(d, "good.o"), "rb").read()
    open(os.path.join(d, "trunc.o"), "wb").write(good[:len(good) // 2])
    subprocess.run(["ar", "rcs", "whole.a", "good.o"], cwd=d, check=True)
    whole = open(os.path.join(d, "whole.a"), "rb").read()
    for n, cut in (("cutindex.a", 80), ("cutmember.a", len(whole) - 100)):
        open(os.path.join(d, n), "wb").write(whole[:cut])
    bad = [
        (["text.o"], r".*Not an ELF file \(no libelf error\)"),
        (["trunc.o"], r"src/pa/PAElf@\d+: ElfFile: Truncated ELF object"),
        (["wide.o"], r"src/pa/PAElf@\d+: ElfFile: not a 32-bit ELF object: '.*/wide\.o'"),
        (["odd.o"], r".*Instruction extends beyond end of region"),
        (["badword.o"], r'.*Could not decode bytes "65535" to an OLM instruction'),
        (["entsize0.o"], r"src/pa/PAElf@\d+: \w+: .*entry size.*"),
        (["empty.o"], r".*encountered the zero size file"),
        (["-a", "SHORTCALL", "good.o"], r"src/pa/arch/olm/Arch@\d+: Init: Unknown OLM arch option"),
        (["missing.o"], r"src/pa/Application@\d+: run: cannot open input file 'missing.o'"),
        (["dir.o"], r"src/pa/FileManager@\d+: createTempFiles: read from object file failed"),
        (["cutindex.a"], r"src/pa/PAElf@\d+: TakeMember: Truncated archive"),
        (["cutmember.a"], r"src/pa/PAElf@\d+: \w+: Truncated \w+.*"),
    ]
    for args, pattern in bad:
        rc, out, err = run([FOLD, "-s"] + args, d)
        lines = out.splitlines()
        check(rc == 1 and len(lines) == 1 and re.fullmatch(pattern, lines[0]) and "Sanitizer" not in err,
              "%s: %r %r" % (args, out, err[-300:]))
        check(not temp_dirs(d), "no leftovers for %s" % args)
    rc, out, err = run([FOLD, "-s", "whole.a"], d)
    check(rc == 0, "a whole archive reads")
    rc, out, err = run([FOLD, "-s", "reloc40.o"], d)
    check(rc == 0 and "Warning: unrecognized relocation type: 40 in object " in out, "type 40 warns: %r" % out)


GROUPS = {"cmdline": group_cmdline, "standalone": group_standalone, "archive": group_archive,
          "linker": group_linker, "failures": group_failures}
os.makedirs(SCRATCH, exist_ok=True)
GROUPS[GROUP]()
qvtest.finish()
