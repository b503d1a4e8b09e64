// Objects assigned at the start of main: the straight-line code at the
// start of main (and of the functions it calls on the way) is scanned up to
// the first branch; a cleared object whose first use there is an
// assignment needs no clearing by the start-up code.
//
// The scan does not change the trees (they stay as read, so an assignment
// of 0 that only repeats the clearing still runs).  The objects it takes
// out of the clearing move to the persistent list (IL_NV) and are listed
// in scan order in mainEntryMoved(); an object read before its first
// assignment gets the s_track mark TR_READFIRST and is never moved.  A
// leading entry label of a body is not a label met in the code.
#pragma once
#include "cg.h"

enum : uint64_t { TR_READFIRST = 0x2000 };

// Scans a body; true when the whole body was scanned without meeting a
// branch, a jump, a switch, an indirect or recursive call, or a volatile
// or special access.
bool scanMainEntry(func_rec *body);
// One statement: marks the reads and lists the first assignments; first
// is false once a label was met in the function being scanned.  Returns
// the tree that would take the statement's place (the statement itself,
// or the right operand of an assignment of 0 that repeats the clearing).
cg_node *markEntryAssigns(cg_node *t, bool first);
// The objects listed so far, and a fresh start (tests, a second program).
Vector *mainEntryMoved(void);
void mainEntryReset(void);
