// The CMF model, its checks and its writer.
#include "cmf.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "alert.h"
#include "debug.h"
#include "hash.h"
#include "outfile.h"
#include "skiplist.h"
#include "strcache.h"
#include "vector.h"

namespace {

// The per-object list of line mappings.
struct LineList {
  const char *object;
  Vector *lines;
  // Cleared by each cmf_add_line to this object, so the next cmf_get_lines sorts again.
  bool sorted;
};

// The whole state of the one model. A new table or vector here also needs creating in cmf_init,
// emptying and destroying in cmf_free, and a place in the writer if it is to reach the file.
struct Model {
  SkipList *psects;   // object -> SkipList name -> cmf_psect
  SkipList *unused;   // class -> cmf_unused
  SkipList *lines;    // object -> LineList
  SkipList *symbols;  // name -> cmf_symbol
  // A vector and not a table, because the order in which splits were added is part of the data and
  // the same parent may occur many times.
  Vector *splits;     // cmf_split
  SkipList *dabs;     // label -> cmf_dabs
  Vector *dabs_anon;  // cmf_dabs labelled "-"
  SkipList *segments; // name -> cmf_segment
  SkipList *notes;    // name -> cmf_note
};

Model model;
bool cmf_initialised;
// Non-null only while a file is being written or a stream is attached. cmf_error tests it to
// decide whether a message can carry a line number.
FILE *cmf_fp;
const char *cmf_name;
unsigned cmf_lineno;
// The hook that was in force before ours. There is one slot, so attaching a stream and writing
// must not overlap: a second save would store position_hook here, and position_hook would then
// call itself without end.
AlertPreHook saved_prehook;
// Set by cmf_add_split and cleared by cmf_takePendingSplits or cmf_init.
bool pending_splits;

SkipList *new_table() {
  return skiplist_new(hash_strHash, hash_strCmp, nullptr);
}

bool empty(const char *s) {
  return !s || !*s;
}

void cmf_error(const char *fmt, ...) QV_PRINTF(1, 2);
void cmf_error(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // The text is formatted completely first, because message 1437 takes one finished string as its
  // argument.
  const char *text = cache_vsprintf(fmt, ap);
  va_end(ap);
  if (cmf_fp)
    alert_num(1437, text);
  else
    alert_numNoLine(1437, text);
}

// The earlier hook runs first so that the CMF position set afterwards is the one that stands. The
// counter is passed by address, so it need not be copied each time it advances.
void position_hook() {
  if (saved_prehook) saved_prehook();
  alert_setLocation(cmf_name, &cmf_lineno, nullptr, nullptr);
}

// Counts the line feeds of the format so that messages name the line.
bool write_failed;
void cmf_printf(const char *fmt, ...) QV_PRINTF(1, 2);
void cmf_printf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // A failure is only remembered here. The section writers carry on without checking, and
  // cmf_write looks at the flag once at the end.
  if (vfprintf(cmf_fp, fmt, ap) < 0) write_failed = true;
  va_end(ap);
  // Only line feeds in the format are counted, not those inside arguments, so line ends must be
  // written in the format itself and never passed in through %s.
  for (const char *p = fmt; *p; p++)
    if (*p == '\n') cmf_lineno++;
}

// Sorts by address, then file name, line number and psect name, so that mappings sharing an
// address come out in a repeatable order. The vector holds pointers, so the arguments are pointers
// to those pointers. Values are compared with < and not subtracted, since a 64-bit difference
// would not fit the int result.
int line_order(const void *a, const void *b) {
  const cmf_line *l = *(const cmf_line *const *)a, *r = *(const cmf_line *const *)b;
  if (l->address != r->address) return l->address < r->address ? -1 : 1;
  if (int c = strcmp(l->file, r->file)) return c;
  if (l->line != r->line) return l->line < r->line ? -1 : 1;
  return strcmp(l->psect, r->psect);
}

void sort_list(LineList *ll) {
  if (!ll->sorted) vec_sort(ll->lines, line_order);
}

