// Program-metadata object and file.
//
// The file is read into memory whole before it is parsed, so every count,
// identifier and string can be checked against the bytes actually there:
// a damaged file fails with the error code of the section it breaks, and
// never makes the reader run past its data or allocate beyond what the
// file could describe.
#include "metadata.h"

#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "install.h"
#include "outfile.h"
#include "strcache.h"

// Keeps the metadata of one compiled program as a graph of records and moves it between memory, a
// binary file and a text dump. The Metadata object holds master lists of functions, call edges,
// interrupt levels, roots and symbols; functions and levels hold vectors that point into those
// lists. Setters check their input and leave an error code in the shared object, which stays until
// it is replaced or cleared. Reading loads the bytes, parses the sections in one fixed order and
// resolves identifiers to pointers; writing emits the same order, so md_parse and md_emit must
// change together.
static const char MD_MAGIC[8] = {'!', 'Q', 'V', '8', 'M', 'E', 'T', 'A'};
static const char MD_TITLE_FMT[] =
    "\nTorvane Obrin QV8 V%s program metadata\nMetadata format V%u.%u\n";
enum { MD_VERSION_MAJOR = 1, MD_VERSION_MINOR = 1 };

// Stores the code and returns false, so that a caller can report and leave in one statement. A
// later failure overwrites an earlier code and success does not reset it; md_clearError does. A
// null object is accepted because a symbol may have no owner yet.
static bool md_fail(Metadata *md, uint32_t code) {
  if (md) md->error = code;
  return false;
}

// The same for functions that return a pointer. T appears in no parameter, so the caller must name
// it, as in md_failp<MdFunction>.
template <typename T> static T *md_failp(Metadata *md, uint32_t code) {
  md_fail(md, code);
  return nullptr;
}

// Copies exactly eight characters and drops the terminator, so a key must be eight characters
// long; shorter names are padded with a space, as in "ROOTS"-like keys such as "FUNCTNS ".
static void md_key(char dst[8], const char *key) {
  memcpy(dst, key, 8);
}

// Turns the empty string into null. The file has no other way to show a missing string, and
// out_str writes null back as "", so a null field survives a write and a read.
static const char *md_intern(const char *s) {
  return s && *s ? cache_string(s) : nullptr;
}

// Bit number of the lowest set bit; mask must not be 0.
static uint32_t md_lowbit(uint32_t mask) {
  return (uint32_t)__builtin_ctz(mask);
}
static bool md_onebit(uint32_t mask) {
  // mask & (mask - 1) clears the lowest set bit, so the result is 0 when there was just one: 0x08
  // & 0x07 is 0, but 0x0C & 0x0B leaves 0x08. Zero has no bit and is ruled out first.
  return mask && !(mask & (mask - 1));
}

// Slot count less one: the highest identifier of a list whose slot 0 is
// kept empty.
static uint32_t md_highest(Vector *list) {
  // A list with slots 0 to 3 has size 4 and gives 3. A list that was never filled has size 0 and
  // must give 0, not wrap around to the largest unsigned number.
  uint32_t n = vec_size(list);
  return n ? n - 1 : 0;
}

// ---- object ---------------------------------------------------------------

Metadata *md_new(void) {
  // Several fields are not set here, such as error, reserved and the end of title, so this needs
  // xmalloc to return zeroed memory. The same holds for the records created further down.
  Metadata *md = (Metadata *)xmalloc(sizeof *md);
  memcpy(md->magic, MD_MAGIC, 8);
  int n = snprintf(md->title, sizeof md->title, MD_TITLE_FMT, reg_version(), MD_VERSION_MAJOR,
                   MD_VERSION_MINOR);
  // Nothing but the object itself has been allocated at this point, so a plain free is enough.
  // Tables and lists must be created after this check.
  if (n < 0) {
    free(md);
    return nullptr;
  }
  md->version.major = MD_VERSION_MAJOR;
  md->version.minor = MD_VERSION_MINOR;
  md_key(md->gen.key, "GENATTRS");
  md_key(md->prf.key, "PRFATTRS");
  md_key(md->scf.key, "SCFATTRS");
  md_key(md->fcallees.key, "FCALLEES");
  md_key(md->functions.key, "FUNCTNS ");
  md_key(md->roots.key, "INTROOTS");
  md_key(md->ilvls.key, "INTLVLS ");
  md_key(md->symbols.key, "SYMBOLS ");
  md->gen.table = hash_new(23, hash_strHash, hash_strCmp);
  md->prf.table = hash_new(23, hash_strHash, hash_strCmp);
  md->scf.table = hash_new(23, hash_strHash, hash_strCmp);
  // Identifiers start at 1 because 0 means "none" in the file: an empty level slot, an empty
  // symbol slot or a function without a duplicate. Symbols have no such counter; their identifiers
  // come from the caller.
  md->fcallees.next = md->functions.next = md->roots.next = md->ilvls.next = 1;
  md->fcallees.list = vec_newDefault();
  md->functions.list = vec_newDefault();
  md->functions.names = hash_new(101, hash_strHash, hash_strCmp);
  md->roots.list = vec_newDefault();
  md->ilvls.list = vec_newDefault();
  md->symbols.list = vec_newDefault();
  // The string buffer starts at 128 bytes, and in_str replaces it when a longer string arrives.
  // buff and size must change together.
  md->strbuff.size = 128;
  md->strbuff.buff = (char *)xmalloc(md->strbuff.size);
  return md;
}

// The table's values are cells allocated one by one in md_setAttr or md_readAttrs. They are
// collected and freed before the table goes, since afterwards nothing would lead to them.
static void md_freeAttrs(MdAttrTable *t) {
  Vector *values = hash_values(t->table);
  for (uint32_t i = 0; i < vec_size(values); i++)
    free(vec_elementAt(values, i));
  vec_destroy(values);
  hash_destroy(t->table);
}

// Frees every record in a list; each record kind owns one vector.
template <typename T, Vector *T::*Sub> static void md_freeList(Vector *list) {
  for (uint32_t i = 0; i < vec_size(list); i++) {
    T *r = (T *)vec_elementAt(list, i);
    // Slots can be empty: slot 0 of the function list, and the slot of any interrupt level that
    // was not added. The test is needed because the record is dereferenced on the next line.
    if (!r) continue;
    // Just the vector goes here, not what it points to. Edges and roots also sit in their master
    // lists and are freed through those, so freeing them here as well would free them twice.
    vec_destroy(r->*Sub);
    free(r);
  }
  vec_destroy(list);
}

// Frees each record through its master list, which is the single owner. This includes symbols
// handed over with md_addSymbol, so pointers to any record of this object are dead afterwards.
// Strings come from the string cache and are left alone.
int md_destroy(Metadata *md) {
  if (!md) return 0;
  md_freeAttrs(&md->gen);
  md_freeAttrs(&md->prf);
  md_freeAttrs(&md->scf);
  for (uint32_t i = 0; i < vec_size(md->fcallees.list); i++)
    free(vec_elementAt(md->fcallees.list, i));
  vec_destroy(md->fcallees.list);
  md_freeList<MdFunction, &MdFunction::callees>(md->functions.list);
  hash_destroy(md->functions.names);
  for (uint32_t i = 0; i < vec_size(md->roots.list); i++)
    free(vec_elementAt(md->roots.list, i));
  vec_destroy(md->roots.list);
  md_freeList<MdIntLevel, &MdIntLevel::roots>(md->ilvls.list);
  for (uint32_t i = 0; i < vec_size(md->symbols.list); i++)
    free(vec_elementAt(md->symbols.list, i));
  vec_destroy(md->symbols.list);
  free(md->strbuff.buff);
  free(md);
  return 0;
}

// A null object reports MD_ENULL, so a caller can ask for the error after a failed call without
// testing the pointer first.
uint32_t md_getError(const Metadata *md) {
  return md ? md->error : (uint32_t)MD_ENULL;
}

int md_clearError(Metadata *md) {
  if (!md) return MD_ENULL;
  md->error = MD_OK;
  return 0;
}

const char *md_strerror(uint32_t code) {
  // The position of a text is its error code, so the order must follow the MD_E constants. A new
  // code needs its text at the same position, or later codes get the wrong message.
  static const char *const texts[] = {
      "OK",
      "Null argument",
      "Empty string",
      "Out of memory",
      "Reading/writing header magic number",
      "Reading/writing header title",
      "Reading/writing header version",
      "Reading/writing header reserved area",
      "Reading/writing general attributes magic number",
      "Reading/writing general attributes list",
      "Reading/writing printf attributes magic number",
      "Reading/writing printf attributes list",
      "Reading/writing scanf attributes magic number",
      "Reading/writing scanf attributes list",
      "Bad source line-number",
      "Data stack conflict",
      "Invalid circular reference",
      "Reading/writing function list magic number",
      "Reading/writing the function list",
      "Callee has no function",
      "Callee does not exist",
      "Reading/writing function callees magic number",
      "Reading/writing fucntion callees list",
      "Invalid interrupt-level mask",
      "Reading/writing interrupt-level list magic number",
      "Reading/writing the interrupt-level list",
      "Root has no function",
      "Reading/writing root list magic number",
      "Reading/writing the root list",
      "Foreign metadata",
  };
  // A code past the end of the table gives a fixed text instead of an out-of-range read.
  return code < sizeof texts / sizeof texts[0] ? texts[code] : "Unknown error";
}

const char *md_getTitle(const Metadata *md) {
  if (!md) return nullptr;
  // A title read from a file is 128 raw bytes and may have no zero byte. The extra byte ends the
  // string in that case; a shorter title ends at its own zero byte.
  char t[129];
  memcpy(t, md->title, 128);
  t[128] = 0;
  return cache_string(t);
}

