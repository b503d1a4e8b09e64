// Decoder table, instruction queries and the OLM architecture's answers.
#include <gtest/gtest.h>

#include <map>

#include "arch/olm/Arch.h"
#include "arch/olm/OLMInstruction.h"
#include "pa/PAException.h"
#include "pa/RelocTypes.h"
#include "pa/Relocation.h"

using namespace pa;

// Passes two words, so a 32-bit instruction such as CALL finds its second one in the array; tests
// of 16-bit words leave w1 at 0.
static OLMInstruction Dec(uint16_t w0, uint16_t w1 = 0) {
  uint16_t w[2] = {w0, w1};
  return OLMInstruction::Decode(w);
}

// Returns the text of the exception, or an empty string when the word decodes, so comparing with a
// message also fails if nothing was thrown.
static std::string DecodeError(uint16_t w0) {
  try {
    Dec(w0);
  } catch (const PAException &e) {
    EXPECT_STREQ(e.file, "src/pa/arch/olm/OLMInstruction");
    EXPECT_STREQ(e.function, "Decode");
    return e.what();
  }
  return "";
}

// Feeds each row's match word back through Decode. The first matching row wins, so a word that
// also fits an earlier row decodes to that one; inserting or moving rows changes the numbers in
// shadowedBy.
TEST(Decoder, EveryRowsMatchWordDecodesToTheFirstMatchingRow) {
  // Rows whose own match word is taken by an earlier row.
  const std::map<unsigned, unsigned> shadowedBy = {{15, 8},  {20, 7},    {66, 63},   {70, 67},
                                                   {73, 70}, {119, 116}, {123, 120}, {125, 70},
                                                   {130, 7}, {131, 8}};
  unsigned ids = 0;
  for (unsigned row = 0; row < kOpcodeCount; ++row) {
    const OpcodeInfo &r = OpcodeTable[row];
    uint16_t w0 = r.width == 32 ? uint16_t(r.match >> 16) : uint16_t(r.match);
    OLMInstruction insn = Dec(w0, 0x1234);
    auto it = shadowedBy.find(row);
    unsigned expect = it == shadowedBy.end() ? row : it->second;
    EXPECT_STREQ(insn.info.text, OpcodeTable[expect].text) << "row " << row;
    EXPECT_EQ(insn.info.id, OpcodeTable[expect].id) << "row " << row;
    // A 32-bit instruction packs the first word above the second, as in 0x940E1234; for a 16-bit
    // one the 0x1234 must not show up in bits.
    EXPECT_EQ(insn.bits, r.width == 32 ? (uint32_t(w0) << 16) | 0x1234 : w0) << "row " << row;
    ids = std::max(ids, r.id);
  }
  EXPECT_EQ(ids, 107u);
  EXPECT_EQ(OpcodeTable[46].id, 45u); // all ELPM forms share one id
  EXPECT_EQ(OpcodeTable[123].id, 97u);
}

TEST(Decoder, EdgeWords) {
  struct Case {
    uint16_t w0, w1;
    const char *text;
    uint32_t bits;
  };
  // Operand bits do not affect the choice of row: 0x940E and 0x940F both decode as CALL k. Operand
  // fields that are all zero still pick a definite row, as 0xA000 gives LD Rd,Z+q.
  const Case cases[] = {
      {0x0000, 0, "NOP", 0x0000},
      {0xF400, 0, "BRCC k", 0xF400},
      {0xF000, 0, "BRCS k", 0xF000},
      {0x8008, 0, "LD Rd,Y", 0x8008},
      {0xA000, 0, "LD Rd,Z+q", 0xA000},
      {0x940E, 0xBEEF, "CALL k", 0x940EBEEF},
      {0x940C, 0x0102, "JMP k", 0x940C0102},
      {0x9000, 0x0100, "LDS Rd,k", 0x90000100},
      {0x9200, 0x0100, "STS Rd,k", 0x92000100},
      {0x940F, 0, "CALL k", 0x940F0000},
  };
  for (const Case &c : cases) {
    OLMInstruction i = Dec(c.w0, c.w1);
    EXPECT_STREQ(i.info.text, c.text) << std::hex << c.w0;
    EXPECT_EQ(i.bits, c.bits) << std::hex << c.w0;
  }
  EXPECT_EQ(DecodeError(0x0001), "Could not decode bytes \"1\" to an OLM instruction");
  EXPECT_EQ(DecodeError(0xFFFF), "Could not decode bytes \"65535\" to an OLM instruction");
}

