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
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the rule files
import m4gen  # noqa: E402

SIZES = [1, 2, 3, 4, 8]
ARG = {1: "barg", 2: "warg", 3: "a3", 4: "a4", 8: "a8"}
RESULTS = [  # (goal, name suffix, predicate, result lines)
    ("stmt", "", None, dict()),
    ("wval", "_b", "ISBYTE", dict(result="wreg", kind="own", flags="OWNREG CALL", locs=["XN"])),
    ("wv2", "_w", "WORD", dict(locs=["(E6N+0)E7N", "(E6N+1)E7N"])),
    ("o3", "_r3", "SHLONG", dict(locs=["(E6N+DN)E7N"])),
    ("o4", "_r4", "LONG", dict(locs=["(E6N+DN)E7N"])),
    ("o8", "_r8", "LLONG", dict(locs=["(E6N+DN)E7N"])),
    ("f3", "_f3", "TRIFLOAT", dict(locs=["(E6N+DN)E7N"])),
    ("f4", "_f4", "ISDOUBLE", dict(locs=["(E6N+DN)E7N"])),
]
o = m4gen.Out()


def call_rule(*a, **k):
    k.setdefault("flags", "CALL")
    o.rule(*a, **k)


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
        return ARG[sh[0]], m4gen.store_arg("J10N", sh[0], 0)
    goal = "margs_%d_%d" % sh
    o.emit("goal %s" % goal)
    o.emit("rule %s <- COMMA(%s, %s)" % (goal, ARG[sh[0]], ARG[sh[1]]))
    o.emit("  name %s" % goal)
    o.emit("  cond KORMID")
    o.emit("  kind none")
    o.emit("end")
    return goal, m4gen.store_arg("J100N", sh[0], 0) + m4gen.store_arg("J110N", sh[1], sh[0])


def main():
    o.emit("# Mid-range (KOR14) calls whose arguments all travel in memory: calls")
    o.emit("# through a function pointer, and direct calls of a function whose address")
    o.emit("# is taken (it takes no argument in W, since a call through a pointer")
    o.emit("# enters the function-pointer table with the pointer's value in W).")
    o.emit("# Arguments lie in the parameter area in order; a byte result comes back")
    o.emit("# in W, a wider one at the start of the area. The functions one pointer")
    o.emit("# may call share one parameter area location, and E5, E6 and E7 name the")
    o.emit("# area of a call through a pointer by its first target. A pointer that")
    o.emit("# can only be null (INVALID_TARG) has no target: its call stores no")
    o.emit("# argument and stops the program in the table.")
    o.emit("# Written by genm4calls.py beside it: edit the script and run it, not this file.")
    for sh in shapes():
        o.emit()
        o.emit("# ---- arguments (%s) ----" % (", ".join("%d bytes" % s for s in sh) or "none"))
        goal, stores = args_goal(sh)
        nm = "_".join(str(x) for x in sh) or "0"
        for rgoal, suffix, rpred, extra in RESULTS:
            rp = [rpred] if rpred else []
            # Direct calls of an address-taken function: only the shapes whose
            # first argument is a byte differ from the ordinary direct calls.
            if sh and sh[0] == 1:
                call_rule(rgoal, "CALL(fnid, %s)" % goal, "acall_%s%s" % (nm, suffix), pred=["L.INDIRFUNC"] + rp,
                     lines=stores + ["fcall L"], cost=0, **extra)
            # A pointer that can only be null: the call stops the program in
            # the table, so the arguments are not stored (there is no target's
            # area to store them in); what follows the call never runs.
            if sh:
                call_rule(rgoal, "CALL(fptr, %s)" % goal, "icall_null_%s%s" % (nm, suffix),
                     pred=["INVALID_TARG"] + rp, lines=["E40J00Nmovf J00~,w", "fcall E92Nfptable"], cost=0,
                     **extra)
            name = "icall0" if not sh and rgoal == "stmt" else "icall_%s%s" % (nm, suffix)
            call_rule(rgoal, "CALL(fptr, %s)" % goal, name, pred=rp or None,
                 lines=stores + ["E40J00Nmovf J00~,w", "fcall E92Nfptable"], **extra)

    o.write("midrange_m4_calls.rules")


if __name__ == "__main__":
    main()
