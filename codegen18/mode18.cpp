// The 18-series condition-word table and the options that set it.
#include "mode18.h"
#include "alert.h"
#include <cctype>
#include <cstdlib>
#include <cstring>

const mode18_word mode18_words[] = {
#define QV_COND(bit, name) {bit, #name},
#include "tables/cgmode_18.def"
#undef QV_COND
};
const uint32_t mode18_wordCount = sizeof mode18_words / sizeof mode18_words[0];

namespace {
// The argument is a bit number and not a mask. It is unsigned long so that a large number from the
// command line is compared whole, not cut to 32 bits.
const mode18_word *byBit(unsigned long bit) {
  for (uint32_t i = 0; i < mode18_wordCount; i++)
    if (mode18_words[i].bit == bit) return &mode18_words[i];
  return nullptr;
}
} // namespace

bool mode18_parseM(char *word, uint32_t *mode) {
  const mode18_word *w = nullptr;
  if (isdigit((unsigned char)word[0])) {
    char *end;
    unsigned long n = strtoul(word, &end, 10);
    // Trailing characters leave w null, so "5x" ends in error 716 just as a number without a row
    // does.
    if (!*end) w = byBit(n);
  } else {
    // The caller's buffer is changed even when no row matches, so it must be writable.
    for (char *p = word; *p; p++)
      *p = (char)toupper((unsigned char)*p);
    for (uint32_t i = 0; i < mode18_wordCount && !w; i++)
      if (strcmp(word, mode18_words[i].name) == 0) w = &mode18_words[i];
  }
  if (!w) {
    alert_num(716, word);
    return false;
  }
  *mode |= 1u << w->bit;
  return true;
}

uint32_t mode18_optLetterBits(char letter) {
  switch (toupper((unsigned char)letter)) {
  case 'A':
    return MODE18_AUTOSTATIC;
  case 'F':
    return MODE18_SPEEDOPT;
  case 'S':
    return MODE18_SPACEOPT;
  case 'G':
  case 'U':
    return MODE18_GLOBOPT;
  default:
    return 0;
  }
}

const char *mode18_name(uint32_t bit) {
  // Pass the bit number, such as 4, and not the mask 1 << 4.
  const mode18_word *w = byBit(bit);
  return w ? w->name : nullptr;
}
