// Driver services used by the other modules: the option settings, the
// case variants of include-file names and path shortening.
#include "driver.h"
#include "alert.h"
#include "cfgdata.h"
#include "chip.h"
#include "chipinfo.h"
#include "cmode.h"
#include "debug.h"
#include "hash.h"
#include "input.h"
#include "install.h"
#include "memspace.h"
#include "objwriter.h"
#include "outfile.h"
#include "strcache.h"
#include "symbols.h"
#include "target.h"
#include "vector.h"
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <unistd.h>

// Turns the command line into settings and offers path, message-position, chip and psect services
// to the other modules. asm_parse_options fills asm_opt and the globals beside it, passing "--"
// words to long_option. asm_select_chip has to follow it, since it copies those settings into
// chip_opts. alert_location_hook reports the position that alert_use_cposition stores, or else the
// current source line. asm_collect_psects walks the parsed psect list and sorts it into the
// collections the optimiser reads.
asm_options asm_opt;

// The directory part is kept as written and only the base name changes case. "inc/Foo.INC" is
// tried as "inc/foo.inc", "inc/FOO.INC" and "inc/Foo.inc", in that order; a name without a dot has
// just the first two. Null means that none could be opened.
FILE *open_case_variants(const char *name, const char **opened) {
  const char *dir = strrchr(name, '/');
  size_t dirlen = dir ? (size_t)(dir - name + 1) : 0;
  const char *base = name + dirlen;
  const char *prefix = cache_strn(name, dirlen);
  const char *variants[3];
  int n = 0;
  variants[n++] = cache_concat(prefix, cache_toLower(base));
  variants[n++] = cache_concat(prefix, cache_toUpper(base));
  if (const char *dot = strchr(base, '.'))
    variants[n++] = cache_concat(
        prefix, cache_concat(cache_strn(base, (size_t)(dot - base)), cache_toLower(dot)));
  for (int i = 0; i < n; i++)
    if (FILE *f = fopen(variants[i], "r")) {
      if (opened) *opened = variants[i];
      return f;
    }
  return nullptr;
}

static bool strip_on;

void set_strip_instdir(bool on) {
  strip_on = on;
}

// The result points into path itself and is not a copy. With "/opt/qv" as the install directory,
// "/opt/qv/inc/a.h" becomes "inc/a.h". The path comes back unchanged when stripping is off or the
// directory is unknown or empty.
const char *strip_instdir(const char *path) {
  if (!strip_on) return path;
  const char *inst = qvinstdir(0);
  size_t n = inst ? strlen(inst) : 0;
  if (!n || strncmp(path, inst, n) != 0) return path;
  path += n;
  while (*path == '/')
    path++;
  return path;
}

// Static because alert_location_hook hands out its address, which must stay valid after the hook
// returns.
static unsigned hook_line;
static const char *cpos_file;
static int64_t cpos_line;

// Only the pointer is kept, so file must outlive its use here; a null file switches back to
// in_file and in_line.
void alert_use_cposition(const char *file, int64_t line) {
  cpos_file = file;
  cpos_line = line;
}

void alert_location_hook(void) {
  hook_line = (unsigned)(cpos_file ? cpos_line : in_line);
  const char *file = cpos_file ? cpos_file : in_file;
  // Line 0 is no line: ops carry no source line without -V, so messages
  // raised from them after parsing name only the file.
  alert_setLocation(file, *file && hook_line ? &hook_line : nullptr, nullptr, nullptr);
}

// ---- options ----

mem_class *program_memory;
HashTable *inline_names;
const char *udf_file;
const char *cfgdata_file;
// "-E<file>": opened once the inputs are known (asm_open_message_file).
static const char *message_file;

bool prefix_nocase(const char *arg, const char *kw) {
  return strncasecmp(arg, kw, strlen(kw)) == 0;
}

// "--keyword" over the keyword's length, or the whole rest of arg.
static const char *long_value(const char *arg, const char *kw) {
  // An empty value still matches: "opt=" yields a pointer to the terminating zero, and null means
  // only that the keyword differs.
  return prefix_nocase(arg, kw) ? arg + strlen(kw) : nullptr;
}

