// Blocks, control flow, eligibility, instruction sequences and fixups.
#include <gtest/gtest.h>

#include "pa/Block.h"
#include "pa/CodeOutliner.h"
#include "pa/FixupTable.h"
#include "pa/InstSequence.h"
#include "pa/PAException.h"

using namespace pa;

namespace {

// One section of code (file 1, section 1) at vma 0 with its symbols.
struct Mini {
  // Splits each word low byte first, matching the order in which the decoder reads instructions.
  explicit Mini(const std::vector<uint16_t> &words) {
    for (uint16_t w : words) {
      code.push_back(uint8_t(w));
      code.push_back(uint8_t(w >> 8));
    }
  }
  // The returned pointer stays valid as more symbols are added, because the vector holds
  // unique_ptrs and only those move when it grows.
  SymbolRecord *Sym(uint32_t off, uint32_t size, bool func) {
    model.symbols.push_back(std::make_unique<SymbolRecord>());
    SymbolRecord *s = model.symbols.back().get();
    s->file = 1;
    s->section = 1;
    s->value = off;
    s->size = size;
    s->isFunction = func;
    // Taken after the push, so indices start at 1.
    s->index = uint32_t(model.symbols.size());
    s->placed = true;
    // The record stores a pointer to the name, so the string is static to outlive every record
    // that shares it.
    static const std::string name = "fn";
    s->name = &name;
    Address a{1, 0, 1, off};
    model.symbolsByAddress.emplace(a, s);
    // A function is entered in both maps, any other symbol only in the general one. The extra
    // symbols in the tests therefore do not create function regions.
    if (func) model.functionsByAddress.emplace(a, s);
    return s;
  }
  // Works in two passes: the cursor first cuts the code into blocks and enters each in vmem, and
  // only then are functions looked up or created. The second pass thus sees every initial block.
  void Build() {
    CodeCursor c;
    c.data = code.data();
    c.end = uint32_t(code.size());
    c.prefix = {1, 0, 1, 0};
    c.model = &model;
    uint32_t vma = 0;
    for (;;) {
      forwardCodeBlock(c);
      // A null byte pointer marks the end of the code.
      if (!c.bytes) break;
      if (!c.skip) {
        sec.blocks.push_back(std::make_unique<BasicBlock>(c.bytes, c.size, &model, c.addr, vma));
        vmem.emplace(vma, sec.blocks.back().get());
      }
      // Advances over skipped regions too, so block addresses stay equal to code offsets.
      vma += c.size;
    }
    // The pointers are collected first, so the loop below does not iterate sec.blocks while
    // LookupCreate, which receives sec, is running.
    std::vector<BasicBlock *> bbs;
    for (auto &b : sec.blocks)
      bbs.push_back(static_cast<BasicBlock *>(b.get()));
    for (BasicBlock *bb : bbs)
      Function::LookupCreate(funcs, sec, bb, &model, vmem);
  }
  // Eligible runs as (vma, instruction count).
  std::vector<std::pair<uint32_t, uint32_t>> Runs() {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (auto &b : sec.blocks)
      static_cast<BasicBlock *>(b.get())->getEligibleInstructions(
          [&](const uint8_t *s, const uint8_t *e, uint32_t vma) {
            // The callback gets a byte range, so instructions are counted by walking it; dividing
            // by two would be wrong for four-byte instructions.
            uint32_t n = 0;
            for (InstIterator it(s, e); !it.atEnd(); it.advance())
              ++n;
            out.push_back({vma, n});
          });
    return out;
  }
  // The results are compared with ascending lists, so this relies on vmem iterating in address
  // order.
  std::vector<uint32_t> Starts() const {
    std::vector<uint32_t> v;
    for (auto &[vma, b] : vmem)
      v.push_back(vma);
    return v;
  }
  // The cursor and the blocks are given pointers into this buffer, so all bytes must be added
  // before Build; a later push could move them.
  std::vector<uint8_t> code;
  ProgramModel model;
  VMemMap vmem;
  FunctionTable funcs;
  Section sec{&model};
};

const uint16_t LDI = 0xE081, ADD = 0x0F89, RET = 0x9508, INC = 0x9583, DEC = 0x959A, NOP = 0x0000;
const uint16_t PUSH28 = 0x93CF, POP28 = 0x91CF, ST_X = 0x938C, IJMP = 0x9409;
// The two IN words differ only in the port: 61 counts as stack pointer use, 63 does not. The last
// three are skips.
const uint16_t IN_SPL = 0xB78D, IN_SREG = 0xB78F, SBRC = 0xFC00, SBRS = 0xFE00, CPSE = 0x1000;

} // namespace

