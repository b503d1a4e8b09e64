// Blocks of code cut from the instruction sections, functions with their
// control-flow graph, and the eligibility marks of the sequence search.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "pa/Relocation.h"

namespace pa {

class InstIterator;

// Bit vector with 64 bits kept inline and heap words beyond them.
class SmallBitVector {
public:
  uint32_t size() const { return size_; }
  void resize(uint32_t n); // new bits clear
  void clear() { resize(0); }
  bool test(uint32_t i) const { return (word(i) >> (i % 64)) & 1; }
  void set(uint32_t i) { word(i) |= uint64_t(1) << (i % 64); }
  void reset(uint32_t i) { word(i) &= ~(uint64_t(1) << (i % 64)); }

private:
  uint64_t &word(uint32_t i) { return i < 64 ? inline_ : heap_[i / 64 - 1]; }
  uint64_t word(uint32_t i) const { return i < 64 ? inline_ : heap_[i / 64 - 1]; }
  uint32_t size_ = 0;
  uint64_t inline_ = 0;
  std::vector<uint64_t> heap_;
};

class Block {
public:
  Block(const uint8_t *bytes, uint32_t size, ProgramModel *model, const Address &addr,
        uint32_t vma);
  virtual ~Block() = default;
  virtual bool isBasicBlock() const { return false; }
  const uint8_t *firstByte() const;
  uint32_t size() const { return uint32_t(bytes.size()); }
  std::vector<uint8_t> bytes;
  Address addr;
  ProgramModel *model;
  uint32_t vma;
};

struct Edge;

class BasicBlock : public Block {
public:
  using Block::Block;
  bool isBasicBlock() const override { return true; }
  InstIterator getLastInstIterator() const;
  uint32_t getUsedRegs();
  uint32_t getUsedRegsLRSave(int32_t &lastSave, int32_t &lastDef);
  // Hands each maximal run of eligible instructions to `cb` as (first
  // byte, end of its last instruction, vma of its first instruction).
  void getEligibleInstructions(
      const std::function<void(const uint8_t *, const uint8_t *, uint32_t)> &cb) const;
  void Disable() {
    exclusion.clear();
    disabled = true;
  }
  std::vector<Edge *> preds, succs;
  uint32_t index = 0;
  SmallBitVector exclusion;
  bool disabled = false;
};

class DataBlock : public Block {
public:
  using Block::Block;
};

struct Edge {
  BasicBlock *from;
  BasicBlock *to;
  uint32_t flags; // 1 fall-through
};

using VMemMap = std::map<uint32_t, Block *>;

// Cursor over one code region for forwardCodeBlock.
struct CodeCursor {
  uint32_t pos = 0;
  const uint8_t *data = nullptr;
  uint32_t end = 0;
  Address prefix; // file, obj, sec
  ProgramModel *model = nullptr;
  // results
  const uint8_t *bytes = nullptr;
  uint32_t size = 0;
  Address addr;
  bool dataKind = false;
  bool skip = false;
};
void forwardCodeBlock(CodeCursor &c);

class Function;

class Section {
public:
  explicit Section(ProgramModel *model) : model(model) {}
  BasicBlock *SplitBlock(Function &fn, Block *d, uint32_t offset, VMemMap &vmem);
  std::vector<std::unique_ptr<Block>> blocks;
  ProgramModel *model;
};

class Function {
public:
  Function(Section &section, ProgramModel *model, SymbolRecord *symbol, uint32_t startVma,
           VMemMap &vmem);
  static Function *Lookup(const std::map<uint32_t, std::unique_ptr<Function>> &table, uint32_t vma);
  static void LookupCreate(std::map<uint32_t, std::unique_ptr<Function>> &table, Section &section,
                           BasicBlock *block, ProgramModel *model, VMemMap &vmem);
  void addEdge(BasicBlock *from, BasicBlock *to, uint32_t flags);
  void disableOutlining();
  void buildCFG(Section &section, VMemMap &vmem);
  void determineEligibleInstructions();

  ProgramModel *model;
  SymbolRecord *symbol;
  uint32_t startVma;
  std::vector<Block *> blocks;
  uint32_t usedRegs = 0;
  bool returnAddressSaveOK = false;
  BasicBlock entry, exit;
  std::vector<BasicBlock *> nodes;
  std::vector<std::unique_ptr<Edge>> edges;
};

using FunctionTable = std::map<uint32_t, std::unique_ptr<Function>>;

} // namespace pa