// Indexed by section, in step with markers and section_writers; the three arrays must keep the
// same order. The text goes into the output word for word, so an edit here changes every file
// written. It contains bare percent signs and therefore must not be used as a printf format.
const char *const comment_blocks[8] = {
    "# %PSECTS Section\n# For each object file, details of its psects are enumerated here.\n# The "
    "begining of the section is indicated by %PSECTS.  The first\n# line indicates the name of the "
    "first object file, e.g.\n#    $foo.obj\n# Each line that follows describes a psect in that "
    "object file, until\n# the next object file.  The lines that describe a psect have the\n# "
    "format:\n#    <psect name> <class name> <space> <link address> <load addresses> <length> "
    "<delta> <reloc>\n# All addresses and the length are given in unqualified hexadecimal\n# in "
    "delta units.  Any other numeric values are decimal.\n",
    "# %UNUSED Section\n# This section enumerates the unused ranges of each CLASS. Each entry\n# "
    "is "
    "described on a single line as follows:\n#    <class name> <range> <delta>\n# Addresses given "
    "in the range are in hexadecimal and units of delta.\n",
    "# %LINETAB Section\n# This section enumerates the file/line to address mappings.\n# The "
    "beginning of the section is indicated by %LINETAB.\n# The first line indicates the name of "
    "the "
    "first object file, e.g.\n#   $foo.obj\n# Each line that follows describes a single mapping "
    "until the next\n# object file.  Mappings have the following format:\n#    <address> <psect "
    "name> <class name> ><line number>:<file name>\n# The address is absolute and given given in "
    "unqualified hex \n# in delta units of the psect. All mappings within an object file\n# are in "
    "ascending order of addresses.\n# All other numeric values are in decimal.\n",
    "# %SYMTAB Section\n# An enumeration of all symbols in the program.\n# The beginning of the "
    "section is indicated by %SYMTAB.\n# Each line describes a single symbol as follows:\n#    "
    "<label> <value> [-]<load-adj> <class> <space> <psect> <file-name>\n# The value and load-adj "
    "are both in unqualified hexadecimal.\n# All other numeric values are in decimal.  The "
    "load-adj "
    "is the\n# quantity one needs to add to the symbol value in order to obtain the load\n# "
    "address "
    "of the symbol.  This value may be signed. If the symbol\n# was defined in a psect then "
    "<psect> "
    "will be \"-\". File-name\n# is the name of the object file in which the symbol was defined.\n",
    "# %SPLITSTAB Section\n# This section enumerates all the psect splits performed by the "
    "assembler.\n# The beginning of the section is indicated by %SPLITSTAB.\n# Each line is a "
    "record a particular split, where the parent psect is on\n# the left and the child on the "
    "right.  Note that a child psect is always\n# split form the top of the parent psect. All "
    "splits from a given parent\n# are listed in the order in which they occurred.\n",
    "# %DABS Section\n# This section contains a table of all usuage of the assember\n# directive "
    "DABS in the program. Each line has the following format:\n#   <name> <space> <address> "
    "<size>\n# If the DABS was originally labelled then that shall be <name>,\n# otherwise name "
    "will be \"-\".  The <space> number is in decimal.\n# <address> and <size> are in byte units "
    "as unqaulified hexadecimal\n",
    "# %SEGMENTS Section\n# This sections enumerates the segments of the program.  Each segment\n# "
    "is described on a single line as follows:\n#    <name> <space> <link address> <file address> "
    "<size> <delta>\n# Addresses and size are in unqualified hexadecimal.  The link address\n# and "
    "size are in units of delta. The file address is in units of bytes.\n# All other numeric "
    "quantities are in decimal.\n",
    "# %NOTES Section\n# This section contains data of all the note-psects.  The beginning of the "
    "section\n# is indicated by %NOTES. The first line indicates the name and decimal\n# "
    "byte-length of the first note-psect, e.g.\n#   $codecov_info_hdr 16\n# Each line that follows "
    "contains the byte-data of the psect in hexadecimal as a\n# space-separated list. These lines "
    "are limited to 16 bytes of data.\n",
};
const char *const markers[8] = {"%PSECTS",    "%UNUSED", "%LINETAB",  "%SYMTAB",
                                "%SPLITSTAB", "%DABS",   "%SEGMENTS", "%NOTES"};

