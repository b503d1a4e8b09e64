// Bank selection of the baseline and mid-range cores: which data bank an
// access needs, the per-core selection instructions, and the selection
// state that leaves redundant selections out.
//
// The selected bank is kept bit by bit in the optimiser's select-register
// tracking (optim/optim.h): bits 0..7 the bank-select register of the
// enhanced cores, 0x100 / 0x200 / 0x400 the bank bits (FSR 5..7 on KOR12,
// RP0/RP1 on KOR14), 0x800 IRP, 20..63 the serial number of the symbol a
// "banksel" last selected. The selectors write straight to the assembly
// stream (nothing while it is muted); the tracking changes in either case.
#pragma once
#include <cstdint>

struct cg_node;
struct cg_symbol;

// Banks: 0 and up; special values and requests.
enum : int32_t {
  BANK_COMMON = -1,
  BANK_UNKNOWN = -3,
  BANK_REQ_COMMONBANK = -5, // the remembered common bank (enhanced baseline)
  BANK_REQ_OPERAND = -6,    // the bank of the node's operand
  BANK_REQ_ZERO = -7,
  BANK_REQ_SAVEAREA = -8,
};

enum : uint64_t {
  TRK_RP0 = 0x100,
  TRK_RP1 = 0x200,
  TRK_FSR7 = 0x400,
  TRK_IRP = 0x800,
  TRK_SERIAL = ~0xfffffull, // bits 20..63
};

struct bank_owner;

void selectBank(cg_node *node, uint32_t operand, int32_t request);
void bank_reset(void);
// The bank of the object a node designates (-1 common, -3 unknown); the
// owner (the symbol, or null) goes to *sym when sym is given.
int32_t bankOfNode(const cg_node *node, const cg_symbol **sym = nullptr);
int32_t bankOfAddrSym(const cg_symbol *sym);
int32_t bankOfOperandNode(const cg_node *node);
int32_t bankOfOperand(const cg_node *node, uint32_t operand);
int32_t currentBank(void);
void selectIndirectBank(int32_t bank);
void loadFsrHigh(const cg_node *node, uint32_t operand, int32_t bank);
void loadBankPair(int32_t bank);
// True when an address needs no bank selection on the run's core.
bool bankUnbankedAddr(uint32_t addr);
// Installs bank selection and tracking into the function writer's hooks.
void bank_installWriterHooks(void);