// The words are searched for anywhere in v, so "debug,speed" sets both flags. Flags are only ever
// switched on here, and repeated options add up.
void set_optflags(const char *v) {
  if (strstr(v, "DEBUG") || strstr(v, "debug")) asm_opt.opt_debug = true;
  if (strstr(v, "SPEED") || strstr(v, "speed")) asm_opt.opt_speed = true;
  if (strstr(v, "SPACE") || strstr(v, "space")) asm_opt.opt_space = true;
}

static void long_option(const char *arg, int argc, char **argv) {
  const char *a = arg + 2;
  const char *v;
  // The target is asked first, so a keyword it accepts is not seen by the common ones below.
  if (tgt_long_option(a)) {
    // the target's own
  } else if ((v = long_value(a, "opt="))) {
    set_optflags(v);
  } else if ((v = long_value(a, "cmode="))) {
    cmode_parse(v);
  } else if ((v = long_value(a, "cfgdata="))) {
    cfgdata_file = cache_string(v);
    // Only this exact lower-case word turns the data off; another value goes to cfg_init whole.
    if (strcmp(v, "disabled") == 0)
      cfg_disable();
    else
      cfg_init(v);
  } else if ((v = long_value(a, "edf="))) {
    if (!open_edf(v)) alert_raw("Could not open error description file %s\n", v);
  } else if ((v = long_value(a, "udf="))) {
    udf_file = cache_string(v);
  } else if ((v = long_value(a, "emax="))) {
    set_maxerrors((unsigned)strtoul(v, nullptr, 10));
  } else if ((v = long_value(a, "msgdisable=")) || (v = long_value(a, "disl="))) {
    alert_parseDisableList(v);
  } else if (strcasecmp(a, "ver") == 0) {
    reg_printBanner();
    cleanup(0);
  } else if (strcasecmp(a, "lib") == 0) {
    asm_opt.lib = true;
    set_strip_instdir(true);
  } else if (strcasecmp(a, "maxikor") == 0) {
    asm_opt.maxikor = true;
  } else if (strcasecmp(a, "xident") == 0) {
    asm_opt.xident = true;
  } else if ((v = long_value(a, "qvdebug="))) {
    db_parseOption(v);
    if (db_flags) db_argvVector(argc, argv);
  } else {
    // The message shows arg with its leading "--", not the shortened a.
    alert_num(168, arg);
  }
}

int asm_page_number(const char *s) {
  return (int)strtol(s, nullptr, 10);
}

void asm_add_inline_name(const char *name) {
  if (!inline_names) inline_names = hash_new(127, hash_strHash, hash_strCmp);
  // Empty and repeated names are dropped, so the table works as a set; key and value are the same
  // name.
  if (*name && !hash_haskey(inline_names, name))
    hash_insert(inline_names, cache_string(name), cache_string(name));
}

