// The program-metadata file: what the code generator learned about a
// whole program (attributes, formatted-I/O features, the call graph,
// interrupt levels with their roots and stack use, symbols), in memory
// and in its binary file form, with a text dump.
//
// Operations report failure by result and leave an error code in the
// object (md_getError, md_strerror); the module itself prints nothing.
#pragma once
#include <cstdint>
#include <cstdio>

#include "hash.h"
#include "sets.h"
#include "vector.h"

struct Metadata;
struct MdIntLevel;

// A node of the call graph. Only outgoing edges hang off it, so finding the callers of a function
// means scanning Metadata.fcallees for edges whose fcallee is that record.
struct MdFunction {
  uint32_t id;
  Metadata *owner;
  // A value of 0x5 means the function runs in the levels whose masks are 0x1 and 0x4, so
  // membership is tested with intlevels & level->mask.
  uint32_t intlevels; // one bit per interrupt level it runs in
  const char *srcfile;
  uint32_t srcline;
  const char *name;
  uint8_t isExtern;
  // The name table files the record under this string, so altering it in place would leave the
  // entry under the old key. The header offers a setter for name but none for ident.
  const char *ident; // key in the name table, unique
  // The two depths are in different units and must not be added together.
  uint32_t hwstack;  // levels
  uint32_t swstack;  // bytes
  uint8_t usesCstack;
  uint8_t recursive;
  uint8_t reentrant; // kept as read; 0 in new records
  uint8_t externCall;
  Vector *callees; // MdCallee *, edges out of this function
  MdFunction *duplicate;
};

struct MdCallee {
  // Also the slot of this edge in Metadata.fcallees, so it cannot be renumbered without moving the
  // record.
  uint32_t id;
  MdFunction *fcallee;
  MdFunction *fcaller;
  // Both flags belong to the edge and not to the called function, since one function can be called
  // directly from one place and indirectly from another.
  uint8_t argCall;
  uint8_t indirect;
};

struct MdRoot {
  uint32_t id;
  MdFunction *function;
  MdIntLevel *ilvl;
  // Held per root, apart from the function's own two figures, so a function that is a root of two
  // levels can carry different depths in each.
  uint32_t hwstack;
  uint32_t swstack;
};

struct MdIntLevel {
  uint32_t id;
  // The bit number is the level's slot in Metadata.ilvls: mask 0x10 belongs in slot 4. With 32
  // bits there can be at most 32 levels, in slots 0 to 31.
  uint32_t mask; // exactly one bit
  const char *name;
  struct {
    uint32_t used;
  } hwstack;
  // Software stack has a second figure beside the use: alloc is set by the caller through
  // md_ilvl_setSwAlloc, while this header has no setter for either used field.
  struct {
    uint32_t used;
    uint32_t alloc;
  } swstack;
  Vector *roots; // MdRoot *
  Metadata *owner;
};

struct MdSymbol {
  uint32_t id;
  const char *lexname;
  const char *basename;
  uint32_t size;
  uint64_t address;
  uint64_t flags;
  const char *file;
  uint32_t line;
  Metadata *owner; // null until added
};

struct MdAttrTable {
  char key[8];
  // Each value is a separate allocation owned by the table. Giving a name a new value means
  // writing through the old pointer or freeing it, or the old number leaks.
  HashTable *table; // name -> uint64_t * (owned)
};

struct MdList {
  char key[8];
  // Because a record's slot is its identifier, this is a slot position as well as a number;
  // reusing a number would put two records in one place.
  uint32_t next; // next identifier number
  Vector *list;  // records at the slot of their identifier
};

struct Metadata {
  char magic[8];
  // Handed out as a C string by md_getTitle, so the terminator must lie within the array, which
  // leaves 127 characters of text at most.
  char title[128];
  struct {
    uint16_t major, minor;
  } version;
  uint8_t reserved[128];
  MdAttrTable gen, prf, scf;
  MdList fcallees;
  // The same records are reachable in two ways, by position through list and by ident through
  // names. Adding a function has to update both, or lookup and iteration disagree.
  struct {
    char key[8];
    uint32_t next;
    Vector *list;
    HashTable *names;
  } functions;
  MdList roots;
  MdList ilvls; // slot = bit number of the level's mask
  // There is no next counter here: a symbol's identifier comes from the caller, through md_sym_new
  // or md_sym_setId, so do not take it for the index that md_symbolAt expects.
  struct {
    char key[8];
    Vector *list;
  } symbols;
  uint32_t error;
  struct {
    char *buff;
    uint32_t size;
  } strbuff;
};

