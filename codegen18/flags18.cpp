// The 18-series pointer-target flag rows.
#include "flags18.h"
#include "chipinfo.h"

const flags18_row flags18_named[] = {
    {PF18_ANYBANK, "ANYBANK"},
    {PF18_CODEM, "CODEM"},
    {PF18_EEPROM, "EEPROM"},
    {PF18_WARNED, "WARNED"},
    {PF18_NULL, "NULL"},
    {PF18_ABSCONST, "ABSCONST"},
    {PF18_SECCONST, "SECCONST"},
    {PF18_STACKVAR, "STACKVAR"},
    {PF18_INSTRINVAR, "INSTRINVAR"},
    {PF18_FUNC, "FUNC"},
    {PF18_FAR, "FAR"},
    {PF18_ACCESS, "ACCESS"},
    {PF18_ROMTARGET, "ROMTARGET"},
    {PF18_RAMTARGET, "RAMTARGET"},
};
const uint32_t flags18_namedCount = sizeof flags18_named / sizeof flags18_named[0];

// With 4 BSR bits the result is 1 << 4 = 16, which flags18_bankId turns into ids 15 to 30. A null
// chip, a width of 0 or one above 8 gives 0, so 256 banks is the ceiling.
uint32_t flags18_bankCount(const chipinfo_t *chip) {
  if (!chip || !chip->bsrbits || chip->bsrbits > 8) return 0;
  return 1u << chip->bsrbits;
}