uint16_t md_getVersionMajor(const Metadata *md) {
  return md ? md->version.major : 0;
}
uint16_t md_getVersionMinor(const Metadata *md) {
  return md ? md->version.minor : 0;
}

// ---- attributes -------------------------------------------------------------

static bool md_setAttr(Metadata *md, MdAttrTable *t, const char *name, uint64_t value) {
  // Null and empty names are refused with different codes. An empty name could not be read back,
  // because md_readAttrs treats it as a damaged list.
  if (!name) return md_fail(md, MD_ENULL);
  if (!*name) return md_fail(md, MD_EEMPTY);
  // Setting a name again succeeds without changing the value: after "stkopt" is set to 1, setting
  // it to 2 returns true and the getter still gives 1.
  if (hash_haskey(t->table, name)) return true; // the first value stays
  // Values live in cells of their own because the table stores pointers and a 64-bit value may not
  // fit in one.
  uint64_t *cell = (uint64_t *)xmalloc(sizeof *cell);
  *cell = value;
  hash_insert(t->table, name, cell);
  return true;
}

static bool md_hasAttr(Metadata *md, MdAttrTable *t, const char *name) {
  if (!name) return md_fail(md, MD_ENULL);
  return hash_haskey(t->table, name);
}

// Returns 0 both for an absent name and for a stored 0; md_hasAttr tells the two apart. A null
// name also gives 0, but sets the error.
static uint64_t md_getAttr(Metadata *md, MdAttrTable *t, const char *name) {
  if (!name) return md_fail(md, MD_ENULL);
  uint64_t *cell = (uint64_t *)hash_get(t->table, name);
  return cell ? *cell : 0;
}

bool md_setGenAttr(Metadata *md, const char *name, uint64_t v) {
  return md && md_setAttr(md, &md->gen, name, v);
}
bool md_setPrfAttr(Metadata *md, const char *name, uint64_t v) {
  return md && md_setAttr(md, &md->prf, name, v);
}
bool md_setScfAttr(Metadata *md, const char *name, uint64_t v) {
  return md && md_setAttr(md, &md->scf, name, v);
}
bool md_hasGenAttr(Metadata *md, const char *name) {
  return md && md_hasAttr(md, &md->gen, name);
}
bool md_hasPrfAttr(Metadata *md, const char *name) {
  return md && md_hasAttr(md, &md->prf, name);
}
bool md_hasScfAttr(Metadata *md, const char *name) {
  return md && md_hasAttr(md, &md->scf, name);
}
uint64_t md_getGenAttr(Metadata *md, const char *name) {
  return md ? md_getAttr(md, &md->gen, name) : 0;
}
uint64_t md_getPrfAttr(Metadata *md, const char *name) {
  return md ? md_getAttr(md, &md->prf, name) : 0;
}
uint64_t md_getScfAttr(Metadata *md, const char *name) {
  return md ? md_getAttr(md, &md->scf, name) : 0;
}
uint32_t md_genAttrCount(const Metadata *md) {
  return md ? hash_count(md->gen.table) : 0;
}
uint32_t md_prfAttrCount(const Metadata *md) {
  return md ? hash_count(md->prf.table) : 0;
}
uint32_t md_scfAttrCount(const Metadata *md) {
  return md ? hash_count(md->scf.table) : 0;
}
// The vector is newly made for the caller, who must destroy it, as md_writeAttrs does with the
// result of hash_keys. Null comes back only for a null object.
Vector *md_prfAttrNames(Metadata *md) {
  return md ? hash_keys(md->prf.table) : nullptr;
}
Vector *md_scfAttrNames(Metadata *md) {
  return md ? hash_keys(md->scf.table) : nullptr;
}

// This and the accessors below are fixed names in the general table, so the rule that the first
// value stays applies to them too, and their values are saved with the general attributes.
bool md_setStkopt(Metadata *md, uint32_t v) {
  return md_setGenAttr(md, "stkopt", v);
}
uint32_t md_getStkopt(Metadata *md) {
  return (uint32_t)md_getGenAttr(md, "stkopt");
}
bool md_hasStkopt(Metadata *md) {
  return md_hasGenAttr(md, "stkopt");
}
bool md_setStkguideopt(Metadata *md, uint32_t v) {
  return md_setGenAttr(md, "stkguideopt", v);
}
uint32_t md_getStkguideopt(Metadata *md) {
  return (uint32_t)md_getGenAttr(md, "stkguideopt");
}
bool md_hasStkguideopt(Metadata *md) {
  return md_hasGenAttr(md, "stkguideopt");
}
// Stored sign-extended from the signed byte.
bool md_setOptimlevel(Metadata *md, signed char v) {
  return md_setGenAttr(md, "optimlevel", (uint64_t)(int64_t)v);
}
signed char md_getOptimlevel(Metadata *md) {
  // Taking the low byte undoes the sign extension: -1 is stored as 64 one bits, and its low byte
  // 0xFF reads back as -1. An absent level reads as 0, so md_hasOptimlevel must be asked first.
  return (signed char)md_getGenAttr(md, "optimlevel");
}
bool md_hasOptimlevel(Metadata *md) {
  return md_hasGenAttr(md, "optimlevel");
}
bool md_setDebuggerHwstk(Metadata *md, uint32_t v) {
  return md_setGenAttr(md, "debugger_hwstk", v);
}
uint32_t md_getDebuggerHwstk(Metadata *md) {
  return (uint32_t)md_getGenAttr(md, "debugger_hwstk");
}
bool md_hasDebuggerHwstk(Metadata *md) {
  return md_hasGenAttr(md, "debugger_hwstk");
}
bool md_setHwstkSize(Metadata *md, uint32_t v) {
  return md_setGenAttr(md, "hwstk_size", v);
}
uint32_t md_getHwstkSize(Metadata *md) {
  return (uint32_t)md_getGenAttr(md, "hwstk_size");
}
bool md_hasHwstkSize(Metadata *md) {
  return md_hasGenAttr(md, "hwstk_size");
}

// ---- functions ---------------------------------------------------------------

static MdFunction *md_newFunction(Metadata *md, uint32_t id) {
  MdFunction *f = (MdFunction *)xmalloc(sizeof *f);
  f->id = id;
  f->owner = md;
  f->callees = vec_newDefault();
  vec_setAt(md->functions.list, f, id);
  return f;
}

MdFunction *md_addFunction(Metadata *md, const char *ident) {
  if (!md) return nullptr;
  if (!ident) return md_failp<MdFunction>(md, MD_ENULL);
  if (!*ident) return md_failp<MdFunction>(md, MD_EEMPTY);
  // Adding a known identifier returns the existing record and uses up no number, so callers need
  // not look it up first.
  MdFunction *f = (MdFunction *)hash_get(md->functions.names, ident);
  if (f) return f;
  f = md_newFunction(md, md->functions.next++);
  f->ident = cache_string(ident);
  f->name = ident;
  hash_insert(md->functions.names, ident, f);
  return f;
}

bool md_hasFunction(Metadata *md, const char *ident) {
  return md_findFunction(md, ident) != nullptr;
}

MdFunction *md_findFunction(Metadata *md, const char *ident) {
  if (!md) return nullptr;
  if (!ident) return md_failp<MdFunction>(md, MD_ENULL);
  return (MdFunction *)hash_get(md->functions.names, ident);
}

// Counts the names, not the list slots, since slot 0 of the list is empty. With three functions
// the list has four slots and this gives 3.
uint32_t md_functionCount(const Metadata *md) {
  return md ? hash_count(md->functions.names) : 0;
}

MdFunction *md_functionAt(const Metadata *md, uint32_t i) {
  // Shifts a zero-based index past the empty slot 0, so indexes 0 to count - 1 reach identifiers 1
  // to count.
  return md ? (MdFunction *)vec_elementAt(md->functions.list, i + 1) : nullptr;
}

// A string for a record's setter: null is error 1, "" error 2.
static bool md_checkText(Metadata *md, const char *s) {
  if (!s) return md_fail(md, MD_ENULL);
  if (!*s) return md_fail(md, MD_EEMPTY);
  return true;
}

bool md_func_setSource(MdFunction *f, const char *file, uint32_t line) {
  if (!f || !md_checkText(f->owner, file)) return false;
  // Both arguments are checked before either field is stored, so a refused call leaves the earlier
  // file and line together.
  if (line == 0) return md_fail(f->owner, MD_ESRCLINE);
  f->srcfile = cache_string(file);
  f->srcline = line;
  return true;
}

const char *md_func_getSourceFile(const MdFunction *f) {
  return f ? f->srcfile : nullptr;
}
uint32_t md_func_getSourceLine(const MdFunction *f) {
  return f ? f->srcline : 0;
}

bool md_func_setName(MdFunction *f, const char *name) {
  if (!f || !md_checkText(f->owner, name)) return false;
  f->name = cache_string(name);
  return true;
}

const char *md_func_getName(const MdFunction *f) {
  return f ? f->name : nullptr;
}
const char *md_func_getIdent(const MdFunction *f) {
  return f ? f->ident : nullptr;
}

bool md_func_setIntLevels(MdFunction *f, uint32_t mask) {
  if (!f) return false;
  f->intlevels = mask;
  return true;
}

uint32_t md_func_getIntLevels(const MdFunction *f) {
  return f ? f->intlevels : 0;
}

bool md_func_setSwStack(MdFunction *f, uint32_t bytes) {
  if (!f) return false;
  // A software stack size and the usesCstack flag exclude each other. Zero is accepted in either
  // state, so a function with 12 bytes must first be set to 0 before the flag can be set.
  if (f->usesCstack && bytes) return md_fail(f->owner, MD_ESTACK);
  f->swstack = bytes;
  return true;
}

uint32_t md_func_getSwStack(const MdFunction *f) {
  return f ? f->swstack : 0;
}

