// The 18-series start-up code.
#include "startup18.h"
#include "alert.h"
#include "debug.h"
#include "errata18.h"
#include "text18.h"
#include <cstdio>

namespace {
// Builds, as assembler text, the code that clears and copies data areas before jumping to main.
// startup18_reset zeroes the shared loop counters and records whether lfsr works; the emit
// functions then each return one piece, and the one from emitInitEnd must run last because it
// leaves for main. The counters keep the loop labels unique, so a reset in the middle of a program
// would repeat them.
uint32_t clearLoops, copyLoops;
bool lfsrOk = true;

// An FSR load of the start-up code at its indentation.
void loadFsr(std::string &s, const char *indent, uint32_t n, const std::string &value) {
  s += startup18_fsrLoad(indent, n, value.c_str(), lfsrOk);
}
} // namespace

void startup18_reset(bool lfsrWorks) {
  clearLoops = copyLoops = 0;
  lfsrOk = lfsrWorks;
}

std::string startup18_fsrLoad(const char *indent, uint32_t n, const char *value, bool lfsrWorks) {
  std::string s;
  if (lfsrWorks)
    text18_add(s, "%slfsr\t%u,%s\n", indent, n, value);
  else
    text18_add(s, "%smovlw low(%s)\n%smovwf fsr%ul\n%smovlw high(%s)\n%smovwf fsr%uh\n", indent,
               value, indent, n, indent, value, indent, n);
  return s;
}

uint32_t startup18_counterFsr(uint32_t stackModel) {
  return stackModel & 0x6 ? 2 : 1;
}

std::string emitInitStart(uint64_t errata) {
  std::string s = "global start_initialization\nstart_initialization:\n"
                  "global __initialization\n__initialization:\n";
  if (errata & ERRATA_NVMREG)
    s +=
        "; NVMREG Errata\nif nvmcon\n\tbsf (nvmcon & 0xff),7,c\n\tbcf (nvmcon & 0xff),6,c\nendif\n";
  return s;
}

std::string emitClearBss(const char *area, const char *psect, int32_t bank, uint32_t size,
                         bool bitArea, uint32_t counterFsr) {
  std::string s;
  // An empty area must give no code: the byte loop tests after its decrement, so a count of 0
  // would clear 256 bytes.
  if (!size) return s;
  std::string label = std::string("__p") + psect;
  const char *div = bitArea ? "/8" : "";
  text18_add(s, "; Clear objects allocated to %s (%u bytes)\n\tglobal %s\n", area, size,
             label.c_str());
  // Banks -2 and -3 give no bank number for movlb, so even a small area there goes through FSR0,
  // which holds a full address.
  if (bank != -2 && bank != -3 && size <= 6) {
    if (bank >= 0) text18_add(s, "movlb\t%d\n", bank);
    // Runs from the last byte down to offset 0. The mask keeps the 8-bit address within the bank;
    // 'b' uses the bank movlb selected, 'c' the access RAM.
    for (uint32_t i = size; i-- > 0;)
      text18_add(s, "clrf\t(%s%s+%u)&0xffh,%c\n", label.c_str(), div, i, bank >= 0 ? 'b' : 'c');
    return s;
  }
  uint32_t n = clearLoops++;
  loadFsr(s, "", 0, label + div);
  // The count fits in W here; from 255 bytes on it moves to the 16-bit counter FSR.
  if (size < 255) {
    text18_add(s, "movlw\t%u\nclear_%u:\nclrf\tpostinc0,c\ndecf\twreg\nbnz\tclear_%u\n", size, n,
               n);
  } else {
    loadFsr(s, "", counterFsr, std::to_string(size));
    // Reading postdec is done to step the counter down; the value it puts in W is overwritten by
    // the low byte at once. The loop ends only when both halves are zero.
    text18_add(s,
               "clear_%u:\nclrf\tpostinc0,c\nmovf\tpostdec%u,w\nmovf\tfsr%ul,w\nbnz\tclear_%u\n"
               "movf\tfsr%uh,w\nbnz\tclear_%u\n",
               n, counterFsr, counterFsr, n, counterFsr, n);
  }
  return s;
}

std::string emitCopyData(const char *area, const char *romps, const char *dataps, uint32_t size,
                         uint32_t counterFsr) {
  std::string s;
  if (!size) return s;
  DB_ASSERT(area != nullptr);
  DB_ASSERT(romps != nullptr);
  DB_ASSERT(dataps != nullptr);
  std::string r = std::string("__p") + (romps ? romps : "");
  std::string d = std::string("__p") + (dataps ? dataps : "");
  text18_add(
      s,
      "; Initialize objects allocated to %s (%u bytes)\n\tglobal %s\n\t; load TBLPTR registers "
      "with %s\n"
      "\tmovlw\tlow (%s)\n\tmovwf\ttblptrl\n\tmovlw\thigh(%s)\n\tmovwf\ttblptrh\n"
      "\tmovlw\tlow highword(%s)\n\tmovwf\ttblptru\n",
      area ? area : "", size, r.c_str(), r.c_str(), r.c_str(), r.c_str(), r.c_str());
  if (size <= 3) {
    // tblrd*+ advances the table pointer itself, so only the destination offset is written out for
    // each byte.
    for (uint32_t i = 0; i < size; i++)
      text18_add(s, "\ttblrd*+ ;fetch initializer\n\tmovff\ttablat, %s+%u\t\t\n", d.c_str(), i);
    return s;
  }
  uint32_t n = copyLoops++;
  loadFsr(s, "\t", 0, d);
  loadFsr(s, "\t", counterFsr, std::to_string(size));
  text18_add(s,
             "\tcopy_data%u:\n\ttblrd\t*+\n\tmovff\ttablat, postinc0\n"
             "\tmovf\tpostdec%u,w\n\tmovf\tfsr%ul,w\n\tbnz\tcopy_data%u\n",
             n, counterFsr, counterFsr, n);
  // For 300 bytes the low half reaches zero after 44 copies while the high half is still 1, and
  // without this test the loop would end there. Up to 255 the high half is zero from the start.
  if (size > 255) text18_add(s, "\tmovf\tfsr%uh,w\n\tbnz\tcopy_data%u\n", counterFsr, n);
  return s;
}

std::string emitInitEnd(uint32_t activeTblptr, bool minqcg, const char *intFlags) {
  std::string s = "psect cinit,class=CODE,delta=1\n"
                  "global end_of_initialization,__end_of__initialization\n"
                  ";End of C runtime variable initialization code\n\n"
                  "end_of_initialization:\n__end_of__initialization:\n";
  if (intFlags) s += intFlags;
  if (!minqcg) {
    switch (activeTblptr) {
    case 0:
    case 3:
      break;
    // Reads that load only the low byte rely on the two upper bytes set here, so this has to come
    // after the copies, which load and advance the whole pointer.
    case 1:
      s += "\tGLOBAL\t__Lsmallconst\n\tmovlw\tlow highword(__Lsmallconst)\n\tmovwf\ttblptru\n"
           "\tmovlw\thigh(__Lsmallconst)\n\tmovwf\ttblptrh\n";
      break;
    case 2:
      s += "\tGLOBAL\t__Lmediumconst\n\tmovlw\tlow highword(__Lmediumconst)\n\tmovwf\ttblptru\n";
      break;
    default:
      alert_num(1283, (unsigned long)activeTblptr);
    }
  }
  // Selects bank 0 for main, whatever bank the clearing code left selected.
  return s + "movlb 0\ngoto _main\t;jump to C main() function\n";
}
