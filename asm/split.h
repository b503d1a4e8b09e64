// Page splitting: a code psect larger than the usable page is cut in two
// where the cut needs the fewest extra page selections; the tail becomes
// the psect "<name>_split_<n>" that the linker places on its own.  Where
// no cut point exists a jump to the next op is inserted, which makes one.
#pragma once
#include <cstdint>

struct asm_op;
struct asm_symbol;

// Every psect gets a delta of at least 1 and is sized; unless -no_split,
// psects that do not fit a page are split until every one fits.
void page_split(void);
// Whether a cut right after op is allowed; *end (when not null) gets the
// last op the first psect keeps.  A psect with the "codecov" setting is
// cut only right after a coverage block's end label.
bool ccov_canSplit(asm_op *op, asm_op **end);

// Kinds of labels in coverage code, by name.
enum ccov_kind {
  CCOV_OTHER = 0,
  CCOV_BLOCK_START = 1, // "__ccov<digits>_start_blk<digits>"
  CCOV_BLOCK_END = 2,   // "__ccov<digits>_end_blk<digits>"
  CCOV_END_OF = 4,      // "__end_of_..."
  CCOV_NONAME = 8,      // no symbol or no name
};
int ccov_labelKind(const asm_symbol *label);
// In a "codecov" psect, an ordinary label directly before a block's end
// label (the same address) moves behind it, so the block ends first.
void ccov_rearrageLabels(asm_symbol *psect);
// After a split: of the far jumps of psect to one target, one pays for
// the page selection and the others jump to it locally.  A target reached
// only from behind skips gets one unconditional far jump at the psect's
// end.
void share_far_jumps(asm_symbol *psect);
// Defines the absolute symbol "pnum$<name>" with value number, once per
// number.
void psect_number_symbol(const char *name, uint32_t number);
