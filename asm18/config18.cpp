// 18-series programming units of the configuration and user-ID memories:
// byte-addressed (delta 1), values of one or two bytes, units as the chip
// describes them, undefined configuration bytes filled with 0xFF.
#include "cfgdata.h"
#include "chip.h"
#include "config.h"
#include "dbtrace.h"

void cfg_punit_start(cfg_reg *r) {
  DB_ASSERT(r != nullptr);
  uint32_t n, d, a;
  if (is_useridmem(r->address)) {
    if (!chip_idlocprog(&n, &d, &a)) {
      n = 1;
      d = a = r->mask < 256 ? 1 : 2;
    }
    DB_TRACEF("Found User-id programming = %u", n);
  } else {
    if (!chip_configprog(&n, &d, &a)) {
      n = 2;
      d = 1;
      a = 2;
    }
    DB_TRACEF("Found Config programming = %u", n);
  }
  DB_TRACEF("numcregs = %u", n);
  DB_TRACEF("delta = %u", d);
  DB_TRACEF("alignment = %u", a);
  config_set_layout(n, d, a);
}

// The value as it is, in two bytes when its register's mask has bits above
// the low eight.
void cfg_punit_emit(const cfg_reg *g, bool) {
  config_emit(g->address, g->value, g->mask > 0xFF ? 2 : 1, 1);
}

void cfg_punit_pad(uint64_t address) {
  config_emit(address, 0xFF, 1, 1);
}