// Zero means no error. Codes 4 to 7 follow the leading fields of Metadata in order, and the
// sections after them have one code for the key and one for the list. Add new codes at the end so
// that existing numbers keep their meaning.
enum {
  MD_OK = 0,
  MD_ENULL = 1,
  MD_EEMPTY = 2,
  MD_ENOMEM = 3,
  MD_EMAGIC = 4,
  MD_ETITLE = 5,
  MD_EVERSION = 6,
  MD_ERESERVED = 7,
  MD_EGENKEY = 8,
  MD_EGENLIST = 9,
  MD_EPRFKEY = 10,
  MD_EPRFLIST = 11,
  MD_ESCFKEY = 12,
  MD_ESCFLIST = 13,
  MD_ESRCLINE = 14,
  MD_ESTACK = 15,
  MD_ECIRCULAR = 16,
  MD_EFUNCKEY = 17,
  MD_EFUNCLIST = 18,
  MD_ECALLEENOFUNC = 19,
  MD_ECALLEERANGE = 20,
  MD_ECALLEEKEY = 21,
  MD_ECALLEELIST = 22,
  MD_EMASK = 23,
  MD_EILVLKEY = 24,
  MD_EILVLLIST = 25,
  MD_EROOTNOFUNC = 26,
  MD_EROOTKEY = 27,
  MD_EROOTLIST = 28,
  MD_EFOREIGN = 29,
  MD_ESYMKEY = 30,
  MD_ESYMLIST = 31,
};

// Object and file.
Metadata *md_new(void);
bool md_read(Metadata *md, FILE *fp);
// A failure part way can leave incomplete output on fp. Use md_writeFile when an existing file
// must survive a failed write, since it replaces the file only once the new one is complete.
bool md_write(Metadata *md, FILE *fp);
// md_write to a temp file beside path, renamed over it when complete.
bool md_writeFile(Metadata *md, const char *path);
bool md_dump(Metadata *md, FILE *fp);
int md_destroy(Metadata *md);
// Takes a const object, so asking does not reset the code; that is what md_clearError is for.
uint32_t md_getError(const Metadata *md);
int md_clearError(Metadata *md);
const char *md_strerror(uint32_t code);
const char *md_getTitle(const Metadata *md);
uint16_t md_getVersionMajor(const Metadata *md);
uint16_t md_getVersionMinor(const Metadata *md);

// Attribute tables.
bool md_setGenAttr(Metadata *md, const char *name, uint64_t value);
bool md_setPrfAttr(Metadata *md, const char *name, uint64_t value);
bool md_setScfAttr(Metadata *md, const char *name, uint64_t value);
bool md_hasGenAttr(Metadata *md, const char *name);
bool md_hasPrfAttr(Metadata *md, const char *name);
bool md_hasScfAttr(Metadata *md, const char *name);
// Every uint64_t is a possible stored value, so the result alone cannot show that a name is
// missing. Call md_hasGenAttr first where 0 and absent must be told apart; the other two tables
// work in the same pairs.
uint64_t md_getGenAttr(Metadata *md, const char *name);
uint64_t md_getPrfAttr(Metadata *md, const char *name);
uint64_t md_getScfAttr(Metadata *md, const char *name);
uint32_t md_genAttrCount(const Metadata *md);
uint32_t md_prfAttrCount(const Metadata *md);
uint32_t md_scfAttrCount(const Metadata *md);
Vector *md_prfAttrNames(Metadata *md);
Vector *md_scfAttrNames(Metadata *md);

