// Function entry and exit code of the baseline and mid-range writer: the
// frame comments, the per-level trampolines, the hardware-stack comment,
// the interrupt context save and restore, the reentrant frame adjustment,
// the baseline entry stubs, the return instruction and the non-stack
// return; the compiler interrupt-flag byte; the return-value rules and the
// frame-size arithmetic.
//
// The optimiser calls emitFunctionProlog before and emitFunctionExit after
// each function body, in its writing pass and in its muted trial passes;
// while the output is muted nothing is written but the state changes.
#pragma once
#include <cstdint>
#include <string>

struct cg_symbol;
struct cg_type;
struct cg_node;
struct Metadata;

// The select-register tracking and bank selection the entry code uses.
// The bank-selection and optimiser modules install theirs; the defaults
// select a bank with "banksel" from a remembered current bank and keep no
// tracking words.
struct writer_bank_hooks {
  void (*reset)(void);                                // the current bank is unknown
  void (*select)(int32_t bank);                       // select a data bank (-1: common)
  void (*forget)(uint64_t mask);                      // tracked bits become unknown
  void (*set)(uint64_t mask, uint64_t values);        // tracked bits become known
  bool (*known)(uint64_t mask);                       // all bits of mask known
  uint64_t (*value)(uint64_t mask);                   // their known 1 bits
  void (*funcEntry)(cg_symbol *, uint64_t, uint64_t); // a function's entry state
};
extern writer_bank_hooks writer_bank;
void writer_bankDefaults(void);
// Every tracked select bit except bits 12..19.
constexpr uint64_t TRACK_ALL_BUT_LEVELS = ~0xff000ull;

void func_reset(void);
// The metadata that absolute functions are recorded in (null: none).
void func_setMetadata(Metadata *md);
void emitFunctionProlog(cg_symbol *fn);
void emitFunctionExit(cg_symbol *fn);
// The save-area bytes an interrupt function's entry code takes for the
// context it saves (0 for other functions): the frame layout reserves them
// after the function's temporaries, where the entry and exit code address
// them. Known once code selection has given the function its registers.
uint32_t func_contextSaveBytes(const cg_symbol *fn);
// The frame slot operand of a template (slot >= 100).
void emitFrameSlot(uint32_t slot);
uint32_t frameAreaSize(const cg_symbol *fn, bool withArgs);
uint32_t retvMemSize(const cg_symbol *fn);
bool retvNeedsMemory(const cg_type *type, const cg_symbol *fn);
bool isBtempSymbol(cg_symbol *sym);
// The bytes a call of a variadic reentrant function returning 5 bytes or
// more in memory must reserve beyond its arguments (0 otherwise).
uint32_t retvExtraBytes(const cg_node *call);
// A pointer object's size widened to what its targets need, on enhanced
// cores, under --minqcg or in a __minqcg function; otherwise size.
uint32_t widenPtrSize(uint32_t size, cg_symbol *sym);
// Records the run-time features a function symbol implies.
void noteRuntimeFunc(const cg_symbol *sym);
// The run-time features into the metadata (feature scan); nothing is
// written to the assembly stream.
void code_pfDump(Metadata *md);
void setStackcall(const char *text);
int stackcallSetting(void); // -1 unset, 0 off, 1 on
uint32_t noteAddrTakenFunc(cg_symbol *fn);

// Function kinds.
bool func_isMain(const cg_symbol *fn);
bool func_isReentrant(const cg_symbol *fn);
bool func_isNonStackCall(const cg_symbol *fn);
bool func_usesStringTable(const cg_symbol *fn);
bool func_returnsInMemory(const cg_symbol *fn);
enum : uint64_t {
  TR_NONSTACKCALL = 0x8000000,
  TR_STRINGTABLE = 0x10000000,
};

// The bank of the current function's save area (-3 unknown, -1 common).
extern int32_t func_saveBank;
// Set by the special sequences when interrupt levels exist: btemp+1 is
// saved by every interrupt context save.
extern bool func_saveBtemp1;
// The running stack increment of the current body.
extern int32_t func_incstack;

// The compiler interrupt-flag byte (one bit per level, bit n-1 level n).
bool intFlagsSupported(void);
const char *intFlagsSymbol(void);
const char *emitIntFlagBitOp(int op, uint32_t bit); // 0 btfss, 1 btfsc, 2 bcf, 3 bsf
void emitIntFlagLevel(uint32_t mask, bool set);
void emitInitIntFlags(void);
// The start-up's clearing of every level's flag as text (emitInitIntFlags
// writes it): empty unless the compiled stack and interrupt levels are in
// use and the output is on.
std::string initIntFlagsText(void);
bool intFlagsNeeded(void);
