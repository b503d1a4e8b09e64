// Qualifier bits by keyword.
#include "y18qual.h"
#include "target.h"
#include <cstring>

uint64_t y18qual_bit(const char *keyword) {
  for (unsigned i = 0; keyword && i < cg_tgt->nquals; i++)
    if (cg_tgt->quals[i].bit && strcmp(cg_tgt->quals[i].name, keyword) == 0)
      return cg_tgt->quals[i].bit;
  return 0;
}

uint64_t y18qual_eepromOnly(void) {
  // With no volatile bit in the table, the complement is all ones and the eeprom row's bits pass
  // unchanged.
  return y18qual_bit("eeprom") & ~y18qual_bit("volatile");
}
