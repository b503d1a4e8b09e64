// Function inlining: a call of a function whose psect has the "inline"
// flag (or, with -auto_inline, whose body is no larger than a far call)
// becomes a copy of the function's body.  A function is a psect whose code
// runs from its first op to a label "__end_of...".
#pragma once

struct asm_op;
struct asm_symbol;

// Inlines the chosen calls of one psect.  A body whose copy holds calls
// still chosen is copied again, at most 8 rounds; calls still chosen then
// stay calls and warning 1433 names each such callee once.
void inline_psect(asm_symbol *psect);
// After inlining every psect: rebuilds the reference lists, keeps the
// inline psects that other psects still reach, and empties the others
// whose bodies were copied.
void inline_finish(void);
