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
void cfg_punit_emit(uint64_t address, uint64_t value, bool mask);
void cfg_punit_pad(uint64_t address);
// Resets the option words and flags (tests).
void cfg_asm_reset(void);
