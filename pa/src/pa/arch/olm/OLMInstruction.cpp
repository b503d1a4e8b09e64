// Turns OLM machine words into instructions that carry a copy of their opcode row, and answers
// questions about them from that row. DecodeBytes assembles the words and passes them to Decode,
// which scans the table; Operand then pulls fields out of the stored bits with the row's masks.
// The class column drives the control-flow answers, while register use and branch targets depend
// on row ids, so renumbering a row means updating the switch and comparisons below. Targets come
// from a relocation when there is one, and otherwise from the encoded displacement of relative
// branches.
#define PA_SRC "src/pa/arch/olm/OLMInstruction"
#include "arch/olm/OLMInstruction.h"

#include <string>

#include "pa/PAException.h"
#include "pa/Relocation.h"

namespace pa {

// Row order matters: the first row whose mask matches the first word wins.
const OpcodeInfo OpcodeTable[kOpcodeCount] = {
    {"ADC  Rd,Rr", 0, 16, 8, 0xFC00, 0x1C00, 2, 0x20F, 0x1F0},
    {"ADD  Rd,Rr", 1, 16, 8, 0xFC00, 0x0C00, 2, 0x20F, 0x1F0},
    {"ADIW Rd,K", 2, 16, 8, 0xFF00, 0x9600, 2, 0xCF, 0x30},
    {"AND  Rd,Rr", 3, 16, 8, 0xFC00, 0x2000, 2, 0x20F, 0x1F0},
    {"ANDI Rd,K", 4, 16, 8, 0xF000, 0x7000, 2, 0xF0F, 0xF0},
    {"ASR  Rd", 5, 16, 8, 0xFE0F, 0x9405, 1, 0x1F0, 0},
    {"BLD  Rd,b", 6, 16, 1, 0xFE08, 0xF800, 2, 0x1F0, 0x7},
    {"BRCC k", 7, 16, 5, 0xFC07, 0xF400, 1, 0x3F8, 0},
    {"BRCS k", 8, 16, 5, 0xFC07, 0xF000, 1, 0x3F8, 0},
    {"BREQ k", 9, 16, 5, 0xFC07, 0xF001, 1, 0x3F8, 0},
    {"BRGE k", 10, 16, 5, 0xFC07, 0xF404, 1, 0x3F8, 0},
    {"BRHC k", 11, 16, 5, 0xFC07, 0xF405, 1, 0x3F8, 0},
    {"BRHS k", 12, 16, 5, 0xFC07, 0xF005, 1, 0x3F8, 0},
    {"BRID k", 13, 16, 5, 0xFC07, 0xF407, 1, 0x3F8, 0},
    {"BRIE k", 14, 16, 5, 0xFC07, 0xF007, 1, 0x3F8, 0},
    {"BRLO k", 15, 16, 5, 0xFC07, 0xF000, 1, 0x3F8, 0},
    {"BRLT k", 16, 16, 5, 0xFC07, 0xF004, 1, 0x3F8, 0},
    {"BRMI k", 17, 16, 5, 0xFC07, 0xF002, 1, 0x3F8, 0},
    {"BRNE k", 18, 16, 5, 0xFC07, 0xF401, 1, 0x3F8, 0},
    {"BRPL k", 19, 16, 5, 0xFC07, 0xF402, 1, 0x3F8, 0},
    {"BRSH k", 20, 16, 5, 0xFC07, 0xF400, 1, 0x3F8, 0},
    {"BRTC k", 21, 16, 5, 0xFC07, 0xF406, 1, 0x3F8, 0},
    {"BRTS k", 22, 16, 5, 0xFC07, 0xF006, 1, 0x3F8, 0},
    {"BRVC k", 23, 16, 5, 0xFC07, 0xF403, 1, 0x3F8, 0},
    {"BRVS k", 24, 16, 5, 0xFC07, 0xF003, 1, 0x3F8, 0},
    {"BST  Rd,b", 25, 16, 1, 0xFE08, 0xFA00, 2, 0x1F0, 0x7},
    {"CALL k", 26, 32, 0, 0xFE0E0000, 0x940E0000, 1, 0x1F1FFFF, 0},
    {"CBI  A,b", 27, 16, 1, 0xFF00, 0x9800, 2, 0xF8, 0x7},
    {"CLC", 28, 16, 1, 0xFFFF, 0x9488, 0, 0, 0},
    {"CLH", 29, 16, 1, 0xFFFF, 0x94D8, 0, 0, 0},
    {"CLI", 30, 16, 1, 0xFFFF, 0x94F8, 0, 0, 0},
    {"CLN", 31, 16, 1, 0xFFFF, 0x94A8, 0, 0, 0},
    {"CLS", 32, 16, 1, 0xFFFF, 0x94C8, 0, 0, 0},
    {"CLT", 33, 16, 1, 0xFFFF, 0x94E8, 0, 0, 0},
    {"CLV", 34, 16, 1, 0xFFFF, 0x94B8, 0, 0, 0},
    {"CLZ", 35, 16, 1, 0xFFFF, 0x9498, 0, 0, 0},
    {"COM  Rd", 36, 16, 1, 0xFE0F, 0x9400, 1, 0x1F0, 0},
    {"CP   Rd,Rr", 37, 16, 8, 0xFC00, 0x1400, 2, 0x20F, 0x1F0},
    {"CPC  Rd,Rr", 38, 16, 8, 0xFC00, 0x0400, 2, 0x20F, 0x1F0},
    {"CPI  Rd,K", 39, 16, 8, 0xF000, 0x3000, 2, 0xF0F, 0xF0},
    {"CPSE Rd,Rr", 40, 16, 9, 0xFC00, 0x1000, 2, 0x20F, 0x1F0},
    {"DEC  Rd", 41, 16, 8, 0xFE0F, 0x940A, 1, 0x1F0, 0},
    {"DES  K", 42, 16, 8, 0xFF0F, 0x940B, 1, 0xF0, 0},
    {"EICALL", 43, 16, 0, 0xFFFF, 0x9519, 0, 0, 0},
    {"EIJMP", 44, 16, 6, 0xFFFF, 0x9419, 0, 0, 0},
    {"ELPM", 45, 16, 3, 0xFFFF, 0x95D8, 0, 0, 0},
    {"ELPM Rd,Z", 45, 16, 3, 0xFE0F, 0x9006, 1, 0x1F0, 0},
    {"ELPM Rd,Z+", 45, 16, 3, 0xFE0F, 0x9007, 1, 0x1F0, 0},
    {"EOR  Rd,Rr", 46, 16, 8, 0xFC00, 0x2400, 2, 0x20F, 0x1F0},
    {"FMUL Rd,Rr", 47, 16, 8, 0xFF88, 0x0308, 2, 0x70, 0x7},
    {"FMULS Rd,Rr", 48, 16, 8, 0xFF88, 0x0380, 2, 0x70, 0x7},
    {"FMULSU Rd,Rr", 49, 16, 8, 0xFF88, 0x0388, 2, 0x70, 0x7},
    {"ICALL", 50, 16, 0, 0xFFFF, 0x9509, 0, 0, 0},
    {"IJMP", 51, 16, 6, 0xFFFF, 0x9409, 0, 0, 0},
    {"IN Rd,A", 52, 16, 3, 0xF800, 0xB000, 2, 0x60F, 0x1F0},
    {"INC  Rd", 53, 16, 8, 0xFE0F, 0x9403, 1, 0x1F0, 0},
    {"JMP k", 54, 32, 6, 0xFE0E0000, 0x940C0000, 1, 0x1F1FFFF, 0},
    {"LAC Z,Rr", 55, 16, 3, 0xFE0F, 0x9206, 1, 0x1F0, 0},
    {"LAS Z,Rr", 56, 16, 3, 0xFE0F, 0x9205, 1, 0x1F0, 0},
    {"LAT Z,Rr", 57, 16, 3, 0xFE0F, 0x9207, 1, 0x1F0, 0},
    {"LD Rd,X", 58, 16, 3, 0xFE0F, 0x900C, 1, 0x1F0, 0},
    {"LD Rd,X+", 58, 16, 3, 0xFE0F, 0x900D, 1, 0x1F0, 0},
    {"LD Rd,-X", 58, 16, 3, 0xFE0F, 0x900E, 1, 0x1F0, 0},
    {"LD Rd,Y", 58, 16, 3, 0xFE0F, 0x8008, 1, 0x1F0, 0},
    {"LD Rd,Y+", 58, 16, 3, 0xFE0F, 0x9009, 1, 0x1F0, 0},
    {"LD Rd,-Y", 58, 16, 3, 0xFE0F, 0x900A, 1, 0x1F0, 0},
    {"LD Rd,Y+q", 58, 16, 3, 0xD208, 0x8008, 2, 0x2C07, 0x1F0},
    {"LD Rd,Z", 58, 16, 3, 0xFE0F, 0x8000, 1, 0x1F0, 0},
    {"LD Rd,Z+", 58, 16, 3, 0xFE0F, 0x9001, 1, 0x1F0, 0},
    {"LD Rd,-Z", 58, 16, 3, 0xFE0F, 0x9002, 1, 0x1F0, 0},
    {"LD Rd,Z+q", 58, 16, 3, 0xD208, 0x8000, 2, 0x2C07, 0x1F0},
    {"LDI Rd,K", 59, 16, 3, 0xF000, 0xE000, 2, 0xF0F, 0xF0},
    {"LDS Rd,k", 60, 32, 3, 0xFE0F0000, 0x90000000, 2, 0x1F00000, 0xFFFF},
    {"LDS Rd,k", 60, 16, 3, 0xF800, 0xA000, 2, 0x70F, 0xF0},
    {"LPM", 61, 16, 3, 0xFFFF, 0x95C8, 0, 0, 0},
    {"LPM Rd,Z", 61, 16, 3, 0xFE0F, 0x9004, 1, 0x1F0, 0},
    {"LPM Rd,Z+", 61, 16, 3, 0xFE0F, 0x9005, 1, 0x1F0, 0},
    {"LSR  Rd", 62, 16, 8, 0xFE0F, 0x9406, 1, 0x1F0, 0},
    {"MOV Rd,Rr", 63, 16, 3, 0xFC00, 0x2C00, 2, 0x20F, 0x1F0},
    {"MOVW Rd,Rr", 64, 16, 3, 0xFF00, 0x0100, 2, 0xF0, 0xF},
    {"MUL  Rd,Rr", 65, 16, 8, 0xFC00, 0x9C00, 2, 0x20F, 0x1F0},
    {"MULS  Rd,Rr", 66, 16, 8, 0xFF00, 0x0200, 2, 0xF0, 0xF},
    {"MULSU Rd,Rr", 67, 16, 8, 0xFF88, 0x0300, 2, 0x70, 0x7},
    {"NEG Rd", 68, 16, 8, 0xFE0F, 0x9401, 1, 0x1F0, 0},
    {"NOP", 69, 16, 2, 0xFFFF, 0x0000, 0, 0, 0},
    {"OR Rd,Rr", 70, 16, 8, 0xFC00, 0x2800, 2, 0x20F, 0x1F0},
    {"ORI Rd,K", 71, 16, 8, 0xF000, 0x6000, 2, 0xF0F, 0xF0},
    {"OUT A,Rr", 72, 16, 3, 0xF800, 0xB800, 2, 0x60F, 0x1F0},
    {"POP Rd", 73, 16, 3, 0xFE0F, 0x900F, 1, 0x1F0, 0},
    {"PUSH Rr", 74, 16, 3, 0xFE0F, 0x920F, 1, 0x1F0, 0},
    {"RCALL k", 75, 16, 0, 0xF000, 0xD000, 1, 0xFFF, 0},
    {"RET", 76, 16, 4, 0xFFFF, 0x9508, 0, 0, 0},
    {"RETI", 77, 16, 4, 0xFFFF, 0x9518, 0, 0, 0},
    {"RJMP k", 78, 16, 6, 0xF000, 0xC000, 1, 0xFFF, 0},
    {"ROR  Rd", 79, 16, 8, 0xFE0F, 0x9407, 1, 0x1F0, 0},
    {"SBC  Rd,Rr", 80, 16, 8, 0xFC00, 0x0800, 2, 0x20F, 0x1F0},
    {"SBCI Rd,K", 81, 16, 8, 0xF000, 0x4000, 2, 0xF0F, 0xF0},
    {"SBI  A,b", 82, 16, 1, 0xFF00, 0x9A00, 2, 0xF8, 0x7},
    {"SBIC A,b", 83, 16, 9, 0xFF00, 0x9900, 2, 0xF8, 0x7},
    {"SBIS A,b", 84, 16, 9, 0xFF00, 0x9B00, 2, 0xF8, 0x7},
    {"SBIW Rd,K", 85, 16, 8, 0xFF00, 0x9700, 2, 0xCF, 0x30},
    {"SBRC Rr,b", 86, 16, 9, 0xFE08, 0xFC00, 2, 0x1F0, 0x7},
    {"SBRS Rr,b", 87, 16, 9, 0xFE08, 0xFE00, 2, 0x1F0, 0x7},
    {"SEC", 88, 16, 1, 0xFFFF, 0x9408, 0, 0, 0},
    {"SEH", 89, 16, 1, 0xFFFF, 0x9458, 0, 0, 0},
    {"SEI", 90, 16, 1, 0xFFFF, 0x9478, 0, 0, 0},
    {"SEN", 91, 16, 1, 0xFFFF, 0x9428, 0, 0, 0},
    {"SES", 92, 16, 1, 0xFFFF, 0x9448, 0, 0, 0},
    {"SET", 93, 16, 1, 0xFFFF, 0x9468, 0, 0, 0},
    {"SEV", 94, 16, 1, 0xFFFF, 0x9438, 0, 0, 0},
    {"SEZ", 95, 16, 1, 0xFFFF, 0x9418, 0, 0, 0},
    {"SPM", 96, 16, 3, 0xFFFF, 0x95E8, 0, 0, 0},
    {"SPM Z+", 96, 16, 3, 0xFFFF, 0x95F8, 0, 0, 0},
    {"ST X,Rr", 97, 16, 3, 0xFE0F, 0x920C, 1, 0x1F0, 0},
    {"ST X+,Rr", 97, 16, 3, 0xFE0F, 0x920D, 1, 0x1F0, 0},
    {"ST -X,Rr", 97, 16, 3, 0xFE0F, 0x920E, 1, 0x1F0, 0},
    {"ST Y,Rr", 97, 16, 3, 0xFE0F, 0x8208, 1, 0x1F0, 0},
    {"ST Y+,Rr", 97, 16, 3, 0xFE0F, 0x9209, 1, 0x1F0, 0},
    {"ST -Y,Rr", 97, 16, 3, 0xFE0F, 0x920A, 1, 0x1F0, 0},
    {"ST Y+q,Rr", 97, 16, 3, 0xD208, 0x8208, 2, 0x2C07, 0x1F0},
    {"ST Z,Rr", 97, 16, 3, 0xFE0F, 0x8200, 1, 0x1F0, 0},
    {"ST Z+,Rr", 97, 16, 3, 0xFE0F, 0x9201, 1, 0x1F0, 0},
    {"ST -Z,Rr", 97, 16, 3, 0xFE0F, 0x9202, 1, 0x1F0, 0},
    {"ST Z+q,Rr", 97, 16, 3, 0xD208, 0x8200, 2, 0x2C07, 0x1F0},
    {"STS Rd,k", 98, 32, 3, 0xFE0F0000, 0x92000000, 2, 0x1F00000, 0xFFFF},
    {"STS Rd,k", 98, 16, 3, 0xF800, 0xA800, 2, 0x70F, 0xF0},
    {"SUB  Rd,Rr", 99, 16, 8, 0xFC00, 0x1800, 2, 0x20F, 0x1F0},
    {"SUBI Rd,K", 100, 16, 8, 0xF000, 0x5000, 2, 0xF0F, 0xF0},
    {"SWAP Rd", 101, 16, 8, 0xFE0F, 0x9402, 1, 0x1F0, 0},
    {"XCH Z,Rr", 102, 16, 3, 0xFE0F, 0x9204, 1, 0x1F0, 0},
    {"BRBC s,k", 103, 16, 5, 0xFC00, 0xF400, 2, 0x3F8, 0x7},
    {"BRBS s,k", 104, 16, 5, 0xFC00, 0xF000, 2, 0x3F8, 0x7},
    {"BREAK", 105, 16, 7, 0xFFFF, 0x9598, 0, 0, 0},
    {"SLEEP", 106, 16, 7, 0xFFFF, 0x9588, 0, 0, 0},
    {"WDR", 107, 16, 7, 0xFFFF, 0x95A8, 0, 0, 0},
};

// Gathers the bits selected by the mask, lowest first, into a dense number. For ADD 0x0F89 with
// mask 0x20F, the low four bits give 9 and bit 9 becomes bit 4, so the result is 25. The result is
// the raw field, without scaling or sign.
uint32_t ExtractBits(uint32_t value, uint32_t mask, uint32_t width) {
  uint32_t out = 0, outBit = 0;
  // The width must not exceed 32, or the shift below would be undefined.
  for (uint32_t i = 0; i < width; ++i)
    if (mask & (1u << i)) {
      if (value & (1u << i)) out |= 1u << outBit;
      // Advances for clear value bits too; otherwise the higher bits of the field would slide
      // down.
      ++outBit;
    }
  return out;
}

OLMInstruction OLMInstruction::Decode(const uint16_t *words) {
  uint16_t w0 = words[0];
  // Several words fit more than one row. 0xF400 fits BRCC, BRSH and BRBC, and BRCC comes first, so
  // the id is 7. BRLO and BRSH repeat the patterns of BRCS and BRCC, so ids 15 and 20 never come
  // out of this loop.
  for (const OpcodeInfo &row : OpcodeTable) {
    // A 32-bit row keeps its opcode bits in the upper half, and its second word is pure operand,
    // so comparing the first word is enough.
    bool hit = row.width == 16 ? (row.mask & w0) == row.match
                               : ((row.mask >> 16) & w0) == (row.match >> 16);
    if (!hit) continue;
    OLMInstruction insn;
    // The row is copied, so the instruction needs no pointer back into the table.
    insn.info = row;
    // The first word goes into the upper half to line up with the 32-bit masks. CALL words 0x940E,
    // 0x0123 become 0x940E0123, and operand 1 is 0x123.
    insn.bits = row.width == 16 ? w0 : (uint32_t(w0) << 16) | words[1];
    return insn;
  }
  // Reached when no row fits. The word is printed in decimal, so 0x0001 is reported as 1.
  PA_RAISE("Could not decode bytes \"" + std::to_string(w0) + "\" to an OLM instruction", "Decode");
}

OLMInstruction OLMInstruction::DecodeBytes(const uint8_t *bytes) {
  uint16_t w[2];
  w[0] = uint16_t(bytes[0] | (bytes[1] << 8));
  // The second word is read only when the first names a 32-bit row.
  bool wide = (w[0] & 0xFE0E) == 0x940E || (w[0] & 0xFE0E) == 0x940C || (w[0] & 0xFE0F) == 0x9000 ||
              (w[0] & 0xFE0F) == 0x9200;
  // A narrow instruction may be the last two bytes of a buffer, so the next two must not be
  // touched. The zero is harmless because Decode ignores the second word for 16-bit rows.
  w[1] = wide ? uint16_t(bytes[2] | (bytes[3] << 8)) : 0;
  return Decode(w);
}

uint32_t OLMInstruction::Operand(int n) const {
  // Any n other than 1 selects the second operand. A row without that operand has mask 0 and
  // yields 0.
  return ExtractBits(bits, n == 1 ? info.op1mask : info.op2mask, info.width);
}

bool OLMInstruction::IsNop() const {
  return info.id == 69;
}

bool OLMInstruction::IsControlTransfer() const {
  // Skips are left out although they affect what runs next; they are tracked through
  // Arch::UpdateCondBlockState instead.
  return info.cls == CallInsn || info.cls == ReturnInsn || info.cls == CondBranchInsn ||
         info.cls == JumpInsn;
}

uint32_t OLMInstruction::GetRegUse() const {
  // The ids are those of POP (73), PUSH (74), RCALL (75), IN (52) and OUT (72). The only bit ever
  // reported is kStackPointerReg, so a zero result does not mean that no register is read.
  switch (info.id) {
  case 73:
  case 74:
  case 75:
    return kStackPointerReg;
  case 52:
  case 72: {
    // Operand 1 is the A field for both rows, even though the IN text prints Rd first. For IN
    // 0xB78D, mask 0x60F gives 13 + 48 = 61, a stack pointer use; 0xB78F gives 63 and returns 0.
    uint32_t a = Operand(1);
    return (a == 61 || a == 62) ? kStackPointerReg : 0;
  }
  default:
    return 0;
  }
}

uint32_t OLMInstruction::GetRegDefs() const {
  return 0;
}

BranchType OLMInstruction::GetBranchType() const {
  // Anything outside the four control-transfer classes raises, skips included, so check
  // IsControlTransfer first when the class is not known.
  switch (info.cls) {
  case ReturnInsn:
    return Return;
  case CallInsn:
    return Call;
  case CondBranchInsn:
    return CondJump;
  case JumpInsn:
    return Jump;
  default:
    PA_RAISE("OLM Instruction (" + std::string(info.text) + "): Unknown branch type",
             "GetBranchType");
  }
}

static uint32_t RelocTarget(const Relocation *r) {
  // Without a symbol, or with one that has not been placed, there is no address to add up, and the
  // caller gets the unknown marker instead of an error.
  if (!r->symbol || !r->symbol->placed) return kUnknownTarget;
  return r->symbol->vma + r->symbol->value + r->addend();
}

uint32_t OLMInstruction::GetTargetVMA(uint32_t vma, const std::vector<Relocation *> &relocs) const {
  // Called only for its check: it raises for an instruction that is not a branch, and the result
  // is dropped.
  GetBranchType();
  uint32_t id = info.id;
  // These are the PC-relative forms: the conditional branches 7 to 24, the generic BRBC and BRBS
  // (103, 104) and RJMP (78).
  if ((id >= 7 && id <= 24) || id == 103 || id == 104 || id == 78) {
    if (relocs.empty()) {
      uint32_t k = Operand(1);
      uint32_t nbits = __builtin_popcount(info.op1mask);
      // Moves the field's top bit to bit 31 and shifts back arithmetically, which extends the sign
      // for both the 7-bit and the 12-bit field. RJMP 0xCFFD holds 0xFFD in 12 bits, which becomes
      // -3.
      int32_t sk = int32_t(k << (32 - nbits)) >> (32 - nbits);
      // The displacement counts words from the next instruction. That RJMP at address 6 gives 6 +
      // 2 - 6 = 2, and the branch 0xF019 at 0 holds 3 and gives 8. Unsigned wraparound makes
      // negative displacements work.
      return vma + 2 + 2 * uint32_t(sk);
    }
    // The relocation alone decides the target here; the encoded displacement is not consulted.
    if (relocs.size() == 1) return RelocTarget(relocs[0]);
    PA_RAISE("Cannot compute target VMA with multiple relocations", "GetTargetVMA");
  }
  if (id == 54) {
    // JMP reports an unknown target when no relocation is attached, and its address field is not
    // used.
    if (relocs.empty()) return kUnknownTarget;
    if (relocs.size() == 1) return RelocTarget(relocs[0]);
    PA_RAISE("Cannot compute target VMA for jmp with multiple relocations", "GetTargetVMA");
  }
  // EIJMP and IJMP have no operand that encodes a destination. Calls and returns pass
  // GetBranchType but match none of the ids here, so they end in the raise below.
  if (id == 44 || id == 51) return kUnknownTarget;
  PA_RAISE("Unhandled branch: cannot compute target VMA", "GetTargetVMA");
}

} // namespace pa