TEST(Blocks, GraphAndEligibility) {
  using Runs = std::vector<std::pair<uint32_t, uint32_t>>;
  struct Case {
    const char *name;
    std::vector<uint16_t> words;
    std::vector<uint32_t> symbolsAt; // extra (non-function) symbols
    std::vector<uint32_t> starts;    // block start addresses after the build
    Runs runs;
  };
  // Offsets are in bytes. In the second case PUSH at 0 and POP at 6 are excluded, leaving LDI and
  // ST as the run {2, 2}, and the jump at 8 leads to 10, the next block. In the backward-jump
  // case, 0xCFFD at 6 lands on 2, so the block that began at 0 is split there.
  const Case cases[] = {
      {"LDI ADD RET", {LDI, ADD, RET}, {}, {0}, {{0, 2}}},
      {"stack use and a final jump",
       {PUSH28, LDI, ST_X, POP28, 0xC000, RET},
       {},
       {0, 10},
       {{2, 2}}},
      {"IN of the stack pointer", {IN_SPL, INC, IN_SREG, RET}, {}, {0}, {{2, 2}}},
      {"jump to itself", {0xCFFF}, {}, {0}, {{0, 1}}},
      {"symbol in the middle", {INC, INC, INC, RET}, {2}, {0}, {{0, 1}, {4, 1}}},
      {"symbol at a block start", {0xC000, INC, RET}, {2}, {0, 2}, {{2, 1}}},
      {"indirect jump disables", {INC, IJMP}, {}, {0}, {}},
      {"falls off the function end", {INC, INC}, {}, {0}, {}},
      {"backward jump into its own block",
       {INC, INC, DEC, 0xCFFD, RET},
       {},
       {0, 2, 8},
       {{0, 1}, {2, 3}}},
      {"branch into a later block",
       {0xF019, INC, RET, INC, DEC, RET},
       {},
       {0, 2, 6, 8},
       {{2, 1}, {6, 1}, {8, 1}}},
      {"call ends a block", {INC, 0x940E, 0x0000, INC, RET}, {}, {0, 6}, {{0, 1}, {6, 1}}},
      {"jump after a skip: no split", {SBRC, 0xCFFF, INC, RET}, {}, {0, 4}, {{0, 1}, {4, 1}}},
  };
  for (const Case &c : cases) {
    Mini m(c.words);
    // One function spans all the code, so no region is skipped for lack of a function.
    m.Sym(0, uint32_t(m.code.size()), true);
    for (uint32_t off : c.symbolsAt)
      m.Sym(off, 0, false);
    m.Build();
    EXPECT_EQ(m.Starts(), c.starts) << c.name;
    EXPECT_EQ(m.Runs(), c.runs) << c.name;
  }
}