bool md_func_setHwStack(MdFunction *f, uint32_t levels) {
  if (!f) return false;
  f->hwstack = levels;
  return true;
}

uint32_t md_func_getHwStack(const MdFunction *f) {
  return f ? f->hwstack : 0;
}

bool md_func_setUsesCstack(MdFunction *f, bool flag) {
  if (!f) return false;
  // The other half of the rule in md_func_setSwStack. Clearing the flag is accepted whatever the
  // stack size.
  if (flag && f->swstack) return md_fail(f->owner, MD_ESTACK);
  f->usesCstack = flag;
  return true;
}

bool md_func_getUsesCstack(const MdFunction *f) {
  return f && f->usesCstack;
}

bool md_func_setRecursive(MdFunction *f, bool flag) {
  if (!f) return false;
  // The recursive mark is refused while usesCstack is set; clearing it is accepted in any state.
  if (flag && f->usesCstack) return md_fail(f->owner, MD_ESTACK);
  f->recursive = flag;
  return true;
}

bool md_func_isRecursive(const MdFunction *f) {
  return f && f->recursive;
}

// Reentrant means called from two or more interrupt levels.
bool md_func_isReentrant(const MdFunction *f) {
  // One bit of intlevels stands for one level, so two set bits are enough: 0x5 is reentrant, 0x4
  // is not. The answer follows the mask at the time of the call.
  return f && __builtin_popcount(f->intlevels) >= 2;
}

bool md_func_setExtern(MdFunction *f, bool flag) {
  if (!f) return false;
  f->isExtern = flag;
  return true;
}

bool md_func_isExtern(const MdFunction *f) {
  return f && f->isExtern;
}

bool md_func_setExternCall(MdFunction *f, bool flag) {
  if (!f) return false;
  f->externCall = flag;
  return true;
}

bool md_func_hasExternCall(const MdFunction *f) {
  return f && f->externCall;
}

// A null g removes the link. A function cannot duplicate itself, and both must belong to the same
// object, because the file stores the link as an identifier that has meaning only within one
// object.
bool md_func_setDuplicate(MdFunction *f, MdFunction *g) {
  if (!f) return false;
  if (g == f) return md_fail(f->owner, MD_ECIRCULAR);
  if (g && g->owner != f->owner) return md_fail(f->owner, MD_EFOREIGN);
  f->duplicate = g;
  return true;
}

MdFunction *md_func_getDuplicate(const MdFunction *f) {
  return f ? f->duplicate : nullptr;
}
bool md_func_isDuplicate(const MdFunction *f) {
  return f && f->duplicate;
}

// Walks the list in identifier order and returns a new vector, which the caller destroys. The
// functions in it still belong to the metadata and must not be freed.
static Vector *md_selectFunctions(Metadata *md, bool (*keep)(const MdFunction *)) {
  if (!md) return nullptr;
  Vector *v = vec_newDefault();
  for (uint32_t i = 1; i < vec_size(md->functions.list); i++) {
    MdFunction *f = (MdFunction *)vec_elementAt(md->functions.list, i);
    if (f && keep(f)) vec_add(v, f);
  }
  return v;
}

Vector *md_cstackFunctions(Metadata *md) {
  return md_selectFunctions(md, [](const MdFunction *f) { return f->usesCstack != 0; });
}
Vector *md_noCstackFunctions(Metadata *md) {
  return md_selectFunctions(md, [](const MdFunction *f) { return f->usesCstack == 0; });
}
Vector *md_recursiveFunctions(Metadata *md) {
  return md_selectFunctions(md, [](const MdFunction *f) { return f->recursive != 0; });
}
Vector *md_externFunctions(Metadata *md) {
  return md_selectFunctions(md, [](const MdFunction *f) { return f->isExtern != 0; });
}

// Meant for sorting arrays of function pointers: the arguments point to the elements, so one more
// dereference is needed to reach the functions. The order is by byte value, not by locale.
int md_func_compareIdent(const void *a, const void *b) {
  const MdFunction *fa = *(MdFunction *const *)a, *fb = *(MdFunction *const *)b;
  return strcmp(fa->ident, fb->ident);
}

// ---- call edges ------------------------------------------------------------------

MdCallee *md_func_addCallee(MdFunction *f, MdFunction *g) {
  if (!f) return nullptr;
  Metadata *md = f->owner;
  if (!g) return md_failp<MdCallee>(md, MD_ECALLEENOFUNC);
  // Edges are saved by identifier, so a callee from another object would come back as a different
  // function or as none.
  if (g->owner != md) return md_failp<MdCallee>(md, MD_EFOREIGN);
  // A caller has at most one edge to a given callee. A second call from the same function returns
  // the first edge, so its argCall and indirect flags are shared by all those calls. A function
  // may be its own callee.
  for (uint32_t i = 0; i < vec_size(f->callees); i++) {
    MdCallee *c = (MdCallee *)vec_elementAt(f->callees, i);
    if (c->fcallee == g) return c;
  }
  MdCallee *c = (MdCallee *)xmalloc(sizeof *c);
  c->id = md->fcallees.next++;
  c->fcallee = g;
  c->fcaller = f;
  // The edge goes into the master list, which owns it, and into the caller's vector, which keeps
  // the order of the calls as they were added.
  vec_setAt(md->fcallees.list, c, c->id);
  vec_add(f->callees, c);
  return c;
}

uint32_t md_func_calleeCount(const MdFunction *f) {
  return f ? vec_size(f->callees) : 0;
}

MdCallee *md_func_calleeAt(MdFunction *f, uint32_t i) {
  if (!f) return nullptr;
  // Unlike the other index lookups here, an index past the end is recorded as an error and not
  // just answered with null.
  if (i >= vec_size(f->callees)) return md_failp<MdCallee>(f->owner, MD_ECALLEERANGE);
  return (MdCallee *)vec_elementAt(f->callees, i);
}

bool md_callee_setArgCall(MdCallee *c, bool flag) {
  if (!c) return false;
  c->argCall = flag;
  return true;
}

bool md_callee_isArgCall(const MdCallee *c) {
  return c && c->argCall;
}

bool md_callee_setIndirect(MdCallee *c, bool flag) {
  if (!c) return false;
  c->indirect = flag;
  return true;
}

bool md_callee_isIndirect(const MdCallee *c) {
  return c && c->indirect;
}
MdFunction *md_callee_getCallee(const MdCallee *c) {
  return c ? c->fcallee : nullptr;
}
MdFunction *md_callee_getCaller(const MdCallee *c) {
  return c ? c->fcaller : nullptr;
}

// ---- interrupt levels and roots -----------------------------------------------------

static MdIntLevel *md_newIntLevel(Metadata *md, uint32_t id, uint32_t mask) {
  MdIntLevel *l = (MdIntLevel *)xmalloc(sizeof *l);
  l->id = id;
  l->mask = mask;
  l->roots = vec_newDefault();
  l->owner = md;
  // The slot is the bit number, not the identifier: mask 0x4 goes to slot 2. Slots below it may
  // stay empty, and the mask must have exactly one bit.
  vec_setAt(md->ilvls.list, l, md_lowbit(mask));
  return l;
}

MdIntLevel *md_addIntLevel(Metadata *md, uint32_t mask) {
  if (!md) return nullptr;
  if (!md_onebit(mask)) return md_failp<MdIntLevel>(md, MD_EMASK);
  MdIntLevel *l = (MdIntLevel *)vec_elementAt(md->ilvls.list, md_lowbit(mask));
  // An existing level for the bit is returned unchanged. A new identifier is taken only when the
  // slot is empty.
  return l ? l : md_newIntLevel(md, md->ilvls.next++, mask);
}

bool md_hasAnyIntLevel(Metadata *md, uint32_t mask) {
  if (!md) return false;
  if (!mask) return md_fail(md, MD_EMASK);
  // Looks at all bits of the mask: 0x6 asks for slots 1 and 2, and one existing level is enough.
  for (uint32_t b = 0; b < 32; b++)
    if ((mask >> b & 1) && vec_elementAt(md->ilvls.list, b)) return true;
  return false;
}

MdIntLevel *md_findIntLevel(Metadata *md, uint32_t mask) {
  if (!md) return nullptr;
  if (!mask) return md_failp<MdIntLevel>(md, MD_EMASK);
  // Only the lowest bit counts: 0x6 looks in slot 1 and ignores slot 2. Use md_hasAnyIntLevel to
  // ask about several levels.
  return (MdIntLevel *)vec_elementAt(md->ilvls.list, md_lowbit(mask));
}

// Gives the number of slots, not of levels: one level with mask 0x20 makes this 6. Callers loop
// over the slots with md_intLevelAt and must expect null for the unused ones.
uint32_t md_intLevelCount(const Metadata *md) {
  return md ? vec_size(md->ilvls.list) : 0;
}

MdIntLevel *md_intLevelAt(const Metadata *md, uint32_t slot) {
  return md ? (MdIntLevel *)vec_elementAt(md->ilvls.list, slot) : nullptr;
}

uint32_t md_ilvl_getMask(const MdIntLevel *l) {
  return l ? l->mask : 0;
}

bool md_ilvl_setName(MdIntLevel *l, const char *name) {
  if (!l || !md_checkText(l->owner, name)) return false;
  l->name = cache_string(name);
  return true;
}

const char *md_ilvl_getName(const MdIntLevel *l) {
  return l ? l->name : nullptr;
}
uint32_t md_ilvl_getHwStack(const MdIntLevel *l) {
  return l ? l->hwstack.used : 0;
}
uint32_t md_ilvl_getSwStack(const MdIntLevel *l) {
  return l ? l->swstack.used : 0;
}