// Reading stops at the first argument without a leading "-", so options placed after an input file
// are not read here.
int asm_parse_options(int argc, char **argv) {
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; i++) {
    const char *arg = argv[i];
    const char *rest = arg + 2;
    // The target's own options take precedence over the letters below.
    if (tgt_option(arg)) continue;
    switch (arg[1]) {
    case 'A':
    case 'a':
      if (prefix_nocase(arg, "-auto_inline"))
        asm_opt.auto_inline = true;
      else
        asm_opt.asm_text = true;
      break;
    case 'B':
      asm_add_inline_name(rest);
      break;
    case 'C':
      if (!*rest)
        asm_opt.cref++;
      else
        asm_opt.chipinfo_path = cache_string(rest);
      break;
    case 'E':
      // A bare "-E" selects format 1 and a single digit selects that format. Anything longer is a
      // file name: "-E2" is format 2, but "-E12" names the file "12".
      if (!*rest) {
        alert_setFormatMode(1);
      } else if (rest[0] >= '0' && rest[0] <= '9' && !rest[1]) {
        alert_setFormatMode(rest[0] - '0');
      } else {
        message_file = cache_string(rest);
      }
      break;
    case 'H':
    case 'h':
      asm_opt.hex_consts = true;
      break;
    case 'I':
    case 'i':
      asm_opt.list_all = true;
      break;
    case 'L':
    case 'l':
      asm_opt.listing = true;
      if (*rest) asm_opt.list_file = cache_string(rest);
      break;
    case 'O':
    case 'o':
      if (!*rest)
        asm_opt.optimise = true;
      else
        asm_opt.out_file = cache_string(rest);
      break;
    case 'R':
    case 'r':
      // Read as hex without needing a prefix, so "-R1000" gives 4096.
      asm_opt.min_rom = strtoull(rest, nullptr, 16);
      break;
    case 'V':
    case 'v':
      if (strncmp(arg, "-ver=", 5) == 0)
        asm_opt.version = cache_string(arg + 5);
      else
        asm_opt.line_info = true;
      break;
    case 'W':
    case 'w':
      // strtol stops at the first non-digit, so "-W3!" gives level 3 and the "!" is then found
      // separately.
      alert_setWarnLevel((int)strtol(rest, nullptr, 10));
      if (strchr(arg, '!')) asm_opt.warn_error = true;
      break;
    case '-':
      long_option(arg, argc, argv);
      break;
    default:
      break; // unknown letters are ignored
    }
  }
  return i;
}

static const char *user_chipinfo_path;
static bool chipinfo_path_set;

// The path may be set once between resets, which the assertion checks. Only the pointer is stored,
// so the string must stay alive.
void set_chipinfo_path(const char *path) {
  DB_ASSERT(path && !chipinfo_path_set);
  user_chipinfo_path = path;
  chipinfo_path_set = true;
}

chipinfo_t *asm_chipinfo(const char *name) {
  DB_ASSERT(name);
  return chipinfo_get(user_chipinfo_path, name);
}

chipinfo_t *asm_require_chip(const char *name) {
  DB_ASSERT(name);
  return chipinfo_require(user_chipinfo_path, name);
}

// Procedural abstraction has not run: its list of psects is empty.
Vector *pa_psect_list(void) {
  // Created on the first call and shared by later ones, so callers must neither free it nor add to
  // it.
  static Vector *none;
  if (!none) none = vec_newDefault();
  return none;
}

void asm_select_chip(void) {
  // The path has to be in place before the record is looked up. Testing chipinfo_path_set lets
  // this function run again without tripping the assertion in set_chipinfo_path.
  if (asm_opt.chipinfo_path && !chipinfo_path_set) set_chipinfo_path(asm_opt.chipinfo_path);
  chipinfo_t *ci = asm_opt.chip ? asm_chipinfo(asm_opt.chip) : nullptr;
  // Widening changes the record, so it comes before chip_select; an unknown chip passes null on.
  if (ci && asm_opt.maxikor) chip_init_banks(ci);
  chip_select(ci);
  chip_opts.min_rom = asm_opt.min_rom;
  chip_opts.tulo = asm_opt.tulo;
  chip_opts.program_memory = program_memory;
  chip_opts.xident = asm_opt.xident;
}

void asm_reset_options(void) {
  asm_opt = asm_options{};
  user_chipinfo_path = nullptr;
  // Clearing this allows set_chipinfo_path to be called again.
  chipinfo_path_set = false;
  program_memory = nullptr;
  udf_file = cfgdata_file = message_file = nullptr;
}

void asm_open_message_file(const char *const *inputs, size_t count) {
  if (!message_file) return;
  asm_check_output(message_file, inputs, count);
  if (FILE *f = fopen(message_file, "a")) {
    // Standard error goes to the file; when it cannot be opened the
    // messages stay where they were rather than being lost.
    static char errbuf[1024];
    // Flushing first sends text already buffered to the old destination. After dup2 the stderr
    // descriptor refers to the file by itself, so closing f does not end the redirection. errbuf
    // is static because the stream goes on using it.
    fflush(stderr);
    dup2(fileno(f), fileno(stderr));
    fclose(f);
    setvbuf(stderr, errbuf, _IOLBF, sizeof errbuf);
  }
}

