// The assembly writer's target set-up for the baseline and mid-range cores
// and the psect machinery every writer of the assembly file goes through.
//
// Psects: a static table of 23 descriptors (row number = id) and five
// descriptors per data space (compiled stack, bss, data, idata, nv; kinds
// 23..27, bit spaces with 0x1000), made on first use. usePsect makes one
// current for a symbol; writePsectDirective writes its "psect" line when the
// psect changed (the first directive of a name carries the flags, later
// ones the name only); syncPsect does that only while the output is on.
// The text counter numbers the functions' "text%u" psects and advances once
// per function written with the output on.
//
// All state is process-wide and lives for the run; psect_reset starts a
// fresh run (tests, the fuzz target).
#pragma once
#include <cstdint>

struct cg_symbol;
struct varspace;
struct chipinfo_t;
struct mem_class;

struct psect_desc {
  const char *name;  // a psect name or a pattern with one "%u"
  const char *flags; // written after "name," on first use; may be null
  uint16_t id;       // bits 0-11 kind; 0x1000 bit, 0x2000 EEPROM, 0x4000 BIGRAM
  uint8_t delta;
};

enum : uint16_t {
  PSK_NONE = 0,
  PSK_TEXT = 1,
  PSK_TEXT_INLINE = 2,
  PSK_TEXT_KEEP = 3,
  PSK_MAINTEXT = 4,
  PSK_MAINTEXT_MERGE = 5,
  PSK_ABSTEXT = 6,
  PSK_STRINGS = 7,
  PSK_INTENTRY_CODE = 8,
  PSK_INTENTRY_ENTRY = 9,
  PSK_SWTEXT = 10,
  PSK_JMPTAB = 11,
  PSK_JMPTAB2 = 12,
  PSK_STRINGS12 = 13,
  PSK_ABSCONST = 14,
  PSK_SECCONST = 15,
  PSK_FUNCTAB = 16,
  PSK_STRINGTEXT = 17,
  PSK_STRINGTEXT12 = 18,
  PSK_STRINGTEXT14E = 19,
  PSK_ABSCONST_STR = 20,
  PSK_CODECOV_HDR = 21,
  PSK_CODECOV = 22,
  PSK_ROWS = 23,
  PSK_CSTACK = 23,
  PSK_BSS = 24,
  PSK_DATA = 25,
  PSK_IDATA = 26,
  PSK_NV = 27,
  PSK_KIND = 0xfff,
  PSK_BIT = 0x1000,
  PSK_EEPROM = 0x2000,
  PSK_BIGRAM = 0x4000,
};

// The chip of the run (set by initChipTarget).
extern const chipinfo_t *writer_chip;

// Writer start-up: the string psect, the switch strategies, the run-time
// routine names, the declared-psect set. Called once per run after the
// memory spaces exist; resets every counter of this module.
void code_init(void);
// After the chip record is read: keeps the chip and its bank-select mask
// (8 bits at most). Called before code_init.
void initChipTarget(const chipinfo_t *chip);
// Extra -P entries after the chip name: "KELVO=<n>" sets the debugger
// value; any other entry is error 680.
void applyChipOptions(const char *const *entries, uint32_t n);
bool psect_debuggerValue(int *value);

// Core tests of the run's chip.
bool hasEnhancedCore(void); // KOR14E, KOR14EX
bool isBaselineCore(void);  // KOR12, KOR12E, KOR12IE
bool isMidrangeCore(void);  // KOR14
uint32_t coreArch(void);    // the architecture code, 0 without a chip

// The macros at the head of the file, and the core condition bits.
void emitAsmMacros(void);

// The static table row `id` (0..22).
psect_desc *psect_row(uint32_t id);
// The string psect (row 17, 18 or 19) and the constant-strings row (13 on
// baseline chips, else 7).
psect_desc *psect_stringPsect(void);
psect_desc *psect_stringsRow(void);
// One of the five descriptors of a space (kind PSK_CSTACK..PSK_NV); made
// with its name and flags on first use. A space without a class (CODE)
// answers its idata slot with psect_stringsRow().
psect_desc *psect_forSpace(varspace *v, uint32_t kind);

