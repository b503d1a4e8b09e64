// The CMF reader, the psect of a symbol, split chains and function ranges.
// The reader fills the model through the record-adding operations, so
// their checks apply to every record read.
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "cmf.h"
#include "debug.h"
#include "linereader.h"
#include "strcache.h"
#include "vector.h"

namespace {

// This vector holds the tokens of one line at a time: cmf_getline replaces it for each line it
// returns, and the section readers pick fields out of it by position through tok. A reader must
// take what it needs before the next line is fetched. cmf_read destroys the last vector and resets
// the pointer to null.
Vector *cmf_currtoks; // tokens of the line last read
FILE *read_fp;

// The index ties each marker to its function in section_readers, and the order is also the order
// the sections must have in the input. A change here needs the same change there.
const char *const markers[8] = {"%PSECTS",    "%UNUSED", "%LINETAB",  "%SYMTAB",
                                "%SPLITSTAB", "%DABS",   "%SEGMENTS", "%NOTES"};

// The next line that is neither a comment nor empty, without its line end
// and split at runs of blanks into cmf_currtoks; null at the end of input.
// Every line read is counted, comments and empty lines included.
const char *cmf_getline() {
  for (;;) {
    int64_t len = 0;
    // The raw line belongs to this loop, so each path below frees it; what is returned is the
    // cached copy.
    char *raw = getLineLen(read_fp, &len, nullptr);
    ++*cmf_lineCounter();
    if (!raw) return nullptr;
    if (raw[0] == '#') {
      free(raw);
      continue;
    }
    // The newline goes before the carriage return, so "ABC\r\n" and "ABC\n" both become "ABC", and
    // a line holding nothing but its line end counts as empty.
    if (len > 0 && raw[len - 1] == '\n') raw[--len] = 0;
    if (len > 0 && raw[len - 1] == '\r') raw[--len] = 0;
    if (len == 0) {
      free(raw);
      continue;
    }
    const char *line = cache_strn(raw, (size_t)len);
    free(raw);
    // From here on the tokens of the previous line can no longer be reached.
    if (cmf_currtoks) vec_destroy(cmf_currtoks);
    cmf_currtoks = cache_split(line, " ");
    return line;
  }
}

// Fetches a field of the current line without ever giving null. A short line is reported and
// yields an empty string, so a reader can go on with its other fields.
const char *tok(unsigned i) {
  if (i >= vec_size(cmf_currtoks)) {
    cmf_report("no token at index %u", i);
    return "";
  }
  const char *t = (const char *)vec_elementAt(cmf_currtoks, i);
  if (!*t) cmf_report("empty token at index %u", i);
  return t;
}

// An unsigned number of the field's base; wide32 checks a 32-bit field.
uint64_t num(unsigned i, int base, bool wide32 = false) {
  const char *t = tok(i);
  // tok has already reported the empty field, so a second message about its number is avoided.
  if (!*t) return 0;
  char *end;
  uint64_t v = strtoull(t, &end, base);
  // strtoull accepts a sign and would wrap "-1" to a huge value, so signs are refused here.
  // Trailing characters are reported too: "1F" is 31 in base 16, but in base 10 it stops at the F,
  // is reported and gives 1.
  if (*end || *t == '-' || *t == '+')
    cmf_report("token %u is not unsigned long of base %d", i, base);
  if (wide32 && v > 0xFFFFFFFFu)
    cmf_report("value of token %u (base %d) is wider than unsigned int", i, base);
  return v;
}

// Reads a load adjustment, the one field that may be negative. The minus is taken off first and
// applied at the end, so "-10" gives -16; a second sign behind it is reported.
int64_t signed_hex(unsigned i) {
  const char *t = tok(i);
  bool neg = *t == '-';
  if (neg) t++;
  char *end;
  uint64_t v = strtoull(t, &end, 16);
  if (*end || *t == '-' || *t == '+') cmf_report("token %u is not unsigned long of base %d", i, 16);
  return neg ? -(int64_t)v : (int64_t)v;
}

// The object named by the last '$' line, which the psect and line records below it belong to.
// read_sections clears it before each section, so no section inherits the object of the one
// before.
const char *current_object;

// A '$' line only switches the current object. Any other line is a psect with the columns name,
// class, space, link, load, length, delta and reloc; space, delta and reloc are decimal, the
// addresses and the length hexadecimal.
void read_psect(const char *line) {
  if (line[0] == '$') {
    current_object = cache_string(line + 1);
    if (!*current_object) cmf_report("Nameless object file");
    return;
  }
  if (!current_object) {
    cmf_report("psect defined outside of an object file");
    return;
  }
  cmf_psect p{};
  p.object = current_object;
  p.cls = tok(1);
  p.name = tok(0);
  p.space = (uint32_t)num(2, 10, true);
  p.delta = (uint32_t)num(6, 10, true);
  p.reloc = (uint32_t)num(7, 10, true);
  p.link = num(3, 16);
  p.length = num(5, 16);
  p.load = num(4, 16);
  if (!cmf_add_psect(p)) cmf_report("duplicate psect entry");
}

// Parses one side of a low-high range. Unlike num it gets the text itself, since both sides sit in
// one token; the index only serves the message.
uint64_t range_end(const char *text, const char *which, unsigned i) {
  char *end;
  uint64_t v = strtoull(text, &end, 16);
  if (!*text || *end || *text == '-' || *text == '+')
    cmf_report("%s address of token %u is not an unsigned long of base %d", which, i, 16);
  return v;
}

// For "CODE 10-7FF 2" the class is CODE, the range 0x10 to 0x7FF and the delta 2.
void read_unused(const char *) {
  const char *cls = tok(0);
  uint32_t delta = (uint32_t)num(2, 10, true);
  const char *range = tok(1);
  const char *dash = strchr(range, '-');
  uint64_t lo = 0, hi = 0;
  // A dash in first place leaves no low address, so it counts as no range. The record is still
  // passed on, with both ends 0.
  if (!dash || dash == range) {
    cmf_report("token %u is not a valid range token", 1u);
  } else {
    lo = range_end(cache_strn(range, (size_t)(dash - range)), "low", 1);
    hi = range_end(dash + 1, "high", 1);
  }
  cmf_add_unused(cls, delta, lo, hi);
}

void read_line(const char *line) {
  if (line[0] == '$') {
    current_object = cache_string(line + 1);
    return;
  }
  cmf_line l{};
  l.cmfln_obj = current_object;
  l.address = num(0, 16);
  l.psect = tok(1);
  l.cls = tok(2);
  const char *gt = strchr(line, '>');
  if (!gt || !gt[1]) {
    cmf_report("missing line:file token");
    return;
  }
  // The first colon ends the line number, so further colons stay part of the file name.
  const char *colon = strchr(gt + 1, ':');
  if (!colon || !colon[1]) {
    cmf_report("Invalid line:file token");
    l.file = "";
    l.line = 0;
  } else {
    l.file = cache_string(colon + 1);
    const char *digits = cache_strn(gt + 1, (size_t)(colon - gt - 1));
    char *end;
    l.line = strtoull(digits, &end, 10);
    if (!*digits || *end || *digits == '-' || *digits == '+')
      cmf_report("line number (%s) is not an unsigned long of base 10", digits);
  }
  cmf_add_line(l);
}

void read_symbol(const char *) {
  cmf_symbol s{};
  s.name = tok(0);
  s.value = num(1, 16);
  s.loadadj = signed_hex(2);
  s.cls = tok(3);
  s.space = (uint32_t)num(4, 10, true);
  s.psect = tok(5);
  s.object = tok(6);
  cmf_add_symbol(s);
}

void read_split(const char *) {
  unsigned n = vec_size(cmf_currtoks);
  // The vector is read directly because tok would add its own report for a missing side.
  const char *child = n > 1 ? (const char *)vec_elementAt(cmf_currtoks, 1) : "";
  const char *parent = n > 0 ? (const char *)vec_elementAt(cmf_currtoks, 0) : "";
  cmf_add_split(parent, child); // reports and skips an empty side
}

void read_dabs(const char *) {
  cmf_dabs d{};
  d.label = tok(0);
  d.space = (uint32_t)num(1, 10, true);
  d.address = num(2, 16);
  d.size = (uint32_t)num(3, 16);
  cmf_add_dabs(d);
}

void read_segment(const char *) {
  cmf_segment s{};
  s.name = tok(0);
  s.space = (uint32_t)num(1, 10, true);
  s.link = num(2, 16);
  s.fileaddr = num(3, 16);
  s.size = (uint32_t)num(4, 16);
  s.delta = (uint32_t)num(5, 10, true);
  cmf_add_segment(s);
}

// The running note of the NOTES section.
const char *note_name;
// The length comes from the note's '$' line, and note_read grows with each data row; check_note
// compares the two.
uint32_t note_length, note_read;

// The byte total is known only once the next note begins or the section ends, so it is called at
// both points. "$info 17" needs, for example, one row of 16 bytes and one of 1.
void check_note() {
  if (note_name && note_read != note_length)
    cmf_report("note-psect \"%s\" has length %u, but read only %u bytes", note_name, note_length,
               note_read);
}

void read_note(const char *line) {
  DB_TRACEF("read_notes: line = \"%s\"", line);
  if (line[0] == '$') {
    // This must run before the name and counters are overwritten, since it judges the note that
    // just ended.
    check_note();
    const char *name = tok(0) + 1;
    if (!*tok(0)) name = "";
    if (!*name) cmf_report("missing note-psect name");
    note_name = cache_string(name);
    note_length = (uint32_t)num(1, 10, true);
    if (note_length == 0) cmf_report("note-psect cannot have zero length");
    note_read = 0;
    DB_TRACEF("read_notes: name = \"%s\"", note_name);
    DB_TRACEF("read_notes: length = %u", note_length);
    return;
  }
  if (!note_name) {
    cmf_report("missing note-psect name and length");
    return;
  }
  unsigned n = vec_size(cmf_currtoks);
  DB_TRACEF("read_notes: bytes_in_row = %u", n);
  // A row of more than 16 bytes is reported, and all of it is kept.
  if (n == 0 || n > 16) cmf_report("line must contain (0,%u] bytes of data", 16u);
  if (n == 0) return;
  uint8_t *bytes = (uint8_t *)xmalloc(n);
  for (unsigned i = 0; i < n; i++) {
    uint64_t v = num(i, 16);
    if (v > 0xFF) cmf_report("value of token %u (base %d) is wider than unsigned char", i, 16);
    // Too wide a value is reported but still fills its place with its low eight bits, so 1FF is
    // kept as FF and the byte count stays right.
    bytes[i] = (uint8_t)v;
  }
  // A note without a name has an empty string here, not null. Its rows are counted against its
  // length but not stored.
  if (*note_name) cmf_append_note(note_name, n, bytes);
  free(bytes);
  note_read += n;
}

void (*const section_readers[8])(const char *) = {read_psect,   read_unused, read_line,
                                                  read_symbol,  read_split,  read_dabs,
                                                  read_segment, read_note};

// Reads the sections in order; false at the first marker missing.
bool read_sections() {
  cmf_getline(); // the header; cmf_isCMF is the test for it
  const char *line = cmf_getline();
  for (int i = 0; i < 8; i++) {
    if (!line || strcmp(line, markers[i]) != 0) {
      cmf_report("Did not find section %s", markers[i]);
      return false;
    }
    current_object = nullptr;
    // The line that ends a section is the next marker, so it stays in line for the comparison in
    // the next round. In the last section, any '%' line or the end of input stops the reading.
    while ((line = cmf_getline()) && line[0] != '%')
      section_readers[i](line);
  }
  // The last note has no '$' line after it to trigger its check.
  check_note();
  return true;
}

} // namespace

