// The CMF file: the finished layout of a linked program (psects per
// object, unused class ranges, line mappings, symbols, psect splits,
// absolute data, segments and note bytes) as one in-memory model per
// process, with checked record adding, queries and the text writer.
//
// Ownership: every name in a record is interned in the string cache and
// shared; the module owns every record.  Add operations copy the record
// given by value and return the stored one (or null when refused).
// Queries return records owned by the module; a returned Vector is new and
// the caller destroys it (never its elements).  While no model is
// initialised every query answers null or an empty vector.
//
// Key order: every table is ordered by the string hash of its key
// (hash_strHash), equal hashes by byte-wise comparison; the writer and the
// whole-table queries follow that order, so the file is neither sorted
// alphabetically nor in the order records were added.
//
// Problems with a record are reported as catalogue message 1437 ("CMF
// error: %s"), with the CMF file's name and line while a file is being
// written, and never stop the operation by themselves.
#pragma once
#include <cstdint>
#include <cstdio>

struct Vector;

struct cmf_psect {
  const char *object; // object file that contributed the psect
  const char *name;
  const char *cls; // "-" when none
  uint32_t space;
  uint64_t link, load, length; // delta units
  uint32_t delta, reloc;
  cmf_psect *split_next, *split_prev; // split chain; null until built
};

struct cmf_range {
  uint64_t lo, hi; // inclusive, delta units
};

struct cmf_unused {
  const char *cls;
  uint32_t delta; // of the first range added
  Vector *ranges; // of cmf_range *, in the order added
};

struct cmf_line {
  const char *cmfln_obj;
  const char *file; // source file
  uint64_t line;
  uint64_t address; // absolute, delta units of the psect
  const char *psect;
  const char *cls;
};

struct cmf_symbol {
  const char *name;
  uint64_t value;
  int64_t loadadj; // add to the value for the load address
  const char *cls; // "-" when none
  uint32_t space;
  const char *psect;  // "-" when not defined in a psect
  const char *object; // "-" when none
};

struct cmf_split {
  const char *parent, *child;
  bool linked;
};

struct cmf_dabs {
  const char *label; // "-" when unlabelled
  uint32_t space;
  uint64_t address; // bytes
  uint32_t size;    // bytes
};

struct cmf_segment {
  const char *name;
  uint32_t space;
  uint64_t link;     // delta units
  uint64_t fileaddr; // bytes
  uint32_t size;     // delta units
  uint32_t delta;
};

struct cmf_note {
  const char *name;
  uint32_t cmfnp_length;
  uint8_t *cmfnp_data; // owned by the record
  uint32_t capacity;
};

// ---- model ----
void cmf_init(void); // discards any model, creates empty tables
void cmf_free(void);
bool cmf_isInitialised(void);
// Replaces the model by the file's; with no name, an empty model and
// true.  True when the whole file was read (cmfread.cpp); fatal 141 when
// the file cannot be opened.
bool cmf_load(const char *file);

// ---- adding (checks report 1437; see each for what is refused) ----
cmf_psect *cmf_add_psect(cmf_psect rec); // refused: no name/object, duplicate
cmf_unused *cmf_add_unused(const char *cls, uint32_t delta, uint64_t lo, uint64_t hi);
cmf_line *cmf_add_line(cmf_line rec);
cmf_symbol *cmf_add_symbol(cmf_symbol rec); // refused: no name, duplicate
void cmf_add_split(const char *parent, const char *child);
void cmf_add_dabs(cmf_dabs rec);
cmf_segment *cmf_add_segment(cmf_segment rec);
void cmf_append_note(const char *name, uint32_t count, const uint8_t *bytes);

// Writes the whole model through a temp file beside the target; fatal 378
// when it cannot be created, 413 when a write fails (the target kept).
void cmf_write(const char *file);

// ---- queries ----
cmf_psect *cmf_find_psect(const char *name, const char *object);
Vector *cmf_get_psects(void);
cmf_unused *cmf_find_unused(const char *cls);
Vector *cmf_get_unused(void);
void cmf_sort_lines(void);
Vector *cmf_get_line_objects(void);
Vector *cmf_get_lines(const char *object);
cmf_symbol *cmf_find_symbol(const char *name);
Vector *cmf_get_symbols(void);
Vector *cmf_get_splits(void);
Vector *cmf_get_dabs(void);
cmf_dabs *cmf_find_dabs(const char *label);
cmf_segment *cmf_find_segment(const char *name);
Vector *cmf_get_segments(void);
cmf_note *cmf_find_note(const char *name);
Vector *cmf_get_notes(void);

// ---- reading and the queries on the whole model (cmfread.cpp) ----
// True when the first line of the stream that is neither a comment nor
// empty begins with "%CMF"; the stream is rewound first and left after
// that line.
bool cmf_isCMF(FILE *fp);
// cmf_init, then the stream into the tables; closes the stream.  True when
// all eight section markers were found; otherwise the model is left not
// initialised.  Every problem is a 1437 with the file and line.
bool cmf_read(FILE *fp, const char *file);
// The psect named by the symbol's psect field whose extent, inclusive of
// link + length, holds value / delta; psects of delta 0 are never taken.
cmf_psect *cmf_psect_of_symbol(const cmf_symbol *sym);
// The ranges (new vector of new cmf_range, freed with cmf_free_ranges) of
// the code from the entry label to "__end_of" + label, across split
// psects.  Empty when either label is unknown or the end label lies in no
// psect; one range 0-0 when the entry lies in no psect.
Vector *cmf_function_ranges(const char *entry_label);
uint64_t cmf_function_size(const char *entry_label);
uint64_t cmf_ranges_size(Vector *ranges); // sum of hi - lo + 1
void cmf_free_ranges(Vector *ranges);     // null allowed

// ---- shared by the writer and the reader ----
// While a stream is attached, every message carries the CMF file's name
// and the line counter (see cmf_lineCounter).
void cmf_attachStream(FILE *fp, const char *file, unsigned firstLine);
void cmf_detachStream(void);
unsigned *cmf_lineCounter(void);
void cmf_report(const char *fmt, ...) __attribute__((format(printf, 1, 2))); // a 1437
// True once after split records were added; clears the flag.
bool cmf_takePendingSplits(void);
