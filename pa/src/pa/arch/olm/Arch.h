// The OLM architecture object: every target-specific question of the
// outliner goes through the one process-wide instance.
#pragma once
#include <gelf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "arch/olm/OLMInstruction.h"

namespace pa {

// Describes how a sequence would be outlined. SameOutlineInfo treats two of these as equal only
// when all three fields match.
struct OutlineInfo {
  uint32_t seqType = 0, callCost = 0, returnCost = 0;
};

class Arch {
public:
  Arch();
  virtual void Init(const std::vector<std::string> &options);
  virtual bool IsGlobalNoTypeSymbol(const GElf_Sym &s) const;
  virtual bool IsNoOutlineSymbol(const GElf_Sym &s) const;
  virtual bool IsOutlinedFunctionSymbol(const GElf_Sym &s) const;
  virtual bool GetSymbolKindFlag(const GElf_Sym &s, const char *name) const;
  virtual bool IsDefaultKind(bool flag) const;
  virtual bool UsesLinkRegister() const;
  virtual bool AllowsStackPointerUse(bool saveOK, uint32_t regs) const;
  virtual bool UsesStackPointer(uint32_t regs) const;
  virtual bool IsReturnAddressSave(uint32_t regs) const;
  virtual bool CanAvoidLinkRegisterSave() const;
  virtual bool IsNeverOutlinable(uint32_t regs) const;
  virtual uint32_t GetLinkRegisterSaveCost(uint32_t regs) const;
  // Reads two bytes at the pointer, whatever the resulting length.
  virtual uint32_t GetInsnLength(const uint8_t *word) const;
  // Reads two bytes, and two more when the first word belongs to a 32-bit row, so a truncated wide
  // instruction must be caught beforehand.
  virtual OLMInstruction DecodeInsn(const uint8_t *words) const;
  virtual bool IsSkip(uint16_t word) const;
  virtual uint32_t GetCondBlockLength(uint16_t word) const;
  virtual bool IsInCondBlock(const uint8_t *state) const;
  // The caller starts the state byte at 0 and passes every instruction in address order; leaving
  // one out shifts the skip tracking. IsInCondBlock then reads the same byte.
  virtual uint8_t UpdateCondBlockState(const uint8_t *word, uint8_t *state) const;
  virtual bool AllowsOverlappingCondBlocks() const;
  virtual void PrintInsn(const OLMInstruction &insn) const;
  virtual uint32_t GetCallCost(bool a = false, bool b = false) const;
  virtual uint32_t GetReturnLength(bool a = false, bool b = false) const;
  virtual bool IsKnownRelocType(uint8_t type) const;
  virtual bool IsNoneReloc(uint8_t type) const;
  virtual std::vector<uint8_t> GetCallBytes() const;
  virtual std::vector<uint8_t> GetReturnBytes() const;
  virtual bool UsesRelaRelocs() const;
  virtual uint32_t GetCallRelocType() const;
  virtual uint32_t GetNoneRelocType() const;
  virtual uint32_t GetData32RelocType() const;
  virtual uint8_t GetOutlinedMark() const;
  virtual uint32_t GetMinSeqLength() const;
  virtual bool AcceptsExternalJump(const std::string &name) const;
  virtual bool SameOutlineInfo(const OutlineInfo &a, const OutlineInfo &b) const;
  virtual ~Arch();

  // A bit mask for st_other, kept apart from bit 0x04, which IsNoOutlineSymbol tests.
  uint8_t outlinedMark = 8;
  // Little-endian 0xD000, an RCALL whose displacement field is zero; GetCallRelocType names the
  // relocation type that goes with it.
  std::vector<uint8_t> shortCallBytes{0x00, 0xD0};
  // Words 0x940E and 0x0000, a CALL with a zero address field.
  std::vector<uint8_t> longCallBytes{0x0E, 0x94, 0x00, 0x00};
  // The flags are independent: callcostShortcall changes the reported cost but not the bytes or
  // the relocation type.
  bool shortcall = false, callcostShortcall = false, outlineCalls = false;
};

extern Arch *theArch;

// The low byte comes first, so 08 95 gives 0x9508. Two readable bytes are required.
inline uint16_t ReadWord(const uint8_t *p) {
  return uint16_t(p[0] | (p[1] << 8));
}

} // namespace pa
