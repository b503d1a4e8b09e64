// Interrupt functions of the 18-series build: the answers of the shared
// interrupt machinery that depend on the chip and the program (the
// interrupt-status register, the vector table, the code at a vector), and
// the entry and exit code of interrupt functions of both priorities.
//
// Levels: 1 low priority (mask 2), 2 high priority (mask 4).  On a chip
// without the vector table the high-priority vector is the psect
// "intcode" and the low-priority one "intcodelo" (the link places them
// at the two vector addresses); the high-priority function's body is
// split from its vector (label "int_func" in "intcode_body") when a
// low-priority function exists or the shadow registers need a refresh
// (ERRATA_FASTINTS).  An interrupt function saves what it uses of the
// context registers in its own frame, one byte per register directly
// after its temporaries (the frame layout reserves the bytes
// y18intr_saveBytes counts); the shadow registers keep W, STATUS and BSR
// of a high-priority function, a low-priority one copies them as well and
// returns with "retfie", every other with "retfie f".  A chip with the
// vector table saves twelve registers in hardware, which are not copied.
//
// The state lives for one function's entry to its exit (the saved set and
// the slot count) or for the run (the cached vector-table answer, the
// INTSTAT_ADDR declaration); y18intr_reset starts a new run.  Linked into
// the qvgen18 program only.
#pragma once
#include <cstdint>

struct cg_symbol;
struct psect_desc;

// ---- chip answers ----
// The chip has an INTSTAT record whose register lies in the access bank.
bool y18intr_hasIntStatReg(void);
// "INTSTAT_ADDR" (null without the register); the first call with the
// output on declares it ("global" and the "equ" of the register's
// access-bank address).
const char *y18intr_intStatRegName(void);
// The status bit of a level mask (4 high, 2 low); 0 without the register.
uint32_t y18intr_intStatBit(uint32_t mask);
// One bit instruction on the interrupt flag location: kind 0 btfss, 1
// btfsc, 2 bcf, 3 bsf, on INTSTAT_ADDR or "int$flags", with ",c".
const char *y18intr_intStatBitInsn(int kind, uint32_t bit);
// The chip supports the vector table and its enabling configuration
// setting has the enabling value (worked out once).
bool y18intr_ivtInUse(void);
// The start-up code loading the vector-table base registers with sym's
// address (nothing without an IVTBASE record).
void y18intr_emitIvtBaseSetup(const char *sym);
// The code at a vector reaching fn: "global", then "goto", or for a
// high-priority function under ERRATA_FASTINTS the fast call that
// refreshes the shadow registers.
void y18intr_emitVectorJump(const cg_symbol *fn);
// The level mask an interrupt function runs at: 4 high priority, 2 low
// priority; 1 (the main line) for every other function.
uint32_t y18intr_levelMask(const cg_symbol *fn);
// The high-priority function whose body the entry code splits from its
// vector while RAM code coverage is on.
bool y18intr_ccovSplitIsrBody(const cg_symbol *fn);

// ---- the vector tables (chips that have them) ----
// One table per base address of the interrupt functions' specifications
// ("ivt0x%X"), written by y18intr_writeTables: while the table is in use
// an entry per interrupt source of the chip ("dw" of the handler's
// address divided by four, the default handler or the undefined-interrupt
// label where no function serves it); otherwise the vector code of the
// high-priority function at the base and of the low-priority one 0x10
// bytes above it.  The assignment runs once (errors 2014, 2015, 2016,
// 2018, warning 2017); y18intr_emitIvtBase selects the lowest table (or
// the --ivtinit= one) at start-up (warning 2023, error 2024).  Nothing on a
// chip without the table or in the feature scan.
// The chip's interrupt sources registered with the interrupt
// specifications (their names in irq(...), the multi-vector mode), and the
// vector-table base as the lowest base allowed; a fresh run's first.
void y18intr_registerSources(void);
void y18intr_assignVectors(void);
void y18intr_writeTables(void);
void y18intr_emitIvtBase(void);

// ---- function entry and exit ----
// The psect an interrupt function's code starts in (null for any other
// function): the vector psect, or its "_body" psect when the function has
// a section of its own; on a chip whose vector table is in use a "text"
// psect aligned for the table.
psect_desc *y18intr_textPsect(const cg_symbol *fn);
// The interrupt entry after the shared prologue: the split vector, the
// dummy-address pop, the profiling call and the context save.
void y18intr_entry(cg_symbol *fn);
// The interrupt exit up to the return and its errata NOP: the restore,
// the level flag, "retfie" or "retfie f".
void y18intr_exit(cg_symbol *fn);
// The NOP word the 4000 and fetch errata want after a return, a retfie,
// a vector entry and the split body's label (nothing without them).
void y18intr_emitErrataNop(void);
// The context bytes fn's entry saves (0 for other functions).
uint32_t y18intr_saveBytes(const cg_symbol *fn);
// Moves the software-stack pointer FSR1 by n bytes; n outside -128..127
// is the fatal 1465 naming the current function.
void adjustSoftStack(int32_t n);
// The profiling call at a function's entry or exit, and the PRODH copy of
// a profiled low-priority interrupt function (into its frame or back).
void y18intr_emitProfileCall(cg_symbol *fn, bool entry);
void saveProfileTemp(cg_symbol *fn, bool toFrame);

void y18intr_reset(void);
