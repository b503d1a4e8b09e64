// Psect merge: two code psects that call or jump into each other become
// one, so the page selections between them go and the linker places them
// together.  Each attempt merges at most one pair.
#pragma once

struct asm_symbol;

// One merge attempt over all psects; true when a pair was merged.
bool merge_psects(void);
// Moves b's ops to the end of a (b's list becomes empty).
void psect_append(asm_symbol *a, asm_symbol *b);
// Recomputes p_chainlen of every psect.
void update_chainlen(void);