TEST(Decoder, InstructionQueries) {
  EXPECT_TRUE(Dec(0x0000).IsNop());
  EXPECT_FALSE(Dec(0x9403).IsNop());
  struct Case {
    uint16_t w;
    bool ct;
    uint32_t regUse;
  };
  // Bit 13 (0x2000) is expected for PUSH, POP, RCALL and accesses to ports 0x3D and 0x3E, but not
  // for CALL, ICALL or port 0x3F. CPSE can skip an instruction, yet it does not count as a control
  // transfer.
  const Case cases[] = {
      {0x920F, false, 0x2000}, // PUSH
      {0x900F, false, 0x2000}, // POP
      {0xD000, true, 0x2000},  // RCALL
      {0x940E, true, 0},       // CALL
      {0x9509, true, 0},       // ICALL
      {0xB78D, false, 0x2000}, // IN r24,0x3D
      {0xB78E, false, 0x2000}, // IN r24,0x3E
      {0xB78F, false, 0},      // IN r24,0x3F
      {0xBF8D, false, 0x2000}, // OUT 0x3D,r24
      {0x9508, true, 0},       // RET
      {0xF001, true, 0},       // BREQ
      {0xC000, true, 0},       // RJMP
      {0x9588, false, 0},      // SLEEP
      {0x1000, false, 0},      // CPSE
  };
  for (const Case &c : cases) {
    OLMInstruction i = Dec(c.w);
    EXPECT_EQ(i.IsControlTransfer(), c.ct) << std::hex << c.w;
    EXPECT_EQ(i.GetRegUse(), c.regUse) << std::hex << c.w;
    EXPECT_EQ(i.GetRegDefs(), 0u);
  }
  EXPECT_EQ(Dec(0x9508).GetBranchType(), Return);
  EXPECT_EQ(Dec(0xD000).GetBranchType(), Call);
  EXPECT_EQ(Dec(0xF001).GetBranchType(), CondJump);
  EXPECT_EQ(Dec(0xC000).GetBranchType(), Jump);
  // Gathers the bits picked by the mask into one number. 0x60F selects bits 0 to 3, 9 and 10; in
  // 0xB78D these read 1101 and 11, which pack to 111101, or 0x3D.
  EXPECT_EQ(ExtractBits(0xB78D, 0x60F, 16), 0x3Du);
}

TEST(Decoder, TargetAddresses) {
  std::vector<Relocation *> none;
  // A relative branch counts words from the following instruction: 0xCFFF holds -1, so 0x100 + 2 -
  // 2 is the branch itself.
  EXPECT_EQ(Dec(0xCFFF).GetTargetVMA(0x100, none), 0x100u);
  // The conditional branch holds a signed 7-bit word count from bit 3 up. 63 gives 2 + 126 = 128;
  // 0x40 means -64 and gives 0x200 + 2 - 128 = 0x182.
  EXPECT_EQ(Dec(0xF001 | (63 << 3)).GetTargetVMA(0, none), 128u);
  EXPECT_EQ(Dec(0xF001 | (0x40 << 3)).GetTargetVMA(0x200, none), 0x200u + 2 - 128);
  EXPECT_EQ(Dec(0x9409).GetTargetVMA(0, none), kUnknownTarget);
  EXPECT_EQ(Dec(0x940C).GetTargetVMA(0, none), kUnknownTarget);

  SymbolRecord sym;
  sym.value = 0x10;
  sym.vma = 0x400;
  RelaRelocation r;
  r.symbol = &sym;
  r.rAddend = 6;
  std::vector<Relocation *> one{&r};
  EXPECT_EQ(Dec(0x940C).GetTargetVMA(0, one), kUnknownTarget); // symbol not placed
  // Once the symbol is placed, the target is vma + value + addend, 0x400 + 0x10 + 6 = 0x416. RJMP
  // yields the same, so the relocation replaces the offset held in the instruction, which alone
  // would give 2.
  sym.placed = true;
  EXPECT_EQ(Dec(0x940C).GetTargetVMA(0, one), 0x416u);
  EXPECT_EQ(Dec(0xC000).GetTargetVMA(0, one), 0x416u);
  std::vector<Relocation *> two{&r, &r};

  struct Err {
    uint16_t w;
    const std::vector<Relocation *> *relocs;
    const char *msg;
  };
  const Err errs[] = {
      {0xD000, &none, "Unhandled branch: cannot compute target VMA"},
      {0x940E, &none, "Unhandled branch: cannot compute target VMA"},
      {0x9508, &none, "Unhandled branch: cannot compute target VMA"},
      {0x1000, &none, "OLM Instruction (CPSE Rd,Rr): Unknown branch type"},
      {0xC000, &two, "Cannot compute target VMA with multiple relocations"},
      {0x940C, &two, "Cannot compute target VMA for jmp with multiple relocations"},
  };
  for (const Err &e : errs) {
    try {
      Dec(e.w).GetTargetVMA(0, *e.relocs);
      ADD_FAILURE() << std::hex << e.w;
    } catch (const PAException &x) {
      EXPECT_STREQ(x.what(), e.msg);
    }
  }
}

