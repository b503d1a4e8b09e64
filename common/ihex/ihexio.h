// Intel HEX reader and writer, and the table of output formats.
#pragma once
#include <cstdint>
#include <cstdio>

#include "ihex/hexmem.h"

// One output format.  addressBytes is the width of an address in the
// memory map's address column.
struct hex_format {
  uint32_t id;
  const char *name;
  uint32_t mode;
  uint8_t allowSLA;
  uint8_t allowSSA;
  uint32_t addressBytes;
};

// INHX8M, INHX16, INHX32, INHX032, then the closing row of id 0.
extern const hex_format hex_formats[];
// The default output format (INHX32).
const hex_format *hex_defaultFormat(void);

// Clears the object, reads the stream to its end under the readspec (or
// none) and stores what it holds.  True when no reading error was recorded.
bool ihex_readSpecd(hex_data *d, FILE *in, const ihex_readspec *rs);
bool ihex_read(hex_data *d, FILE *in);
// Writes the whole object in writer mode 0..3; false (nothing written) when
// the image does not fit the mode, false with EIO on a write error.
bool ihex_write(hex_data *d, FILE *out, uint32_t mode);
