// Walking the instructions of a block with the skip-chain state, and
// stretches of instructions named by address and length.
#pragma once
#include <cstdint>
#include <utility>

#include "arch/olm/OLMInstruction.h"
#include "pa/Block.h"

namespace pa {

class InstIterator {
public:
  InstIterator() = default;
  InstIterator(const uint8_t *begin, const uint8_t *end);
  void advance();
  const OLMInstruction &operator*();
  void UpdateInstructionBlockState();
  bool atEnd() const { return cur >= end; }
  uint32_t length() const;
  const uint8_t *cur = nullptr;
  const uint8_t *end = nullptr;
  OLMInstruction insn;
  bool decoded = false;
  uint8_t blockState = 0;
};

class InstSequence {
public:
  InstSequence(uint32_t vma, uint32_t len, const VMemMap &vmem);
  std::pair<uint32_t, uint32_t> OfsLenWOPartialITBlocks() const;
  uint32_t vma;
  uint32_t len;
  BasicBlock *block;
  InstIterator first, last;
};

} // namespace pa
