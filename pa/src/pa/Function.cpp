// Builds the control-flow graph of one function and marks the instructions that must stay out of
// outlining. The constructor gathers blocks by address range, buildCFG links them and may split
// some at jump targets, and determineEligibleInstructions then sets exclusion bits on the final
// blocks, so the order matters. Nodes 0 and 1 are the artificial entry and exit; real blocks start
// at 2, and a block's index must match its place in nodes. Lookup and LookupCreate search a table
// keyed by start address.
#define PA_SRC "src/pa/Function"
#include <iostream>
#include <set>

#include "arch/olm/Arch.h"
#include "pa/Block.h"
#include "pa/InstSequence.h"
#include "pa/PAException.h"
#include "pa/Settings.h"

namespace pa {

static const uint8_t kZeroByte = 0;

static std::string NameOf(const SymbolRecord *s) {
  return s && s->name ? *s->name : std::string();
}

// The function symbol whose range holds `a` (same object and section).
static SymbolRecord *FunctionSymbolAt(const ProgramModel *m, const Address &a) {
  auto it = m->functionsByAddress.upper_bound(a);
  if (it == m->functionsByAddress.begin()) return nullptr;
  // Stepping back from upper_bound gives the last function starting at or before a; the checks
  // below reject one from another section or one that ends before a.
  --it;
  const Address &k = it->first;
  if (k.file != a.file || k.obj != a.obj || k.sec != a.sec) return nullptr;
  if (uint64_t(a.off) >= uint64_t(k.off) + it->second->size) return nullptr;
  return it->second;
}

Function::Function(Section &section, ProgramModel *model, SymbolRecord *symbol, uint32_t startVma,
                   VMemMap &vmem)
    : model(model), symbol(symbol), startVma(startVma), entry(&kZeroByte, 1, model, Address{}, 0),
      exit(&kZeroByte, 1, model, Address{}, 0) {
  for (auto it = vmem.lower_bound(startVma);
       it != vmem.end() && uint64_t(it->first) < uint64_t(startVma) + symbol->size; ++it)
    blocks.push_back(it->second);
  buildCFG(section, vmem);
  determineEligibleInstructions();
}

Function *Function::Lookup(const FunctionTable &table, uint32_t vma) {
  auto it = table.upper_bound(vma);
  if (it != table.begin()) {
    --it;
    if (uint64_t(vma) < uint64_t(it->first) + it->second->symbol->size) return it->second.get();
  }
  PA_RAISE("No function found for VMA = " + std::to_string(vma), "Lookup");
}

void Function::LookupCreate(FunctionTable &table, Section &section, BasicBlock *block,
                            ProgramModel *model, VMemMap &vmem) {
  auto t = table.upper_bound(block->vma);
  if (t != table.begin()) {
    --t;
    if (uint64_t(block->vma) < uint64_t(t->first) + t->second->symbol->size) return;
  }
  auto v = vmem.upper_bound(block->vma);
  if (v == vmem.begin()) PA_RAISE("VMA not found in VMemMap", "LookupCreate");
  --v;
  if (block->vma - v->second->vma >= v->second->size())
    PA_RAISE("VMA not found in VMemMap", "LookupCreate");
  Block *b = v->second;
  SymbolRecord *sym = FunctionSymbolAt(model, b->addr);
  if (!sym) PA_RAISE("Function not found for Block", "LookupCreate");
  // vma minus offset is the section's base, so a block at 0x1040 with offset 0x40 and a symbol
  // value of 0x20 gives 0x1020.
  uint32_t start = b->vma - b->addr.off + sym->value;
  table[start] = std::make_unique<Function>(section, model, sym, start, vmem);
}

void Function::addEdge(BasicBlock *from, BasicBlock *to, uint32_t flags) {
  // Scans the shorter list for an existing edge; a repeat only merges its flags, which lets
  // buildCFG visit a split block's branch twice.
  if (from->succs.size() <= to->preds.size()) {
    for (Edge *e : from->succs)
      if (e->to == to) {
        e->flags |= flags;
        return;
      }
  } else {
    for (Edge *e : to->preds)
      if (e->from == from) {
        e->flags |= flags;
        return;
      }
  }
  edges.push_back(std::make_unique<Edge>(Edge{from, to, flags}));
  from->succs.push_back(edges.back().get());
  to->preds.push_back(edges.back().get());
}

void Function::disableOutlining() {
  for (BasicBlock *n : nodes)
    n->Disable();
}

void Function::buildCFG(Section &section, VMemMap &vmem) {
  nodes = {&entry, &exit};
  entry.index = 0;
  exit.index = 1;
  for (Block *b : blocks)
    if (b->isBasicBlock()) {
      BasicBlock *bb = static_cast<BasicBlock *>(b);
      bb->index = uint32_t(nodes.size());
      nodes.push_back(bb);
    }
  const size_t n0 = nodes.size();
  if (n0 == 2) {
    addEdge(&entry, &exit, 1);
    return;
  }
  addEdge(&entry, nodes[2], 1);

  // Offset of each node's last instruction in its block (-1: none kept).
  std::vector<int64_t> lastOff(n0, -1);
  for (size_t i = 2; i < n0; ++i) {
    BasicBlock *bb = nodes[i];
    InstIterator it = bb->getLastInstIterator();
    lastOff[i] = it.cur - bb->bytes.data();
    const OLMInstruction &insn = *it;
    if (insn.IsControlTransfer()) {
      BranchType bt = insn.GetBranchType();
      // Flag 1 marks falling through to the next node, or to exit after the last one; edges for
      // jump targets wait for the second loop.
      if ((bt & 0x100) || bt == Call) addEdge(bb, i + 1 < n0 ? nodes[i + 1] : &exit, 1);
    } else {
      bb->Disable();
    }
  }

  // Holds nodes that no longer end in their branch because a split moved it into another node.
  std::set<size_t> noVisit;
  for (size_t i = 2; i < nodes.size(); ++i) {
    if (noVisit.count(i) || i >= lastOff.size() || lastOff[i] < 0) continue;
    BasicBlock *bb = nodes[i];
    uint32_t off = uint32_t(lastOff[i]);
    OLMInstruction insn = theArch->DecodeInsn(bb->bytes.data() + off);
    if (!insn.IsControlTransfer()) continue;
    BranchType bt = insn.GetBranchType();
    if (bt == Call) continue;
    if (bt == Return) {
      addEdge(bb, &exit, 0);
      continue;
    }
    uint32_t v = bb->vma + off;
    Address a = bb->addr;
    a.off += off;
    std::vector<Relocation *> relocs =
        model->RelocsOfInsn(a, theArch->GetInsnLength(bb->bytes.data() + off));
    uint32_t t = insn.GetTargetVMA(v, relocs);
    bool fallback = false;
    if (t == kUnknownTarget) {
      fallback = true;
    } else {
      try {
        InstSequence seq(t, 1, vmem);
        if (theArch->IsInCondBlock(&seq.first.blockState)) continue;
        BasicBlock *d = seq.block;
        // A block of another function may carry an index that is in range here, so the pointer is
        // compared as well.
        bool mine = d->index < nodes.size() && nodes[d->index] == d;
        if (!mine) {
          SymbolRecord *other = FunctionSymbolAt(model, d->addr);
          if (other && i == n0 - 1) {
            if (verbose)
              std::cout << "Jump from function " << NameOf(symbol) << " to function "
                        << NameOf(other) << ". Tailcall?\n";
            addEdge(bb, &exit, 0);
            continue;
          }
          if (verbose) std::cout << "dst_bb not found in crt function; relocation, tailcall?\n";
          fallback = true;
        } else if (t == d->vma) {
          addEdge(bb, d, 0);
        } else {
          size_t dIndex = d->index;
          BasicBlock *e = section.SplitBlock(*this, d, t - d->vma, vmem);
          lastOff.resize(nodes.size(), -1);
          // The back half now holds the branch, so it takes over the outgoing edges; the same Edge
          // objects sit in the targets' preds, so resetting from updates both sides.
          e->succs = std::move(d->succs);
          d->succs.clear();
          for (Edge *moved : e->succs)
            moved->from = e;
          addEdge(d, e, 1);
          // A block that jumps into its own middle has its branch in the back half after the
          // split.
          BasicBlock *src = bb == d ? e : bb;
          addEdge(src, e, 0);
          if (!noVisit.count(dIndex)) {
            noVisit.insert(dIndex);
            // With d at 0x100, its last instruction at offset 0x1C and a target of 0x110, the back
            // half starts at 0x110 and its last instruction is at offset 0xC.
            if (lastOff[dIndex] >= int64_t(t - d->vma))
              lastOff[e->index] = lastOff[dIndex] - (t - d->vma);
          } else {
            // d was already a front half, so this piece ends without a branch as well and must not
            // be visited.
            noVisit.insert(e->index);
          }
        }
      } catch (const PAException &ex) {
        if (verbose)
          std::cout << "Skipping function: " << NameOf(symbol) << " - '" << ex.what()
                    << "' at insn address " << AddressToString(a) << "\n";
        fallback = true;
      }
    }
    if (fallback) {
      // An unresolved jump might land in any block, so the whole function is given up unless the
      // first relocation names an accepted external target.
      if (!relocs.empty() && relocs[0]->symbol &&
          theArch->AcceptsExternalJump(NameOf(relocs[0]->symbol)))
        continue;
      disableOutlining();
      return;
    }
  }
}

void Function::determineEligibleInstructions() {
  returnAddressSaveOK = true;
  uint32_t laterMask = 0;
  for (size_t i = 2; i < nodes.size(); ++i) {
    BasicBlock *bb = nodes[i];
    if (bb->disabled) continue;
    uint32_t mask;
    if (i == 2) {
      int32_t lastSave, lastDef;
      mask = bb->getUsedRegsLRSave(lastSave, lastDef);
      returnAddressSaveOK = lastDef == lastSave;
      if (returnAddressSaveOK && lastSave >= 0)
        for (int32_t j = 0; j <= lastSave; ++j)
          bb->exclusion.set(uint32_t(j));
    } else {
      mask = bb->getUsedRegs();
      laterMask |= mask;
    }
    usedRegs |= mask;
  }
  // Register use in later blocks can overturn the first block's verdict, so its exclusions are
  // wiped here, before the next loop adds bits that must stay.
  if (returnAddressSaveOK && theArch->IsReturnAddressSave(laterMask)) {
    returnAddressSaveOK = false;
    if (nodes.size() > 2) {
      BasicBlock *first = nodes[2];
      uint32_t n = first->exclusion.size();
      first->exclusion.clear();
      first->exclusion.resize(n);
    }
  }
  // Needs the registers of all enabled blocks, which is why eligibility takes a second pass over
  // the nodes.
  bool spAllowed = theArch->AllowsStackPointerUse(returnAddressSaveOK, usedRegs);

  for (size_t i = 2; i < nodes.size(); ++i) {
    BasicBlock *bb = nodes[i];
    if (bb->disabled) continue;
    if (bb->bytes.empty() || bb->exclusion.size() == 0)
      throw PAException("Empty BasicBlock/insnBits", "inc/pa/Block", __LINE__,
                        "determineEligibleInstructions");
    const uint8_t *base = bb->bytes.data();
    InstIterator it(base, base + bb->bytes.size());
    for (uint32_t j = 0; !it.atEnd(); it.advance(), ++j) {
      uint32_t off = uint32_t(it.cur - base);
      uint32_t len = it.length();
      Address a = bb->addr;
      a.off += off;
      bool last = off + len >= bb->bytes.size();
      const OLMInstruction &insn = *it;
      bool refTest = false;
      if (last && insn.IsControlTransfer()) {
        BranchType bt = insn.GetBranchType();
        if ((bt & 0xFF) != 1) {
          bb->exclusion.set(j);
          continue;
        }
        uint32_t t = insn.GetTargetVMA(bb->vma + off, model->RelocsOfInsn(a, len));
        // Only a branch back to its own block's start goes on to the reference test: in a block at
        // 0x200, one targeting 0x200 passes and one targeting 0x240 is excluded.
        if (t != bb->vma) {
          bb->exclusion.set(j);
          continue;
        }
        if (j == 0) continue;
        refTest = true;
      } else {
        uint32_t mask = insn.GetRegUse();
        if (theArch->IsNeverOutlinable(mask) || (theArch->UsesStackPointer(mask) && !spAllowed)) {
          bb->exclusion.set(j);
          continue;
        }
        if (j == 0) continue;
        refTest = true;
      }
      // An instruction inside a block is excluded when a relocation or symbol refers to its
      // address; the first instruction never gets here, so references to a block's start exclude
      // nothing.
      if (refTest && (model->relocsByTarget.count(a) || model->symbolsByAddress.count(a)))
        bb->exclusion.set(j);
    }
  }
}

} // namespace pa
