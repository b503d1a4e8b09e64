// Cuts section contents into blocks and finds the runs of instructions in a basic block that the
// sequence search may use. forwardCodeBlock takes one block per call from a cursor, guided by the
// symbols of the model. On a finished basic block, getUsedRegsLRSave gathers register use and also
// sizes the exclusion bits, one per instruction. getEligibleInstructions reads those bits, so it
// yields nothing until that sizing has happened. Since instructions differ in length, the walks go
// forward from the first byte.
#define PA_SRC "src/pa/Block"
#include "pa/Block.h"

#include <iostream>
#include <stdexcept>

#include "arch/olm/Arch.h"
#include "pa/InstSequence.h"
#include "pa/PAException.h"
#include "pa/Settings.h"

namespace pa {

static const char *const kBlockHeader = "inc/pa/Block";

// The first 64 bits are inline: n = 64 needs no heap word, 65 to 128 need one and 129 needs two.
// Heap words are kept when the vector shrinks, which is why the dropped bits must be cleared one
// by one.
void SmallBitVector::resize(uint32_t n) {
  uint32_t heapWords = n > 64 ? (n - 1) / 64 : 0;
  if (n < size_) {
    // Clear the dropped bits so that growing again gives clear bits.
    for (uint32_t i = n; i < size_ && i < 64; ++i)
      reset(i);
    for (uint32_t i = std::max<uint32_t>(n, 64); i < size_; ++i)
      reset(i);
  }
  if (heapWords > heap_.size()) {
    size_t cap = 1;
    while (cap < heapWords)
      cap <<= 1;
    heap_.reserve(cap);
    heap_.resize(heapWords, 0);
  }
  size_ = n;
}

Block::Block(const uint8_t *b, uint32_t size, ProgramModel *model, const Address &addr,
             uint32_t vma)
    : addr(addr), model(model), vma(vma) {
  if (!b) PA_RAISE("nullptr passed to Block ctor", "Block");
  bytes.assign(b, b + size);
}

const uint8_t *Block::firstByte() const {
  if (bytes.empty()) throw std::out_of_range("block idx too large");
  return bytes.data();
}

// Kind flag of the last symbol at or before `a`.
static bool KindAt(const ProgramModel *m, const Address &a) {
  // Among several symbols at one address the last one stored decides. With no symbol at or before
  // `a` the kind is false.
  auto it = m->symbolsByAddress.upper_bound(a);
  if (it == m->symbolsByAddress.begin()) return false;
  return std::prev(it)->second->kindFlag;
}

static bool SameSection(const Address &a, const Address &b) {
  return a.file == b.file && a.obj == b.obj && a.sec == b.sec;
}

// Yields the block at `pos` and moves `pos` to its end; a null `bytes` afterwards means the region
// is used up. Stretches of the non-default kind come back with `dataKind`, and code outside a
// function or in a noOutline function with `skip`, each as one piece without decoding.
void forwardCodeBlock(CodeCursor &c) {
  c.bytes = nullptr;
  c.size = 0;
  c.dataKind = c.skip = false;
  if (c.pos >= c.end) return;
  Address addr = c.prefix;
  addr.off = c.pos;
  c.addr = addr;
  c.bytes = c.data + c.pos;
  ProgramModel *m = c.model;
  bool kind = KindAt(m, addr);
  if (!theArch->IsDefaultKind(kind)) {
    c.dataKind = true;
    uint32_t limit = c.end;
    for (auto it = m->symbolsByAddress.upper_bound(addr); it != m->symbolsByAddress.end(); ++it) {
      if (!SameSection(it->first, addr)) break;
      if (it->second->kindFlag != kind) {
        limit = std::min(limit, it->first.off);
        break;
      }
    }
    c.size = limit - c.pos;
    c.pos = limit;
    return;
  }
  SymbolRecord *fn = nullptr;
  auto fit = m->functionsByAddress.upper_bound(addr);
  if (fit != m->functionsByAddress.begin()) {
    SymbolRecord *f = std::prev(fit)->second;
    const Address &k = std::prev(fit)->first;
    // The end is exclusive and summed in 64 bits so that it can't wrap: a function at 0x10 with
    // size 8 holds 0x17 but not 0x18. A function of size 0 holds no address.
    if (SameSection(k, addr) && uint64_t(addr.off) < uint64_t(k.off) + f->size) fn = f;
  }
  uint64_t limit;
  if (fn) {
    limit = uint64_t(fn->value) + fn->size;
    c.skip = fn->noOutline;
  } else {
    limit = c.end;
    if (fit != m->functionsByAddress.end() && SameSection(fit->first, addr))
      limit = std::min<uint64_t>(limit, fit->first.off);
    c.skip = true;
  }
  // Just a function can reach past the region, because the other branch starts at c.end and lowers
  // it, so `fn` is not null here.
  if (limit > c.end) {
    fn->hasSize = false;
    if (verbose) {
      Address lim = addr;
      lim.off = uint32_t(limit);
      Address sec = c.prefix;
      sec.off = 0;
      std::cout << "Block (and remaining section contents) @ " << AddressToString(addr)
                << "in func " << (fn->name ? *fn->name : std::string("(none)")) << " ending at "
                << AddressToString(lim)
                << " ignored as it extends past section: " << AddressToString(sec) << "\n";
    }
    c.skip = true;
    c.size = c.end - c.pos;
    c.pos = c.end;
    return;
  }
  if (c.skip) {
    c.size = uint32_t(limit) - c.pos;
    c.pos = uint32_t(limit);
    return;
  }
  uint32_t cur = c.pos;
  while (cur < limit) {
    Address here = addr;
    here.off = cur;
    if (cur != c.pos && !theArch->IsDefaultKind(KindAt(m, here))) break;
    // A code word needs its full length inside the region.
    if (c.end - cur < 2) PA_RAISE("Instruction extends beyond end of region", "forwardCodeBlock");
    uint32_t len = theArch->GetInsnLength(c.data + cur);
    if (c.end - cur < len) PA_RAISE("Instruction extends beyond end of region", "forwardCodeBlock");
    OLMInstruction insn = theArch->DecodeInsn(c.data + cur);
    cur += len;
    // The transfer itself stays in the block as its last instruction. Calls inside an already
    // outlined function don't end the block.
    if (insn.IsControlTransfer() && !(insn.GetBranchType() == Call && fn->outlinedFunction)) break;
  }
  if (cur > c.end) PA_RAISE("Last instruction extends beyond end of region", "forwardCodeBlock");
  c.size = cur - c.pos;
  c.pos = cur;
}

InstIterator BasicBlock::getLastInstIterator() const {
  if (bytes.empty())
    throw PAException("Empty BasicBlock", kBlockHeader, __LINE__, "getLastInstIterator");
  InstIterator it(bytes.data(), bytes.data() + bytes.size());
  for (;;) {
    InstIterator next = it;
    next.advance();
    if (next.atEnd()) return it;
    it = next;
  }
}

uint32_t BasicBlock::getUsedRegs() {
  if (bytes.empty()) throw PAException("Empty BasicBlock", kBlockHeader, __LINE__, "getUsedRegs");
  int32_t s, d;
  return getUsedRegsLRSave(s, d);
}

// lastSave and lastDef are instruction indices, not byte offsets, and -1 means none. lastDef moves
// only at an instruction that also counts as a save, so it is at most lastSave.
uint32_t BasicBlock::getUsedRegsLRSave(int32_t &lastSave, int32_t &lastDef) {
  if (bytes.empty())
    throw PAException("Empty BasicBlock", kBlockHeader, __LINE__, "getUsedRegsLRSave");
  lastSave = lastDef = -1;
  uint32_t mask = 0;
  int32_t j = 0;
  for (InstIterator it(bytes.data(), bytes.data() + bytes.size()); !it.atEnd(); it.advance(), ++j) {
    const OLMInstruction &insn = *it;
    uint32_t m = insn.GetRegUse();
    mask |= m;
    if (theArch->IsReturnAddressSave(m)) {
      lastSave = j;
      if (insn.GetRegDefs()) lastDef = j;
    }
  }
  // New bits are clear, which makes the instructions eligible until someone sets their bit.
  // getUsedRegs comes through here too and has the same side effect.
  exclusion.resize(uint32_t(j));
  return mask;
}

// With four 2-byte instructions, bits 0 0 1 0 and vma 0x100, the callback gets bytes 0 to 4 at
// 0x100 and bytes 6 to 8 at 0x106. The pointers lead into `bytes` and last only while it is
// unchanged.
void BasicBlock::getEligibleInstructions(
    const std::function<void(const uint8_t *, const uint8_t *, uint32_t)> &cb) const {
  if (bytes.empty())
    throw PAException("Empty BasicBlock", kBlockHeader, __LINE__, "getEligibleInstructions");
  if (disabled || exclusion.size() == 0) return;
  const uint8_t *base = bytes.data();
  const uint8_t *runStart = nullptr;
  uint32_t j = 0;
  InstIterator it(base, base + bytes.size());
  for (; !it.atEnd(); it.advance(), ++j) {
    bool excluded = j >= exclusion.size() || exclusion.test(j);
    if (!excluded && !runStart) runStart = it.cur;
    if (excluded && runStart) {
      cb(runStart, it.cur, vma + uint32_t(runStart - base));
      runStart = nullptr;
    }
  }
  if (runStart) cb(runStart, it.cur, vma + uint32_t(runStart - base));
}

} // namespace pa
