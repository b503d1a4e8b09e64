// Scrambling of p-code library members. A member's first line (every byte
// up to and including the first line feed) is kept as it is; each later
// byte, counted from 1, is exclusive-ored with the count modulo 256 and
// with the entry of a fixed 32-byte table at the count modulo 32. The same
// operation scrambles and unscrambles. The state belongs to one member:
// start it afresh for every member, and feed the member's bytes in order
// in blocks of any size.
#pragma once
#include <cstddef>
#include <cstdint>

struct ScrambleState {
  bool scrambling;  // the first line feed has been passed
  uint32_t counter; // bytes scrambled so far
};

void scramble_start(ScrambleState *st);
// Scrambles (or unscrambles) the next n bytes of the member in place.
void scramble_block(ScrambleState *st, uint8_t *data, size_t n);