// ---- psect collections ----

Vector *code_psects;
Vector *minqcg_groups;
Vector *pa_default_group;

// Bits of p_optim: OPTIM_GIVEN says that an optim list was stated, and only then does a missing
// OPTIM_PA rule the psect out.
enum { OPTIM_GIVEN = 0x1, OPTIM_PA = 0x10, OPTIM_MINQCG = 0x100 };

// Keeps minqcg_groups sorted and free of duplicate numbers. With groups 1 and 4 present, group 3
// stops the loop at i = 1 and is inserted there; a number above them all goes at the end.
static void add_minqcg(asm_symbol *p) {
  uint32_t g = p->s_psect.p_group, i = 0;
  for (; i < vec_size(minqcg_groups); i++) {
    psect_group *e = (psect_group *)vec_elementAt(minqcg_groups, i);
    if (e->group == g) {
      vec_add(e->psects, p);
      return;
    }
    if (e->group > g) break;
  }
  psect_group *e = (psect_group *)xmalloc(sizeof *e);
  e->group = g;
  e->psects = vec_newDefault();
  vec_add(e->psects, p);
  vec_insert(minqcg_groups, e, i);
}

// Whether a psect outside the "minqcg" groups takes part in the default
// abstraction group.  (No psect has been combined by merging before the
// optimiser runs.)
static bool pa_candidate(const asm_symbol *p) {
  // Checked in order: a note psect or an optim list without "pa" excludes, then split=1 includes.
  // Otherwise the psect must be named, of class CODE, with a merge value, no reloc, and neither
  // absolute nor overlaid.
  const asm_psect &ps = p->s_psect;
  if (p->s_flags & S_NOTE) return false;
  if ((ps.p_optim & OPTIM_GIVEN) && !(ps.p_optim & OPTIM_PA)) return false;
  if (ps.p_split == 1) return true;
  return ps.p_class && strcmp(ps.p_class->s_name, "CODE") == 0 && !ps.p_reloc && ps.p_merge &&
         !(p->s_flags & (S_ABS | S_OVRLD)) && *p->s_name;
}

// Fresh vectors are made on each call, and a null ps_list leaves them empty. A code psect marked
// minqcg goes to its group and is not considered for the default one; the other psects, code or
// not, are tested by pa_candidate.
void asm_collect_psects(void) {
  code_psects = vec_newDefault();
  minqcg_groups = vec_newDefault();
  pa_default_group = vec_newDefault();
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++) {
    asm_symbol *p = ((psect_node *)vec_elementAt(ps_list, i))->pn_psect;
    is_codecov_psect(p);
    bool code = is_code_psect(p);
    if (code) vec_add(code_psects, p);
    if (code && (p->s_psect.p_optim & OPTIM_MINQCG))
      add_minqcg(p);
    else if (pa_candidate(p))
      vec_add(pa_default_group, p);
  }
}

// Null pieces mean that nothing is recorded, not even the name.
void asm_add_dlabs(int8_t space, uint64_t linear, uint64_t size, asm_symbol *sym) {
  uint64_t at = 0;
  Vector *pieces = chip_dlabs_ranges(linear, size, &at);
  if (!pieces) return;
  for (uint32_t i = 0; i < vec_size(pieces); i++) {
    // hi is inclusive: lo 0x20 and hi 0x6F give 0x50 bytes. The cast precedes the + 1 so that the
    // sum is made in 64 bits.
    chip_range *r = (chip_range *)vec_elementAt(pieces, i);
    add_dabs(space, r->lo, (uint64_t)r->hi + 1 - r->lo, "");
  }
  chip_free_ranges(pieces);
  add_dabs(space, at, 0, sym ? sym->s_name : "");
}

void asm_check_output(const char *out, const char *const *inputs, size_t count) {
  // The message names the output alone, not the source line being read.
  alert_use_cposition(out, 0);
  outfile_checkInputs(out, inputs, count);
  // The override must be lifted again, or later messages would go on naming the output file.
  alert_use_cposition(nullptr, 0);
}