TEST(Arch, LengthsSkipsAndSkipChainStates) {
  Arch a;
  auto len = [&](uint16_t w) {
    uint8_t b[4] = {uint8_t(w), uint8_t(w >> 8), 0, 0};
    return a.GetInsnLength(b);
  };
  EXPECT_EQ(len(0x940F), 4u);
  EXPECT_EQ(len(0x940C), 4u);
  EXPECT_EQ(len(0x9000), 4u);
  EXPECT_EQ(len(0x9200), 4u);
  EXPECT_EQ(len(0x9001), 2u);
  EXPECT_EQ(len(0x920F), 2u);
  EXPECT_EQ(len(0x9508), 2u);

  const uint16_t SBRC = 0xFC00, SBRS = 0xFE00, SBIC = 0x9900, INC = 0x9403, NOP = 0;
  struct Chain {
    std::vector<uint16_t> words;
    std::vector<int> states;
  };
  // State 1 follows a skip instruction outside a chain, 2 a further skip inside it, and 3 the
  // plain instruction that ends it; the next plain instruction returns to 0.
  const Chain chains[] = {{{SBRC, SBRS, INC, NOP}, {1, 2, 3, 0}},
                          {{SBRC, SBRS, SBIC, INC}, {1, 2, 2, 3}},
                          {{0x1000, INC, INC}, {1, 3, 0}},
                          {{0x9B00, NOP}, {1, 3}}};
  for (const Chain &c : chains) {
    uint8_t state = 0;
    for (size_t i = 0; i < c.words.size(); ++i) {
      uint8_t b[2] = {uint8_t(c.words[i]), uint8_t(c.words[i] >> 8)};
      // The state must be updated for the current instruction before it is queried, and carried on
      // to the next. From 2 up, the instruction itself may be skipped.
      EXPECT_EQ(a.UpdateCondBlockState(b, &state), c.states[i]) << i;
      EXPECT_EQ(a.IsInCondBlock(&state), c.states[i] >= 2);
    }
  }
}

TEST(Arch, OptionsCostsAndCallBytes) {
  Arch a;
  struct Case {
    std::vector<std::string> opts;
    size_t callBytes;
    uint32_t reloc, cost, minSeq;
  };
  // shortcall changes the call bytes and the relocation type as well as the cost, while
  // callcost-shortcall lowers only the cost and the minimum length. Repeating an option is
  // accepted.
  const Case cases[] = {
      {{}, 4, 18, 4, 2},
      {{"shortcall"}, 2, 3, 2, 1},
      {{"callcost-shortcall"}, 4, 18, 2, 1},
      {{"shortcall", "callcost-shortcall"}, 2, 3, 2, 1},
      {{"shortcall", "shortcall"}, 2, 3, 2, 1},
  };
  for (const Case &c : cases) {
    // Sets another option first to show that the second Init starts from the defaults and does not
    // add to earlier ones; outlineCalls must be off again below.
    a.Init({"outline-calls"});
    a.Init(c.opts);
    EXPECT_EQ(a.GetCallBytes().size(), c.callBytes);
    EXPECT_EQ(a.GetCallRelocType(), c.reloc);
    EXPECT_EQ(a.GetCallCost(), c.cost);
    EXPECT_EQ(a.GetMinSeqLength(), c.minSeq);
    EXPECT_FALSE(a.outlineCalls);
  }
  EXPECT_EQ(a.GetReturnBytes(), (std::vector<uint8_t>{0x08, 0x95}));
  EXPECT_EQ(a.GetReturnLength(), 2u);
  for (const char *bad : {"SHORTCALL", "", "long"}) {
    try {
      a.Init({bad});
      ADD_FAILURE() << bad;
    } catch (const PAException &e) {
      EXPECT_STREQ(e.what(), "Unknown OLM arch option");
      EXPECT_STREQ(e.function, "Init");
    }
  }
  GElf_Sym s{};
  s.st_other = 8;
  a.Init({});
  // The 8 in st_other marks an outlined function only while outline-calls is on.
  EXPECT_FALSE(a.IsOutlinedFunctionSymbol(s));
  a.Init({"outline-calls"});
  EXPECT_TRUE(a.IsOutlinedFunctionSymbol(s));
  s.st_info = 0x10;
  EXPECT_TRUE(a.IsGlobalNoTypeSymbol(s));
  s.st_other = 4;
  EXPECT_TRUE(a.IsNoOutlineSymbol(s));
}

TEST(RelocTypes, Membership) {
  EXPECT_EQ(RelocTypeTable().size(), 38u);
  Arch a;
  for (int t : {0, 1, 18, 36, 128})
    EXPECT_TRUE(a.IsKnownRelocType(uint8_t(t))) << t;
  for (int t : {37, 40, 127, 129, 255})
    EXPECT_FALSE(a.IsKnownRelocType(uint8_t(t))) << t;
  EXPECT_EQ(RelocTypeTable().at(128), "R_OLM_ME_TOO");
  EXPECT_EQ(RelocTypeTable().at(36), "R_OLM_32_PCREL");
  EXPECT_TRUE(a.IsNoneReloc(0));
  EXPECT_FALSE(a.IsNoneReloc(1));
}
