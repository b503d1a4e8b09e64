// Storage of the program's objects in the assembly file and the program
// tail: labels and reservations in the data psects, absolute objects as
// DABS reservations or set equates, strings in program memory, and at the
// end the function-pointer tables, btemp with its aliases and "end".
//
// While objects are written, the bytes of each space's uninitialised and
// initialised objects are counted; the start-up code reads the counts of
// the spaces it clears and copies (they are written just before it).
#pragma once
#include <cstdint>

struct cg_symbol;
struct varspace;
struct Vector;

// s_flags bits of the writer.
enum : uint64_t {
  SF_EMITTED = 0x1,
  SF_MAINFUNC = 0x40000,
  SF_PLACEDBYCG = 0x10000000,
};

void storage_reset(void);
void emitVariables(cg_symbol *sym);
void emitVarLabel(cg_symbol *sym);
void emitRomVarLabel(cg_symbol *sym);
void emitSpace(uint32_t n);
void emitAbsSymbol(cg_symbol *sym);
// One "retlw" per character ('c' commented when printable), then the
// current psect's directive again.
void emitStringData(const uint8_t *text, uint32_t length);
void emitFloatConst(uint32_t n, const char *text);
bool notBtempSymbol(const cg_symbol *sym);
void pushRegs(const void *set, bool free);
void popRegs(const void *set, bool free);

// Bytes of a space's uninitialised (bss) and initialised (data) objects
// written so far; bit spaces count whole bytes.
uint32_t storage_bssSize(const varspace *v);
uint32_t storage_dataSize(const varspace *v);
// Counts the bytes of an object whose storage another writer wrote.
void storage_count(const varspace *v, bool initialised, uint32_t units);

// Function-pointer table groups: a Vector of the copies of one function
// (element 0 the function itself), entered by the function entry code.
void storage_addFuncGroup(Vector *group);
// Interrupt levels that call through function pointers (bit 0 main line).
extern uint32_t storage_fpLevels;

// The global memory spaces: the data spaces that take compiled-stack
// psects, then the EEPROM spaces; on enhanced cores the first call's answer
// also lists the BIGRAM spaces (a second list, made once). Made on first
// use and kept for the run (storage_reset forgets them).
Vector *getGlobSpaces(void);
// Adds newer when old is listed (old stays); removes a space.
void replaceGlobSpace(varspace *old, varspace *newer);
void removeGlobSpace(varspace *v);

// Enhanced cores: the object must be reached through linear (FSR)
// addressing (larger than any banked space, or absolute in linear memory
// past the banked part of its bank).
bool needsLinearAccess(const cg_symbol *sym);
// Enhanced cores, once, after the absolute objects are cut out of the
// spaces and before the spaces are used: every object that needs linear
// addressing (or has a linear absolute address) gets a run of banked spaces
// of consecutive banks that the linear memory (the first BIGRAM class)
// holds; the banked bytes it covers are reserved with DABS lines, the
// object takes a linear address, the placed-by-the-code-generator mark and
// the BIGRAM space holding it (warning 1262 when none does). No run: error
// 1250. Nothing with a feature scan (-F) or on other cores.
void emitAbsData(void);
// True once emitAbsData has run.
bool linearPlacementDone(void);
// Structure types reached through linear addressing: bits ORed into the
// word of the struct type of sym (its own type after qualifiers and arrays,
// or for a member the struct it belongs to); the result is the word (with
// bits 0, only the query). 16 marks linear access.
uint32_t structLinearMark(const cg_symbol *sym, uint32_t bits);
enum : uint32_t { STRUCT_LINEAR = 16 };

// Pseudo-targets: objects that stand for pointer targets given as numbers
// (made on first use, kept for the run; storage_reset forgets them).
// "NULL" (no elements, NULL space), "ROM" (program memory, CODE space, its
// target record flagged CODEM), "RAM" for all of RAM, "RAM" for the RAM a
// one-byte pointer reaches, one "RAM" per constant address, and "DEFAULT"
// (NULL space; target record flagged with all banks and CODEM).
struct cg_type;
cg_symbol *nullSym(void);
cg_symbol *addrTargetSym(cg_type *pointerType, cg_type *valueType, uint64_t value, bool isConstant);
enum pseudo_target : uint8_t {
  PSEUDO_NONE,
  PSEUDO_NULL,
  PSEUDO_DEFAULT,
  PSEUDO_ROM,
  PSEUDO_RAM,     // all of RAM
  PSEUDO_RAM1,    // the RAM a one-byte pointer reaches
  PSEUDO_RAMADDR, // a constant address
};
pseudo_target pseudoTargetKind(const cg_symbol *sym);

// Enumeration sizes from the value range (warning 700 when neither one
// nor two bytes hold it).
void rangeTypeSize(cg_type *type, int64_t low, int64_t high);
// The code selector's rewriting leaves a tree alone when this is false
// (the address of an eeprom object, an eeprom bit-field); eeprom stores get
// the ISWRITTEN mark (t_flag 0x20000000) on their target.
struct cg_node;
bool mayRewrite(cg_node *node);

// The program tail, once, after all code.
void emitProgramTail(void);