bool md_setStkopt(Metadata *md, uint32_t v);
uint32_t md_getStkopt(Metadata *md);
bool md_hasStkopt(Metadata *md);
bool md_setStkguideopt(Metadata *md, uint32_t v);
uint32_t md_getStkguideopt(Metadata *md);
bool md_hasStkguideopt(Metadata *md);
// The only signed option among these, so negative levels can be passed; the attribute tables
// themselves hold uint64_t.
bool md_setOptimlevel(Metadata *md, signed char v);
signed char md_getOptimlevel(Metadata *md);
bool md_hasOptimlevel(Metadata *md);
bool md_setDebuggerHwstk(Metadata *md, uint32_t v);
uint32_t md_getDebuggerHwstk(Metadata *md);
bool md_hasDebuggerHwstk(Metadata *md);
bool md_setHwstkSize(Metadata *md, uint32_t v);
uint32_t md_getHwstkSize(Metadata *md);
bool md_hasHwstkSize(Metadata *md);

// Functions.
MdFunction *md_addFunction(Metadata *md, const char *ident);
bool md_hasFunction(Metadata *md, const char *ident);
MdFunction *md_findFunction(Metadata *md, const char *ident);
uint32_t md_functionCount(const Metadata *md);
MdFunction *md_functionAt(const Metadata *md, uint32_t i);
bool md_func_setSource(MdFunction *f, const char *file, uint32_t line);
const char *md_func_getSourceFile(const MdFunction *f);
uint32_t md_func_getSourceLine(const MdFunction *f);
bool md_func_setName(MdFunction *f, const char *name);
const char *md_func_getName(const MdFunction *f);
const char *md_func_getIdent(const MdFunction *f);
bool md_func_setIntLevels(MdFunction *f, uint32_t mask);
uint32_t md_func_getIntLevels(const MdFunction *f);
bool md_func_setSwStack(MdFunction *f, uint32_t bytes);
uint32_t md_func_getSwStack(const MdFunction *f);
bool md_func_setHwStack(MdFunction *f, uint32_t levels);
uint32_t md_func_getHwStack(const MdFunction *f);
bool md_func_setUsesCstack(MdFunction *f, bool flag);
bool md_func_getUsesCstack(const MdFunction *f);
bool md_func_setRecursive(MdFunction *f, bool flag);
bool md_func_isRecursive(const MdFunction *f);
// Has no matching setter, because the flag is only carried over from a file that was read.
bool md_func_isReentrant(const MdFunction *f);
bool md_func_setExtern(MdFunction *f, bool flag);
bool md_func_isExtern(const MdFunction *f);
bool md_func_setExternCall(MdFunction *f, bool flag);
bool md_func_hasExternCall(const MdFunction *f);
bool md_func_setDuplicate(MdFunction *f, MdFunction *g);
MdFunction *md_func_getDuplicate(const MdFunction *f);
bool md_func_isDuplicate(const MdFunction *f);
Vector *md_cstackFunctions(Metadata *md);
Vector *md_noCstackFunctions(Metadata *md);
Vector *md_recursiveFunctions(Metadata *md);
Vector *md_externFunctions(Metadata *md);
int md_func_compareIdent(const void *a, const void *b);

// Call edges.
MdCallee *md_func_addCallee(MdFunction *f, MdFunction *g);
uint32_t md_func_calleeCount(const MdFunction *f);
MdCallee *md_func_calleeAt(MdFunction *f, uint32_t i);
bool md_callee_setArgCall(MdCallee *c, bool flag);
bool md_callee_isArgCall(const MdCallee *c);
bool md_callee_setIndirect(MdCallee *c, bool flag);
bool md_callee_isIndirect(const MdCallee *c);
MdFunction *md_callee_getCallee(const MdCallee *c);
MdFunction *md_callee_getCaller(const MdCallee *c);

