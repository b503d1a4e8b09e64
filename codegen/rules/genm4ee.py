#!/usr/bin/env python3
"""Writes codegen/rules/midrange_m4_ee.rules: eeprom objects and the
objects eeprom pointers designate, read and written through the run-time
helpers of runtime/ee*.c (EEPROM.md). Under the rewrite goal a read of an
eeprom object of 1, 2, 3, 4 or 8 bytes (ISEEPROM, not the destination of a
store: ISWRITTEN) becomes the call of ___eetoc, ___eetoi, ___eetom, ___eetol or
___eetoo with the object's EEPROM address (its address's low byte; the
read helpers of 2 bytes and more take it as wide as their result); a
store becomes ___ctoee, ___itoee, ___mtoee, ___ltoee or ___otoee of the address and
the value (the helper returns the value); a compound store of an object
reads it through the read helper and stores the result. An address of an
eeprom object (mayRewrite keeps it) is its EEPROM address.

The rules file is checked in and read by the build like the other rule
files; edit this script, not the file, and run it without arguments to
rewrite the file (--check exits 1 when the file is not what it writes)."""
import sys

sys.dont_write_bytecode = True  # no __pycache__ beside the rule files
import m4gen  # noqa: E402

o = m4gen.Out()
# The integer widths (4 bytes: not a float, whose bits an integer helper
# would convert; floats in eeprom are not covered).
WIDTHS = {1: ("c", "uc", "ISBYTE"), 2: ("i", "ui", "WORD"), 3: ("m", "um", "SHLONG"), 4: ("l", "ul", "LONG"),
          8: ("o", "uo", "QWORD")}
COMPOUND = [("APLUS", "+"), ("AMINUS", "-"), ("AAND", "&"), ("AOR", "|"), ("AXOR", "^"), ("AMUL", "*"),
            ("ADIV", "/"), ("AMOD", "%"), ("ASHL", "<<"), ("ASHR", ">>")]


def addr(byte, at):
    """The EEPROM address (a byte) as the read helper takes it."""
    return byte if at == "uc" else "-> %s `%s" % (byte, at)


def rw(rhs, name, pred, pre, text):
    o.emit("rule rewrite <- %s" % rhs)
    o.emit("  name %s" % name)
    o.emit("  cond KORMID")
    o.emit("  pred %s" % " ".join(pred))
    o.emit('  pre "%s"' % pre)
    o.emit('  replace "%s"' % text)
    o.emit("end")


o.emit("# Mid-range (KOR14) eeprom objects and eeprom pointers, through the")
o.emit("# run-time helpers (runtime/EEPROM.md).")
o.emit("# Written by genm4ee.py beside it: edit the script and run it, not this file.")
o.emit("goal eeid")
o.emit("goal eestar")
o.emit("goal eeaddr")
o.rule("eeid", "ID", "eeid", pred=["ISEEPROM"], locs=["SN"])
o.rule("eestar", "STAR", "eestar", pred=["ISEEPROM"])
# A dereference whose pointer has no effect: a compound store reads and
# writes through the same address, so the pointer is evaluated twice.
o.emit("goal eestarpure")
o.rule("eestarpure", "STAR", "eestarpure", pred=["ISEEPROM", "!L.SIDE_EFFECT"])
# An element of an eeprom object at a computed index: the object's address
# plus an index without effects. An object placed at a fixed address is
# volatile, which SIDE_EFFECT counts in the whole pointer, though taking
# its address reads nothing.
o.emit("goal eeindex")
o.rule("eeindex", "PLUS(eeaddr)", "eeindex", pred=["!R.SIDE_EFFECT"])
# ... and an index of that (an element of an array member, at the member's
# offset).
o.rule("eeindex", "PLUS(eeindex)", "eeindex_more", pred=["!R.SIDE_EFFECT"])
o.rule("eestarpure", "STAR(eeindex)", "eestarpure_index", pred=["ISEEPROM"])
# ---- structure copies ----
# A structure copied between RAM and eeprom is a call of the block helper
# ___memcpyee or ___eecpymem by the time the rules see it: the tree
# rewrite builds it with the trees (codegen/fold.cpp), so the pointer
# graph gives the helper's pointer parameter the RAM structures' targets.
for n, (c, u, sp) in WIDTHS.items():
    rd, wr = "___eeto%s" % c, "___%stoee" % c
    at = "uc" if n == 1 else u  # the read helper's address
    rdecl = "[v %s `(%s 0 E`%s ]" % (rd, u, at)
    wdecl = "[v %s `(%s 0 E`uc`%s ]" % (wr, u, u)
    o.emit()
    o.emit("# ---- %d-byte eeprom values ----" % n)
    # reads: of an object (its EEPROM address) and through a pointer
    # (a structure of the same size is not a value of these helpers: its
    # copies are block copies)
    rw("ID", "ee_rd%d" % n, ["ISEEPROM", "!ISWRITTEN", sp, "!STRUCTURE"], rdecl,
       "-> ( %s (. %s `W9N" % (rd, addr("-> &U N `uc", at)))
    rw("STAR", "ee_rdp%d" % n, ["ISEEPROM", "!ISWRITTEN", sp, "!L.SIDE_EFFECT"], rdecl,
       "-> ( %s (. %s `W9N" % (rd, addr("-> L `uc", at)))
    rw("STAR(eeindex)", "ee_rdx%d" % n, ["ISEEPROM", "!ISWRITTEN", sp, "!STRUCTURE"], rdecl,
       "-> ( %s (. %s `W9N" % (rd, addr("-> L `uc", at)))
    # stores
    rw("ASSIGN(eeid)", "ee_wr%d" % n, ["L.ISEEPROM", "L." + sp, "!L.STRUCTURE"], wdecl,
       "-> ( %s , (. -> &U L `uc (. -> R `%s `W9N" % (wr, u))
    rw("ASSIGN(eestar)", "ee_wrp%d" % n, ["L.ISEEPROM", "L." + sp, "!L.STRUCTURE"], wdecl,
       "-> ( %s , (. -> J00N `uc (. -> R `%s `W9N" % (wr, u))
    # compound stores of an object: read, operate, store
    for op, tok in COMPOUND:
        rw("%s(eeid)" % op, "ee_%s%d" % (op.lower(), n), ["L.ISEEPROM", "L." + sp], wdecl + " " + rdecl,
           "-> ( %s , (. -> &U L `uc (. -> %s -> ( %s (. %s `W9L R `%s `W9N"
           % (wr, tok, rd, addr("-> &U L `uc", at), u))
        # through a pointer (an array element among them)
        rw("%s(eestarpure)" % op, "ee_%sp%d" % (op.lower(), n), ["L.ISEEPROM", "L." + sp],
           wdecl + " " + rdecl, "-> ( %s , (. -> J00N `uc (. -> %s -> ( %s (. %s `W9L R `%s `W9N"
           % (wr, tok, rd, addr("-> J00N `uc", at), u))