bool md_ilvl_setSwAlloc(MdIntLevel *l, uint32_t bytes) {
  if (!l) return false;
  l->swstack.alloc = bytes;
  return true;
}

uint32_t md_ilvl_getSwAlloc(const MdIntLevel *l) {
  return l ? l->swstack.alloc : 0;
}

// Adds the highest use of each level, as levels can be active on top of one another: 5 for one
// level and 3 for another give 8. Empty slots count as nothing.
uint32_t md_totalIntHwStack(const Metadata *md) {
  uint32_t sum = 0;
  for (uint32_t i = 0; md && i < vec_size(md->ilvls.list); i++) {
    MdIntLevel *l = (MdIntLevel *)vec_elementAt(md->ilvls.list, i);
    if (l) sum += l->hwstack.used;
  }
  return sum;
}

MdRoot *md_ilvl_addRoot(MdIntLevel *l, MdFunction *f) {
  if (!l) return nullptr;
  Metadata *md = l->owner;
  if (!f) return md_failp<MdRoot>(md, MD_EROOTNOFUNC);
  if (f->owner != md) return md_failp<MdRoot>(md, MD_EFOREIGN);
  // One function is a root at most once per level, but it may be a root of several levels, with a
  // separate record and separate stack figures for each.
  for (uint32_t i = 0; i < vec_size(l->roots); i++) {
    MdRoot *r = (MdRoot *)vec_elementAt(l->roots, i);
    if (r->function == f) return r;
  }
  MdRoot *r = (MdRoot *)xmalloc(sizeof *r);
  r->id = md->roots.next++;
  r->function = f;
  r->ilvl = l;
  // As with call edges, the master list owns the record, and the level's vector only refers to it.
  vec_setAt(md->roots.list, r, r->id);
  vec_add(l->roots, r);
  return r;
}

uint32_t md_ilvl_rootCount(const MdIntLevel *l) {
  return l ? vec_size(l->roots) : 0;
}
MdRoot *md_ilvl_rootAt(const MdIntLevel *l, uint32_t i) {
  return l ? (MdRoot *)vec_elementAt(l->roots, i) : nullptr;
}
MdIntLevel *md_root_getIlvl(const MdRoot *r) {
  return r ? r->ilvl : nullptr;
}
MdFunction *md_root_getFunction(const MdRoot *r) {
  return r ? r->function : nullptr;
}

bool md_root_setHwStack(MdRoot *r, uint32_t levels) {
  if (!r) return false;
  r->hwstack = levels;
  // The level keeps the highest figure set on any of its roots: 3 and then 5 leave 5. Lowering a
  // root afterwards does not lower the level, because the other roots are not looked at again.
  if (r->ilvl && r->ilvl->hwstack.used < levels) r->ilvl->hwstack.used = levels;
  return true;
}

bool md_root_setSwStack(MdRoot *r, uint32_t bytes) {
  if (!r) return false;
  r->swstack = bytes;
  if (r->ilvl && r->ilvl->swstack.used < bytes) r->ilvl->swstack.used = bytes;
  return true;
}

uint32_t md_root_getHwStack(const MdRoot *r) {
  return r ? r->hwstack : 0;
}
uint32_t md_root_getSwStack(const MdRoot *r) {
  return r ? r->swstack : 0;
}

// ---- call-graph walks ------------------------------------------------------------------

bool md_walkCallees(MdFunction *f, MdVisitor visitor, uint32_t depth, void *arg, PtrSet *visited,
                    bool *stop) {
  if (!f || !visitor || !visited) return false;
  // Marked before the callees are followed, so that a recursive chain ends. The edge back to f is
  // still reported, but f is not entered a second time.
  ptrset_add(visited, f);
  // The number of edges is taken once, so edges that the visitor adds to f during the walk are not
  // reported.
  uint32_t n = vec_size(f->callees);
  for (uint32_t i = 0; i < n; i++) {
    if (!visitor((MdCallee *)vec_elementAt(f->callees, i), depth, arg)) {
      if (stop) *stop = true;
      return false;
    }
  }
  for (uint32_t i = 0; i < n; i++) {
    MdCallee *c = (MdCallee *)vec_elementAt(f->callees, i);
    if (!ptrset_contains(visited, c->fcallee) &&
        !md_walkCallees(c->fcallee, visitor, depth + 1, arg, visited, stop))
      return false;
  }
  return true;
}

// Runs one walk with its own visited set. False without a new error code means that the visitor
// stopped it.
bool md_func_walkCalls(MdFunction *f, MdVisitor visitor, void *arg) {
  if (!f) return false;
  if (!visitor) return md_fail(f->owner, MD_ENULL);
  PtrSet *visited = ptrset_new(nullptr);
  if (!visited) return md_fail(f->owner, MD_ENOMEM);
  bool ok = md_walkCallees(f, visitor, 0, arg, visited, nullptr);
  ptrset_destroy(visited);
  return ok;
}

bool md_root_walkCalls(MdRoot *r, MdVisitor visitor, void *arg) {
  return r && md_func_walkCalls(r->function, visitor, arg);
}

bool md_ilvl_walkCalls(MdIntLevel *l, MdVisitor visitor, void *arg) {
  if (!l) return false;
  if (!visitor) return md_fail(l->owner, MD_ENULL);
  for (uint32_t i = 0; i < vec_size(l->roots); i++) {
    // Each root gets a fresh set, so a function reached from two roots is reported for both.
    // Sharing one set would hide the common part from the second root.
    PtrSet *visited = ptrset_new(nullptr);
    bool stop = false;
    md_walkCallees(((MdRoot *)vec_elementAt(l->roots, i))->function, visitor, 0, arg, visited,
                   &stop);
    ptrset_destroy(visited);
    // The result of the walk itself is not used, because it is also false for other reasons; only
    // a stop asked for by the visitor ends the loop.
    if (stop) return false;
  }
  return true;
}

bool md_walkAllCalls(Metadata *md, MdVisitor visitor, void *arg) {
  if (!md) return false;
  if (!visitor) return md_fail(md, MD_ENULL);
  // Goes through the slots from bit 0 upwards and ends at the first level whose walk returns
  // false, so the visitor can stop the whole walk from any depth.
  for (uint32_t i = 0; i < vec_size(md->ilvls.list); i++) {
    MdIntLevel *l = (MdIntLevel *)vec_elementAt(md->ilvls.list, i);
    if (l && !md_ilvl_walkCalls(l, visitor, arg)) return false;
  }
  return true;
}

// ---- symbols ------------------------------------------------------------------------------

MdSymbol *md_sym_alloc(void) {
  return (MdSymbol *)xmalloc(sizeof(MdSymbol));
}

// Returns a symbol without an owner, or null when a text is null or empty. No error code is left
// then, as there is no object to hold one. The caller owns the symbol until md_addSymbol puts it
// into a list.
MdSymbol *md_sym_new(uint32_t id, const char *lexname, const char *basename, uint32_t size,
                     uint64_t address, uint64_t flags, const char *file, uint32_t line) {
  if (!lexname || !*lexname || !basename || !*basename || !file || !*file) return nullptr;
  MdSymbol *s = md_sym_alloc();
  s->id = id;
  s->lexname = cache_string(lexname);
  s->basename = cache_string(basename);
  s->size = size;
  s->address = address;
  s->flags = flags;
  s->file = cache_string(file);
  s->line = line;
  return s;
}

static bool md_sym_setText(MdSymbol *s, const char **field, const char *v) {
  if (!s) return false;
  // The owner is null for a symbol that was not added yet; md_fail accepts that, so the call still
  // returns false but the reason is not kept.
  if (!v) return md_fail(s->owner, MD_ENULL);
  if (!*v) return md_fail(s->owner, MD_EEMPTY);
  *field = cache_string(v);
  return true;
}

bool md_sym_setId(MdSymbol *s, uint32_t id) {
  // The comma expression yields true whatever was stored. Without it, storing 0 would look like a
  // failure. The setters below use the same form.
  return s && (s->id = id, true);
}
uint32_t md_sym_getId(const MdSymbol *s) {
  return s ? s->id : 0;
}
bool md_sym_setLexname(MdSymbol *s, const char *v) {
  return s && md_sym_setText(s, &s->lexname, v);
}
const char *md_sym_getLexname(const MdSymbol *s) {
  return s ? s->lexname : nullptr;
}
bool md_sym_setBasename(MdSymbol *s, const char *v) {
  return s && md_sym_setText(s, &s->basename, v);
}
const char *md_sym_getBasename(const MdSymbol *s) {
  return s ? s->basename : nullptr;
}
bool md_sym_setSize(MdSymbol *s, uint32_t v) {
  return s && (s->size = v, true);
}
uint32_t md_sym_getSize(const MdSymbol *s) {
  return s ? s->size : 0;
}
bool md_sym_setAddress(MdSymbol *s, uint64_t v) {
  return s && (s->address = v, true);
}
uint64_t md_sym_getAddress(const MdSymbol *s) {
  return s ? s->address : 0;
}
bool md_sym_addFlags(MdSymbol *s, uint64_t v) {
  return s && (s->flags |= v, true);
}
uint64_t md_sym_getFlags(const MdSymbol *s) {
  return s ? s->flags : 0;
}
bool md_sym_setFile(MdSymbol *s, const char *v) {
  return s && md_sym_setText(s, &s->file, v);
}
const char *md_sym_getFile(const MdSymbol *s) {
  return s ? s->file : nullptr;
}
bool md_sym_setLine(MdSymbol *s, uint32_t v) {
  return s && (s->line = v, true);
}
uint32_t md_sym_getLine(const MdSymbol *s) {
  return s ? s->line : 0;
}

