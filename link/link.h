// qvbind's shared model: settings, the symbol table entries, psect and
// class records, free address ranges, segments, input files and modules,
// and the services each pass module offers the others.
//
// Data flows one way: the options fill the settings (options.cpp); pass 0
// reads identification, psects and symbols (input.cpp, symtab.cpp,
// psect.cpp, callgraph.cpp); pass 1 sizes and defines; placement
// (place.cpp, results.cpp) gives every psect its addresses; pass 2
// relocates (reloc.cpp) and writes (output.cpp), and the map and CMF
// records follow (map.cpp).
//
// Ownership: every entry, record and name lives until the program exits
// (names are interned in the string cache).  Units: psect link addresses
// and sizes are scaled byte addresses, load addresses are byte addresses,
// class ranges and every address of the command line or the map are unit
// addresses (bytes divided by the delta).
#pragma once
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "../asm/object.h"
#include "objrec.h"

struct Vector;
struct OutFile;
struct cg_node;
struct link_psect;

// ---- symbol table entries ----
enum : uint32_t {
  SY_TYPE = 0x0F,
  SY_GLOBAL = 0x10,
  SY_OVRLD = 0x40,
  SY_ABS = 0x80,
  SY_BIGSEG = 0x100,
  SY_BASEPAGE = 0x200,
  SY_BITSEG = 0x400,
  SY_SIGNED = 0x800, // a symbol's signature is known; a psect is selector-referenced
  SY_NOTE = 0x1000,  // a NOTE psect, or a class with -A ranges (RANGED)
  SY_RANGED = 0x1000,
  SY_MERGED = 0x2000, // a merged psect made by placement
  SY_CLASS = 0x4000,
  SY_PSECT = 0x8000,
  SY_KIND = 0xC000,
  SY_BOUNDED = 0x10000,
};
enum { T_PLAIN, T_STACK, T_COMM, T_REG, T_LINENO, T_FILNAM, T_EXTERN, T_LOCAL, T_REDIRECT };
enum : uint16_t {
  MK_PROVIDED = 1,
  MK_DEFINED1 = 2,
  MK_NOREPORT = 4,
  MK_PLACED_LOAD = 8,
  MK_REPORTED = 4
};

struct link_symbol {
  const char *name;
  uint32_t value;
  link_psect *ps;     // psect and class entries: their record
  link_symbol *psect; // a symbol's psect; a psect entry's alias target
  uint32_t flags;
  uint16_t signature;
  uint32_t file;  // input index
  int32_t module; // library module number, -1 for none
  uint16_t marks;
  uint32_t serial;
  bool reported482;
  cg_node *cg_outer, *cg_inner;
  std::vector<uint32_t> *breaks; // FNBREAK root indices
};

inline unsigned sym_type(const link_symbol *s) {
  return s->flags & SY_TYPE;
}
inline bool sym_isPsect(const link_symbol *s) {
  return (s->flags & SY_KIND) == SY_PSECT;
}
inline bool sym_isClass(const link_symbol *s) {
  return (s->flags & SY_KIND) == SY_CLASS;
}

// ---- psect and class records ----
struct link_range;
struct link_psect {
  uint32_t ps_link, ps_load, ps_maxsize, ps_limit, ps_reloc, ps_base, ps_size, ps_units, ps_common,
      ps_selector, ps_bound_lo, ps_bound_hi;
  link_symbol *ps_sym;
  std::vector<link_symbol *> ps_with;
  uint32_t ps_withtotal;
  link_symbol *ps_class;
  std::vector<link_range> *ps_rangespec;
  uint8_t ps_type, ps_space, ps_ldspace, ps_scale, ps_delta, ps_state, ps_member;
  uint32_t ps_capacity;
  bool segmented;
  bool touched;                        // contributed to by the current object
  uint32_t ps_index;                   // position in the psect list
  std::vector<link_symbol *> children; // psects placed inside this one
};

struct link_range {
  uint32_t rg_low, rg_size, rg_load, rg_overrun;
  link_psect *rg_class;
  uint32_t rg_flags; // 1: TOP
};

struct link_segment {
  uint32_t sg_size, sg_load, sg_link;
  const char *sg_name;
  uint32_t sg_selector;
  const char *sg_class;
  uint8_t sg_space, sg_delta;
  uint32_t sg_serial;
};

// ---- inputs ----
struct link_module {
  const char *name;
  std::vector<link_symbol *> lpsects, lsyms;
  std::unordered_map<std::string_view, link_symbol *> lpsect_index, lsym_index; // pooled names
};

