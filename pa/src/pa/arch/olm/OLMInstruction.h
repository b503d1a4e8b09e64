// OLM instruction decoder: the opcode table and the decoded instruction.
#pragma once
#include <cstdint>
#include <vector>

namespace pa {

struct Relocation;

enum InsnClass : uint32_t {
  CallInsn = 0,
  BitInsn = 1,
  NopInsn = 2,
  TransferInsn = 3,
  ReturnInsn = 4,
  CondBranchInsn = 5,
  JumpInsn = 6,
  ControlInsn = 7,
  ArithInsn = 8,
  SkipInsn = 9
};

enum BranchType : uint32_t { Jump = 1, Call = 2, Return = 3, CondJump = 0x101 };

struct OpcodeInfo {
  char text[16];
  uint32_t id, width, cls, mask, match, nops, op1mask, op2mask;
};
static_assert(sizeof(OpcodeInfo) == 48);

constexpr unsigned kOpcodeCount = 135;
extern const OpcodeInfo OpcodeTable[kOpcodeCount];

constexpr uint32_t kUnknownTarget = 0xFFFFFFFFu;
constexpr uint32_t kStackPointerReg = 0x2000;

// Parallel bit extract of value under mask over the low `width` bits.
uint32_t ExtractBits(uint32_t value, uint32_t mask, uint32_t width);

class OLMInstruction {
public:
  OLMInstruction() = default;
  // Decodes the words at `words` (the second is read only for 32-bit rows).
  static OLMInstruction Decode(const uint16_t *words);
  // Same, from little-endian bytes.
  static OLMInstruction DecodeBytes(const uint8_t *bytes);

  virtual bool IsNop() const;
  virtual bool IsControlTransfer() const;
  virtual uint32_t GetRegUse() const;
  virtual uint32_t GetRegDefs() const;
  virtual BranchType GetBranchType() const;
  virtual uint32_t GetTargetVMA(uint32_t vma, const std::vector<Relocation *> &relocs) const;

  uint32_t Operand(int n) const;
  uint32_t bits = 0;
  OpcodeInfo info{};
};

} // namespace pa
