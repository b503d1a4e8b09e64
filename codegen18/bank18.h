// Bank selection of the 18-series writer, on bank codes: a bank number
// (0 and above), -1 the access bank, -2 an object across two banks, -3 no
// known bank, -5 an interrupt function (and the memo's "nothing yet").
// The writer decides whether a "movlb" must precede an access, writes it
// (or, under trial generation, only records it) and keeps the shared
// select-register tracker up to date through the hooks given; the suffix
// of an operand tells the assembler the access bank or BSR.  Reading the
// bank of an operand off the tree belongs to the caller.
#pragma once
#include <cstdint>
#include <string>

struct chipinfo_t;

enum : int32_t {
  BANK18_ACCESS = -1,
  BANK18_MULTI = -2,
  BANK18_UNKNOWN = -3,
  BANK18_ISR = -5,
};
constexpr uint64_t BANK18_BSR_MASK = 0x3F; // the six bank-select bits

// The shared tracker of the select-register bits (the optimiser's).
struct bank18_tracker {
  bool (*known)(uint64_t mask);
  uint64_t (*value)(uint64_t mask);
  void (*set)(uint64_t mask, uint64_t value);
  void (*forget)(uint64_t mask);
};

// The keys of the memo of forced selections: an object (its symbol) or
// one of the tags.
enum bank18_tag : uintptr_t {
  BANK18_KEY_NONE = 0,
  BANK18_KEY_ACCESS_TEMP = 1,
  BANK18_KEY_ACCESS = 2,
  BANK18_KEY_CSTACK = 3,
  BANK18_KEY_NO_OPERAND = 4,
};

void bank18_init(const chipinfo_t *chip, const bank18_tracker &tracker);
// Forgets the memo (no key, bank -5).
void bank18_reset(void);
// The tracked BSR value when all six bits are known, else -3.
int32_t knownBsr(void);
// The bank code of a data-address range.
int32_t rangeBank(uint32_t address, uint32_t size);

// What a selection writes and whether one was made or recorded.
struct bank18_select {
  std::string text;
  bool selected;
};
// The selection of a bank code for an operand.  For -3 the object, when
// the operand is one, is named by symbol (its assembler name) with its
// absolute address (0: none) and size; an absolute object that lies in two
// banks has no bank to select: error 712 once for its line.  key is the
// memo's key; minqcg asks for the forced form of a __minqcg function.
bank18_select bankSelect(int32_t bank, uintptr_t key, const char *symbol, uint32_t address,
                         uint32_t size, bool isIdentifier, bool minqcg, bool trial);

// E13: a movlb of the operand's own byte, which the tracker cannot see:
// the bank bits are forgotten and the memo reset afterwards.
std::string bank18_multiBankSelect(bool trial);

// The suffix after a file-register operand of bank code bank and key.
std::string bank18_suffix(int32_t bank, uintptr_t key, bool minqcg);