// Looks at the first line that is neither a comment nor empty and tests only its first four
// characters. The stream stays open and is left behind that line, which is why cmf_read rewinds
// again.
bool cmf_isCMF(FILE *fp) {
  if (!fp) return false;
  rewind(fp);
  for (;;) {
    char *raw = getLineLen(fp, nullptr, nullptr);
    if (!raw) return false;
    bool skip = raw[0] == '#' || raw[0] == '\n' || (raw[0] == '\r' && raw[1] == '\n');
    bool yes = !strncmp(raw, "%CMF", 4);
    free(raw);
    if (!skip) return yes;
  }
}

// Takes over the stream and closes it once reading is done, so the caller must not use it
// afterwards. Bad fields are reported without failing the read; a missing marker fails it.
bool cmf_read(FILE *fp, const char *file) {
  DB_ASSERT(fp != NULL);
  DB_ASSERT(file != NULL);
  cmf_init();
  if (!fp) return false;
  rewind(fp);
  read_fp = fp;
  cmf_attachStream(fp, file ? file : "", 0);
  note_name = nullptr;
  note_length = note_read = 0;
  current_object = nullptr;
  bool ok = read_sections();
  if (cmf_currtoks) vec_destroy(cmf_currtoks);
  cmf_currtoks = nullptr;
  cmf_detachStream();
  fclose(fp);
  read_fp = nullptr;
  // A missing marker leaves a partly filled model, which is dropped as a whole.
  if (!ok) cmf_free();
  return ok && cmf_isInitialised();
}