// The writer of each section's records, in section order.
void write_psects() {
  Vector *objs = skiplist_values(model.psects);
  // Keys and values both come in key order, so names[i] is the object file whose psect table is
  // objs[i].
  Vector *names = skiplist_keys(model.psects);
  for (uint32_t i = 0; i < vec_size(objs); i++) {
    cmf_printf("$%s\n", (const char *)vec_elementAt(names, i));
    Vector *ps = skiplist_values((SkipList *)vec_elementAt(objs, i));
    for (uint32_t j = 0; j < vec_size(ps); j++) {
      const cmf_psect *p = (const cmf_psect *)vec_elementAt(ps, j);
      cmf_printf("%s %s %u %lX %lX %lX %u %u\n", p->name, p->cls, p->space, (unsigned long)p->link,
                 (unsigned long)p->load, (unsigned long)p->length, p->delta, p->reloc);
    }
    vec_destroy(ps);
  }
  vec_destroy(objs);
  vec_destroy(names);
}

// The delta belongs to the class and not to the range, so each line of a class repeats the same
// one. A class with three ranges gives three lines.
void write_unused() {
  Vector *v = skiplist_values(model.unused);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const cmf_unused *u = (const cmf_unused *)vec_elementAt(v, i);
    for (uint32_t j = 0; j < vec_size(u->ranges); j++) {
      const cmf_range *r = (const cmf_range *)vec_elementAt(u->ranges, j);
      cmf_printf("%s %lX-%lX %u\n", u->cls, (unsigned long)r->lo, (unsigned long)r->hi, u->delta);
    }
  }
  vec_destroy(v);
}

// Each list is written in the order it has now; nothing is sorted here. The ascending addresses
// promised by the section's heading text need a cmf_sort_lines call before cmf_write.
void write_lines() {
  Vector *v = skiplist_values(model.lines);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const LineList *ll = (const LineList *)vec_elementAt(v, i);
    cmf_printf("$%s\n", ll->object);
    for (uint32_t j = 0; j < vec_size(ll->lines); j++) {
      const cmf_line *l = (const cmf_line *)vec_elementAt(ll->lines, j);
      cmf_printf("%lX %s %s %c%lu:%s\n", (unsigned long)l->address, l->psect, l->cls, '>',
                 (unsigned long)l->line, l->file);
    }
  }
  vec_destroy(v);
}

void write_symbols() {
  Vector *v = skiplist_values(model.symbols);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const cmf_symbol *s = (const cmf_symbol *)vec_elementAt(v, i);
    cmf_printf("%s %lX ", s->name, (unsigned long)s->value);
    if (s->loadadj < 0) cmf_printf("-");
    // The sign is printed separately because %lX takes an unsigned value. Subtracting in uint64_t
    // gives the magnitude even for the smallest int64_t, whose negation would overflow. An
    // adjustment of -32 becomes 0 - 0xFFFFFFFFFFFFFFE0 = 0x20 and is written as "-20".
    uint64_t mag = s->loadadj < 0 ? 0 - (uint64_t)s->loadadj : (uint64_t)s->loadadj;
    cmf_printf("%lX %s %u %s %s\n", (unsigned long)mag, s->cls, s->space, s->psect, s->object);
  }
  vec_destroy(v);
}

// Keeps the order of adding, which the heading text promises for the splits of one parent.
void write_splits() {
  for (uint32_t i = 0; i < vec_size(model.splits); i++) {
    const cmf_split *s = (const cmf_split *)vec_elementAt(model.splits, i);
    cmf_printf("%s %s\n", s->parent, s->child);
  }
}

void write_one_dabs(const cmf_dabs *d) {
  cmf_printf("%s %u %lX %X\n", d->label, d->space, (unsigned long)d->address, d->size);
}

// Labelled records come first, in key order, then the unlabelled ones in the order they were
// added. cmf_get_dabs returns the two groups the other way round.
void write_dabs() {
  Vector *v = skiplist_values(model.dabs);
  for (uint32_t i = 0; i < vec_size(v); i++)
    write_one_dabs((const cmf_dabs *)vec_elementAt(v, i));
  vec_destroy(v);
  for (uint32_t i = 0; i < vec_size(model.dabs_anon); i++)
    write_one_dabs((const cmf_dabs *)vec_elementAt(model.dabs_anon, i));
}

void write_segments() {
  Vector *v = skiplist_values(model.segments);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const cmf_segment *s = (const cmf_segment *)vec_elementAt(v, i);
    cmf_printf("%s %u %lX %lX %X %u\n", s->name, s->space, (unsigned long)s->link,
               (unsigned long)s->fileaddr, s->size, s->delta);
  }
  vec_destroy(v);
}

