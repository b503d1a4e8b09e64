// The 18-series macros and program tail.
#include "tail18.h"
#include "errata18.h"
#include "memspace.h"
#include "text18.h"
#include <cstdio>

namespace {
// One temporary name: prefix, number, offset, when its size bytes fit.
void temp(std::string &s, const char *prefix, uint32_t num, uint32_t offset, uint32_t size,
          uint32_t room) {
  // Drops the name silently when its last byte would lie past room, so callers can ask for fixed
  // slots without checking the size first.
  if (offset + size > room) return;
  text18_add(s, "\tglobal\t%stemp%u\n\t%stemp%u set btemp+%u\n", prefix, num, prefix, num, offset);
}
} // namespace

// The push and pop macros use FSR1 as a stack pointer that grows upwards and points at the next
// free byte: pushw and pushf store and then increment, popw and popf step back before they read.
// The skip macros skip the next instruction when the named condition holds.
std::string tail18_macros(void) {
  return "clrc   macro\n\tbcf\tstatus,0\nendm\n"
         "setc   macro\n\tbsf\tstatus,0\nendm\n"
         "clrz   macro\n\tbcf\tstatus,2\nendm\n"
         "setz   macro\n\tbsf\tstatus,2\nendm\n"
         "skipnz macro\n\tbtfsc\tstatus,2\nendm\n"
         "skipz  macro\n\tbtfss\tstatus,2\nendm\n"
         "skipnc macro\n\tbtfsc\tstatus,0\nendm\n"
         "skipc  macro\n\tbtfss\tstatus,0\nendm\n"
         "pushw macro\n\tmovwf postinc1\nendm\n"
         "pushf macro arg1\n\tmovff arg1, postinc1\nendm\n"
         "popw macro\n\tmovf postdec1,f\n\tmovf indf1,w\nendm\n"
         "popf macro arg1\n\tmovf postdec1,f\n\tmovff indf1,arg1\nendm\n"
         "popfc macro arg1\n\tmovff plusw1,arg1\n\tdecfsz fsr1,f\nendm\n"
         "\tglobal\t__ramtop\n"
         "\tglobal\t__accesstop\n";
}

std::string tail18_activeTblptr(uint32_t width, bool minqcg) {
  std::string s;
  text18_add(s, "\tGLOBAL\t__activetblptr\n__activetblptr\tEQU\t%u\n", minqcg ? 3u : width);
  return s;
}

std::string tail18_structret(uint32_t size) {
  std::string s = "       psect   struct,common,ovrld,class=COMRAM,space=1,noexec\nstructret:\n";
  // With size 0 the label is still defined but takes no storage.
  if (size) text18_add(s, "\tds\t%u\n", size);
  return s;
}

std::string tail18_paramPsect(int32_t bank) {
  std::string s;
  int used, pbank;
  if (bank < 0) {
    s = "\tPSECT\trparam,class=COMRAM,space=1,noexec\n\tGLOBAL\t__Lrparam\n\tFNCONF\trparam,??,?\n";
    // ___rparam_used is 1 with bank 0 for access RAM; bank 2 instead gives psect param2 in class
    // BANK2, with the symbols 0 and 2.
    used = 1;
    pbank = 0;
  } else {
    text18_add(
        s,
        "\tPSECT\tparam%d,class=BANK%d,space=1,noexec\n\tGLOBAL\t__Lparam%d\n\tFNCONF\tparam%d,??,?"
        "\n",
        bank, bank, bank, bank);
    used = 0;
    pbank = bank;
  }
  text18_add(s, "\tGLOBAL\t___rparam_used\n\t___rparam_used EQU %d\n", used);
  text18_add(s, "\tGLOBAL\t___param_bank\n\t___param_bank EQU %d\n", pbank);
  return s;
}

std::string tail18_paramRange(int32_t bank) {
  std::string s;
  if (bank == -1) {
    // Equates the general __Lparam and __Hparam to the limits of the psect that tail18_paramPsect
    // opened, so users of these names need not know the bank.
    s = "GLOBAL\t__Lparam, __Hparam\nGLOBAL\t__Lrparam, __Hrparam\n__Lparam\tEQU\t__Lrparam\n"
        "__Hparam\tEQU\t__Hrparam\n";
  } else if (bank >= 0) {
    text18_add(
        s,
        "GLOBAL\t__Lparam, __Hparam\nGLOBAL\t__Lparam%d, __Hparam%d\n__Lparam\tEQU\t__Lparam%d\n"
        "__Hparam\tEQU\t__Hparam%d\n",
        bank, bank, bank, bank);
  }
  return s;
}

