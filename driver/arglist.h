// The argument list of one pass: the tool's index in the tool table and
// its arguments in order, each with a flag word (bit 0: a configurable
// argument that --getoption writes and --setoption replaces).  Builders
// append, the pass runner prepends the shared arguments and consumes the
// list.  Texts added through the interning operations are interned; "raw"
// texts are stored as given and must outlive the list.
#pragma once
#include <cstdint>
#include <cstdio>

struct LinkedList;

enum : uint32_t { ARG_CONFIGURABLE = 1 };

struct ArgEntry {
  const char *text;
  uint32_t flags;
};

struct arglist_t {
  uint32_t tool;
  LinkedList *args; // of ArgEntry *
  int debug;        // handed to db_runDebugger; off in every list built here
};

arglist_t *arglist_new(uint32_t tool);
void arglist_destroy(arglist_t *l);
void arglist_add(arglist_t *l, const char *text);
void arglist_addf(arglist_t *l, const char *fmt, ...) __attribute__((format(printf, 2, 3)));
void arglist_addFlagged(arglist_t *l, uint32_t flags, const char *text);
void arglist_addRaw(arglist_t *l, const char *text);
void arglist_prepend(arglist_t *l, const char *text);
void arglist_prependRaw(arglist_t *l, const char *text);
// -D<name> or -D<name>=<value>, also recorded for the compiler information.
void arglist_addMacro(arglist_t *l, const char *name, const char *value);

// Keyword-line files: one "KEY = value" line at a time, whole lines of any
// length.  The keyword ends at a blank or "="; the value is the text after
// the next "=" up to a following "=", or null.
struct KwLine {
  const char *keyword; // interned
  const char *value;   // interned, or null
};
int kwfile_nextLine(FILE *f, KwLine *out);
unsigned kwfile_lineCount(void);
unsigned kwfile_stringIndex(const char *text);
