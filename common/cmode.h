// Compatibility modes: the dialect of another toolchain that a program
// imitates (--cmode=). One mode bit is current at a time; callers test a
// set of modes with cmode_mask.
#pragma once
#include <cstdint>

enum {
  CMODE_QRX = 1,
  CMODE_Y18 = 2,
  CMODE_Y18E = 4,
  CMODE_VASMO = 8,
  CMODE_VLINKO = 16,
  CMODE_VLIBO = 32,
  CMODE_JXI = 64,
  CMODE_IAR = 128,
};

// Sets the mode from its key ("qrx", "y18", ...; exact, case-sensitive) and
// returns the new bit; an unknown key leaves no mode set (0) and prints the
// raw line "Unknown cmode (<key>)".
uint32_t cmode_parse(const char *key);
uint32_t cmode_get(void);
// The display name of the current mode, or null when none is set.
const char *cmode_name(void);
// The value with its bits above the low byte kept and its low byte reduced
// to the bits of the current mode.
uint32_t cmode_mask(uint32_t value);
