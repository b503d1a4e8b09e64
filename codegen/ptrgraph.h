// Pointer-target records and the program's points-to graph.
//
// Every object that takes part (pointers, pointer-holding objects, objects
// whose address is taken) has one object record (symTarget); expressions
// carry a record and an indirection level (t_point, t_level).  While the
// program is read, assignments only record edges; the whole-program step
// then calls pointGraphComplete until it answers false and sets
// pointGraphCompleted.  From then on records are values: a pointer's record
// holds its final targets, new assignments merge targets at once, and
// updatePointerSizes gives every pointer the size its targets need.
//
// Ownership: records and edges are allocated zeroed and live until exit.
// Every record set (p_objects, p_pointees, the global target set) lists its
// members by serial, highest first, so completion and every output walk
// are independent of addresses.
#pragma once
#include "cg.h"
#include "sets.h"
#include <cstdint>
#include <vector>

struct ptr_target {
  cg_symbol *p_sym;     // the object the record stands for; null for derived records
  PtrSet *p_objects;    // the objects the record stands for
  PtrSet *p_pointees;   // what those objects (after completion: the value) may point to
  Vector *p_structs;    // struct types members were selected through
  ptr_target *p_addr;   // the record of the address of this record's objects
  ptr_target *p_deref;  // one more level of indirection, made on demand
  PtrSet *p_flags;      // pointer-target flags of the pointer
  PtrSet *p_xflags;     // the record's own flags as a target
  uint8_t p_hastargets; // set by completion: p_pointees is not empty
  uint32_t p_maxsize;   // largest pointee (address records: the object's size)
  BitSet *p_regs;       // registers used by the functions pointed to
  uint32_t p_serial;    // creation order, from 1
};

// Set after the completion loop has converged (by the whole-program step).
extern bool pointGraphCompleted;

// A pointer or an object holding pointers: its ID nodes carry its record.
bool pointHolder(const cg_symbol *sym);

ptr_target *pointNew(void);
ptr_target *symTarget(cg_symbol *sym);
ptr_target *symTargetAtLevel(cg_symbol *sym);
ptr_target *pointUpdated(ptr_target *rec);
// The record of member `member` of the objects reached through rec.
ptr_target *pointMember(cg_symbol *member, ptr_target *rec, uint32_t depth);
// The record of a value that is one of two (a conditional's alternatives,
// records a and b at their levels): one record per pair, which takes the
// targets of both, so rebuilding the same tree adds no record.
ptr_target *pointEither(ptr_target *a, uint32_t alevel, ptr_target *b, uint32_t blevel);

// The global target set: the records that take part in completion.
void pointGlobalAdd(ptr_target *rec);
PtrSet *pointGlobalSet(void);
// Records of every pointer and pointer-holding object of the program,
// entered into the global target set (what the whole-program step does
// before completing the graph).
void pointGlobalAddProgram(void);

// Queries.
cg_symbol *pointFirstTarget(ptr_target *rec);
bool pointIsFtnPtr(ptr_target *rec);
bool pointAnyTargetHas(ptr_target *rec, uint64_t trackBits, int mode);
void pointTargetsAtDepth(PtrSet *set, ptr_target *rec, uint32_t depth);
// The records of a set in set order (serial, highest first), copied out so
// the caller may change the set while walking them; none for a null set.
std::vector<ptr_target *> pointSetMembers(PtrSet *set);
const BitSet *pointRegsUsed(ptr_target *rec);
// Text of a record's targets for reports and the dump (interned).
const char *pointTargetsString(ptr_target *rec);
cg_symbol *funcParamAt(cg_symbol *fn, uint32_t i);

// Graph updates.  pointAddTargetAt returns 1 for a new edge (before
// completion), else 0.
int pointAddTargetAt(ptr_target *dst, uint32_t ddepth, ptr_target *src, uint32_t sdepth);
int pointAddTarget(ptr_target *dst, ptr_target *src, uint32_t sdepth);
void pointAddTargets(ptr_target *rec, PtrSet *set);
bool pointAddTargetFtn(ptr_target *d, ptr_target *s);
ptr_target *pointDeref(ptr_target *rec, uint32_t depth, bool rebuild);
void pointUnifyPointees(ptr_target *rec);
void pointDropFuncTargets(ptr_target *rec, bool skipPointers);
// One completion pass; true when anything changed.
bool pointGraphComplete(void);
// After completion: every pointer's size from its targets; a new vector
// of the pointer symbols whose size changed.
Vector *updatePointerSizes(void);

// Pointer size: no record 1 after completion (2 before); a function
// pointer the code-pointer size; a data pointer the size its targets need.
uint32_t pointSize(ptr_target *rec);
// The pointer-kind id (row of the pointer-kind table) of a pointer with
// those targets: generic, bank, program-memory, EEPROM or function kinds.
uint32_t pointerKindId(ptr_target *rec);
// After completion, for a pointer declared with a memory-space qualifier
// on its target type (__ram, __rom): error 1513 for each target the
// pointer's flags put outside that memory.
void checkPtrSpaceQual(ptr_target *rec);
// The number of edges recorded (tests and statistics).
uint32_t pointEdgeCount(void);
// Forgets every record, edge and flag of an earlier program (fresh state
// per fuzz input and per test).
void pointReset(void);
