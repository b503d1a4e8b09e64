// Procedural abstraction in qvasm18 ("-O --opt=space"): the 18-series
// hooks of the shared engine (asm/pa.h) and the runs over the psect
// groups.  What may move: unprotected ops of plain code psects (named
// "...text...", class CODE, not "swtext..."), with a call-stack allowance,
// that neither touch the return stack or the PC latches nor are calls,
// stack, no-operand, trap, debug or setcnt ops.  Procedures go into the
// psect "CODE" and are reached by a 4-byte call, or a goto when the
// sequence ends in a return; shorter runs than 6 bytes are not taken.
#pragma once

// Points the engine's hooks (and the text writer's) at the 18-series ones.
void pa_use_18(void);
// The runs: the ungrouped code psects, then each "minqcg" group in group
// order.  Nothing under --opt=debug, without --opt=space, with -no_pa, or
// with errata bit 0 or 4.
void abstract_program18(void);