std::string tail18_rangeSymbols(const discrete_range *absbss, const discrete_range *data) {
  return std::string(range_symbols_text(absbss, "absbss")) + range_symbols_text(data, "data");
}

std::string tail18_debugger(int32_t value) {
  std::string s;
  text18_add(s, "GLOBAL\t___IT\n___IT\tEQU\t%d\n", value);
  return s;
}

std::string tail18_temps(uint32_t reserve, uint32_t llPart, bool flagsNeeded,
                         const char *flagsSymbol) {
  std::string s;
  // The flag symbol is set to btemp itself, so that byte must exist even when no temporaries were
  // reserved.
  if (flagsNeeded && reserve == 0) reserve = 1;
  text18_add(
      s,
      "       psect   temp,common,ovrld,class=COMRAM,space=1\n\tglobal\tbtemp\nbtemp:\n\tds\t%u\n",
      reserve);
  if (flagsNeeded && flagsSymbol)
    text18_add(s, "\tglobal\t%s\n\t%s\tset btemp\n", flagsSymbol, flagsSymbol);
  // The word, 3-byte and 4-byte names stay below the 8-byte part: reserve 32 with llPart 20 leaves
  // r at 12. The clamp keeps the unsigned subtraction from wrapping when llPart is larger.
  uint32_t r = reserve - (llPart < reserve ? llPart : reserve);
  if (r > 1)
    for (uint32_t i = 0; i < r / 2; i++)
      temp(s, "w", i, 2 * i, 2, r);
  // An overlay at an odd offset: wtemp8 covers btemp+1 and +2, sharing bytes with wtemp0 and
  // wtemp1, so these names cannot hold separate values at the same time.
  temp(s, "w", 8, 1, 2, r);
  if (r > 2)
    for (uint32_t i = 0; i < r / 3; i++)
      temp(s, "t", i, 3 * i, 3, r);
  // Three more overlays, across the run of 3-byte slots. With r at 12 all of them fit, ttemp7
  // taking bytes 8 to 10; with r at 8 ttemp7 is left out.
  temp(s, "t", 5, 1, 3, r);
  temp(s, "t", 6, 4, 3, r);
  temp(s, "t", 7, 8, 3, r);
  for (uint32_t i = 0; i < r / 4; i++)
    temp(s, "l", i, 4 * i, 4, r);
  // Uses the full reserve, not r, so the 8-byte names also overlay the smaller ones: reserve 32
  // gives lltemp0 to lltemp3 at 0, 8, 16 and 24.
  if (reserve > 7)
    for (uint32_t i = 0; i < reserve / 8; i++)
      temp(s, "ll", i, 8 * i, 8, reserve);
  return s;
}

std::string tail18_flp(uint32_t address) {
  std::string s;
  text18_add(s, "\tDABS\t1,%u,1,___DCDelay\n\tDABS\t1,%u,1,___flp_WREG_temp\n", address,
             address + 1);
  return s;
}

bool hasErrataNops(uint64_t errata) {
  return errata & (ERRATA_4000 | ERRATA_FETCH);
}

std::string tail18_errataNop(uint64_t errata) {
  // A program word whose top four bits are set executes as a NOP on this core, so the filler is
  // harmless if reached.
  return hasErrataNops(errata) ? "\tdw\t0FFFFh; errata NOP\n" : "";
}

std::string emitStringData(const unsigned char *text, uint32_t len) {
  std::string s;
  for (uint32_t i = 0; i < len; i++) {
    // Bytes are written as signed values, so 0xFF becomes -1.
    text18_add(s, "\tdb\t%d", (int)(signed char)text[i]);
    // The range leaves out control characters; a newline inside the comment would break the db
    // line.
    if (text[i] >= '0' && text[i] <= 'z') text18_add(s, "\t;'%c'", text[i]);
    s += "\n";
  }
  return s;
}

std::string emitSpace(uint32_t n, uint32_t psectKind) {
  std::string s;
  if (!n) return s;
  // Only the low 12 bits select the kind; higher bits of psectKind are ignored.
  switch (psectKind & 0xFFF) {
  case 10:
  case 11:
  case 15:
  case 16:
  case 17:
  case 18:
  case 28:
  case 29:
  case 37:
    for (uint32_t i = 0; i < n; i++)
      s += "\tdb   0\n";
    break;
  default:
    text18_add(s, "\tds   %u\n", n);
  }
  return s;
}
