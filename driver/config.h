// The configuration words of the program: the device's configuration-bit
// database (common/cfgdata.h) programmed from the "__CFG_" and "__LITCFG_"
// symbols that the code generator and the assembler leave in the pre-link
// symbol file, and written into the final start-up code with a comment for
// every setting.
//
// The word layout says how registers group into units: a unit is the
// `num_cregs` registers from an address that is a multiple of `alignment`,
// `delta` apart (num_cregs * delta never exceeds alignment).  The chip
// module sets it for each register (set_creg_layout).
#pragma once
#include <cstdint>
#include <cstdio>

struct chipinfo_t;
struct cfg_reg;

// The database file of a chip: <dat>/cfgdata/<chip>.cfgdata in lower case;
// a null chip means the selected chip's alias, or its name.  Null when the
// database is switched off.  A missing file is fatal 1364 (issued once).
const char *config_cfgdata_path(const char *chip);
// The same in <dat>/cfgmap with the extension "cfgmap" (not checked: the
// front end reads it).
const char *config_cfgmap_path(const char *chip);
bool config_is_cfg_symbol(const char *name);
// Applies the configuration symbols of the symbol tables (symt) to the
// database; nothing while the database is off.
void config_from_symbols(void);
void config_set_layout(uint32_t num_cregs, uint32_t delta, uint32_t alignment);
// Writes the configuration words: every unit that holds a specified
// register, or every unit with --runtime=+config.  Ends with a blank line.
void config_write_words(FILE *f);

// The word lines, in the config or idloc psect at the offset from the start
// of the chip's configuration-word or ID-location range: "db" for a mask
// below 256, else "dw".  An address outside both ranges writes nothing and
// is warning 1354, so that the loss shows.
void emit_config_word(FILE *f, uint64_t address, uint64_t mask, uint64_t value);
// The padding byte 0xFF at an address of a unit without a register.
void emit_config_pad(FILE *f, uint64_t address);

// ---- chip module (chip18.cpp, chip14.cpp) ----
// Sets the word layout for one register.
void set_creg_layout(const cfg_reg *r);
