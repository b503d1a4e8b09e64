// Function inlining of qvasm18 (-O, not with --opt=debug or -no_inline):
// a call of a function whose psect has the "inline" flag, or with
// -auto_inline of a function of at most 7 bytes, becomes a copy of the
// function's body between two new labels, its returns jumps to the second
// label and its retlw k a movlw k and such a jump.  A function is a code
// psect whose ops run to a label "__end_of...".  Never inlined: a fast
// call, a body with rcall, callw, retfie, a fast return, data other than
// errata NOPs, ds, align, org, "$" offsets, a jump to a global label, or a
// retlw a skip controls.  A requested function that cannot be copied gives
// warning 1433.  At most 8 sweeps a psect; later candidates stay calls.
#pragma once

struct asm_symbol;

// A psect the automatic rules, strict callees and procedural abstraction
// accept by its flags: named, not absolute, overlaid or note, no "optim="
// list without "pa", class CODE, a name holding "text" and not starting
// "swtext".
bool plain_code_psect(const asm_symbol *p);
// Inlines the chosen calls of one psect.
void inline_psect_calls(asm_symbol *psect);
// After every psect: the bodies copied and no longer reached from another
// psect leave the code psects (their global labels and the labels made
// here stay).
void inline_finish(void);
