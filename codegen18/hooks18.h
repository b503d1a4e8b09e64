// The 18-series side of the hook points of the shared code-generator
// modules.  In the qvgen18 build (the shared modules compiled with
// QV_KOR18) each shared module that holds a mid-range table asks here
// instead; the functions are defined by this directory's glue modules
// (pred18.cpp, eseq18.cpp, ...), which see the shared program model.
// Nothing here is called by qvgen.
#pragma once
#include <cstdint>

struct cg_node;

// ---- predicates (pred.cpp) ----
// Rule predicates are numbered by the 18-series table.  An id whose name
// the shared table also has is that shared id; the others are answered
// by pred18_eval.  PRED18_OWN marks an id pred18_sharedId hands back for
// pred18_eval.
enum : uint32_t { PRED18_OWN = 0x10000 };
uint32_t pred18_sharedId(uint32_t id18);
bool pred18_eval(const cg_node *node, uint32_t id18); // fatal 689 for an id it has no test for

// ---- pointer targets (ptrgraph.cpp) ----
// After completion: error 1513 for each target outside the memory space
// a __ram or __rom pointer names (ptrkind18.h).
struct ptr_target;
void ptrkind18_checkSpaceQual(ptr_target *rec);
// The 18-series pointer sizes and kinds (ptrkind18.h): the record's flags
// recomputed from its targets, then the size and the kind they give.
uint32_t ptrkind18_pointSize(ptr_target *rec);
uint32_t ptrkind18_pointerKindId(ptr_target *rec);

// ---- special sequences (seq.cpp) ----
// Runs extraspecial n of the 18-series numbering; false when it has none
// (the caller reports 679).
bool eseq18_run(cg_node *node, int n, uint32_t *zero, uint32_t ruleIndex);
// True for the numbers whose action is the shared sequence of the same
// number (the bit-field width, the call-size push, the software-stack
// accounting around calls), which the shared table then runs.
bool eseq18_sharedAction(int n);
// The bank code (bank18.h) of the object a node designates, through
// conversions: an interrupt function's identifier -5; an absolute object
// the bank of its bytes (a bit's address counts bits); otherwise the bank
// of its memory space (-1 the access bank, -3 none known).
int32_t eseq18_objectBank(const cg_node *node);
// Moves the software stack pointer FSR1 by n bytes (the shared stack
// accounting's adjustment; y18intr.cpp).
void adjustSoftStack(int32_t n);

// ---- psects (psect.cpp) ----
// The flag words of a psect directive as the 18-series assembler takes
// them: program-memory psects count bytes (delta=1) and start on even
// addresses (reloc=2); there is no merging or splitting of psects.
#include <string>
std::string psect18_flags(const std::string &flags);

// ---- start-up code (startup.cpp) ----
// The start-up code's parts for the areas of spaces (varspace records):
// the opening labels, the clearing and copying blocks, the closing labels
// and the jump to main.
struct Vector;
std::string startup18_hookStart(void);
std::string startup18_hookClear(Vector *spaces);
std::string startup18_hookCopy(Vector *spaces);
std::string startup18_hookEnd(void);

// ---- options (options.cpp) ----
// The run's 18-series condition word (cgmode_18.def bits), set by -M.
extern uint32_t cg18_mode;

// ---- switches (stream.cpp) ----
// Loads byte offset (of base parts) of a switch node's selector into W:
// an object under a widening conversion gives its own bytes, then those of
// its zero or sign extension.
void switch18_loadByte(cg_node *node, uint32_t offset, uint32_t base);

// ---- program tail (storage.cpp) ----
// Closes the assembly file: the const-area globals, the table-pointer
// width, the interrupt save psect, the parameter psect with its symbols,
// the debugger resource, the compiler temporaries, the flp bytes, "end".
void tail18_writeProgramTail(void);
// A function whose address is taken, written (outside measuring passes):
// the tail gives it an "fp_" label in the text psect.
struct cg_symbol;
void noteAddressTaken(cg_symbol *fn);
