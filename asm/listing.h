// Listing writer: numbered lines with address and instruction words,
// page headers, and the symbol table; everything written is mirrored into
// the relocatable listing while one is open (rlf.h).  Shared by the
// assemblers of every core: the target gives the least digit count of a
// word (3 on the baseline core, 4 on the others).
#pragma once
#include <cstdint>
#include <cstdio>

struct asm_value;

struct list_settings {
  FILE *out;
  int page_width;      // 132 when 0
  int page_length;     // 0: no paging
  const char *version; // shown in the headers
  const char *title, *subtitle;
  unsigned min_digits;
  // The 18-series layout (null and 0 for the others): the symbol table's
  // banner, and the digits of absolute addresses in the relocatable
  // listing and of symbol values.
  const char *symbol_banner;
  unsigned addr_digits;
};

// Starts the listing (records the time; the writer then sends the head
// and the program through list_line).
void list_start(const list_settings *s);
void list_setaddr(const asm_value *v);
void list_field(uint32_t word, const asm_value *v, uint8_t width);
void list_line(const char *text);
// Lines copied to the listing without numbers and without paging (the
// summary comments).
void list_raw(const char *text);
void list_symbols(void);