enum { IN_OBJECT, IN_LIBRARY, IN_SYMONLY };
struct link_file {
  const char *name;
  int kind;
  link_module mod;                    // the file's own tables
  std::vector<link_module *> modules; // library modules by number (null: not linked)
  std::vector<uint8_t> chosen;        // library: 1 per linked module
};

struct link_line {
  uint32_t lineno;
  link_symbol *ps;
  uint32_t offset;
  const char *filename;
  const char *infile;
};

struct link_dabs {
  uint8_t space;
  uint32_t address, size;
  const char *name;
  uint32_t serial;
};

// ---- settings (options.cpp) ----
struct link_options {
  bool sel_offset; // -8
  int cgmode;      // -Cn/-Cc/-Cf/-Cs
  bool binary;     // -C<number>
  uint32_t base;   // its base
  bool symfile, symlong, symplus;
  const char *symname;
  bool symonly;                   // -F
  const char *gspec;              // -G
  bool ignore_undef;              // -I
  bool nocalls;                   // -K
  bool keep_reloc, keep_selreloc; // -L, -LM
  bool map;
  const char *mapname; // null: standard output
  int sortmode;        // -N: 1 value, 's', 'c'
  bool by_value;
  const char *outname;
  const char *machine_q;                   // -Q
  bool reloc_out;                          // -R
  bool nosyms;                             // -S
  const char *avmap;                       // -V
  const char *product, *release, *version; // -VER=
  bool warn_error;
  unsigned width;
  bool nolocals; // -X
  bool nolabels; // -Z
  const char *udf, *cmf, *md;
  bool norlf;
  unsigned fixup; // 1 error, 2 warn, 4 lstwarn, 8 ignore
  unsigned acfsm;
  int trace; // -Debug
  std::vector<const char *> pspecs;
  std::vector<const char *> undefs;                          // -U
  std::vector<std::pair<const char *, const char *>> assign; // -C<psect>=<class>
  bool delta_mode;
  std::vector<const char *> pnames; // sorted names of -P texts
  struct MemSpace {
    const char *name;
    uint32_t a, b, c;
  };
  std::vector<MemSpace> spaces; // --ms
};
extern link_options opt;

// Parses the options of args[0..]; returns the index of the first input.
int options_parse(std::vector<const char *> &args);
bool pname_listed(const char *name);

// ---- run state ----
extern int pass;
extern unsigned rectype, reclen;
extern uint8_t recbuf[OBJREC_MAXBODY + 4];
extern std::vector<link_file *> inputs;
extern uint32_t cur_input;
extern int32_t cur_module;   // library module number, -1
extern const char *cur_name; // object or module being read
extern const char *lib_name; // library being read, or null
extern uint32_t recno;
extern bool skipping;
extern ObjByteOrder order;
extern unsigned obj_major, obj_minor;
extern const char *first_machine;    // machine name of the first IDENT
extern const link_line *chosen_line; // the source line the next message names

link_module *cur_mod(void);
const char *sym_modname(const link_symbol *s);  // "" when none
const char *sym_modname2(const link_symbol *s); // "-" when none

// Body readers over the current record: report 502 and return false when
// the body ends inside a field.
struct BodyReader {
  const uint8_t *p;
  unsigned len, pos;
  bool bad;
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  const char *name(); // valid until the next record is read
  bool more() const { return !bad && pos < len; }
};
BodyReader body_reader(void);
bool body_check(BodyReader &r, const char *what); // 502 once when bad
uint32_t get32(const uint8_t *p);
uint16_t get16(const uint8_t *p);
void put32(uint8_t *p, uint32_t v);
void put16(uint8_t *p, uint16_t v);

// Reads the next record of the current input into recbuf: its kind, 0
// for a record to pass over, or END (6) once the input ends, also after a
// broken record (505, 1044).
int readrec_next(FILE *fp);
void readrec_begin(void); // a new input or module: nothing read yet
void readobj(FILE *fp);
// The linker's own name pool: equal names give one pointer, kept for the
// run.  (The common string cache has a fixed bucket count and slows down
// with the tens of thousands of similar names a big link holds.)
const char *link_name(const char *s, size_t n);
inline const char *link_name(const char *s) {
  return link_name(s, strlen(s));
}
void dolib(FILE *fp);
void doident0(void);

