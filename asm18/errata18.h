// Errata NOPs (--errata= bit 0 "4000" or bit 14 "fetch"): a dw 0FFFFh word
// wherever execution arrives after a change of flow -- after the label of
// every goto and call target, after every return, and after a global
// label nothing in the program jumps to.  A target that is the instruction
// a skip controls gets its skip turned round over a bra, so that the skip
// still passes over that instruction.  The entries of a computed jump get
// none.
#pragma once
#include <cstdint>

struct asm_symbol;

// Inserts the NOPs into one code psect (label references built).
void insert_errata_nops(asm_symbol *psect);
// The errata NOPs of every psect done so far, the source's own dw 0FFFFh
// included.
uint32_t errata_nop_count(void);
