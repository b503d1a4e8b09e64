// The driver's option table and its table-driven parser.
//
// One row per option (or per hook that runs once at its turn), applied in
// descending order of priority, never in command-line order: every word
// that matches a row is handled when that row comes up, in the order the
// words were gathered (option variable, option file, command line).  Rows
// and keyword tables are static data that parsing writes (targets, use
// counts, default marks, argument buffers).
#pragma once
#include <cstddef>
#include <cstdint>

struct ozopt_t;

// One keyword of a keyword or keyword-set option.  names: alternatives
// separated by ";" (anything from a ":" on is not part of them); argbuf, when
// set, receives the text after "keyword:" (at most OZOPT_ARGBUF - 1 bytes).
// flags bit 0: in the default set; bit 1: left out of "all".  A table ends
// with a row whose names are null.
struct ozopt_kw_t {
  int64_t value;
  const char *names;
  const char *desc;
  char *argbuf;
  uint64_t flags;
};
enum { OZOPT_ARGBUF = 256 };
enum : uint64_t { KW_DEFAULT = 1, KW_NOTALL = 2 };

struct ozopt_help_t {
  const char *title; // null hides the row from the option list
  const char *text;
};

typedef void (*ozopt_handler)(ozopt_t *row, const char *arg);
typedef void (*ozopt_numHandler)(ozopt_t *row, uint64_t value);
typedef void (*ozopt_rangeHandler)(ozopt_t *row, uint64_t lo, uint64_t hi);

// Row flags.
enum : uint64_t {
  OZ_REQ = 0x1,      // an argument is required (924 when absent)
  OZ_OPT = 0x2,      // an argument is optional; neither: none allowed (925)
  OZ_ONCE = 0x4,     // a second occurrence is 926
  OZ_STOP = 0x100,   // the run ends after this occurrence
  OZ_DEFUNCT = 0x200 // warning 1414, then applied
};
// Row kinds.
enum : uint64_t {
  OZK_HANDLER = 0,
  OZK_KWSET = 1,
  OZK_KEYWORD = 2,
  OZK_KWSET3 = 3,
  OZK_SELECT = 4,
  OZK_FLAG = 5,
  OZK_COUNTER = 6,
  OZK_INTEGER = 7,
  OZK_NUMBER = 8,
  OZK_RANGES = 9,
  OZK_RANGELIST = 10,
};

// target: the setting of kinds 1..7 (uint64_t for 1..4, uint32_t/int32_t
// for 5..7); handler: kind 0; numHandler: kinds 8 and 9 (ranges through
// rangeHandler); kind 10 hands the argument to rangeAdd/rangeRemove.
struct ozopt_t {
  uint32_t code;
  const char *name; // null: a hook row
  uint64_t priority;
  uint64_t flags;
  uint64_t kind;
  void *target;
  ozopt_handler handler;
  ozopt_numHandler numHandler;
  ozopt_rangeHandler rangeHandler;
  ozopt_kw_t *keywords;
  const ozopt_help_t *help;
  uint32_t uses;
};

typedef void (*ozopt_fileCallback)(const char *name);

// Gathers, separates and processes; 1 when a stop row ran (or the first
// option asked for its help), else 0.  The table ends with priority 0.
int ozopt_parse(ozopt_t *table, int argc, char **argv, ozopt_fileCallback cb,
                const char *application);
int ozopt_process(ozopt_t *row, const char *arg);
// The file arguments of the parse in progress (for checks of outputs that
// handlers open against the inputs).
const char *const *ozopt_files(size_t *count);
void ozopt_parseKeywords(int mode, const char *arg, ozopt_kw_t *kw, uint64_t *target,
                         uint32_t useNumber);
bool ozopt_nameMatches(const char *names, const char *word);
uint32_t ozopt_code(const ozopt_t *row);
bool ozopt_isLong(const ozopt_t *row);
const char *ozopt_displayName(const ozopt_t *row);
uint32_t ozopt_useCount(const ozopt_t *row);
ozopt_t *ozopt_findByName(ozopt_t *table, const char *name);
ozopt_t *ozopt_findByCode(ozopt_t *table, uint32_t code);
ozopt_kw_t *ozopt_findKeyword(ozopt_kw_t *kw, int64_t value);
void ozopt_setValue(ozopt_t *row, uint64_t value);
void ozopt_setExcluded(ozopt_t *row, uint64_t value);
void ozopt_initDefault(ozopt_t *row);

// Supplied by the option module: runs after every occurrence, and prints
// one option's help (option=help as the first option).
void options_afterOption(uint32_t code);
void options_helpFor(const char *name);
