// The link, hex and output steps (link.cpp) as the chip modules see them.
#pragma once

struct arglist_t;

// Appends a driver-generated linker option, cut before the first entry a
// user -L- option of the same letter also names; an option cut before its
// first entry is dropped.  Configurable.
void linker_option_merge(arglist_t *l, const char *opt);
// Reads the pre-link symbol file (when the pre-link ran) and reports the
// unsupported features it names.
void link_read_prelink_symbols(const char *sym);
// Whether the symbol tables hold the pre-link symbols.
bool link_prelink_read(void);
