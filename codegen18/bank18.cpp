// Bank selection of the 18-series writer.
#include "bank18.h"
#include "alert.h"
#include "chipinfo.h"
#include "text18.h"

namespace {
// Null until bank18_init; the address tests then find nothing in access memory, and bank numbers
// taken from the chip default to 0.
const chipinfo_t *chip;
// The callbacks may be empty, so each is tested before its call, and value is asked for only after
// known has said yes.
bank18_tracker trk;
// Key and bank of the last selection that went through the forced path of bankSelect. A repeat of
// the same pair may use the plain form.
uintptr_t memoKey = BANK18_KEY_NONE;
int32_t memoBank = BANK18_ISR;

bool inAccess(uint32_t a) {
  return chip && (chip_inAccessRAM(chip, a) || chip_inAccessSFR(chip, a));
}

// Drops the tracked BSR value and the memo together; keeping either could suppress a movlb that is
// needed next.
void forgetAtAsm(void) {
  if (trk.forget) trk.forget(BANK18_BSR_MASK);
  bank18_reset();
}

void set(int32_t bank) {
  if (trk.set) trk.set(BANK18_BSR_MASK, (uint64_t)bank);
}

// The unknown-bank selection: by the object's name, or by the bank of its
// absolute address.
bank18_select unknownBank(const char *symbol, uint32_t address, uint32_t size, bool isIdentifier,
                          bool trial, const char *pre, const char *force, const char *post) {
  bank18_select r{"", true};
  if (trial || !isIdentifier || !symbol) {
    forgetAtAsm();
    return r;
  }
  // Address 0 means no absolute address, so the bank is left to the assembler as the symbol's high
  // byte, and BSR is unknown afterwards.
  if (!address) {
    text18_add(r.text, "%s\tmovlb\t%s>>8\t;%s () unknown bank\n%s", pre, symbol, force, post);
    forgetAtAsm();
    return r;
  }
  // A size of 0 counts as one byte. Address 0x1FF with size 2 ends at 0x200, so it spans banks 1
  // and 2.
  uint32_t last = address + (size ? size : 1) - 1;
  if (address >> 8 != last >> 8) {
    // two banks: each byte must select its own (the rules do, per byte)
    alert_numOnce(712);
    forgetAtAsm();
    return r;
  }
  if (inAccess(address) && (inAccess(last) || chip_inAccessSFR(chip, address))) {
    r.selected = false;
    return r;
  }
  int32_t b = (int32_t)(address >> 8);
  bool forced = *force != 0;
  // the plain form writes its movlb unless BSR is known to hold the bank
  bool holds = trk.known && trk.known(BANK18_BSR_MASK) && (int32_t)trk.value(BANK18_BSR_MASK) == b;
  if (forced || !holds) text18_add(r.text, "%s\tmovlb\t%d;%s\n%s", pre, b, force, post);
  set(b);
  return r;
}

bank18_select plain(int32_t bank, const char *symbol, uint32_t address, uint32_t size,
                    bool isIdentifier, bool trial) {
  if (bank == BANK18_ACCESS || bank == BANK18_MULTI || bank == BANK18_ISR) return {"", false};
  if (bank == BANK18_UNKNOWN)
    return unknownBank(symbol, address, size, isIdentifier, trial, "", "", "");
  bank18_select r{"", true};
  bool holds =
      trk.known && trk.known(BANK18_BSR_MASK) && (int32_t)trk.value(BANK18_BSR_MASK) == bank;
  // When BSR already holds the bank, the text stays empty but the selection still counts as made.
  if (!holds && !trial) text18_add(r.text, "\tmovlb\t%d\t; () banked\n", bank);
  set(bank);
  return r;
}
} // namespace

void bank18_init(const chipinfo_t *c, const bank18_tracker &tracker) {
  chip = c;
  trk = tracker;
  bank18_reset();
}

// Clears only the memo; the tracker's knowledge of BSR is untouched.
void bank18_reset(void) {
  memoKey = BANK18_KEY_NONE;
  memoBank = BANK18_ISR;
}

int32_t knownBsr(void) {
  if (trk.known && trk.known(BANK18_BSR_MASK)) return (int32_t)trk.value(BANK18_BSR_MASK);
  return BANK18_UNKNOWN;
}

// The bank test comes first, so a range over a boundary is never reported as access memory: 0x2FE
// with 3 bytes ends at 0x300 and gives BANK18_MULTI, with 2 bytes it gives bank 2.
int32_t rangeBank(uint32_t a, uint32_t n) {
  uint32_t last = a + (n ? n : 1) - 1;
  if (a >> 8 != last >> 8) return BANK18_MULTI;
  if (chip && chip_inAccessRAM(chip, a) && chip_inAccessRAM(chip, last)) return BANK18_ACCESS;
  if (chip && chip_inAccessSFR(chip, a)) return BANK18_ACCESS;
  return (int32_t)(a >> 8);
}

// Under minqcg the first selection for a key and bank is forced, written even if BSR is known to
// hold the bank; repeats and the access keys go through plain.
bank18_select bankSelect(int32_t bank, uintptr_t key, const char *symbol, uint32_t address,
                         uint32_t size, bool isIdentifier, bool minqcg, bool trial) {
  if (!minqcg || key == BANK18_KEY_ACCESS_TEMP || key == BANK18_KEY_ACCESS ||
      (key != BANK18_KEY_NONE && key == memoKey && bank != BANK18_ISR && bank == memoBank))
    return plain(bank, symbol, address, size, isIdentifier, trial);
  memoKey = key;
  memoBank = bank;
  // Assembler optimisation is switched off around the forced movlb so that it isn't removed as
  // redundant, then restored.
  const char *pre = trial ? "" : "asmopt push\nasmopt off\n", *post = trial ? "" : "asmopt pop\n";
  if (bank == BANK18_UNKNOWN)
    return unknownBank(symbol, address, size, isIdentifier, trial, pre, " force", post);
  if (bank == BANK18_MULTI || bank == BANK18_ISR) return {"", false};
  int32_t b = bank;
  // Under minqcg, bank18_suffix gives such an operand the banked form, so BSR must really hold the
  // access RAM bank.
  if (bank == BANK18_ACCESS) b = chip ? (int32_t)chip_getAccessRAMBank(chip) : 0;
  bank18_select r{"", true};
  if (!trial) text18_add(r.text, "%s\tmovlb\t%d\t; force () banked\n%s", pre, b, post);
  set(b);
  return r;
}

std::string bank18_multiBankSelect(bool trial) {
  std::string s = trial ? "" : "\t\t\t; multi bank\n\tmovlb\t(~N) >> 8\n";
  forgetAtAsm();
  return s;
}

std::string bank18_suffix(int32_t bank, uintptr_t key, bool minqcg) {
  std::string s;
  if (bank != BANK18_ACCESS) return "&0ffh";
  // The exclusive-or cancels the bank part of the address: bank 15 gives 15 * 256 = 0xF00 and the
  // suffix "^0f00h,c".
  if (key == BANK18_KEY_ACCESS) {
    text18_add(s, "^0%xh,c", chip ? chip_getAccessSFRBank(chip) * 256 : 0);
  } else if (key == BANK18_KEY_ACCESS_TEMP || !minqcg) {
    text18_add(s, "^0%xh,c", chip ? chip_getAccessRAMBank(chip) * 256 : 0);
  } else {
    s = "&0ffh";
  }
  return s;
}