void write_notes() {
  Vector *v = skiplist_values(model.notes);
  for (uint32_t i = 0; i < vec_size(v); i++) {
    const cmf_note *n = (const cmf_note *)vec_elementAt(v, i);
    cmf_printf("$%s %u\n", n->name, n->cmfnp_length);
    for (uint32_t j = 0; j < n->cmfnp_length; j++) {
      cmf_printf("%02X ", n->cmfnp_data[j]);
      // Ends the line after every 16th byte and after the last one, without a second line feed
      // when both fall together. A note of 20 bytes gives one line of 16 and one of 4; a note of
      // 32 gives exactly two lines. Every byte is followed by a space, also the last of a line.
      if (j % 16 == 15 || j + 1 == n->cmfnp_length) cmf_printf("\n");
    }
  }
  vec_destroy(v);
}

void (*const section_writers[8])() = {write_psects, write_unused, write_lines,    write_symbols,
                                      write_splits, write_dabs,   write_segments, write_notes};

// Values of a table as a new vector (empty without a model).
Vector *values_of(SkipList *t) {
  return cmf_initialised ? skiplist_values(t) : vec_newDefault();
}

} // namespace

// Frees the records first and the tables last, since the records are reached through the tables.
// Names are left alone because they belong to the string cache. Does nothing without a model, so
// it may be called repeatedly. All record pointers handed out by earlier adds and queries become
// invalid.
void cmf_free(void) {
  if (!cmf_initialised) return;
  Vector *objs = skiplist_values(model.psects);
  for (uint32_t i = 0; i < vec_size(objs); i++) {
    SkipList *t = (SkipList *)vec_elementAt(objs, i);
    // The psects are two levels deep: each object has a table of its own, which is destroyed here
    // once its records are gone.
    Vector *ps = skiplist_values(t);
    for (uint32_t j = 0; j < vec_size(ps); j++)
      free(vec_elementAt(ps, j));
    vec_destroy(ps);
    skiplist_destroy(t);
  }
  vec_destroy(objs);
  Vector *un = skiplist_values(model.unused);
  for (uint32_t i = 0; i < vec_size(un); i++) {
    cmf_unused *u = (cmf_unused *)vec_elementAt(un, i);
    for (uint32_t j = 0; j < vec_size(u->ranges); j++)
      free(vec_elementAt(u->ranges, j));
    vec_destroy(u->ranges);
    free(u);
  }
  vec_destroy(un);
  Vector *ls = skiplist_values(model.lines);
  for (uint32_t i = 0; i < vec_size(ls); i++) {
    LineList *ll = (LineList *)vec_elementAt(ls, i);
    for (uint32_t j = 0; j < vec_size(ll->lines); j++)
      free(vec_elementAt(ll->lines, j));
    vec_destroy(ll->lines);
    free(ll);
  }
  vec_destroy(ls);
  for (SkipList *t : {model.symbols, model.dabs, model.segments}) {
    Vector *v = skiplist_values(t);
    for (uint32_t i = 0; i < vec_size(v); i++)
      free(vec_elementAt(v, i));
    vec_destroy(v);
  }
  Vector *ns = skiplist_values(model.notes);
  for (uint32_t i = 0; i < vec_size(ns); i++) {
    cmf_note *n = (cmf_note *)vec_elementAt(ns, i);
    free(n->cmfnp_data);
    free(n);
  }
  vec_destroy(ns);
  for (Vector *v : {model.splits, model.dabs_anon}) {
    for (uint32_t i = 0; i < vec_size(v); i++)
      free(vec_elementAt(v, i));
    vec_destroy(v);
  }
  for (SkipList *t : {model.psects, model.unused, model.lines, model.symbols, model.dabs,
                      model.segments, model.notes})
    skiplist_destroy(t);
  // Leaves null pointers behind, so no stale table remains reachable once the flag below is
  // cleared.
  model = Model{};
  cmf_initialised = false;
}

// Must come before cmf_attachStream, not after it: clearing cmf_fp here would make the messages
// for an attached stream lose their line numbers.
void cmf_init(void) {
  cmf_free();
  model.psects = new_table();
  model.unused = new_table();
  model.lines = new_table();
  model.symbols = new_table();
  model.splits = vec_newDefault();
  model.dabs = new_table();
  model.dabs_anon = vec_newDefault();
  model.segments = new_table();
  model.notes = new_table();
  cmf_initialised = true;
  cmf_fp = nullptr;
  pending_splits = false;
}