# A store into a signed eeprom object is the write helper's value
# converted to the object's type; as a statement only the call remains.
o.emit()
o.rule("stmt", "CONV(stmt)", "ee_wr_signed", kind="none")
# Floating values: ___eetoft/___fttoee (3 bytes), ___eetofl/___fltoee
# (4 bytes); the read helper takes the address as 4 bytes. A compound
# store reads the object, operates and stores the result.
for n, (h, t, p) in ((3, ("ft", "f", "TRIFLOAT")), (4, ("fl", "d", "ISDOUBLE"))):
    rd, wr = "___eeto%s" % h, "___%stoee" % h
    rdecl = "[v %s `(%s 0 E`ul ]" % (rd, t)
    wdecl = "[v %s `(%s 0 E`uc`%s ]" % (wr, t, t)
    o.emit()
    o.emit("# ---- %d-byte eeprom floats ----" % n)
    rw("ID", "ee_rdf%d" % n, ["ISEEPROM", "!ISWRITTEN", p], rdecl, "( %s (. -> -> &U N `uc `ul" % rd)
    rw("STAR", "ee_rdpf%d" % n, ["ISEEPROM", "!ISWRITTEN", p, "!L.SIDE_EFFECT"], rdecl,
       "( %s (. -> -> L `uc `ul" % rd)
    rw("ASSIGN(eeid)", "ee_wrf%d" % n, ["L.ISEEPROM", "L." + p], wdecl,
       "( %s , (. -> &U L `uc (. -> R `%s" % (wr, t))
    rw("ASSIGN(eestar)", "ee_wrpf%d" % n, ["L.ISEEPROM", "L." + p], wdecl,
       "( %s , (. -> J00N `uc (. -> R `%s" % (wr, t))
    for op, tok in COMPOUND[:2] + COMPOUND[5:7]:
        rw("%s(eeid)" % op, "ee_%sf%d" % (op.lower(), n), ["L.ISEEPROM", "L." + p], wdecl + " " + rdecl,
           "( %s , (. -> &U L `uc (. %s ( %s (. -> -> &U L `uc `ul -> R `%s" % (wr, tok, rd, t))
# Structure copies between two eeprom structures have no helper: refused
# (fatal 1137 with the template's text), never copied as if the eeprom
# objects were in RAM.
for rhs, nm in (("ASSIGN(eeid, eeid)", "ee_struct_ee"), ("ASSIGN(eeid, eestar)", "ee_struct_eep"),
                ("ASSIGN(eestar, eeid)", "ee_struct_pee"), ("ASSIGN(eestar, eestar)", "ee_struct_pp")):
    o.rule("stmt", rhs, nm, pred=["STRUCTURE"],
           lines=['"#error - structure copies between eeprom objects are not accepted"'], clobber=None,
           cost=0)
o.emit()
o.emit("# A read through an eeprom pointer whose value has an effect is refused")
o.emit("# (fatal 1137 with the template's text).")
o.rule("wval", "STAR", "ee_sidefx", pred=["ISEEPROM", "L.SIDE_EFFECT"],
       lines=['"#error - eeprom qualified pointers with side effects are not accepted for this expression"'],
       result="wreg", kind="own", flags="OWNREG", locs=["XN"], clobber=None, cost=0)
o.emit()
o.emit("# The EEPROM address of an eeprom object (a byte operand or value).")
o.rule("bval", "CONV(eeaddr)", "bval_eeaddr", locs=["low(L)"])
o.rule("eeaddr", "ADDR(eeid)", "eeaddr", locs=["L"])
o.write("midrange_m4_ee.rules")