TEST(Blocks, RegionsWithoutFunctionsAreSkipped) {
  Mini m({NOP, NOP, LDI, ADD, RET, NOP});
  // The function covers bytes 4 to 9, that is LDI, ADD and RET. The NOPs before and after it must
  // produce no block.
  m.Sym(4, 6, true);
  m.Build();
  EXPECT_EQ(m.Starts(), std::vector<uint32_t>{4});
  Mini zero({LDI, RET});
  // A function of size zero covers nothing, so even its own start address gets no block.
  zero.Sym(0, 0, true);
  zero.Build();
  EXPECT_TRUE(zero.vmem.empty());
  Mini odd({LDI, RET});
  // Adds half an instruction at offset 4, inside the five-byte function, so the build has to
  // raise.
  odd.code.push_back(0x08);
  odd.Sym(0, 5, true);
  try {
    odd.Build();
    ADD_FAILURE();
  } catch (const PAException &e) {
    EXPECT_STREQ(e.what(), "Instruction extends beyond end of region");
  }
}

TEST(Blocks, SequencesAndPartialSkipBlocks) {
  struct Case {
    std::vector<uint16_t> words;
    uint32_t vma, len, ofs, rest;
  };
  // In the first case INC at 2 is controlled by the SBRC before the sequence, so it is dropped
  // from the front: offset 1, one instruction left. In the second, CPSE would be cut off from the
  // instruction it controls, so it is dropped from the end. In the last, the whole trailing chain
  // of three skips goes and only INC remains.
  const Case cases[] = {
      {{SBRC, INC, DEC, RET}, 2, 2, 1, 1},
      {{INC, CPSE, RET}, 0, 2, 0, 1},
      {{SBRC, SBRS, INC, DEC, RET}, 0, 4, 0, 4},
      {{INC, SBRC, SBRS, SBRC, RET}, 0, 4, 0, 1},
  };
  for (const Case &c : cases) {
    Mini m(c.words);
    m.Sym(0, uint32_t(m.code.size()), true);
    m.Build();
    InstSequence s(c.vma, c.len, m.vmem);
    EXPECT_EQ(s.OfsLenWOPartialITBlocks(), std::make_pair(c.ofs, c.rest));
  }
  Mini m({INC, 0x940E, 0x0000, INC, RET});
  m.Sym(0, uint32_t(m.code.size()), true);
  m.Build();
  struct Err {
    uint32_t vma, len;
    const char *msg;
  };
  // CALL occupies bytes 2 to 5, so 4 is its second word and not an instruction start. The code
  // ends at 10, so that address has no block. From 6 on there are only INC and RET, one short of
  // the three requested.
  const Err errs[] = {{4, 1, "VMA doesn't match an instruction address"},
                      {10, 1, "VMA not found in VMemMap"},
                      {6, 3, "Insn sequence isn't confined to the BasicBlock"},
                      {0, 0, "Empty sequence and/or VMemMap"}};
  for (const Err &e : errs) {
    try {
      InstSequence s(e.vma, e.len, m.vmem);
      ADD_FAILURE() << e.msg;
    } catch (const PAException &x) {
      EXPECT_STREQ(x.what(), e.msg);
    }
  }
  InstSequence ok(6, 2, m.vmem); // ends with the block's last instruction
  EXPECT_EQ(ok.last.cur, ok.last.end);
}

TEST(Blocks, SelfOverlapResolution) {
  struct Case {
    std::vector<uint32_t> pos;
    uint32_t len;
    bool kept;
    std::vector<uint32_t> left;
  };
  // Positions and length share one unit, and the input may be unsorted. In the second case the
  // ranges are 0-4, 2-6 and 4-8; even the first and last share position 4, and the expected result
  // is false.
  const Case cases[] = {
      {{2, 0, 1}, 2, true, {0}},       // A A inside A A A A
      {{0, 2, 4}, 5, false, {}},       // all pairwise overlapping
      {{6, 0, 4, 2}, 3, true, {0, 6}}, // a chain 0-1-2-3
      {{0, 1, 2}, 1, true, {0, 1, 2}}, // length 1 never overlaps
      {{0, 10}, 4, true, {0, 10}},
  };
  for (const Case &c : cases) {
    // ResolveSelfOverlaps edits its argument, and the cases are const, so it works on a copy.
    std::vector<uint32_t> p = c.pos;
    EXPECT_EQ(ResolveSelfOverlaps(p, c.len), c.kept);
    // After a false result the contents of the vector are not checked.
    if (c.kept) {
      EXPECT_EQ(p, c.left);
    }
  }
}