bool cmf_isInitialised(void) {
  return cmf_initialised;
}

// Call it once per stream and pair it with cmf_detachStream, which puts the previous hook back.
// The stream is not closed by either function. The name is interned because the hook uses it after
// the caller's string may be gone.
void cmf_attachStream(FILE *fp, const char *file, unsigned firstLine) {
  cmf_fp = fp;
  cmf_lineno = firstLine;
  cmf_name = cache_string(file);
  saved_prehook = alert_getPreHook();
  alert_setPreHook(position_hook);
}

void cmf_detachStream(void) {
  cmf_fp = nullptr;
  alert_setPreHook(saved_prehook);
}

// Hands out the shared counter itself, so that code consuming an attached stream can advance it
// and have messages name the current line. cmf_write resets and uses the same counter.
unsigned *cmf_lineCounter(void) {
  return &cmf_lineno;
}

void cmf_report(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  // The finished text is passed through "%s" so that a percent sign in it, for instance from a
  // name in the file, is not taken as a conversion a second time.
  cmf_error("%s", cache_vsprintf(fmt, ap));
  va_end(ap);
}

bool cmf_takePendingSplits(void) {
  bool was = pending_splits;
  pending_splits = false;
  return was;
}

cmf_psect *cmf_add_psect(cmf_psect rec) {
  DB_ASSERT(cmf_initialised);
  if (empty(rec.name)) cmf_error("psect name is NULL or an empty string");
  if (empty(rec.object)) cmf_error("psect object file name is NULL or an empty string");
  // Only a null name or object is refused here. An empty string has been reported above, but the
  // record is still stored.
  if (!rec.name || !rec.object) return nullptr;
  const char *obj = cache_string(rec.object), *name = cache_string(rec.name);
  SkipList *t = (SkipList *)skiplist_get(model.psects, obj);
  // The same psect name may occur in many object files; it is a duplicate only within one object.
  if (t && skiplist_get(t, name)) {
    cmf_error("psect (%s) from object file \"%s\" already defined", name, obj);
    return nullptr;
  }
  // From here on problems are reported but the record is still stored, so a caller gets a non-null
  // result even for a zero length or delta. Code that divides by delta has to check it.
  if (rec.cls && !*rec.cls) cmf_error("psect's class name is an empty string");
  if (rec.length == 0) cmf_error("psect with a zero length");
  if (rec.delta == 0) cmf_error("psect with a zero delta");
  // A power of two has a single bit set, so clearing the lowest set bit leaves zero: 8 & 7 is 0
  // and passes, while 12 & 11 is 8 and is reported. Zero needs its own test because 0 & anything
  // is 0.
  if (rec.reloc == 0 || (rec.reloc & (rec.reloc - 1))) cmf_error("psect reloc is not a power of 2");
  // The object's table is made only once a psect is certain to be stored. Made earlier, a refused
  // record could leave an empty table, and the writer would print a "$object" line with nothing
  // under it.
  if (!t) {
    t = new_table();
    skiplist_insert(model.psects, obj, t);
  }
  cmf_psect *p = (cmf_psect *)xmalloc(sizeof *p);
  *p = rec;
  p->object = obj;
  p->name = name;
  p->cls = rec.cls ? cache_string(rec.cls) : "-";
  // The chain pointers in the caller's record are ignored; a new psect always starts unlinked.
  p->split_next = p->split_prev = nullptr;
  skiplist_insert(t, name, p);
  return p;
}

// Refuses only a missing class name. A reversed range or a zero delta is reported and stored all
// the same. Ranges are neither merged nor checked for overlap.
cmf_unused *cmf_add_unused(const char *cls, uint32_t delta, uint64_t lo, uint64_t hi) {
  DB_ASSERT(cmf_initialised);
  if (empty(cls)) {
    cmf_error("unused memory in a class with a NULL name or empty string");
    return nullptr;
  }
  if (lo > hi)
    cmf_error("unused memory low address (0x%lX) is > high address (0x%lX)", (unsigned long)lo,
              (unsigned long)hi);
  if (delta == 0) cmf_error("unused memory range with a delta of 0");
  cls = cache_string(cls);
  cmf_unused *u = (cmf_unused *)skiplist_get(model.unused, cls);
  // The delta is taken from the first range only. A different delta in a later call is ignored
  // without a message, so callers must use one unit for all ranges of a class.
  if (!u) {
    u = (cmf_unused *)xmalloc(sizeof *u);
    u->cls = cls;
    u->delta = delta;
    u->ranges = vec_newDefault();
    skiplist_insert(model.unused, cls, u);
  }
  cmf_range *r = (cmf_range *)xmalloc(sizeof *r);
  r->lo = lo;
  r->hi = hi;
  vec_add(u->ranges, r);
  return u;
}

