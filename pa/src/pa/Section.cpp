// Splits a basic block in two at a byte offset and enters the new tail block in the section, the
// memory map and the function, which all have to agree.
#define PA_SRC "src/pa/Section"
#include <algorithm>

#include "pa/Block.h"
#include "pa/PAException.h"

namespace pa {

BasicBlock *Section::SplitBlock(Function &fn, Block *d, uint32_t offset, VMemMap &vmem) {
  if (!d || !d->isBasicBlock()) PA_RAISE("NULL or data block", "SplitBlock");
  // The binary search relies on blocks being sorted by vma; inserting the tail right behind its
  // head keeps that order.
  auto it =
      std::lower_bound(blocks.begin(), blocks.end(), d->vma,
                       [](const std::unique_ptr<Block> &b, uint32_t v) { return b->vma < v; });
  if (it == blocks.end() || it->get() != d) PA_RAISE("Block not found in Section", "SplitBlock");
  if (offset >= d->size()) PA_RAISE("Invalid split offset", "SplitBlock");
  Address a = d->addr;
  a.off += offset;
  // The tail must be built before the head is cut. Splitting 24 bytes at vma 0x100 at offset 8
  // leaves 8 there and puts 16 at 0x108.
  auto e = std::make_unique<BasicBlock>(d->bytes.data() + offset, d->size() - offset, model, a,
                                        d->vma + offset);
  d->bytes.resize(offset);
  d->bytes.shrink_to_fit();
  BasicBlock *raw = e.get();
  blocks.insert(it + 1, std::move(e));
  vmem.emplace(raw->vma, raw);
  fn.blocks.push_back(raw);
  // A block's index is its position in fn.nodes, so it is read before the push.
  raw->index = uint32_t(fn.nodes.size());
  fn.nodes.push_back(raw);
  return raw;
}

} // namespace pa
