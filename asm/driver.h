// Driver settings of qvasm (set only while the options are read) and the
// driver's services to the other modules.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct chipinfo_t;
struct asm_symbol;
struct mem_class;
struct HashTable;

struct asm_options {
  const char *chip;          // target chip name, upper case, or null
  const char *chipinfo_path; // "-C" path, or null
  bool listing;              // "-L"
  const char *list_file;     // "-L" name, or null
  const char *out_file;      // "-O" name, or null
  bool optimise;             // "-O"
  bool asm_text;             // "-A"
  int cref;                  // number of "-C" requests
  int page_length, page_width;
  uint64_t min_rom;    // "-R" (hex)
  const char *version; // "-ver="
  bool opt_debug, opt_speed, opt_space;
  bool no_merge, no_bankop, no_inline, no_pa, no_split, no_gotobits, no_bra, no_trans;
  bool auto_inline;
  bool quellstack, tulo;
  bool list_all;     // "-I"
  bool hex_consts;   // "-H"
  bool ignore_lines; // "-Q"
  bool line_info;    // "-V"
  bool xident;       // "--xident"
  bool lib;          // "--lib"
  bool maxikor;      // "--maxikor"
  bool warn_error;   // "!" in "-W"
};
extern asm_options asm_opt;
// The "program" class of "--prog=" (word ranges), or null.
extern mem_class *program_memory;
// Names of "-B" (a psect holding a label of such a name is kept).
extern HashTable *inline_names;
// "--udf=" and "--cfgdata=" values, or null.
extern const char *udf_file;
extern const char *cfgdata_file;

// Reads the options of argv[first...]; returns the index of the first
// input file (argc when none).  Exits for "--ver".
int asm_parse_options(int argc, char **argv);
// "--opt=": the words debug, speed and space (either case) set the
// optimisation flags.
void set_optflags(const char *v);
// "-T" and "-F" numbers as the option reader takes them.
int asm_page_number(const char *s);
// The option arg begins with kw, in either case.
bool prefix_nocase(const char *arg, const char *kw);
// "-B": adds a name to the set of functions to inline.
void asm_add_inline_name(const char *name);

// Reads the chip record of the chosen chip (null when unknown), widens it
// for "--maxikor", selects it and hands the chip options to the chip
// queries.
void asm_select_chip(void);
// The chip record of a name through the "-C" path: null when unknown
// (asm_chipinfo), fatal when unknown (asm_require_chip).  The path is
// stored once, by set_chipinfo_path.
void set_chipinfo_path(const char *path);
chipinfo_t *asm_chipinfo(const char *name);
chipinfo_t *asm_require_chip(const char *name);
// The psects of the current procedural-abstraction run.
struct Vector *pa_psect_list(void);
// Back to the settings before any option (tests).
void asm_reset_options(void);

// A DLABS block: the chip's banked pieces of the linear range go to the
// object writer's DABS list, then the name (or "") at its linear address.
void asm_add_dlabs(int8_t space, uint64_t linear, uint64_t size, asm_symbol *sym);

// Fatal 398, located at the output alone, when out names one of the
// count inputs (common/outfile's check under the assembler's message
// positions).
void asm_check_output(const char *out, const char *const *inputs, size_t count);
// Sends standard error to the "-E<file>" message file (appended to), once
// it is checked against the count inputs (fatal 398 before it is opened);
// nothing without one.
void asm_open_message_file(const char *const *inputs, size_t count);

// Opens name for reading under the case variants of its base name; the
// variant opened goes to *opened (interned) when opened is not null.
FILE *open_case_variants(const char *name, const char **opened);
// Path shortening of "--lib".
void set_strip_instdir(bool on);
const char *strip_instdir(const char *path);
// The pre-hook of every diagnostic: the location is the current source.
void alert_location_hook(void);
// While file is not null, diagnostics are reported at that C position
// instead of the current source line (parser errors on ";#" lines).
void alert_use_cposition(const char *file, int64_t line);

// The psect collections built after parsing, for the optimiser: every
// code psect in psect-list order; the "minqcg" code psects by group
// number (ascending); the other psects that procedural abstraction may
// treat as one group.
struct psect_group {
  uint32_t group;
  struct Vector *psects;
};
extern struct Vector *code_psects;
extern struct Vector *minqcg_groups; // of psect_group*, by group number
extern struct Vector *pa_default_group;
// Builds the three collections by one walk over the psect list; each psect
// is first shown to the code-coverage check.
void asm_collect_psects(void);