// Current psect. usePsect returns the id actually selected.
uint32_t usePsect(cg_symbol *sym, psect_desc *desc, int unused);
psect_desc *psect_current(void);
cg_symbol *psect_currentSym(void);
void writePsectDirective(bool force);
void syncPsect(bool force);
// The name of the psect last written ("" before any).
const char *psect_lastName(void);
// True when a psect of that name was declared (its first directive written).
bool psect_declared(const char *name);
// The new-function mark: set when a function's exit code was written with
// the output on, so that the next function takes the next text number.
void psect_functionDone(void);
uint32_t psect_textCounter(void);
// Functions kept out of line (an inline function with code coverage, or
// with a switch strategy that is not safe in an inlined function).
void psect_keepOutOfLine(cg_symbol *fn);
bool psect_isKeptOutOfLine(const cg_symbol *fn);
// The group number written as ",group=%u" for function psects.
extern uint32_t psect_groupNumber;

// Hooks of the neighbouring modules (null: none). nameMap gives the name
// a psect pragma maps a psect name to (null: unmapped); lineInfo writes the
// source position of a function psect.
struct psect_hooks {
  const char *(*nameMap)(const char *name);
  void (*lineInfo)(cg_symbol *func);
  bool (*usesStringTable)(void); // the program reads strings or holds some
  bool (*readsStringsViaData)(void);
};
extern psect_hooks psect_hook;

// The string table: started flag and the small (one-byte pointer) form.
bool psect_stringTableStarted(void);
bool useSmallStringTable(void);
void psect_forceTwoByteStrings(void);
int stringAddrBits(void);

// btemp, the temporaries at the top of the common space.
struct btemp_info {
  uint32_t size, base;
  bool used;
  bool haveCommon;
  bool hasEeprom;
  // The common space gave up the byte below btemp as well (mid-range): the
  // start-up copy loop's end address, and afterwards the byte an interrupt
  // function saves W in ("saved_w"), which nothing else uses.
  bool byteBelow;
  // No common byte below btemp (KOR14): every bank gave up its byte at
  // btemp-1's offset instead, so "btemp-1" names a byte of whichever bank
  // is selected (the interrupt entry saves W there before it knows the
  // bank, the start-up copy keeps its end address there).
  bool bankedBelow;
  bool noWSaveReported; // 1505 raised for an interrupt function without either
};
extern btemp_info btemp;
// Space configuration of a chip memory class: preference cost, bank,
// selecting bits and flags; the common space gives btemp (and on KOR14 the
// byte below it, the start-up copy loop's end address). False: the space
// is to be dropped (ABS and RAM classes).
bool configureSpace(varspace *v, const mem_class *cls);
// Applies isSpaceClass and configureSpace to the class spaces that exist
// (code_init does this once); a dropped space keeps size 0, so it takes
// nothing. On KOR14 without a common byte below btemp, each bank space
// holding btemp-1's offset ends below it (btemp.bankedBelow when every
// bank had it).
void psect_configureSpaces(void);
// Psect flags of a code-space class (hook of variable placement): its
// delta, space number, extra class flag (0x2000: moved to space 3) and
// the flags text. False: the class stays as it is.
struct class_psect {
  char text[64];
  uint32_t space, delta;
  uint64_t flags;
};
bool classPsectFlags(const mem_class *cls, class_psect *out);
// Memory-class hooks of the space set-up.
bool isSpaceClass(const mem_class *cls, uint32_t spaceNumber);
bool wantsBitSpace(const mem_class *cls, uint32_t spaceNumber);
bool spacesMayNest(const varspace *inner, const varspace *outer);

// The placement filters: the strict one (address-qualifier mode,
// __minqcg and "minqcg=all" keep objects out of the common space) and the
// one of every fit test (eeprom objects only in EEPROM spaces, large
// objects only in BIGRAM spaces; 1324, 1406, 1407 once per place).
bool varFitsSpace(const varspace *space, const cg_symbol *sym);
bool spaceAcceptsVar(const varspace *space, cg_symbol *sym);

// Hooks of the delay code and the template expansion.
bool hasErrataNops(void);     // false in this build
int emitErrataNop(void);      // 0 in this build
uint32_t delayBankBits(void); // bank-select instructions a delay's counter needs
// Forget tracked select-register values (all but tracking bits 12..19)
// and the current bank: at labels and block starts, around in-line
// assembly and delays.
void forgetAtLabel(uint32_t label);
void forgetAtAsm(void);
struct cg_node;
// A one-byte pointer to RAM (its targets hold a bank or common memory,
// and no program memory).
bool isRamBytePtr(const cg_node *node);
const char *regNameOf(uint32_t n);

// Small hooks of the code writer.
const char *byteSelectOp(const cg_symbol *sym, uint32_t index, uint32_t size);
void emitStackAdjust(int n);
