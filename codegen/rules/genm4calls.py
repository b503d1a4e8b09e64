#!/usr/bin/env python3
"""Writes codegen/rules/midrange_m4_calls.rules: the calls whose arguments
all travel in memory, through a function pointer or directly to a function
whose address is taken.

A function whose address is taken takes no argument in W: a call through a
pointer enters the function-pointer table with the pointer's value in W.
Direct calls of such a function must place a first byte argument in the
parameter area as well, so they get the same shapes, cheaper than the
ordinary direct calls (which pass a first byte in W). The functions one
pointer may call share one parameter area location, so a call through a
pointer names the area of its first target.

The rules file is checked in and read by the build like the other rule
files; edit this script, not the file, and run it without arguments to
rewrite the file (--check exits 1 when the file is not what it writes)."""
import os
import sys

SIZES = [1, 2, 3, 4, 8]
ARG = {1: "barg", 2: "warg", 3: "a3", 4: "a4", 8: "a8"}
RESULTS = [  # (goal, name suffix, predicate, result lines)
    ("stmt", "", None, dict()),
    ("wval", "_b", "ISBYTE", dict(result="wreg", kind="own", flags="OWNREG CALL", locs=["XN"])),
    ("wv2", "_w", "WORD", dict(locs=["(E6N+0)E7N", "(E6N+1)E7N"])),
    ("o3", "_r3", "SHLONG", dict(locs=["(E6N+DN)E7N"])),
    ("o4", "_r4", "LONG", dict(locs=["(E6N+DN)E7N"])),
    ("o8", "_r8", "LLONG", dict(locs=["(E6N+DN)E7N"])),
]
out = []


def emit(s=""):
    out.append(s)


def store_arg(path, size, off):
    """Byte by byte into the parameter area at off: path is the J path of
    the argument's value (an object, a temporary or a constant)."""
    t = []
    for i in range(size):
        if size == 1:
            t += ["E66%s" % path, "movE33%s %s~E34%s" % (path, path[:-1], path)]
        elif size == 2:
            t.append("E40%smovf ~%d/2%s,w" % (path, i, path))
        else:
            t.append("E66%smovE33%s ~%d/%d%sE34%s" % (path, path, i, size, path, path))
        t.append("E5Nmovwf (E6N+%d)E7N" % (off + i))
    return t


def rule(goal, rhs, name, pred=None, lines=None, kind="none", result=None, flags="CALL", locs=None,
         cost=None):
    emit("rule %s <- %s" % (goal, rhs))
    emit("  name %s" % name)
    emit("  cond KORMID")
    if pred:
        emit("  pred %s" % " ".join(pred))
    if cost is not None:
        emit("  cost %d" % cost)
    emit("  code | " + lines[0])
    for l in lines[1:]:
        emit("       | " + l)
    if result:
        emit("  result %s" % result)
    emit("  kind %s" % kind)
    emit("  flags %s" % flags)
    emit('  clobber wreg "status,2" "status,0"')
    for l in locs or []:
        emit('  loc "%s"' % l)
    emit("end")


def shapes():
    yield ()
    for a in SIZES:
        yield (a,)
    for a in SIZES:
        for b in SIZES:
            yield (a, b)


def args_goal(sh):
    """The argument goal of a shape, declared here when no other rule
    file has it; and the stores of its arguments."""
    if not sh:
        return "noargs", []
    if len(sh) == 1:
        return ARG[sh[0]], store_arg("J10N", sh[0], 0)
    goal = "margs_%d_%d" % sh
    emit("goal %s" % goal)
    emit("rule %s <- COMMA(%s, %s)" % (goal, ARG[sh[0]], ARG[sh[1]]))
    emit("  name %s" % goal)
    emit("  cond KORMID")
    emit("  kind none")
    emit("end")
    return goal, store_arg("J100N", sh[0], 0) + store_arg("J110N", sh[1], sh[0])


emit("# Mid-range (KOR14) calls whose arguments all travel in memory: calls")
emit("# through a function pointer, and direct calls of a function whose address")
emit("# is taken (it takes no argument in W, since a call through a pointer")
emit("# enters the function-pointer table with the pointer's value in W).")
emit("# Arguments lie in the parameter area in order; a byte result comes back")
emit("# in W, a wider one at the start of the area. The functions one pointer")
emit("# may call share one parameter area location, and E5, E6 and E7 name the")
emit("# area of a call through a pointer by its first target. A pointer that")
emit("# can only be null (INVALID_TARG) has no target: its call stores no")
emit("# argument and stops the program in the table.")
emit("# Written by genm4calls.py beside it: edit the script and run it, not this file.")
for sh in shapes():
    emit()
    emit("# ---- arguments (%s) ----" % (", ".join("%d bytes" % s for s in sh) or "none"))
    goal, stores = args_goal(sh)
    nm = "_".join(str(x) for x in sh) or "0"
    for rgoal, suffix, rpred, extra in RESULTS:
        rp = [rpred] if rpred else []
        # Direct calls of an address-taken function: only the shapes whose
        # first argument is a byte differ from the ordinary direct calls.
        if sh and sh[0] == 1:
            rule(rgoal, "CALL(fnid, %s)" % goal, "acall_%s%s" % (nm, suffix), pred=["L.INDIRFUNC"] + rp,
                 lines=stores + ["fcall L"], cost=0, **extra)
        # A pointer that can only be null: the call stops the program in
        # the table, so the arguments are not stored (there is no target's
        # area to store them in); what follows the call never runs.
        if sh:
            rule(rgoal, "CALL(fptr, %s)" % goal, "icall_null_%s%s" % (nm, suffix),
                 pred=["INVALID_TARG"] + rp, lines=["E40J00Nmovf J00~,w", "fcall E92Nfptable"], cost=0,
                 **extra)
        name = "icall0" if not sh and rgoal == "stmt" else "icall_%s%s" % (nm, suffix)
        rule(rgoal, "CALL(fptr, %s)" % goal, name, pred=rp or None,
             lines=stores + ["E40J00Nmovf J00~,w", "fcall E92Nfptable"], **extra)

text = "\n".join(out) + "\n"
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "midrange_m4_calls.rules")
if "--check" in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        same = f.read() == text
    if not same:
        print("%s is not what genm4calls.py writes; run the script" % path, file=sys.stderr)
    sys.exit(0 if same else 1)
with open(path, "w", encoding="utf-8") as f:
    f.write(text)
