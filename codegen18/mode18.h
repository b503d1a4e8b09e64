// The 18-series condition word (cg_mode): the names of its bits, the -M
// option that sets one by name or number, and the -O letters that set the
// optimisation words.  The rows come from codegen/tables/cgmode_18.def, the
// same table the rule generator reads for rule conditions, so a rule's
// condition and the command line agree bit for bit.
#pragma once
#include <cstdint>

enum : uint32_t {
#define QV_COND(bit, name) MODE18_##name = 1u << (bit),
#include "tables/cgmode_18.def"
#undef QV_COND
};

struct mode18_word {
  uint32_t bit; // bit number, 4..20
  const char *name;
};
extern const mode18_word mode18_words[];
extern const uint32_t mode18_wordCount;

// -M<word>: the word is upper-cased in place and, when it names a row,
// its bit is set in *mode; a decimal number sets that bit when a row has
// it.  Anything else (bits 0-3 and 21 and above included) is error 716
// naming the word as given; *mode is unchanged.  True when a bit was set.
bool mode18_parseM(char *word, uint32_t *mode);

// The condition bits an -O (or -Z) letter sets: A AUTOSTATIC, F SPEEDOPT,
// S SPACEOPT, G and U GLOBOPT; 0 for other letters.
uint32_t mode18_optLetterBits(char letter);
// The bits -q clears.
constexpr uint32_t MODE18_QUIET_CLEARS = MODE18_SPEEDOPT | MODE18_SPACEOPT;

// The name of a single condition bit (nullptr when no row has it).
const char *mode18_name(uint32_t bit);