// Compares identifiers, not pointers, so a temporary symbol with just its id set is enough for a
// lookup. Returns -1 when nothing matches or an argument is null.
int md_symbolIndex(const Metadata *md, const MdSymbol *s) {
  if (!md || !s) return -1;
  for (uint32_t i = 0; i < vec_size(md->symbols.list); i++)
    if (((MdSymbol *)vec_elementAt(md->symbols.list, i))->id == s->id) return (int)i;
  return -1;
}

// A new identifier adds s itself, and the list then owns it. A known identifier copies s into the
// record already listed; s is then not stored and stays with the caller.
bool md_addSymbol(Metadata *md, MdSymbol *s) {
  if (!md || !s) return false;
  if (s->owner && s->owner != md) return md_fail(md, MD_EFOREIGN);
  int i = md_symbolIndex(md, s);
  if (i >= 0) {
    MdSymbol *old = (MdSymbol *)vec_elementAt(md->symbols.list, (uint32_t)i);
    if (old != s) {
      // Flags add up while the other fields are replaced: 0x1 in the list and 0x4 in s give 0x5.
      // Flags and owner are saved first because the copy of the whole record overwrites both.
      uint64_t flags = old->flags | s->flags;
      Metadata *owner = old->owner;
      *old = *s;
      old->flags = flags;
      old->owner = owner;
    }
    return true;
  }
  s->owner = md;
  vec_add(md->symbols.list, s);
  return true;
}

// Takes out the record with the same identifier, which need not be s itself. It is not freed; its
// owner is cleared so that it can be added to another object.
bool md_removeSymbol(Metadata *md, const MdSymbol *s) {
  int i = md_symbolIndex(md, s);
  if (i < 0) return false;
  MdSymbol *old = (MdSymbol *)vec_elementAt(md->symbols.list, (uint32_t)i);
  vec_removeAt(md->symbols.list, (uint32_t)i);
  old->owner = nullptr;
  return true;
}

uint32_t md_symbolCount(const Metadata *md) {
  return md ? vec_size(md->symbols.list) : 0;
}
MdSymbol *md_symbolAt(const Metadata *md, uint32_t i) {
  return md ? (MdSymbol *)vec_elementAt(md->symbols.list, i) : nullptr;
}

// ---- reading ---------------------------------------------------------------------------------

// The file's bytes, with a cursor. Every read checks what is left.
struct MdIn {
  uint8_t *data;
  // pos must not pass len, or the unsigned difference in in_left would become huge and every later
  // check would succeed. The readers move pos only after checking the length.
  size_t len, pos;
};

// Metadata files are small; this bound only stops an endless stream.
enum { MD_MAX_FILE = 1 << 28 };

static size_t in_left(const MdIn *in) {
  return in->len - in->pos;
}

// A failed read leaves both the cursor and the destination as they were.
static bool in_bytes(MdIn *in, void *dst, size_t n) {
  if (in_left(in) < n) return false;
  memcpy(dst, in->data + in->pos, n);
  in->pos += n;
  return true;
}

static bool in_le(MdIn *in, uint64_t *v, int n) {
  if (in_left(in) < (size_t)n) return false;
  uint64_t x = 0;
  // The lowest byte comes first in the file, so the loop starts at the last one: bytes 34 12 give
  // 0x12, then 0x12 << 8 | 0x34 = 0x1234. This does not depend on the byte order of the host.
  for (int i = n - 1; i >= 0; i--)
    x = x << 8 | in->data[in->pos + i];
  in->pos += (size_t)n;
  *v = x;
  return true;
}

static bool in_u8(MdIn *in, uint8_t *v) {
  uint64_t x;
  // The comma expression makes the result true even when the value read is 0, and a failed read
  // does not store anything.
  return in_le(in, &x, 1) && (*v = (uint8_t)x, true);
}
static bool in_u16(MdIn *in, uint16_t *v) {
  uint64_t x;
  return in_le(in, &x, 2) && (*v = (uint16_t)x, true);
}
static bool in_u32(MdIn *in, uint32_t *v) {
  uint64_t x;
  return in_le(in, &x, 4) && (*v = (uint32_t)x, true);
}
static bool in_u64(MdIn *in, uint64_t *v) {
  return in_le(in, v, 8);
}

// A count of entries each at least min bytes long must fit in what is
// left; this bounds every loop and every list by the file's size.
static bool in_count(MdIn *in, uint32_t *count, size_t min) {
  // The product is formed in 64 bits, so a huge count cannot wrap to a small one. A count of 3
  // with a minimum of 9 needs at least 27 bytes left.
  return in_u32(in, count) && (uint64_t)*count * min <= in_left(in);
}

// A zero-terminated string, gathered in strbuff and interned; the empty
// string is a missing one (null). A string without its zero byte fails.
static bool in_str(Metadata *md, MdIn *in, const char **out) {
  const uint8_t *start = in->data + in->pos;
  const uint8_t *nul = (const uint8_t *)memchr(start, 0, in_left(in));
  if (!nul) return false;
  size_t n = (size_t)(nul - start);
  // Grows to a multiple of 32 that includes the zero byte: a string of 129 characters needs 130
  // bytes, and (130 + 31) / 32 * 32 gives 160. The old content is not needed, so the buffer is
  // replaced and not copied.
  if (n + 1 > md->strbuff.size) {
    uint32_t size = (uint32_t)((n + 1 + 31) / 32 * 32);
    free(md->strbuff.buff);
    md->strbuff.buff = (char *)xmalloc(size);
    md->strbuff.size = size;
  }
  memcpy(md->strbuff.buff, start, n + 1);
  in->pos += n + 1;
  *out = md_intern(md->strbuff.buff);
  return true;
}

static bool in_key(MdIn *in, const char key[8]) {
  char k[8];
  return in_bytes(in, k, 8) && memcmp(k, key, 8) == 0;
}

// Reads one attribute section; the two error codes tell a wrong key from a damaged list, and the
// caller passes the pair that fits the table.
static bool md_readAttrs(Metadata *md, MdIn *in, MdAttrTable *t, uint32_t keyErr,
                         uint32_t listErr) {
  if (!in_key(in, t->key)) return md_fail(md, keyErr);
  uint32_t count;
  // The smallest entry is the zero byte of a name plus an eight-byte value. An empty name passes
  // this bound but is refused in the loop.
  if (!in_count(in, &count, 1 + 8)) return md_fail(md, listErr);
  for (uint32_t i = 0; i < count; i++) {
    const char *name;
    uint64_t value;
    if (!in_str(md, in, &name) || !name || !in_u64(in, &value)) return md_fail(md, listErr);
    if (hash_haskey(t->table, name)) continue; // a repeated name keeps its first value
    uint64_t *cell = (uint64_t *)xmalloc(sizeof *cell);
    *cell = value;
    hash_insert(t->table, name, cell);
  }
  return true;
}

// Slot of identifier id in a list of count records: 1..count, still free.
static bool md_freeSlot(Vector *list, uint32_t id, uint32_t count) {
  // Relies on vec_elementAt giving null for a slot past the end, as the list grows while records
  // arrive. With count entries, all in 1..count and none repeated, a complete section fills every
  // slot from 1 to count.
  return id != 0 && id <= count && vec_elementAt(list, id) == nullptr;
}

// Looks at the stored identifiers because the size of the list is not enough for interrupt levels,
// which are placed by bit: levels on bits 0 and 5 make six slots but may have identifiers 1 and 2.
static uint32_t md_highestId(Vector *list) {
  uint32_t hi = 0;
  for (uint32_t i = 0; i < vec_size(list); i++) {
    uint32_t *id = (uint32_t *)vec_elementAt(list, i); // every record starts with its id
    if (id && *id > hi) hi = *id;
  }
  return hi;
}

