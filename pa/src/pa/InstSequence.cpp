// Steps through instructions and describes a run of them that lies inside one basic block.
// InstIterator carries the conditional block state from instruction to instruction and decodes on
// demand, while InstSequence looks up the block, walks to the wanted address and keeps an iterator
// at each end.
#define PA_SRC "src/pa/InstSequence"
#include "pa/InstSequence.h"

#include <algorithm>

#include "arch/olm/Arch.h"
#include "pa/PAException.h"

namespace pa {

InstIterator::InstIterator(const uint8_t *begin, const uint8_t *end) : cur(begin), end(end) {
  UpdateInstructionBlockState();
}

uint32_t InstIterator::length() const {
  return theArch->GetInsnLength(cur);
}

void InstIterator::advance() {
  // length() reads the instruction at the old cur, so the move has to come before the state
  // update, which reads the new one.
  if (cur < end) cur += length();
  decoded = false;
  UpdateInstructionBlockState();
}

const OLMInstruction &InstIterator::operator*() {
  if (!decoded) {
    insn = theArch->DecodeInsn(cur);
    decoded = true;
  }
  return insn;
}

void InstIterator::UpdateInstructionBlockState() {
  if (cur < end)
    theArch->UpdateCondBlockState(cur, &blockState);
  else if (cur > end)
    throw PAException("Iterator address past the end of buffer", "src/pa/InstIterator", __LINE__,
                      "UpdateInstructionBlockState");
}

InstSequence::InstSequence(uint32_t vma, uint32_t len, const VMemMap &vmem) : vma(vma), len(len) {
  if (len == 0 || vmem.empty()) PA_RAISE("Empty sequence and/or VMemMap", "InstSequence");
  // upper_bound gives the first block beyond vma, so the one before it is the only candidate: with
  // blocks at 0 and 0x10, vma 0x14 finds 0x10.
  auto it = vmem.upper_bound(vma);
  if (it == vmem.begin()) PA_RAISE("VMA not found in VMemMap", "InstSequence");
  --it;
  Block *b = it->second;
  if (vma < b->vma || vma - b->vma >= b->size())
    PA_RAISE("VMA not found in VMemMap", "InstSequence");
  if (!b->isBasicBlock()) PA_RAISE("The found Block is not a BasicBlock", "InstSequence");
  block = static_cast<BasicBlock *>(b);
  InstIterator i(b->bytes.data(), b->bytes.data() + b->size());
  uint32_t addr = b->vma;
  // Walking from the block's start both proves that vma is an instruction boundary and gives first
  // the conditional block state built up on the way.
  while (addr < vma) {
    if (i.atEnd()) PA_RAISE("VMA doesn't match an instruction address", "InstSequence");
    addr += i.length();
    i.advance();
  }
  if (addr != vma) PA_RAISE("VMA doesn't match an instruction address", "InstSequence");
  first = i;
  for (uint32_t k = 0; k < len; ++k) {
    if (i.atEnd()) PA_RAISE("Insn sequence isn't confined to the BasicBlock", "InstSequence");
    i.advance();
  }
  last = i;
}

std::pair<uint32_t, uint32_t> InstSequence::OfsLenWOPartialITBlocks() const {
  InstIterator it = first;
  uint32_t a = 0;
  while (theArch->IsInCondBlock(&it.blockState) && it.cur != last.cur) {
    ++a;
    it.advance();
  }
  uint32_t open = 0, counted = 0;
  while (it.cur != last.cur) {
    uint16_t w = ReadWord(it.cur);
    if (open) ++counted;
    if (theArch->IsSkip(w)) {
      if (!open) {
        open = theArch->GetCondBlockLength(w);
        counted = 1;
      } else {
        if (!theArch->AllowsOverlappingCondBlocks())
          PA_RAISE("Overlapping IT blocks found inside sequence", "OfsLenWOPartialITBlocks");
        // The length includes the skip itself. A skip of length 3 met as the second instruction
        // gives 2 - 1 + 3 = 4, so the block closes after the fourth.
        open = std::max(open, counted - 1 + theArch->GetCondBlockLength(w));
      }
    }
    if (open && counted == open) open = counted = 0;
    it.advance();
  }
  // With len 10, two leading instructions of a block begun earlier and three of one still open at
  // the end, the result is {2, 5}.
  uint32_t b = open ? counted : 0;
  return {a, len - a - b};
}

} // namespace pa
