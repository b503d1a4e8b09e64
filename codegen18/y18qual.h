// The qualifier bits the legacy dialect's checks test, taken by keyword
// from the build's qualifier table (target.h), so that they follow the
// table: a keyword the table has no bit for gives 0, and its test is then
// never true.
#pragma once
#include <cstdint>

// The bit of the first row named keyword that has a bit, or 0.
uint64_t y18qual_bit(const char *keyword);
// The eeprom storage bit alone: the eeprom row's bit without the volatile
// bit that comes with it.
uint64_t y18qual_eepromOnly(void);
