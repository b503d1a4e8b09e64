// P-code member scrambling: one table for the librarian and every reader.
#include "scramble.h"

// Scrambles or unscrambles a member block by block, the caller's ScrambleState carrying the
// position between calls.
static const uint8_t kScrambleTable[32] = {
    0x5B, 0xC4, 0x17, 0x8E, 0x3A, 0xF1, 0x62, 0x09, 0xD7, 0x2C, 0x95, 0x4E, 0xB8, 0x73, 0x1F, 0xE6,
    0x80, 0x3D, 0xA9, 0x54, 0xCB, 0x06, 0x7E, 0xF2, 0x21, 0x9A, 0x47, 0xBD, 0x68, 0x13, 0xE0, 0x8C,
};

void scramble_start(ScrambleState *st) {
  st->scrambling = false;
  st->counter = 0;
}

void scramble_block(ScrambleState *st, uint8_t *data, size_t n) {
  for (size_t i = 0; i < n; i++) {
    if (!st->scrambling) {
      if (data[i] == '\n') st->scrambling = true;
      continue;
    }
    // Raised before use: the first scrambled byte takes table entry 1, and entry 0 waits for byte
    // 32.
    st->counter++;
    data[i] ^= (uint8_t)(st->counter & 0xFF) ^ kScrambleTable[st->counter & 31];
  }
}