cmf_line *cmf_add_line(cmf_line rec) {
  DB_ASSERT(cmf_initialised);
  // The first problem found is the one reported, and any of them refuses the record. This is
  // stricter than for psects and symbols, where a missing class becomes "-".
  const char *problem = empty(rec.cmfln_obj) ? "no object file defined for the line"
                        : empty(rec.file)    ? "no source file defined for the line"
                        : empty(rec.psect)   ? "no psect defined for the line"
                        : empty(rec.cls)     ? "no class defined for the line"
                        : rec.line == 0      ? "zero line number"
                                             : nullptr;
  if (problem) {
    cmf_error("%s", problem);
    return nullptr;
  }
  const char *obj = cache_string(rec.cmfln_obj);
  LineList *ll = (LineList *)skiplist_get(model.lines, obj);
  if (!ll) {
    ll = (LineList *)xmalloc(sizeof *ll);
    ll->object = obj;
    ll->lines = vec_newDefault();
    skiplist_insert(model.lines, obj, ll);
  }
  cmf_line *l = (cmf_line *)xmalloc(sizeof *l);
  *l = rec;
  l->cmfln_obj = obj;
  l->file = cache_string(rec.file);
  l->psect = cache_string(rec.psect);
  l->cls = cache_string(rec.cls);
  // Mappings are not checked for duplicates; the same one added twice is kept twice.
  vec_add(ll->lines, l);
  ll->sorted = false;
  return l;
}

cmf_symbol *cmf_add_symbol(cmf_symbol rec) {
  DB_ASSERT(cmf_initialised);
  if (empty(rec.name)) {
    cmf_error("symbol name is NULL or an empty string");
    return nullptr;
  }
  const char *name = cache_string(rec.name);
  // Symbols are keyed by name alone, across all object files. The first definition stays and a
  // later one is refused, whatever its class or object.
  if (skiplist_get(model.symbols, name)) {
    cmf_error("symbol with the same name (%s) already in the table", name);
    return nullptr;
  }
  if (rec.cls && !*rec.cls) cmf_error("symbol's (%s) linker class is an empty string", name);
  if (rec.psect && !*rec.psect) cmf_error("symbol's (%s) psect is an empty string", name);
  if (rec.object && !*rec.object)
    cmf_error("symbol's (%s) object file name is an empty string", name);
  cmf_symbol *s = (cmf_symbol *)xmalloc(sizeof *s);
  *s = rec;
  s->name = name;
  // A null field becomes "-", so the written line keeps its number of columns. An empty string has
  // been reported above and is stored as it is.
  s->cls = rec.cls ? cache_string(rec.cls) : "-";
  s->psect = rec.psect ? cache_string(rec.psect) : "-";
  s->object = rec.object ? cache_string(rec.object) : "-";
  skiplist_insert(model.symbols, name, s);
  return s;
}

void cmf_add_split(const char *parent, const char *child) {
  DB_ASSERT(cmf_initialised);
  if (empty(parent)) cmf_error("parent of a psect split is NULL or an empty string");
  if (empty(child)) cmf_error("child of a psect split is NULL or an empty string");
  // Tested again after both messages, so that a split lacking both names is reported twice before
  // it is refused.
  if (empty(parent) || empty(child)) return;
  cmf_split *s = (cmf_split *)xmalloc(sizeof *s);
  s->parent = cache_string(parent);
  s->child = cache_string(child);
  vec_add(model.splits, s);
  pending_splits = true;
}

