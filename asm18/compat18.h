// Compatibility rewriting of ";#" lines (the modes y18, y18e and vasmo):
// the operand of a movlb of a symbol becomes high(symbol), a banked
// file-register operand low() of its leftmost symbol, each op's comment
// then telling so.  Other ops are left as written.
#pragma once

struct asm_value;
struct Vector;

// Rewrites the ";#" ops of every psect in psects (code psects), when the
// compatibility mode is one of the three.
void compat18_rewrite(Vector *psects);
// low() of the operand's symbol, or of the leftmost symbol of a binary
// expression (+ - * / << >> & | ^ % and arithmetic shift right); false
// when there is none (the operand stays as it is).
bool add_low_to_operand(asm_value *v);