// Fills an object that is expected to be fresh from md_new, since identifiers already in use are
// refused. On failure the records read so far stay in the lists, partly linked, for md_destroy to
// free. The order of the sections matters: functions refer back to callees, roots to functions,
// and levels to roots.
static bool md_parse(Metadata *md, MdIn *in) {
  // Header.
  if (!in_key(in, MD_MAGIC)) return md_fail(md, MD_EMAGIC);
  if (!in_bytes(in, md->title, 128)) return md_fail(md, MD_ETITLE);
  if (!in_u16(in, &md->version.major) || !in_u16(in, &md->version.minor))
    return md_fail(md, MD_EVERSION);
  if (!in_bytes(in, md->reserved, 128)) return md_fail(md, MD_ERESERVED);

  if (!md_readAttrs(md, in, &md->gen, MD_EGENKEY, MD_EGENLIST) ||
      !md_readAttrs(md, in, &md->prf, MD_EPRFKEY, MD_EPRFLIST) ||
      !md_readAttrs(md, in, &md->scf, MD_ESCFKEY, MD_ESCFLIST))
    return false;

  // Callees. The called function is known only after the function
  // section; its identifier waits in a side list.
  if (!in_key(in, md->fcallees.key)) return md_fail(md, MD_ECALLEEKEY);
  uint32_t ncallees;
  // Ten bytes are two identifiers of four bytes and two flag bytes.
  if (!in_count(in, &ncallees, 10)) return md_fail(md, MD_ECALLEELIST);
  // One more than the count, because it is indexed by identifier and these run from 1 to ncallees.
  uint32_t *calleeFn = (uint32_t *)xmalloc((ncallees + 1) * (uint32_t)sizeof(uint32_t));
  // From here to the release of the two side arrays, failures go through this flag instead of
  // returning, so that both arrays are freed on all paths.
  bool ok = true;
  for (uint32_t i = 0; ok && i < ncallees; i++) {
    uint32_t id, fid;
    uint8_t arg, ind;
    if (!in_u32(in, &id) || !in_u32(in, &fid) || !in_u8(in, &arg) || !in_u8(in, &ind) || fid == 0 ||
        !md_freeSlot(md->fcallees.list, id, ncallees)) {
      ok = md_fail(md, MD_ECALLEELIST);
      break;
    }
    MdCallee *c = (MdCallee *)xmalloc(sizeof *c);
    c->id = id;
    c->argCall = arg != 0;
    c->indirect = ind != 0;
    vec_setAt(md->fcallees.list, c, id);
    calleeFn[id] = fid;
  }

  // Functions. The smallest entry: ids, mask, three empty strings, six
  // numbers and flags, no callees.
  uint32_t nfuncs = 0;
  uint32_t *dupOf = nullptr;
  if (ok && !in_key(in, md->functions.key)) ok = md_fail(md, MD_EFUNCKEY);
  // The sum is 36 bytes, so a count of 100 is refused unless at least 3600 bytes are left.
  if (ok && !in_count(in, &nfuncs, 4 + 4 + 1 + 4 + 1 + 1 + 1 + 4 + 4 + 4 + 4 + 4))
    ok = md_fail(md, MD_EFUNCLIST);
  if (ok) dupOf = (uint32_t *)xmalloc((nfuncs + 1) * (uint32_t)sizeof(uint32_t));
  for (uint32_t i = 0; ok && i < nfuncs; i++) {
    uint32_t id;
    if (!in_u32(in, &id) || !md_freeSlot(md->functions.list, id, nfuncs)) {
      ok = md_fail(md, MD_EFUNCLIST);
      break;
    }
    // The record enters the list before its fields are read. If a field turns out to be damaged,
    // md_destroy still finds and frees it.
    MdFunction *f = md_newFunction(md, id);
    uint32_t n;
    // The order of the reads is the file format and must match md_emit. After the fields, the
    // identifier must be present and new, since the name table needs it as a key; the number of
    // callees is read last.
    if (!in_u32(in, &f->intlevels) || !in_str(md, in, &f->srcfile) || !in_u32(in, &f->srcline) ||
        !in_str(md, in, &f->name) || !in_u8(in, &f->isExtern) || !in_str(md, in, &f->ident) ||
        !in_u32(in, &f->hwstack) || !in_u32(in, &f->swstack) || !in_u8(in, &f->usesCstack) ||
        !in_u8(in, &f->recursive) || !in_u8(in, &f->reentrant) || !in_u8(in, &f->externCall) ||
        !f->ident || hash_haskey(md->functions.names, f->ident) || !in_count(in, &n, 4)) {
      ok = md_fail(md, MD_EFUNCLIST);
      break;
    }
    hash_insert(md->functions.names, f->ident, f);
    for (uint32_t k = 0; k < n; k++) {
      uint32_t cid;
      MdCallee *c = nullptr;
      // Each edge belongs to exactly one caller.
      if (!in_u32(in, &cid) || !(c = (MdCallee *)vec_elementAt(md->fcallees.list, cid)) ||
          c->fcaller) {
        ok = md_fail(md, MD_EFUNCLIST);
        // Leaves only the inner loop; the cleared flag then skips the duplicate field and ends the
        // outer loop.
        break;
      }
      c->fcaller = f;
      vec_add(f->callees, c);
    }
    // The duplicate may be a function further down the list, so its identifier is kept until all
    // functions are read.
    if (ok && !in_u32(in, &dupOf[id])) ok = md_fail(md, MD_EFUNCLIST);
  }

  // Cross-references: every edge's callee and every duplicate must be a
  // function; an edge that no function listed has no caller.
  for (uint32_t id = 1; ok && id < vec_size(md->fcallees.list); id++) {
    MdCallee *c = (MdCallee *)vec_elementAt(md->fcallees.list, id);
    if (!c) continue;
    // calleeFn[id] was filled for each edge that was created. An identifier outside the function
    // list gives null, which fails the check that follows.
    c->fcallee = (MdFunction *)vec_elementAt(md->functions.list, calleeFn[id]);
    if (!c->fcallee || !c->fcaller) ok = md_fail(md, MD_EFUNCLIST);
  }
  for (uint32_t id = 1; ok && id < vec_size(md->functions.list); id++) {
    MdFunction *f = (MdFunction *)vec_elementAt(md->functions.list, id);
    // An identifier of 0 means that the function duplicates nothing, so the link stays null.
    if (!f || !dupOf[id]) continue;
    f->duplicate = (MdFunction *)vec_elementAt(md->functions.list, dupOf[id]);
    if (!f->duplicate || f->duplicate == f) ok = md_fail(md, MD_EFUNCLIST);
  }
  free(calleeFn);
  free(dupOf);
  if (!ok) return false;

  // Roots.
  if (!in_key(in, md->roots.key)) return md_fail(md, MD_EROOTKEY);
  uint32_t nroots;
  if (!in_count(in, &nroots, 16)) return md_fail(md, MD_EROOTLIST);
  for (uint32_t i = 0; i < nroots; i++) {
    uint32_t id, fid, hw, sw;
    if (!in_u32(in, &id) || !in_u32(in, &fid) || !in_u32(in, &hw) || !in_u32(in, &sw) ||
        !md_freeSlot(md->roots.list, id, nroots))
      return md_fail(md, MD_EROOTLIST);
    // Functions are complete by now, so the root can be linked at once and needs no side list. An
    // identifier of 0 finds the empty slot and is refused.
    MdFunction *f = (MdFunction *)vec_elementAt(md->functions.list, fid);
    if (!f) return md_fail(md, MD_EROOTLIST);
    MdRoot *r = (MdRoot *)xmalloc(sizeof *r);
    r->id = id;
    r->function = f;
    r->hwstack = hw;
    r->swstack = sw;
    vec_setAt(md->roots.list, r, id);
  }

  // Interrupt levels: one slot per bit of a 32-bit mask at most.
  if (!in_key(in, md->ilvls.key)) return md_fail(md, MD_EILVLKEY);
  uint32_t nslots;
  // The minimum is four bytes because an empty slot consists of nothing but a zero identifier.
  if (!in_count(in, &nslots, 4) || nslots > 32) return md_fail(md, MD_EILVLLIST);
  for (uint32_t i = 0; i < nslots; i++) {
    uint32_t id, mask, n;
    if (!in_u32(in, &id)) return md_fail(md, MD_EILVLLIST);
    if (id == 0) continue;
    const char *name;
    uint32_t hw, sw, alloc;
    // The slot is taken from the mask, not from the position in the file. Two entries with the
    // same mask would claim one slot, so the second is refused.
    if (!in_u32(in, &mask) || !md_onebit(mask) || vec_elementAt(md->ilvls.list, md_lowbit(mask)) ||
        !in_str(md, in, &name) || !in_u32(in, &hw) || !in_u32(in, &sw) || !in_u32(in, &alloc) ||
        !in_count(in, &n, 4))
      return md_fail(md, MD_EILVLLIST);
    MdIntLevel *l = md_newIntLevel(md, id, mask);
    l->name = name;
    l->hwstack.used = hw;
    l->swstack.used = sw;
    l->swstack.alloc = alloc;
    for (uint32_t k = 0; k < n; k++) {
      uint32_t rid;
      MdRoot *r = nullptr;
      // Each root belongs to exactly one level.
      if (!in_u32(in, &rid) || !(r = (MdRoot *)vec_elementAt(md->roots.list, rid)) || r->ilvl)
        return md_fail(md, MD_EILVLLIST);
      r->ilvl = l;
      vec_add(l->roots, r);
    }
  }
  // A root that no level holds would have no level to raise or walk.
  for (uint32_t id = 1; id < vec_size(md->roots.list); id++) {
    MdRoot *r = (MdRoot *)vec_elementAt(md->roots.list, id);
    if (r && !r->ilvl) return md_fail(md, MD_EILVLLIST);
  }

  // Symbols.
  if (!in_key(in, md->symbols.key)) return md_fail(md, MD_ESYMKEY);
  uint32_t nsyms;
  if (!in_count(in, &nsyms, 4)) return md_fail(md, MD_ESYMLIST);
  for (uint32_t i = 0; i < nsyms; i++) {
    uint32_t id;
    if (!in_u32(in, &id)) return md_fail(md, MD_ESYMLIST);
    if (id == 0) continue;
    // Read into a local record first, so that a damaged symbol returns without an allocated record
    // that no list holds.
    MdSymbol s = {};
    s.id = id;
    if (!in_str(md, in, &s.lexname) || !in_str(md, in, &s.basename) || !in_u32(in, &s.size) ||
        !in_u64(in, &s.address) || !in_u64(in, &s.flags) || !in_str(md, in, &s.file) ||
        !in_u32(in, &s.line))
      return md_fail(md, MD_ESYMLIST);
    MdSymbol *sym = md_sym_alloc();
    *sym = s;
    sym->owner = md;
    vec_add(md->symbols.list, sym);
  }

  // New records must not reuse an identifier from the file: if the highest one read is 7, the next
  // is 8. An empty list gives 1 again.
  md->fcallees.next = md_highestId(md->fcallees.list) + 1;
  md->functions.next = md_highestId(md->functions.list) + 1;
  md->roots.next = md_highestId(md->roots.list) + 1;
  md->ilvls.next = md_highestId(md->ilvls.list) + 1;
  return true;
}