// A null name is valid and gives an empty model with a true result. A file that cannot be opened
// raises alert 141 and gives false.
bool cmf_load(const char *file) {
  cmf_init();
  if (!file) return true;
  FILE *fp = fopen(file, "rb");
  if (!fp) alert_numNoLine(141, "CMF", file);
  if (!fp) return false;
  return cmf_read(fp, file);
}

// ---- queries on the whole model ----

namespace {

// The count bounds the walk over a split chain. Destroying the vector releases the list only; the
// psects stay in the model.
uint32_t psect_count() {
  Vector *all = cmf_get_psects();
  uint32_t n = vec_size(all);
  vec_destroy(all);
  return n;
}

bool holds(const cmf_psect *p, uint64_t value) {
  if (p->delta == 0) return false; // stored after its report; never a candidate
  // Symbol values are divided by delta to get the units of link addresses. The upper bound is
  // inclusive so that an end label just behind the psect still belongs to it: with link 0x100,
  // length 0x20 and delta 2, the value 0x240 gives 0x120 and is held.
  uint64_t v = value / p->delta;
  return p->link <= v && v <= p->link + p->length;
}

// Enters the split records not yet linked into the chains of their
// object's psects.  A child that is its parent, that already stands in a
// chain, or whose chain already leads to the parent is reported and left
// out, so that every chain stays a finite list.
void build_split_chains() {
  Vector *splits = cmf_get_splits();
  Vector *psects = cmf_get_psects();
  uint32_t limit = vec_size(psects) + 1;
  Vector *objects = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(psects); i++)
    vec_addNotPresent(objects, ((cmf_psect *)vec_elementAt(psects, i))->object);
  for (uint32_t o = 0; o < vec_size(objects); o++) {
    const char *obj = (const char *)vec_elementAt(objects, o);
    for (uint32_t i = 0; i < vec_size(splits); i++) {
      cmf_split *s = (cmf_split *)vec_elementAt(splits, i);
      if (s->linked) continue;
      cmf_psect *parent = cmf_find_psect(s->parent, obj), *child = cmf_find_psect(s->child, obj);
      // A split record names no object, so it is tried against each one and takes effect only
      // where both psects exist.
      if (!parent || !child) continue;
      if (parent == child) {
        cmf_report("psect \"%s\" split from itself", s->parent);
        continue;
      }
      if (child->split_prev) {
        cmf_report("psect \"%s\" split more than once", s->child);
        continue;
      }
      bool cycle = false;
      uint32_t steps = 0;
      // With B already behind A, a record splitting A from B starts at A, meets B and is refused.
      // The step limit ends the walk in any case.
      for (cmf_psect *p = child; p && steps < limit; p = p->split_next, steps++)
        if (p == parent) cycle = true;
      if (cycle) {
        cmf_report("psect split of \"%s\" from \"%s\" closes a cycle", s->child, s->parent);
        continue;
      }
      // Keeps later objects and later calls from entering the same record again.
      s->linked = true;
      child->split_next = parent->split_next;
      if (parent->split_next) parent->split_next->split_prev = child;
      parent->split_next = child;
      child->split_prev = parent;
    }
  }
  vec_destroy(objects);
  vec_destroy(psects);
  vec_destroy(splits);
}

