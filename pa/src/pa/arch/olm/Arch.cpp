// Answers the outliner's target questions for OLM from raw instruction words, ELF symbol fields
// and three option flags. Init sets those flags, and the call bytes, call cost, call relocation,
// minimum length and outlined-symbol test read them afterwards, so Init has to run before any of
// these for the options to count. Length and skip tests work on the little-endian word from
// ReadWord, while full decoding is handed to OLMInstruction. Skip tracking keeps no state here:
// the caller owns the state byte and passes it in for each instruction.
#define PA_SRC "src/pa/arch/olm/Arch"
#include "arch/olm/Arch.h"

#include <iostream>

#include "pa/PAException.h"
#include "pa/RelocTypes.h"
#include "pa/Settings.h"

namespace pa {

static Arch olmArch;
// The pointer gets its value at compile time, but the object behind it has vector members that are
// filled during static initialisation. A static initialiser in another source file could therefore
// see the object before its call bytes exist.
Arch *theArch = &olmArch;

const std::map<uint8_t, std::string> &RelocTypeTable() {
  // Built on the first call and shared afterwards. The numbers jump from 36 to 128, so
  // IsKnownRelocType has to look a type up rather than compare it with a maximum; 37 is unknown.
  static const std::map<uint8_t, std::string> table = {{0, "R_OLM_NONE"},
                                                       {1, "R_OLM_32"},
                                                       {2, "R_OLM_7_PCREL"},
                                                       {3, "R_OLM_13_PCREL"},
                                                       {4, "R_OLM_16"},
                                                       {5, "R_OLM_16_PM"},
                                                       {6, "R_OLM_LO8_LDI"},
                                                       {7, "R_OLM_HI8_LDI"},
                                                       {8, "R_OLM_HH8_LDI"},
                                                       {9, "R_OLM_LO8_LDI_NEG"},
                                                       {10, "R_OLM_HI8_LDI_NEG"},
                                                       {11, "R_OLM_HH8_LDI_NEG"},
                                                       {12, "R_OLM_LO8_LDI_PM"},
                                                       {13, "R_OLM_HI8_LDI_PM"},
                                                       {14, "R_OLM_HH8_LDI_PM"},
                                                       {15, "R_OLM_LO8_LDI_PM_NEG"},
                                                       {16, "R_OLM_HI8_LDI_PM_NEG"},
                                                       {17, "R_OLM_HH8_LDI_PM_NEG"},
                                                       {18, "R_OLM_CALL"},
                                                       {19, "R_OLM_LDI"},
                                                       {20, "R_OLM_6"},
                                                       {21, "R_OLM_6_ADIW"},
                                                       {22, "R_OLM_MS8_LDI"},
                                                       {23, "R_OLM_MS8_LDI_NEG"},
                                                       {24, "R_OLM_LO8_LDI_GS"},
                                                       {25, "R_OLM_HI8_LDI_GS"},
                                                       {26, "R_OLM_8"},
                                                       {27, "R_OLM_8_LO8"},
                                                       {28, "R_OLM_8_HI8"},
                                                       {29, "R_OLM_8_HLO8"},
                                                       {30, "R_OLM_DIFF8"},
                                                       {31, "R_OLM_DIFF16"},
                                                       {32, "R_OLM_DIFF32"},
                                                       {33, "R_OLM_LDS_STS_16"},
                                                       {34, "R_OLM_PORT6"},
                                                       {35, "R_OLM_PORT5"},
                                                       {36, "R_OLM_32_PCREL"},
                                                       {128, "R_OLM_ME_TOO"}};
  return table;
}

Arch::Arch() = default;
Arch::~Arch() = default;

void Arch::Init(const std::vector<std::string> &options) {
  // Clearing the flags first keeps a second Init from inheriting earlier options. An unknown
  // option raises in the middle of the loop, with the options before it already applied.
  shortcall = callcostShortcall = outlineCalls = false;
  for (const std::string &o : options) {
    if (o == "shortcall")
      shortcall = true;
    else if (o == "callcost-shortcall")
      callcostShortcall = true;
    else if (o == "outline-calls")
      outlineCalls = true;
    else
      PA_RAISE("Unknown OLM arch option", "Init");
  }
}

bool Arch::IsGlobalNoTypeSymbol(const GElf_Sym &s) const {
  // ELF packs the binding into the high four bits and the type into the low four, so 0x10 is a
  // global symbol with no type. The whole byte is compared, so a weak untyped symbol (0x20) does
  // not match.
  return s.st_info == 0x10;
}
bool Arch::IsNoOutlineSymbol(const GElf_Sym &s) const {
  return (s.st_other & 0x04) != 0;
}
bool Arch::IsOutlinedFunctionSymbol(const GElf_Sym &s) const {
  // The mark counts only when outline-calls was given; without that option a marked symbol is
  // treated like any other.
  return outlineCalls && (s.st_other & outlinedMark) != 0;
}
bool Arch::GetSymbolKindFlag(const GElf_Sym &, const char *) const {
  return false;
}
bool Arch::IsDefaultKind(bool flag) const {
  return !flag;
}
bool Arch::UsesLinkRegister() const {
  return false;
}
bool Arch::AllowsStackPointerUse(bool, uint32_t) const {
  return false;
}
bool Arch::UsesStackPointer(uint32_t regs) const {
  return (regs & kStackPointerReg) != 0;
}
bool Arch::IsReturnAddressSave(uint32_t) const {
  return false;
}
bool Arch::CanAvoidLinkRegisterSave() const {
  return false;
}
bool Arch::IsNeverOutlinable(uint32_t) const {
  return false;
}
uint32_t Arch::GetLinkRegisterSaveCost(uint32_t) const {
  return 0;
}

uint32_t Arch::GetInsnLength(const uint8_t *p) const {
  // Only the first word is needed, because the masks ignore its operand bits. Bytes 0E 94 read as
  // 0x940E and give 4; 08 95 read as 0x9508, match no pattern and give 2. The patterns must stay
  // equal to the wide test in OLMInstruction::DecodeBytes, or walking and decoding would disagree
  // on where the next instruction starts.
  uint16_t w = ReadWord(p);
  if ((w & 0xFE0E) == 0x940E || (w & 0xFE0E) == 0x940C) return 4;
  if ((w & 0xFE0F) == 0x9000 || (w & 0xFE0F) == 0x9200) return 4;
  return 2;
}

OLMInstruction Arch::DecodeInsn(const uint8_t *p) const {
  return OLMInstruction::DecodeBytes(p);
}

bool Arch::IsSkip(uint16_t w) const {
  // The five patterns are those of the SkipInsn rows in the opcode table: CPSE, SBIC, SBIS, SBRC
  // and SBRS. A new skip row needs a pattern here too.
  return (w & 0xFC00) == 0x1000 || (w & 0xFF00) == 0x9900 || (w & 0xFF00) == 0x9B00 ||
         (w & 0xFE08) == 0xFC00 || (w & 0xFE08) == 0xFE00;
}
uint32_t Arch::GetCondBlockLength(uint16_t) const {
  return 2;
}
bool Arch::IsInCondBlock(const uint8_t *state) const {
  return *state == 2 || *state == 3;
}

uint8_t Arch::UpdateCondBlockState(const uint8_t *word, uint8_t *state) const {
  // State 1 is a skip that opens a block, 2 a skip that is itself conditional, 3 the conditional
  // instruction that ends the block, and 0 is outside. SBRC, SBRS, INC, DEC give 1, 2, 3, 0. A
  // skip right after state 3 opens a new block with 1.
  if (IsSkip(ReadWord(word)))
    *state = (*state == 1 || *state == 2) ? 2 : 1;
  else if (*state == 1 || *state == 2)
    *state = 3;
  else
    *state = 0;
  return *state;
}

bool Arch::AllowsOverlappingCondBlocks() const {
  return true;
}

void Arch::PrintInsn(const OLMInstruction &insn) const {
  if (verbose) std::cout << insn.info.text << "\n";
}

uint32_t Arch::GetCallCost(bool, bool) const {
  // The cost can differ from the emitted size: with callcost-shortcall alone it is 2, while
  // GetCallBytes still returns four bytes.
  return callcostShortcall ? uint32_t(shortCallBytes.size()) : uint32_t(GetCallBytes().size());
}
uint32_t Arch::GetReturnLength(bool, bool) const {
  return uint32_t(GetReturnBytes().size());
}
bool Arch::IsKnownRelocType(uint8_t t) const {
  return RelocTypeTable().count(t) != 0;
}
bool Arch::IsNoneReloc(uint8_t t) const {
  return t == 0;
}
std::vector<uint8_t> Arch::GetCallBytes() const {
  return shortcall ? shortCallBytes : longCallBytes;
}
std::vector<uint8_t> Arch::GetReturnBytes() const {
  return {0x08, 0x95};
}
bool Arch::UsesRelaRelocs() const {
  return true;
}
uint32_t Arch::GetCallRelocType() const {
  // Must switch on the same flag as GetCallBytes, since the relocation has to fit the encoding: 3
  // is R_OLM_13_PCREL for the two-byte call, 18 is R_OLM_CALL for the four-byte one.
  return shortcall ? 3 : 18;
}
uint32_t Arch::GetNoneRelocType() const {
  return 0;
}
uint32_t Arch::GetData32RelocType() const {
  return 1;
}
uint8_t Arch::GetOutlinedMark() const {
  return outlinedMark;
}
uint32_t Arch::GetMinSeqLength() const {
  // Replacing one instruction, at most four bytes long, by a four-byte call saves nothing, so two
  // are needed. With a cost of 2, a single four-byte instruction can already gain.
  return GetCallCost() == 2 ? 1 : 2;
}
bool Arch::AcceptsExternalJump(const std::string &) const {
  return true;
}
bool Arch::SameOutlineInfo(const OutlineInfo &a, const OutlineInfo &b) const {
  return a.seqType == b.seqType && a.callCost == b.callCost && a.returnCost == b.returnCost;
}

} // namespace pa