// Reads from the current position of a stream that the caller opened and still has to close. Since
// the data is buffered whole, md_parse can compare counts with the bytes that are really there.
bool md_read(Metadata *md, FILE *fp) {
  if (!md) return false;
  if (!fp) return md_fail(md, MD_ENULL);
  // May be -1 for a stream that cannot seek, such as a pipe. The repositioning at the end is
  // skipped then.
  long start = ftell(fp);
  // The magic first, so that a file of another kind is refused without
  // reading it all.
  MdIn in = {};
  size_t cap = 4096;
  in.data = (uint8_t *)xmalloc((uint32_t)cap);
  in.len = fread(in.data, 1, 8, fp);
  // When the first eight bytes do not match, nothing more is read and md_parse still runs on the
  // short buffer. It fails at its first check, so the error code is set in one place.
  if (in.len == 8 && memcmp(in.data, MD_MAGIC, 8) == 0) {
    for (;;) {
      // The buffer doubles when full: 4096, 8192 and so on up to MD_MAX_FILE. At that bound
      // reading ends, and the parser works with what was read.
      if (in.len == cap) {
        if (cap >= MD_MAX_FILE) break;
        uint8_t *d = (uint8_t *)xmalloc((uint32_t)(cap * 2));
        memcpy(d, in.data, in.len);
        free(in.data);
        in.data = d;
        cap *= 2;
      }
      size_t n = fread(in.data + in.len, 1, cap - in.len, fp);
      if (n == 0) break;
      in.len += n;
    }
  }
  bool ok = md_parse(md, &in);
  // The records hold strings from the cache and no pointers into this buffer, so it can go as soon
  // as parsing ends, whatever the result.
  free(in.data);
  // Leave the stream just past the metadata, as a reader of fields would.
  if (ok && start >= 0) fseek(fp, start + (long)in.pos, SEEK_SET);
  return ok;
}

// ---- writing ---------------------------------------------------------------------------------

static bool out_le(FILE *fp, uint64_t v, int n) {
  // The inverse of in_le, lowest byte first: 0x1234 in two bytes becomes 34 12. n must not exceed
  // 8, the size of the buffer.
  uint8_t b[8];
  for (int i = 0; i < n; i++)
    b[i] = (uint8_t)(v >> (8 * i));
  return fwrite(b, 1, (size_t)n, fp) == (size_t)n;
}

static bool out_str(FILE *fp, const char *s) {
  // A null string is written as a single zero byte, which in_str turns back into null.
  if (!s) s = "";
  size_t n = strlen(s) + 1;
  return fwrite(s, 1, n, fp) == n;
}

static bool md_writeAttrs(Metadata *md, FILE *fp, MdAttrTable *t, uint32_t keyErr,
                          uint32_t listErr) {
  if (fwrite(t->key, 1, 8, fp) != 8) return md_fail(md, keyErr);
  Vector *keys = hash_keys(t->table);
  // Names and values are paired by index, so this relies on both vectors listing the table in the
  // same order, which needs the table to stay unchanged between the two calls.
  Vector *values = hash_values(t->table);
  bool ok = out_le(fp, vec_size(keys), 4);
  for (uint32_t i = 0; ok && i < vec_size(keys); i++)
    ok = out_str(fp, (const char *)vec_elementAt(keys, i)) &&
         out_le(fp, *(uint64_t *)vec_elementAt(values, i), 8);
  vec_destroy(keys);
  vec_destroy(values);
  return ok || md_fail(md, listErr);
}

// Writes the sections in the order in which md_parse reads them and stops at the first failure
// with the code of that section. Title and version are those held by the object, so data that was
// read from a file goes out with the header it came with.
static bool md_emit(Metadata *md, FILE *fp) {
  if (fwrite(md->magic, 1, 8, fp) != 8) return md_fail(md, MD_EMAGIC);
  if (fwrite(md->title, 1, 128, fp) != 128) return md_fail(md, MD_ETITLE);
  if (!out_le(fp, md->version.major, 2) || !out_le(fp, md->version.minor, 2))
    return md_fail(md, MD_EVERSION);
  if (fwrite(md->reserved, 1, 128, fp) != 128) return md_fail(md, MD_ERESERVED);
  if (!md_writeAttrs(md, fp, &md->gen, MD_EGENKEY, MD_EGENLIST) ||
      !md_writeAttrs(md, fp, &md->prf, MD_EPRFKEY, MD_EPRFLIST) ||
      !md_writeAttrs(md, fp, &md->scf, MD_ESCFKEY, MD_ESCFLIST))
    return false;

  if (fwrite(md->fcallees.key, 1, 8, fp) != 8) return md_fail(md, MD_ECALLEEKEY);
  // The highest identifier serves as the count. Identifiers are given out without gaps from 1, so
  // it equals the number of edges written below; the reader accepts just as many entries with
  // identifiers up to that number.
  bool ok = out_le(fp, md_highest(md->fcallees.list), 4);
  for (uint32_t i = 1; ok && i < vec_size(md->fcallees.list); i++) {
    MdCallee *c = (MdCallee *)vec_elementAt(md->fcallees.list, i);
    if (c)
      ok = out_le(fp, c->id, 4) && out_le(fp, c->fcallee->id, 4) && out_le(fp, c->argCall, 1) &&
           out_le(fp, c->indirect, 1);
  }
  if (!ok) return md_fail(md, MD_ECALLEELIST);

  if (fwrite(md->functions.key, 1, 8, fp) != 8) return md_fail(md, MD_EFUNCKEY);
  ok = out_le(fp, hash_count(md->functions.names), 4);
  for (uint32_t i = 1; ok && i < vec_size(md->functions.list); i++) {
    MdFunction *f = (MdFunction *)vec_elementAt(md->functions.list, i);
    if (!f) continue;
    ok = out_le(fp, f->id, 4) && out_le(fp, f->intlevels, 4) && out_str(fp, f->srcfile) &&
         out_le(fp, f->srcline, 4) && out_str(fp, f->name) && out_le(fp, f->isExtern, 1) &&
         out_str(fp, f->ident) && out_le(fp, f->hwstack, 4) && out_le(fp, f->swstack, 4) &&
         out_le(fp, f->usesCstack, 1) && out_le(fp, f->recursive, 1) &&
         out_le(fp, f->reentrant, 1) && out_le(fp, f->externCall, 1) &&
         out_le(fp, vec_size(f->callees), 4);
    // Edges are written as identifiers, because the edge section before this one already holds
    // their contents.
    for (uint32_t k = 0; ok && k < vec_size(f->callees); k++)
      ok = out_le(fp, ((MdCallee *)vec_elementAt(f->callees, k))->id, 4);
    ok = ok && out_le(fp, f->duplicate ? f->duplicate->id : 0, 4);
  }
  if (!ok) return md_fail(md, MD_EFUNCLIST);

  if (fwrite(md->roots.key, 1, 8, fp) != 8) return md_fail(md, MD_EROOTKEY);
  ok = out_le(fp, md_highest(md->roots.list), 4);
  for (uint32_t i = 1; ok && i < vec_size(md->roots.list); i++) {
    MdRoot *r = (MdRoot *)vec_elementAt(md->roots.list, i);
    if (r)
      ok = out_le(fp, r->id, 4) && out_le(fp, r->function->id, 4) && out_le(fp, r->hwstack, 4) &&
           out_le(fp, r->swstack, 4);
  }
  if (!ok) return md_fail(md, MD_EROOTLIST);

  if (fwrite(md->ilvls.key, 1, 8, fp) != 8) return md_fail(md, MD_EILVLKEY);
  // Counts slots, including empty ones, unlike the function section. Levels on bits 0 and 5 give a
  // count of 6, followed by two full entries and four that are just a zero.
  ok = out_le(fp, vec_size(md->ilvls.list), 4);
  for (uint32_t i = 0; ok && i < vec_size(md->ilvls.list); i++) {
    MdIntLevel *l = (MdIntLevel *)vec_elementAt(md->ilvls.list, i);
    if (!l) {
      ok = out_le(fp, 0, 4);
      continue;
    }
    ok = out_le(fp, l->id, 4) && out_le(fp, l->mask, 4) && out_str(fp, l->name) &&
         out_le(fp, l->hwstack.used, 4) && out_le(fp, l->swstack.used, 4) &&
         out_le(fp, l->swstack.alloc, 4) && out_le(fp, vec_size(l->roots), 4);
    for (uint32_t k = 0; ok && k < vec_size(l->roots); k++)
      ok = out_le(fp, ((MdRoot *)vec_elementAt(l->roots, k))->id, 4);
  }
  if (!ok) return md_fail(md, MD_EILVLLIST);

  if (fwrite(md->symbols.key, 1, 8, fp) != 8) return md_fail(md, MD_ESYMKEY);
  ok = out_le(fp, vec_size(md->symbols.list), 4);
  for (uint32_t i = 0; ok && i < vec_size(md->symbols.list); i++) {
    MdSymbol *s = (MdSymbol *)vec_elementAt(md->symbols.list, i);
    // Identifier 0 marks an empty slot, so such a symbol is written as one.
    ok = out_le(fp, s->id, 4);
    if (ok && s->id)
      ok = out_str(fp, s->lexname) && out_str(fp, s->basename) && out_le(fp, s->size, 4) &&
           out_le(fp, s->address, 8) && out_le(fp, s->flags, 8) && out_str(fp, s->file) &&
           out_le(fp, s->line, 4);
  }
  if (!ok) return md_fail(md, MD_ESYMLIST);
  return true;
}

// Writes to a stream of the caller and neither flushes nor closes it. Bytes may still be in the
// stream's buffer after success, so the caller has to check the flush or close.
bool md_write(Metadata *md, FILE *fp) {
  if (!md) return false;
  if (!fp) return md_fail(md, MD_ENULL);
  return md_emit(md, fp);
}

bool md_writeFile(Metadata *md, const char *path) {
  if (!md) return false;
  if (!path) return md_fail(md, MD_ENULL);
  OutFile *out = outfile_open(path, "wb");
  // A file that cannot be opened is reported like a failure of the first thing that would be
  // written, the magic number.
  if (!out) return md_fail(md, MD_EMAGIC);
  if (!md_emit(md, out->fp)) {
    // A partly written file is given up instead of committed, and the error code that md_emit left
    // is kept for the caller.
    outfile_abandon(out);
    return false;
  }
  // A failure that shows only at the flush is a failed write of the file
  // as a whole; the last section written takes the blame.
  if (!outfile_commit(out)) return md_fail(md, MD_ESYMLIST);
  return true;
}