void cmf_add_dabs(cmf_dabs rec) {
  DB_ASSERT(cmf_initialised);
  if (rec.label && !*rec.label) cmf_error("dabs label is an empty string");
  cmf_dabs *d = (cmf_dabs *)xmalloc(sizeof *d);
  *d = rec;
  // Without a label there is nothing to tell records apart, so null and "-" both go to the vector,
  // where repeats are kept.
  if (!rec.label || !strcmp(rec.label, "-")) {
    d->label = "-";
    vec_add(model.dabs_anon, d);
    return;
  }
  d->label = cache_string(rec.label);
  // A label that is already known keeps its first record. The new one is dropped without a
  // message, unlike duplicate symbols and segments.
  if (skiplist_get(model.dabs, d->label)) {
    free(d);
    return;
  }
  skiplist_insert(model.dabs, d->label, d);
}

// Refuses a missing name and a duplicate; a zero delta is only reported. The name is unique over
// the whole program, not per space.
cmf_segment *cmf_add_segment(cmf_segment rec) {
  DB_ASSERT(cmf_initialised);
  if (empty(rec.name)) {
    cmf_error("segment name is NULL or an empty string");
    return nullptr;
  }
  const char *name = cache_string(rec.name);
  if (skiplist_get(model.segments, name)) {
    cmf_error("segment (%s) already defined", name);
    return nullptr;
  }
  if (rec.delta == 0) cmf_error("segment (%s) has a zero delta", name);
  cmf_segment *s = (cmf_segment *)xmalloc(sizeof *s);
  *s = rec;
  s->name = name;
  skiplist_insert(model.segments, name, s);
  return s;
}

// Collects the bytes of one note over several calls: the first call for a name creates the record
// and later ones add to its end, so the order of calls is the order of the bytes.
void cmf_append_note(const char *name, uint32_t count, const uint8_t *bytes) {
  DB_ASSERT(cmf_initialised);
  DB_ASSERT(name != NULL && name[0] != '\0');
  DB_ASSERT(count != 0);
  if (empty(name) || count == 0 || !bytes) return;
  DB_ENTER("cmf_append_note", "%s,%u bytes", name, count);
  name = cache_string(name);
  cmf_note *n = (cmf_note *)skiplist_get(model.notes, name);
  if (!n) {
    n = (cmf_note *)xmalloc(sizeof *n);
    n->name = name;
    skiplist_insert(model.notes, name, n);
  }
  // The sum is taken in 64 bits because two 32-bit lengths could wrap. Capacity doubles from 16
  // until the bytes fit: with 10 bytes held and 30 to add, 40 are needed and it goes 16, 32, 64.
  if (n->cmfnp_length + (uint64_t)count > n->capacity) {
    uint64_t cap = n->capacity ? n->capacity : 16;
    while (cap < n->cmfnp_length + (uint64_t)count)
      cap *= 2;
    // Capacity is kept in 32 bits. Doubling passes that limit once more than 0x80000000 bytes are
    // needed; the new bytes are then dropped without a message and the note keeps what it had.
    if (cap > 0xFFFFFFFFu) return;
    uint8_t *grown = (uint8_t *)xmalloc((uint32_t)cap);
    if (n->cmfnp_length) memcpy(grown, n->cmfnp_data, n->cmfnp_length);
    free(n->cmfnp_data);
    n->cmfnp_data = grown;
    n->capacity = (uint32_t)cap;
  }
  memcpy(n->cmfnp_data + n->cmfnp_length, bytes, count);
  n->cmfnp_length += count;
}

// Leaves the model unchanged. It takes over the stream pointer, the line counter and the saved
// hook, so it must not be called while a stream is attached.
void cmf_write(const char *file) {
  DB_ASSERT(cmf_initialised);
  DB_ASSERT(file != NULL);
  if (!cmf_initialised || !file) return;
  OutFile *of = outfile_open(file, "w");
  // Message 378 is fatal, so the lines below run only with an open file.
  if (!of) alert_num(378, "CMF", file);
  cmf_fp = of->fp;
  cmf_lineno = 1;
  cmf_name = cache_string(file);
  write_failed = false;
  saved_prehook = alert_getPreHook();
  alert_setPreHook(position_hook);
  cmf_printf("%%CMF\n");
  for (int i = 0; i < 8; i++) {
    if (fputs(comment_blocks[i], cmf_fp) < 0) write_failed = true;
    for (const char *p = comment_blocks[i]; *p; p++)
      if (*p == '\n') cmf_lineno++;
    cmf_printf("%s\n", markers[i]);
    section_writers[i]();
  }
  // The stream and the hook are put back before the outcome is dealt with, so a message about a
  // failed write does not carry a position inside the CMF file.
  cmf_fp = nullptr;
  alert_setPreHook(saved_prehook);
  if (write_failed) {
    // The temp file is given up before the message is raised, so a failed write leaves the
    // existing target as it was.
    outfile_abandon(of);
    alert_numNoLine(413, file);
  } else if (!outfile_commit(of)) {
    alert_numNoLine(413, file);
  }
}

