// C types of the code generator: construction from type strings,
// derivation, sizes (64-bit, saturating at 2^32-1), arithmetic classes,
// struct layout and the usual arithmetic conversions.  Type records are
// never freed; the basic types exist from typesInit on.
#pragma once
#include "cg.h"
#include <cstdio>

struct chipinfo_t;
struct ptr_target;

void typesInit(const chipinfo_t *chip);
// The chip of the run (set by typesInit; null before).
extern const chipinfo_t *type_chip;
cg_type *typeBasic(const char *code); // the record of a basic code
cg_type *typeVoid(void);
cg_type *typeNew(uint32_t item);
cg_type *typeDerive(cg_type *base, uint32_t item);
cg_type *typeMergeQual(cg_type *t, uint64_t bits);
cg_type *typeQualify(cg_type *t, uint64_t bits);
cg_type *typeNoQual(cg_type *t);
uint64_t typeQuals(const cg_type *t);
cg_type *typeSub(cg_type *t);
cg_type *typeArrayOf(cg_type *elem, uint32_t n);
// A copy of a function type, and of the function, pointer, array and
// qualifier records under it down to its innermost return type; the
// parameter vector is shared.
cg_type *typeCloneFtn(cg_type *t);
// After pointer-graph completion: t, or a copy of it whose value pointer
// (the first pointer level below qualifiers, arrays and function levels;
// never a function pointer) is as wide as record rec's targets need.
// Before completion, without a record, or when the width already agrees,
// t itself.
cg_type *typeWithPtrSize(cg_type *t, ptr_target *rec);
uint32_t typeSize(const cg_type *t);
uint32_t typeAlign(const cg_type *t);
uint8_t typeArith(const cg_type *t);
bool typeIsIntegral(const cg_type *t);
bool typeIsBit(const cg_type *t);
bool isBoolType(const cg_type *t);
bool typeIsPtr(const cg_type *t);
bool typeIsFtn(const cg_type *t);
bool typeIsStruct(const cg_type *t);
cg_type *typeForSizeArith(uint32_t size, uint8_t arith);
cg_type *typeArithResult(cg_type *t1, cg_type *t2);
bool typeEqual(cg_type *a, cg_type *b, bool strict);
uint64_t get_qual(char letter);
// Parses a type string (without its leading grave accent).  Nesting over
// 1000 levels is fatal 1121.
cg_type *typeParse(const char *s);
// Lays out a struct or union; returns true when the size changed.
bool structLayout(cg_type *t);
// The p-code type string of a type (qualifier letters, '*', '(', codes).
const char *typeString(const cg_type *t);
// A constant's value brought to the width and signedness of type t
// (wrapping; the boolean type gives 0 or 1, the bit type v & 1).
int64_t constValueFor(const cg_type *t, int64_t v);
// The qualifier dump of a declaration ("QUAL DUMP> ..."), one line.
void typeDump(FILE *out, const cg_symbol *sym);
// Code-pointer size of the chip (1 or 2 on baseline/mid-range).
uint32_t codePtrSize(void);
// Whether 64-bit integers are in force (--ll and the 64-bit-used bit).
bool longLongIs64(void);
extern int type_llSetting; // --ll digit
extern bool type_llUsed;