// ---- text dump ---------------------------------------------------------------------------------

static void dump_rule(FILE *fp) {
  for (int i = 0; i < 80; i++)
    putc('=', fp);
  putc('\n', fp);
}

// Shows printable ASCII, 0x20 to 0x7E, in quotes and other bytes as two hexadecimal digits: the
// bytes 41 00 appear as 'A' 00. Working on unsigned bytes keeps values from 0x80 up out of the
// printable range.
static void dump_bytes(FILE *fp, const void *p, size_t n) {
  const uint8_t *b = (const uint8_t *)p;
  for (size_t i = 0; i < n; i++) {
    if (b[i] >= 0x20 && b[i] <= 0x7e)
      fprintf(fp, " '%c'", b[i]);
    else
      fprintf(fp, " %02X", b[i]);
  }
  putc('\n', fp);
}

// Passing null for %s is not defined, so a missing text is replaced by a visible mark.
static const char *dump_text(const char *s) {
  return s ? s : "<undefined>";
}

static void dump_attrs(FILE *fp, MdAttrTable *t, const char *title) {
  dump_rule(fp);
  fprintf(fp, "%s\n", title);
  fputs("\tmagic :", fp);
  dump_bytes(fp, t->key, 8);
  fprintf(fp, "\tcount : %u\n", hash_count(t->table));
  Vector *keys = hash_keys(t->table);
  Vector *values = hash_values(t->table);
  for (uint32_t i = 0; i < vec_size(keys); i++)
    fprintf(fp, "\t\t%s => 0x%lX\n", (const char *)vec_elementAt(keys, i),
            (unsigned long)*(uint64_t *)vec_elementAt(values, i));
  vec_destroy(keys);
  vec_destroy(values);
}

// Shows the sections in the order of the file, but prints names next to the identifiers so that
// links can be followed by eye. It changes nothing except the error code for a null stream.
bool md_dump(Metadata *md, FILE *fp) {
  if (!md) return false;
  if (!fp) return md_fail(md, MD_ENULL);
  fputs("QV8 METADATA DUMP\n", fp);
  dump_rule(fp);
  fputs("HEADER:\n\tmagic        :", fp);
  dump_bytes(fp, md->magic, 8);
  fputs("\ttitle:       :", fp);
  dump_bytes(fp, md->title, 128);
  fprintf(fp, "\tversion.major: %u\n", md->version.major);
  fprintf(fp, "\tversion.minor: %u\n", md->version.minor);
  fputs("\treserved     :", fp);
  dump_bytes(fp, md->reserved, 128);

  dump_attrs(fp, &md->gen, "GENERAL ATTRIBUTES:");
  dump_attrs(fp, &md->prf, "PRINTF ATTRIBUTES:");
  dump_attrs(fp, &md->scf, "SCANF ATTRIBUTES:");

  dump_rule(fp);
  fputs("FCALLEES:\n\tmagic :", fp);
  dump_bytes(fp, md->fcallees.key, 8);
  fprintf(fp, "\tcount : %u\n", md_highest(md->fcallees.list));
  for (uint32_t i = 1; i < vec_size(md->fcallees.list); i++) {
    MdCallee *c = (MdCallee *)vec_elementAt(md->fcallees.list, i);
    if (!c) continue;
    fprintf(fp, "\tcallee: (%u)\n", c->id);
    fprintf(fp, "\t\tfunction      : (%u) %s\n", c->fcallee->id, c->fcallee->ident);
    fprintf(fp, "\t\targ call      : %u\n", c->argCall);
    fprintf(fp, "\t\tindirect call : %u\n", c->indirect);
  }

  dump_rule(fp);
  fputs("FUNCTIONS:\n\tmagic :", fp);
  dump_bytes(fp, md->functions.key, 8);
  fprintf(fp, "\tcount : %u\n", hash_count(md->functions.names));
  for (uint32_t i = 1; i < vec_size(md->functions.list); i++) {
    MdFunction *f = (MdFunction *)vec_elementAt(md->functions.list, i);
    if (!f) continue;
    fprintf(fp, "\tFunction: (%u) %s\n", f->id, f->ident);
    fprintf(fp, "\t\tintlevels       : 0x%X\n", f->intlevels);
    fputs("\t\tsource          : ", fp);
    if (f->srcfile)
      fprintf(fp, "%s:%u\n", f->srcfile, f->srcline);
    else
      fputs("<unknown>\n", fp);
    fprintf(fp, "\t\tname            : %s\n", dump_text(f->name));
    fprintf(fp, "\t\ts/w stack used  : %u bytes\n", f->swstack);
    fprintf(fp, "\t\tuses cstack     : %u\n", f->usesCstack);
    fprintf(fp, "\t\th/w stack used  : %u levels\n", f->hwstack);
    fprintf(fp, "\t\tis recursive    : %u\n", f->recursive);
    // Worked out from intlevels at the time of the dump, so it agrees with the mask printed above
    // it.
    fprintf(fp, "\t\tis reentrant    : %u\n", md_func_isReentrant(f) ? 1u : 0u);
    fprintf(fp, "\t\tis extern       : %u\n", f->isExtern ? 1u : 0u);
    fprintf(fp, "\t\thas extern call : %u\n", f->externCall);
    fputs("\t\tduplicates      : ", fp);
    if (f->duplicate)
      fprintf(fp, "(%u) %s\n", f->duplicate->id, f->duplicate->ident);
    else
      fputs("<nothing>\n", fp);
    fprintf(fp, "\t\tcallees         : %u\n", vec_size(f->callees));
    for (uint32_t k = 0; k < vec_size(f->callees); k++) {
      MdCallee *c = (MdCallee *)vec_elementAt(f->callees, k);
      fprintf(fp, "\t\t\t(%u) %s (%u)\n", c->id, c->fcallee->ident, c->fcallee->id);
    }
  }

  dump_rule(fp);
  fputs("ROOTS:\n\tmagic :", fp);
  dump_bytes(fp, md->roots.key, 8);
  fprintf(fp, "\tcount : %u\n", md_highest(md->roots.list));
  for (uint32_t i = 1; i < vec_size(md->roots.list); i++) {
    MdRoot *r = (MdRoot *)vec_elementAt(md->roots.list, i);
    if (!r) continue;
    fprintf(fp, "\troot : (%u)\n", r->id);
    fprintf(fp, "\t\tfunction : %s (%u)\n", r->function->ident, r->function->id);
    fprintf(fp, "\t\thwstack.used : %u levels\n", r->hwstack);
    fprintf(fp, "\t\tswstack.used : %u bytes\n", r->swstack);
  }

  dump_rule(fp);
  fputs("INTLEVELS:\n\tmagic :", fp);
  dump_bytes(fp, md->ilvls.key, 8);
  fprintf(fp, "\tcount : %u\n", vec_size(md->ilvls.list));
  for (uint32_t i = 0; i < vec_size(md->ilvls.list); i++) {
    MdIntLevel *l = (MdIntLevel *)vec_elementAt(md->ilvls.list, i);
    // The slot number printed here is the bit number of the level; the number in brackets after it
    // is the identifier. For mask 0x4 the slot is 2, whatever the identifier.
    fprintf(fp, "\tinlevel: %u ", i);
    if (!l) {
      fputs("<undefined>\n", fp);
      continue;
    }
    fprintf(fp, "(%u)\n", l->id);
    fprintf(fp, "\t\tmask          : 0x%X\n", l->mask);
    fprintf(fp, "\t\tname          : \"%s\"\n", dump_text(l->name));
    fprintf(fp, "\t\thwstack.used  : %u levels\n", l->hwstack.used);
    fprintf(fp, "\t\tswstack.used  : %u bytes\n", l->swstack.used);
    fprintf(fp, "\t\tswstack.alloc : %u bytes\n", l->swstack.alloc);
    fprintf(fp, "\t\troots         : %u\n", vec_size(l->roots));
    for (uint32_t k = 0; k < vec_size(l->roots); k++) {
      MdRoot *r = (MdRoot *)vec_elementAt(l->roots, k);
      fprintf(fp, "\t\t\t(%u) %s (%u)\n", r->id, r->function->ident, r->function->id);
    }
  }

  dump_rule(fp);
  fputs("SYMBOLS:\n\tmagic :", fp);
  dump_bytes(fp, md->symbols.key, 8);
  fprintf(fp, "\tcount : %u\n", vec_size(md->symbols.list));
  for (uint32_t i = 0; i < vec_size(md->symbols.list); i++) {
    MdSymbol *s = (MdSymbol *)vec_elementAt(md->symbols.list, i);
    fprintf(fp, "\tsymbol: %u ", i);
    // Identifier 0 is shown as undefined to match the file, where md_emit writes such a symbol as
    // an empty slot without its other fields.
    if (!s || !s->id) {
      fputs("<undefined>\n", fp);
      continue;
    }
    fprintf(fp, "(%u)\n", s->id);
    fprintf(fp, "\t\tlexname       : \"%s\"\n", dump_text(s->lexname));
    fprintf(fp, "\t\tbasename      : \"%s\"\n", dump_text(s->basename));
    fprintf(fp, "\t\tsize          : %u bytes\n", s->size);
    fprintf(fp, "\t\taddress       : %lX\n", (unsigned long)s->address);
    fprintf(fp, "\t\tflags         : 0x%lX\n", (unsigned long)s->flags);
    fprintf(fp, "\t\tfile          : \"%s\"\n", dump_text(s->file));
    fprintf(fp, "\t\tline          : %u\n", s->line);
  }
  dump_rule(fp);
  return true;
}
