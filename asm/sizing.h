// Sizing: addresses and sizes of every op of a psect, label values, the
// psect's base and top, and the page selections far transfers need.
#pragma once
#include <cstdint>

struct asm_symbol;
struct asm_op;
struct Vector;

// Loop limit of the sizing passes (840 once when reached).
enum { SIZE_MAXPASSES = 100 };

void size_psect(asm_symbol *psect);
void resize_psect(asm_symbol *psect);
bool jump_is_local(asm_op *op);
void merge_exit_lists(Vector *exits, Vector *pending);
// The sizing pass over the whole program: every psect gets a delta of at
// least 1 and every non-empty psect is sized.
void size_all_psects(void);
// An "addfsr" offset k beyond the instruction's -32..31 range is done as
// steps of 31 (signed count) and a remainder (the 6-bit field value).
int64_t fsr_split_steps(int64_t k);
int64_t fsr_split_remainder(int64_t k);
// Words of one page selection on the selected chip.
uint32_t pagesel_words(void);
// Whether pad bytes of alignment at byte address addr stay within the
// 32-bit address space; larger padding takes no room (and is refused when
// encoded).
inline bool align_fits(uint64_t addr, uint64_t pad) {
  return addr + pad <= UINT32_MAX;
}
