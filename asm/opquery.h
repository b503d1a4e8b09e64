// Op and psect queries shared by the optimiser, page-selection planning,
// page splitting and procedural abstraction.  They read ops and psects and
// change nothing.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_symbol;

bool is_transfer(const asm_op *op); // brw goto return retlw ljmp
bool is_jump(const asm_op *op);     // goto ljmp
bool is_return(const asm_op *op);   // return retfie retlw
bool is_call(const asm_op *op);     // call callw lcall fcall
// A directive that stays where it is: conditions, equates, titles, messages.
bool is_directive(const asm_op *op);
// Both psects exist and lie in the same page group: both or neither have
// the "minqcg" setting, and then the same group number.
bool psect_compat(const asm_symbol *a, const asm_symbol *b);
// A code psect the page splitter may cut.
bool split_eligible(const asm_symbol *p);
// Bytes of program memory of a far call and of a far jump with their page
// selections on the selected chip.
uint32_t far_call_cost(void);
uint32_t far_jump_cost(void);

// Constructors (the new op is not linked; op_fresh is in ops.h).
// A jump (goto or ljmp) or call (fcall) to label op l: operand mode
// program address, the label's reference count and reference list grow.
asm_op *new_jump(int kind, asm_op *l);
