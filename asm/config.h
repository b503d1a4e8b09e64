// Configuration words: CONFIG items programme the chip's configuration
// registers; after parsing each register to be written becomes an ORG and
// a "dw" in the absolute psect "config" or "idloc".
#pragma once
#include <cstdint>

void cfg_prog_with_name(const char *name, const char *value);
void cfg_prog_with_value(const char *name, int64_t value);
void cfg_prog_from_string(const char *text);
void prog_from_string_cb(const char *name, const char *value);
bool cfg_is_option(const char *word);
void cfg_make_psects(void);
void config_set_layout(uint32_t numcregs, uint32_t delta, uint32_t alignment);
// Appends to the psect "config" or "idloc" (by the address; made on first
// use with delta bytes per unit) an ORG to address and a data op of bytes
// bytes holding value.
void config_emit(uint64_t address, uint64_t value, uint16_t bytes, uint8_t delta);

// The programming units, one set per target (asm/target_mid.cpp, asm18/):
// the unit of a register (handed to config_set_layout), a register's value
// emitted at its address (apply_mask: the "apply_mask" option), and the
// unprogrammed value at an address.
struct cfg_reg;
void cfg_punit_start(cfg_reg *r);
void cfg_punit_emit(const cfg_reg *g, bool apply_mask);
void cfg_punit_pad(uint64_t address);
// Resets the option words and flags (tests).
void cfg_asm_reset(void);
