// The number syntax of the linker's options (and of the object-to-hex
// converter's): decimal by default, "0x" prefix or "h" suffix for
// hexadecimal, "o"/"q" suffix for octal, a "d" suffix for decimal.
#pragma once
#include <cstdint>

// Reads an unsigned 32-bit number (modulo 2^32) at *pos and advances *pos
// past its digits and suffix.  False for a bad number; *pos then stays
// where it was and *value is untouched.
bool parse_number(const char **pos, uint32_t *value);
// The same with hexadecimal as the base when no prefix or suffix says
// otherwise (the address ranges of -A, whose values read as in the map).
bool parse_number_hex(const char **pos, uint32_t *value);