TEST(Blocks, Fixups) {
  ProgramModel model;
  auto sym = [&](uint32_t value, uint32_t size) {
    model.symbols.push_back(std::make_unique<SymbolRecord>());
    SymbolRecord *s = model.symbols.back().get();
    s->value = value;
    s->size = size;
    s->vma = 0x100;
    s->placed = true;
    model.symbolsByAddress.emplace(Address{1, 0, 1, value}, s);
    return s;
  };
  // With vma 0x100 this symbol covers addresses 0x140 to 0x160.
  sym(0x40, 0x20);
  auto kinds = [](const FixupTable &t) {
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>> v;
    for (auto &[k, f] : t.table)
      v.push_back({f.kind, f.lo, f.hi, f.delta});
    return v;
  };
  using K = std::vector<std::tuple<uint32_t, uint32_t, uint32_t, uint32_t>>;
  struct Case {
    uint32_t start, removed;
    K want;
  };
  // The kind 2 entry spans from the section start to the symbol, the kind 3 entry spans the symbol
  // itself. Removing 4 bytes at 0x148 lands inside the symbol and adds 4 to the second delta; at
  // 0x120 it lands before the symbol and adds 4 to the first. A removal exactly at 0x140 counts
  // toward the symbol's extent, not its position.
  const Case cases[] = {
      {0x148, 4, {{2, 0x100, 0x140, 0}, {3, 0x140, 0x160, 4}}},
      {0x120, 4, {{2, 0x100, 0x140, 4}, {3, 0x140, 0x160, 0}}},
      {0x140, 4, {{2, 0x100, 0x140, 0}, {3, 0x140, 0x160, 4}}},
  };
  for (const Case &c : cases) {
    FixupTable t(model, {});
    t.AdjustEntries(c.start, c.removed);
    EXPECT_EQ(kinds(t), c.want) << std::hex << c.start;
  }
  FixupTable t(model, {});
  try {
    // The range 0x15C to 0x162 crosses the symbol's end at 0x160, so it belongs to neither side
    // and must raise.
    t.AdjustEntries(0x15C, 6);
    ADD_FAILURE();
  } catch (const PAException &e) {
    EXPECT_STREQ(e.what(), "Outlined VMA range spans fixup");
  }
  // Two symbols share value 0, one empty and one of size 8. The count below expects a single kind
  // 2 entry with the empty range 0x100 to 0x100.
  sym(0, 0);
  sym(0, 8);
  // The last symbol added, the one of size 8, is the target of both relocations.
  SymbolRecord *target = model.symbols.back().get();
  RelaRelocation inside, outside;
  for (RelaRelocation *r : {&inside, &outside}) {
    r->symbol = target;
    r->rAddend = 2;
    r->placed = true;
    r->vma = 0x100;
    r->place = {1, 0, 1, r == &inside ? 0x10u : 0x20u};
    model.relocsByPlace.emplace(r->place, r);
  }
  // Only the first relocation is passed in the list; the other reaches the table through the
  // model's relocsByPlace.
  FixupTable u(model, {&inside});
  K got = kinds(u);
  EXPECT_EQ(std::count(got.begin(), got.end(), std::make_tuple(2u, 0x100u, 0x100u, 0u)),
            1); // value 0, size 8
  // The listed relocation should give one entry of kind 1 with apply 0, while the unlisted one
  // should give two entries.
  size_t applied = 0, pending = 0;
  for (auto &[k, f] : u.table)
    if (f.record == &inside) {
      EXPECT_EQ(f.kind, 1u);
      EXPECT_EQ(f.apply, 0);
      ++pending;
    } else if (f.record == &outside) {
      ++applied;
    }
  EXPECT_EQ(pending, 1u);
  EXPECT_EQ(applied, 2u); // its offset and its addend
}