// Interrupt levels and roots.
MdIntLevel *md_addIntLevel(Metadata *md, uint32_t mask);
bool md_hasAnyIntLevel(Metadata *md, uint32_t mask);
MdIntLevel *md_findIntLevel(Metadata *md, uint32_t mask);
uint32_t md_intLevelCount(const Metadata *md);
// Takes a bit number and not a running count: a level with mask 0x8 is at slot 3 even when it is
// the only one, so lower slots may have no level.
MdIntLevel *md_intLevelAt(const Metadata *md, uint32_t slot);
uint32_t md_ilvl_getMask(const MdIntLevel *l);
bool md_ilvl_setName(MdIntLevel *l, const char *name);
const char *md_ilvl_getName(const MdIntLevel *l);
uint32_t md_ilvl_getHwStack(const MdIntLevel *l);
uint32_t md_ilvl_getSwStack(const MdIntLevel *l);
bool md_ilvl_setSwAlloc(MdIntLevel *l, uint32_t bytes);
uint32_t md_ilvl_getSwAlloc(const MdIntLevel *l);
uint32_t md_totalIntHwStack(const Metadata *md);
MdRoot *md_ilvl_addRoot(MdIntLevel *l, MdFunction *f);
uint32_t md_ilvl_rootCount(const MdIntLevel *l);
MdRoot *md_ilvl_rootAt(const MdIntLevel *l, uint32_t i);
MdIntLevel *md_root_getIlvl(const MdRoot *r);
MdFunction *md_root_getFunction(const MdRoot *r);
bool md_root_setHwStack(MdRoot *r, uint32_t levels);
bool md_root_setSwStack(MdRoot *r, uint32_t bytes);
uint32_t md_root_getHwStack(const MdRoot *r);
uint32_t md_root_getSwStack(const MdRoot *r);

// Call-graph walks; the visitor returns true to go on.
typedef bool (*MdVisitor)(MdCallee *edge, uint32_t depth, void *arg);
// The graph can contain cycles, as with recursive functions, so visited is what lets a walk end.
// The caller supplies the set, which lets one set span several starting functions. A visitor's
// wish to end the walk travels through stop, apart from the result, which reports failure.
bool md_walkCallees(MdFunction *f, MdVisitor visitor, uint32_t depth, void *arg, PtrSet *visited,
                    bool *stop);
bool md_func_walkCalls(MdFunction *f, MdVisitor visitor, void *arg);
bool md_root_walkCalls(MdRoot *r, MdVisitor visitor, void *arg);
bool md_ilvl_walkCalls(MdIntLevel *l, MdVisitor visitor, void *arg);
bool md_walkAllCalls(Metadata *md, MdVisitor visitor, void *arg);

// Symbols.
MdSymbol *md_sym_alloc(void);
// Makes a symbol that belongs to no Metadata yet; its owner stays null until md_addSymbol takes
// it.
MdSymbol *md_sym_new(uint32_t id, const char *lexname, const char *basename, uint32_t size,
                     uint64_t address, uint64_t flags, const char *file, uint32_t line);
bool md_sym_setId(MdSymbol *s, uint32_t id);
uint32_t md_sym_getId(const MdSymbol *s);
bool md_sym_setLexname(MdSymbol *s, const char *v);
const char *md_sym_getLexname(const MdSymbol *s);
bool md_sym_setBasename(MdSymbol *s, const char *v);
const char *md_sym_getBasename(const MdSymbol *s);
bool md_sym_setSize(MdSymbol *s, uint32_t v);
uint32_t md_sym_getSize(const MdSymbol *s);
bool md_sym_setAddress(MdSymbol *s, uint64_t v);
uint64_t md_sym_getAddress(const MdSymbol *s);
// Adds bits to those already there. No function in this header clears a flag again.
bool md_sym_addFlags(MdSymbol *s, uint64_t v);
uint64_t md_sym_getFlags(const MdSymbol *s);
bool md_sym_setFile(MdSymbol *s, const char *v);
const char *md_sym_getFile(const MdSymbol *s);
bool md_sym_setLine(MdSymbol *s, uint32_t v);
uint32_t md_sym_getLine(const MdSymbol *s);
bool md_addSymbol(Metadata *md, MdSymbol *s);
int md_symbolIndex(const Metadata *md, const MdSymbol *s);
bool md_removeSymbol(Metadata *md, const MdSymbol *s);
uint32_t md_symbolCount(const Metadata *md);
MdSymbol *md_symbolAt(const Metadata *md, uint32_t i);