void add_range(Vector *v, uint64_t lo, uint64_t hi) {
  cmf_range *r = (cmf_range *)xmalloc(sizeof *r);
  r->lo = lo;
  r->hi = hi;
  vec_add(v, r);
}

// The unit before the end label, unless that would pass the start.
uint64_t last_unit(uint64_t e, uint64_t start) {
  // For a start of 0x100, an end label at 0x118 gives 0x117, while one at 0x100 gives 0x100, so
  // the range never ends below its start.
  return e == 0 || e == start ? e : e - 1;
}

} // namespace

// Psects of different objects may share a name, so the name alone does not decide: the first one
// of that name whose addresses hold the value is taken. Null means that none does.
cmf_psect *cmf_psect_of_symbol(const cmf_symbol *sym) {
  if (!sym || !cmf_isInitialised()) return nullptr;
  Vector *psects = cmf_get_psects();
  cmf_psect *found = nullptr;
  for (uint32_t i = 0; i < vec_size(psects) && !found; i++) {
    cmf_psect *p = (cmf_psect *)vec_elementAt(psects, i);
    if (p->name == sym->psect || !strcmp(p->name, sym->psect))
      if (holds(p, sym->value)) found = p;
  }
  vec_destroy(psects);
  return found;
}

// Lists the address ranges from a function's entry to its end label, with both bounds inclusive
// and in link units. An unknown entry or end label gives an empty list; an entry in no psect gives
// the single range 0 to 0. The caller releases the list with cmf_free_ranges.
Vector *cmf_function_ranges(const char *entry_label) {
  DB_ASSERT(entry_label != NULL);
  Vector *out = vec_newDefault();
  cmf_symbol *entry = cmf_find_symbol(entry_label);
  if (!entry) return out;
  cmf_psect *P = cmf_psect_of_symbol(entry);
  if (!P) {
    add_range(out, 0, 0);
    return out;
  }
  // The end label is the prefix joined to the entry label, so "_main" looks for "__end_of_main".
  cmf_symbol *end = cmf_find_symbol(cache_concat("__end_of", entry_label));
  if (!end) return out;
  cmf_psect *E = cmf_psect_of_symbol(end);
  if (!E) return out; // an end label in no psect gives no range
  uint64_t lo = entry->value / P->delta;
  if (E == P) {
    // With delta 2, an entry at 0x210 and an end label at 0x230 give 0x108 to 0x117, which is 16
    // units.
    add_range(out, lo, last_unit(end->value / P->delta, lo));
    return out;
  }
  // Chains are needed only when a function ends in another psect, so they are built here on demand
  // and only if new split records are waiting.
  if (cmf_takePendingSplits()) build_split_chains();
  // The function leaves P by its end, so P counts from the entry to its last unit, the psects
  // between count whole, and E counts from its start to the end label.
  add_range(out, lo, P->link + P->length - 1);
  uint32_t limit = psect_count(), steps = 0;
  cmf_psect *p = P->split_next;
  for (; p && p != E && steps < limit; p = p->split_next, steps++)
    add_range(out, p->link, p->link + p->length - 1);
  DB_ASSERT(p == E);
  add_range(out, E->link, last_unit(end->value / E->delta, E->link));
  return out;
}

uint64_t cmf_ranges_size(Vector *ranges) {
  uint64_t n = 0;
  for (uint32_t i = 0; ranges && i < vec_size(ranges); i++) {
    const cmf_range *r = (const cmf_range *)vec_elementAt(ranges, i);
    // Both bounds belong to the range, hence the added 1. A null list gives 0.
    n += r->hi - r->lo + 1;
  }
  return n;
}

uint64_t cmf_function_size(const char *entry_label) {
  Vector *r = cmf_function_ranges(entry_label);
  uint64_t n = cmf_ranges_size(r);
  cmf_free_ranges(r);
  return n;
}

// The range records were allocated one by one in add_range, so they are freed before the vector
// that points to them.
void cmf_free_ranges(Vector *ranges) {
  if (!ranges) return;
  for (uint32_t i = 0; i < vec_size(ranges); i++)
    free(vec_elementAt(ranges, i));
  vec_destroy(ranges);
}
