// Compatibility-mode table shared by the code generators, the assemblers,
// the librarian and the preprocessor.
#include "cmode.h"

#include <cstring>

#include "alert.h"

// Turns a mode key into one bit and keeps it in a single static variable, which the name lookup
// and the mask test read afterwards. Until cmode_parse has matched a key that bit is 0, so no name
// is found and cmode_mask clears the whole low byte.
static const struct {
  const char *key;
  const char *display;
  uint32_t bit;
} cmodes[] = {
    {"qrx", "TAL-ZEN C", CMODE_QRX},
    {"y18", "Obrin Y18 Traditional", CMODE_Y18},
    {"y18e", "Obrin Y18 Extended", CMODE_Y18E},
    {"vasmo", "Obrin VASMO Toolsuite", CMODE_VASMO},
    {"vlinko", "Obrin Toolsuite Linker", CMODE_VLINKO},
    {"vlibo", "Obrin Toolsuite Librarian", CMODE_VLIBO},
    {"jxi", "JXI C Interface", CMODE_JXI},
    {"iar", "IAR ARM Embedded Workbench Compiler", CMODE_IAR},
};

static uint32_t cmodeBit;

uint32_t cmode_parse(const char *key) {
  cmodeBit = 0;
  for (const auto &m : cmodes)
    if (key && !strcmp(key, m.key)) {
      cmodeBit = m.bit;
      return cmodeBit;
    }
  alert_raw("Unknown cmode (%s)", key ? key : "");
  return cmodeBit;
}

uint32_t cmode_get(void) {
  return cmodeBit;
}

const char *cmode_name(void) {
  for (const auto &m : cmodes)
    if (m.bit == cmodeBit) return m.display;
  return nullptr;
}

// With CMODE_Y18E (4) current, 0x106 gives 0x104.
uint32_t cmode_mask(uint32_t value) {
  return (value & ~0xffu) | (value & 0xffu & cmodeBit);
}
