// Symbols and the program-wide symbol table.
//
// One table keyed by the p-code name holds the innermost visible
// declaration of each name; outer ones stay reachable through s_shadow.
// Every symbol also goes to the serial list, the order of every output walk
// (no output depends on hash order).  Bucket counts are chosen once, at
// symInit, from the total input size.
#pragma once
#include "cg.h"

void symInit(uint64_t inputBytes);
cg_symbol *symNewBlank(void);
cg_symbol *symNew(void);
cg_symbol *symFindOrAdd(const char *name);
cg_symbol *symLookup(const char *name);
// The function's copy for an interrupt level mask (its lowest level): the
// entry of s_dupgroup, indexed by level, once the pointer graph is
// complete; otherwise, and when there is none, the function itself.
cg_symbol *symForLevel(cg_symbol *fn, uint32_t mask);
cg_symbol *symDefineGlobal(cg_symbol *sym);
cg_symbol *symStringLit(uint32_t n);
const char *symGetName(const cg_symbol *sym);
const char *symCName(const cg_symbol *sym);
// The attribute of a declaration by its type name ("__interrupt",
// "__deprecated__"), or null; and whether it has one.
void *symAttrGet(const cg_symbol *sym, const char *name);
bool symAttrTest(const cg_symbol *sym, const char *name);
// Whether the symbol needs its global definition: it is referenced
// (s_refcount, kept by the optimiser), or it is absolute, built in
// (s_flags 0x1000) or volatile and lies outside the special-function
// register spaces.
bool symNeedsGlobal(const cg_symbol *sym);
// The value the symbol is known to hold in a register: symSetTrack records
// it (s_trackval; s_track bits 2 and 4 set, 1 and 8 cleared), symClearTrack
// forgets it (s_trackval 0; bits 2 and 4 cleared, 1 and 8 set).
void symSetTrack(cg_symbol *sym, uint32_t value);
void symClearTrack(cg_symbol *sym);
// Makes the symbol's declaration the position of the next messages.
void symErrPos(const cg_symbol *sym);
// Removes the table entry of a name (block end), or replaces it.
void symTableRemove(const char *name);
void symTableReplace(const char *name, cg_symbol *sym);
HashTable *symTable(void);
// Drops a record that a redeclaration merged into an older symbol.
void symDiscard(cg_symbol *sym);
Vector *symAll(void); // every symbol, by serial
uint32_t symSerialCount(void);

// Member copies: each struct-typed variable (or pointer to structs, at the
// indirection level its members were reached at) gets, per struct type its
// members are selected through, one copy of every member, so that a member
// stands for itself in the pointer graph rather than for its whole object.
// s_instances of the variable holds one sym_instance per struct type, in
// creation order (instanceOrder sorts by the tag's serial).  A copy keeps
// the member's fields (its serial and type included: it keeps the declared
// width), with s_owner the variable, s_depth the level, SF_MEMBER, and the
// variable's space and storage; it is named "var.member".  Copies are not
// on the serial list (no output walk sees them twice); they live until
// the next symInit.
struct sym_instance {
  cg_symbol *tag; // the struct tag
  Vector *copies; // the member copies in member order
};
cg_symbol *memberInstance(cg_symbol *var, cg_symbol *member, uint32_t depth);
int instanceOrder(const void *a, const void *b);
// The entries of s_instances sorted by instanceOrder (a new vector).
Vector *symInstancesSorted(const cg_symbol *var);
// Copies the variable's space into its member copies, recursively.
void symSetMemberSpaces(cg_symbol *sym);
void symSetMemberSpacesOnce(cg_symbol *sym);
// Every member copy takes its owner's space again (after placement).
void symSyncMemberSpaces(void);

// Assembler names: claim returns the symbol already holding the name, or
// enters sym and returns null.
cg_symbol *asmNameClaim(cg_symbol *sym, const char *name);
const char *symClashName(cg_symbol *sym);
void localName(cg_symbol *sym, cg_symbol *func);

// Program-wide labels: (scope, n) -> label number; scope 0 draws a fresh
// pair.  Label numbers are 32-bit.
uint32_t labelFor(uint32_t scope, uint32_t n);
uint32_t labelCount(void);
// Raises the highest label number used (string-literal numbers share it).
void labelRaise(uint32_t n);

// Block structure: names entered or replaced at each open level, so a
// closing block visits only its own names.
void symBlockOpen(void);
void symBlockClose(void);

// Input position given to new symbols.
extern uint32_t sym_curFileNo;
extern uint32_t sym_blockLevel; // current block level
extern uint32_t sym_curScope;   // innermost scope identifier
