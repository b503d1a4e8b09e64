#pragma once
#include <cstdint>
#include <cstdio>

struct asm_value;

// The relocatable listing: the listing's text in LR_TEXT records, with an
// LR_RELOC record for each address or word the linker completes.
// startrlf(out, machine) begins it on out with an IDENT record (either
// argument null: the stream and machine of the last start, as a "ds" or
// "org" in the listing restarts it); endrlf writes the END record and lets
// go of the stream (the caller closes it).  size is the field size in
// bytes, or 0xC0 plus its width in bits.
void startrlf(FILE *out, const char *machine);
void putlrtext(const char *text);
void putlrreloc(const asm_value *v, uint32_t base, uint32_t size, uint32_t digits);
void endrlf(void);
bool rlf_active(void);