// ---- symbol table (symtab.cpp) ----
enum { SYM_SLOTS = 47629 };
void sym_init(void);
link_symbol *sym_lookup(const char *name, uint32_t kind);
link_symbol *sym_enter(const char *name, uint32_t flags);
link_symbol *sym_findPsect(const char *name);
void sym_forgetPsect(void); // after psects are created or merged
void sym_define(const char *name, link_symbol *psect, uint32_t value, uint32_t flags);
link_symbol *sym_slot(uint32_t i); // slot order walk
extern int32_t nundef;
extern uint32_t sym_serial;
extern std::vector<link_psect *> psect_list;
extern std::vector<link_line> lines;
extern std::vector<link_dabs> dabs_list;
extern std::vector<std::pair<uint8_t, uint32_t>> space_limits;
link_dabs *dabs_find(const char *name);
uint32_t space_limit(uint8_t space);
void dosym0(void), dosym1(void), dosym2(void), dofile2(void), dosignat0(void), dodabs0(void),
    dodabs1(void), dorec21(void);
void write_local(link_symbol s);
bool hidden_label(const char *name);
link_symbol *abs_psect(void);
const char *resolve_source(const char *name, uint32_t value);
extern const char *cur_source;

// ---- psects, classes, ranges (psect.cpp) ----
link_psect *psect_new(link_symbol *owner);
void dopsect0(void), doxpsect0(void), dopsectlim0(void), dopsectbound0(void);
void opt_classranges(const char *text);
void opt_classassign(const char *text);
void opt_classdelta(const char *text);
void opt_classsize(const char *text);
extern std::vector<link_range> master;
extern std::vector<link_symbol *> ranged_classes;
void addrange(std::vector<link_range> &list, link_psect *cls, uint32_t low, uint32_t size,
              uint32_t overrun, uint32_t load);
void subrange(std::vector<link_range> &list, uint32_t lo, uint32_t hi, unsigned space);
uint32_t maplink2load(uint32_t address, unsigned space);
void build_master_list(void);
uint32_t withtotal(link_symbol *ps);
inline uint32_t ps_delta(const link_psect *p) {
  return p->ps_delta ? p->ps_delta : 1;
}
inline uint32_t ceil_div(uint32_t a, uint32_t b) {
  return b ? a / b + (a % b != 0) : a;
}

// ---- placement (place.cpp, results.cpp) ----
extern std::vector<link_segment> segments;
extern std::vector<link_symbol *> merged_psects;
extern std::vector<std::pair<uint32_t, uint32_t>> space_high;
void alloc_psects(void);
void place_results(void);
void make_segments(link_symbol *ps);
uint32_t selector_of(uint32_t segno, link_psect *p, uint32_t load, uint32_t link);
void newseg(const link_segment &tmpl, link_symbol *ps);
const link_line *line_at(uint32_t offset);
const char *class_name(const link_psect *p); // "" when none

// ---- call graph (callgraph.cpp) ----
void dofninfo0(void), dofnconf0(void), dofnalign0(void);
bool callgraph(void);
void cg_writerecs(void);

// ---- relocation (reloc.cpp) ----
void doreloc1(void), doreloc2(void), docondexpr(void), dolistreloc2(void);
extern uint32_t overflow_count, listing_patches;
extern std::vector<const char *> listing_outputs;

// ---- linked object, symbol file (output.cpp) ----
extern OutFile *out_obj;
extern FILE *symfp;
extern bool out_suppressed;
extern bool start_seen;
void putrec(unsigned kind, unsigned length, const uint8_t *body);
uint8_t *outrec_start(unsigned kind, unsigned length);
void outrec_flush(void);
void twrite(bool upto_reloc);
void dotext1(void), dotext2(void), dostart2(void), dosegstart2(void), doend1(void), doend2(void);
void fold_sizes(void);           // every psect: ps_size into ps_base
void touch_psect(link_psect *p); // the current object contributes to p
extern std::vector<link_psect *> touched;
void write_symline(link_symbol s);
void read_avmap(const char *key, const char *file);
const char *avmap_lookup(const char *name);
// Current TEXT record (pass 2), for relocation.
struct TextRec {
  uint8_t body[OBJREC_MAXBODY + 4];
  unsigned hdrlen, datalen, written_to, reloc_end, written;
  uint32_t linkaddr; // link address of the record's first data byte
  uint32_t delta;
  link_symbol *psect;
  bool valid;
};
extern TextRec text;
void finish_output(void);

// ---- map and CMF records (map.cpp) ----
extern FILE *mapfp;
void map_banner(const std::vector<const char *> &args);
void map_headings(void);
void cmap_add_psect(void);
void write_map(void);
void map_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// ---- fatal-safe output files (main.cpp) ----
void link_output_failed(const char *name); // fatal 413