cmf_psect *cmf_find_psect(const char *name, const char *object) {
  if (!cmf_initialised || !name || !object) return nullptr;
  SkipList *t = (SkipList *)skiplist_get(model.psects, cache_string(object));
  return t ? (cmf_psect *)skiplist_get(t, cache_string(name)) : nullptr;
}

// Joins the tables of all objects into one vector: object files in key order, and within each its
// psects in key order. Psects of one object therefore stay together.
Vector *cmf_get_psects(void) {
  Vector *out = vec_newDefault();
  if (!cmf_initialised) return out;
  Vector *objs = skiplist_values(model.psects);
  for (uint32_t i = 0; i < vec_size(objs); i++) {
    Vector *ps = skiplist_values((SkipList *)vec_elementAt(objs, i));
    vec_addAll(out, ps);
    vec_destroy(ps);
  }
  vec_destroy(objs);
  return out;
}

cmf_unused *cmf_find_unused(const char *cls) {
  return cmf_initialised && cls ? (cmf_unused *)skiplist_get(model.unused, cache_string(cls))
                                : nullptr;
}
Vector *cmf_get_unused(void) {
  return values_of(model.unused);
}

// Sorts the stored lists in place, so a later cmf_write puts out the sorted order. Mappings added
// afterwards go to the end of their list and need another call.
void cmf_sort_lines(void) {
  if (!cmf_initialised) return;
  Vector *v = skiplist_values(model.lines);
  for (uint32_t i = 0; i < vec_size(v); i++)
    sort_list((LineList *)vec_elementAt(v, i));
  vec_destroy(v);
}

Vector *cmf_get_line_objects(void) {
  return cmf_initialised ? skiplist_keys(model.lines) : vec_newDefault();
}

Vector *cmf_get_lines(const char *object) {
  if (!cmf_initialised || !object) return vec_newDefault();
  LineList *ll = (LineList *)skiplist_get(model.lines, cache_string(object));
  if (!ll) return vec_newDefault();
  // Sorts the stored list itself, not just the copy, so this query also changes the order in which
  // cmf_write puts out the object's lines.
  sort_list(ll);
  ll->sorted = true;
  // The vector is a copy, so the caller can destroy it without harming the stored list; the
  // records in it are still the model's own.
  return vec_copy(ll->lines);
}

cmf_symbol *cmf_find_symbol(const char *name) {
  return cmf_initialised && name ? (cmf_symbol *)skiplist_get(model.symbols, cache_string(name))
                                 : nullptr;
}
Vector *cmf_get_symbols(void) {
  return values_of(model.symbols);
}
Vector *cmf_get_splits(void) {
  return cmf_initialised ? vec_copy(model.splits) : vec_newDefault();
}

Vector *cmf_get_dabs(void) {
  if (!cmf_initialised) return vec_newDefault();
  Vector *out = vec_copy(model.dabs_anon);
  Vector *named = skiplist_values(model.dabs);
  vec_addAll(out, named);
  vec_destroy(named);
  return out;
}

// Finds labelled records only. Asking for "-" gives null, since unlabelled records are kept
// outside this table.
cmf_dabs *cmf_find_dabs(const char *label) {
  return cmf_initialised && label ? (cmf_dabs *)skiplist_get(model.dabs, cache_string(label))
                                  : nullptr;
}
cmf_segment *cmf_find_segment(const char *name) {
  return cmf_initialised && name ? (cmf_segment *)skiplist_get(model.segments, cache_string(name))
                                 : nullptr;
}
Vector *cmf_get_segments(void) {
  return values_of(model.segments);
}
cmf_note *cmf_find_note(const char *name) {
  return cmf_initialised && name ? (cmf_note *)skiplist_get(model.notes, cache_string(name))
                                 : nullptr;
}
Vector *cmf_get_notes(void) {
  return values_of(model.notes);
}
