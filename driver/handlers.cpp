// Option handlers: the generic handler that dispatches on the row code,
// the handlers of their own, and the hook rows that run at their turn.
#include <signal.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "chip.h"
#include "chipinfo.h"
#include "cmdline.h"
#include "debug.h"
#include "driver.h"
#include "install.h"
#include "keywords.h"
#include "memspace.h"
#include "metadata.h"
#include "msgcat.h"
#include "osdep.h"
#include "outfile.h"
#include "printers.h"
#include "strcache.h"
#include "vector.h"

// Applies command-line options to the shared state of the driver. options_prepare loads the
// defaults, the handlers then write to cf, co, dl and the memory spaces, and options_generic
// covers the rows that have no function of their own. options_init creates the lists and spaces,
// and handlers that append to dl rely on it having run. Address reservations are not applied here
// but queued in order by range_record. Some handlers depend on earlier ones, such as those that
// look at ci, so the order in which options are handled matters.
chipinfo_t *ci;
DriverLists dl;
// Indexed by the tool numbers in driver.h; the 13 slots match T_COUNT and must grow with it.
const char *tool_optfile[13];
Vector *range_calls;
ChecksumSpec checksum_spec;
// driver_spaces heads the list, and the other two point at its entries. options_memRange can
// redirect them to another space.
mem_space *driver_spaces, *program_space, *data_space;
// Read once by options_init for the extension of tmp_asm, so --qv8cc must be handled earlier to
// affect that name.
int classic_ext = 1;

// Appends to the queue, creating it on first use so that a call may precede options_init. Besides
// '+', '-' and 'c', options_memRange records 'x' with zero bounds where a new value replaces the
// old ranges.
void range_record(char op, uint32_t space, uint64_t lo, uint64_t hi) {
  if (!range_calls) range_calls = vec_newDefault();
  RangeCall *c = static_cast<RangeCall *>(xmalloc(sizeof(RangeCall)));
  *c = RangeCall{op, space, lo, hi};
  vec_add(range_calls, c);
}

static void addTo(Vector *v, const char *text) {
  vec_add(v, cache_string(text));
}

// ---------------------------------------------------------------- hooks

void options_init(ozopt_t *, const char *) {
  struct sigaction old;
  // The first call only queries the current action. A process started with SIGINT ignored, as
  // background jobs can be, keeps ignoring it.
  if (sigaction(SIGINT, nullptr, &old) == 0 && old.sa_handler != SIG_IGN) osdep_installSignals();
  Vector **lists[] = {&dl.files,       &dl.inputs, &dl.csrcs,  &dl.asrcs,   &dl.pcode,
                      &dl.plibs,       &dl.linkin, &dl.hexin,  &dl.prelist, &dl.libsLinker,
                      &dl.libsCodegen, &dl.passZ,  &dl.passR,  &dl.passA,   &dl.passW,
                      &dl.passT,       &dl.passL,  &dl.macros, &dl.builtins};
  // Only missing lists are created, so entries already recorded survive.
  for (Vector **v : lists)
    if (!*v) *v = vec_newDefault();
  if (!range_calls) range_calls = vec_newDefault();
  chipinfo_numberHook = chip_number_hook;
  chipinfo_rangeHook = chip_range_hook;
  if (!driver_md) driver_md = md_new();
  if (!co.s_metadata) co.s_metadata = temp_newExt("dat");
  if (!reg_path_mods(REG_TREE)) alert_num(1228);
  // Under C90 the bit is dropped, which leaves RT_CLIB alone to decide whether fio_select does any
  // work.
  if (cf.f_std == STD_C90) cf.f_runtime &= ~RT_C90LIB;
  tmp_asm = temp_newExt(classic_ext ? "as" : "s");
  tmp_funcdat = temp_new();
  tmp_linked = temp_new();
  // The spaces are built once. Zero initialisation gives the program space number 0; data is 1 and
  // configuration is 2, and the first two agree with the numbers used in RangeCall.
  if (!driver_spaces) {
    mem_space code = {}, data = {}, cfg = {};
    code.name = cache_string("code");
    code.name2 = cache_string("Program space");
    data.name = cache_string("data");
    data.name2 = cache_string("Data space");
    data.number = 1;
    cfg.name = cache_string("config");
    cfg.name2 = cache_string("Configuration space");
    cfg.number = 2;
    program_space = add_memory_space(&driver_spaces, &code);
    data_space = add_memory_space(&driver_spaces, &data);
    add_memory_space(&driver_spaces, &cfg);
  }
}

void options_errata(ozopt_t *, const char *) {
  // Without a chip there is no errata list to read; a request for compiler information can still
  // be met, and it ends the run with status 0.
  if (!ci) {
    if (cf.f_info) {
      compiler_info_print();
      cleanup(0);
    }
    alert_num(902, "QV8");
  }
  if (!ci->errata) return;
  // Both separators are accepted and blanks are trimmed, so "a; b,c" yields three names. Each
  // match is ORed onto what the user asked for, and a name not in kw_errata is ignored.
  Vector *items = cache_split(ci->errata, ",;");
  for (uint32_t i = 0; i < vec_size(items); i++) {
    const char *it = cache_trim(static_cast<const char *>(vec_elementAt(items, i)));
    for (ozopt_kw_t *k = kw_errata; k->names; k++)
      if (ozopt_nameMatches(k->names, it)) cf.f_errata |= static_cast<uint64_t>(k->value);
  }
  vec_destroy(items);
  // Stores the merged mask through the row, so that the option's own setting agrees with cf.
  ozopt_setValue(options_row(OC_ERRATA), cf.f_errata);
}

void options_warnLevel(ozopt_t *, const char *) {
  // The cast through a signed type recovers negative levels: a stored 0xFFFFFFFFFFFFFFF7 becomes
  // -9.
  alert_setWarnLevel(static_cast<int>(static_cast<int64_t>(cf.f_warn)));
}

void options_errorLimit(ozopt_t *, const char *) {
  // Zero means no limit was given, and the current one is left alone.
  if (cf.f_errors) set_maxerrors(static_cast<unsigned>(cf.f_errors));
}

// The chip's memory classes are built by the chip module's memory step.
void options_memoryClasses(ozopt_t *, const char *) {}

void options_codeoffset(ozopt_t *, uint64_t value) {
  // Both bounds carry the offset; a 'c' entry is a single value and not a range.
  range_record('c', 0, value, value);
}

void options_afterOption(uint32_t code) {
  // The compatibility mode overrides float and double sizes set before it; a size option handled
  // afterwards can change them again.
  if (code == OC_CCMODE) {
    ozopt_setValue(options_row(OC_DOUBLE), FL_32);
    ozopt_setValue(options_row(OC_FLOAT), FL_32);
  } else if (code == OC_OUTPUT && (cf.f_output & OUT_ELF) && kwbuf_elf[0]) {
    // An explicit list replaces the default of 1, so only the named settings end up on. An empty
    // list never gets here and keeps the default.
    cf.f_elfopts = 0;
    Vector *items = cache_split(kwbuf_elf, ":");
    for (uint32_t i = 0; i < vec_size(items); i++) {
      const char *it = static_cast<const char *>(vec_elementAt(items, i));
      if (!strcasecmp(it, "multilocs"))
        cf.f_elfopts |= 1;
      else
        alert_num(1468, it);
    }
    vec_destroy(items);
  }
}

void options_helpFor(const char *name) {
  help_printOption(name);
}

void options_prepare(int c99) {
  // A zero priority ends the table. The order of the steps matters: the row defaults come first,
  // then the driver's values, and the chip module's last, so that they win.
  for (ozopt_t *r = options_table; r->priority; r++)
    ozopt_initDefault(r);
  ozopt_setValue(options_row(OC_OUTPUT), OUT_INTEL);
  ozopt_setValue(options_row(OC_DEP), DEP_GCC);
  if (c99) ozopt_setValue(options_row(OC_STD), STD_C99);
  chip_option_defaults();
}

void options_debuggerMacros(void) {
  static const struct {
    uint64_t value;
    const char *macros[2];
  } rows[] = {
      {0x4, {"__OBRIN_TULO2__=1", "OBRIN_TULO=2"}},
      {0x8, {"__OBRIN_TULO3__=1", "OBRIN_TULO=3"}},
      {0x10, {"__OBRIN_TULO4__=1", "OBRIN_TULO=4"}},
      {0x20, {"__OBRIN_VANTA2__=1", nullptr}},
      {0x40, {"__OBRIN_VANTA3__=1", nullptr}},
      {0x80, {"__OBRIN_VANTA4__=1", nullptr}},
      {0x100, {"__OBRIN_BREL__=1", nullptr}},
      {0x200, {"__OBRIN_KELVO__=1", "__OBRIN_SORN__=1"}},
      {0x400, {"__OBRIN_SORN4__=1", "__OBRIN_SORN__=1"}},
  };
  if (cf.f_debugger == 0) {
    // Zero is turned into 1, the same value that driver_option_defaults sets, and defines no
    // macro.
    cf.f_debugger = 1;
    return;
  }
  for (const auto &r : rows) {
    // The test is for equality and not for a bit, so a value with several bits set defines
    // nothing.
    if (r.value != cf.f_debugger) continue;
    for (const char *m : r.macros) {
      if (!m) continue;
      addTo(dl.prelist, cache_sprintf("-D%s", m));
      // Each macro text in the table must contain "=", because the result is used unchecked.
      // "OBRIN_TULO=2" is recorded as name "OBRIN_TULO" and value "2".
      const char *eq = strchr(m, '=');
      compiler_info_addMacro(cache_strn(m, static_cast<size_t>(eq - m)), eq + 1);
    }
  }
}

// ---------------------------------------------------------------- own handlers

void options_msgdisable(ozopt_t *row, const char *arg) {
  if (!arg) alert_num(906, ozopt_displayName(row));
  // Repeated options build one list, "1" and then "2" giving "1,2", while only the new part is
  // parsed because the earlier parts already were.
  co.s_msgdisable =
      co.s_msgdisable ? cache_sprintf("%s,%s", co.s_msgdisable, arg) : cache_string(arg);
  alert_parseDisableList(arg);
}

void options_help(ozopt_t *, const char *arg) {
  help_printOptions(arg);
}

void options_setup(ozopt_t *, const char *arg) {
  print_banner();
  // Without an argument, a known installation directory is printed and the run ends. If none is
  // known, the empty string goes on to the directory check.
  if (!arg) {
    if (const char *tree = reg_path_mods(REG_TREE)) {
      printf("%s\n", tree);
      cleanup(0);
    }
    arg = "";
  }
  // Every way out of setup goes through cleanup, with 8 for failure and 0 for success. The steps
  // that follow count on it not returning.
  if (!osdep_isDir(arg)) {
    alert_numText(1180, "E", "Directory \"%s\" does not exist.", arg);
    alert_numText(883, "E", "Setup failed.");
    cleanup(8);
  }
  if (!reg_setup(arg)) {
    alert_numText(883, "E", "Setup failed.");
    alert_numText(884, "E", "Please ensure you have write permissions to the configuration file.");
    cleanup(8);
  }
  open_edf_lang(LANG_ENGLISH);
  if (cf.f_lang) alert_langHook();
  alert_num(881);
  cleanup(0);
}

// --rom and --ram: the value edits, replaces or borrows the ranges of the
// program (data) space; range items go to the reservation handlers.
struct RangeContext {
  // Space number passed through the parser's untyped context pointer to rangeAdd and rangeRemove.
  uint32_t space;
};
static void rangeAdd(void *c, uint32_t lo, uint32_t hi) {
  range_record('+', static_cast<RangeContext *>(c)->space, lo, hi);
}
static void rangeRemove(void *c, uint32_t lo, uint32_t hi) {
  range_record('-', static_cast<RangeContext *>(c)->space, lo, hi);
}

void options_memRange(ozopt_t *row, const char *arg) {
  bool rom = ozopt_code(row) == OC_ROM;
  mem_space *target = rom ? program_space : data_space;
  RangeContext ctx{rom ? 0u : 1u};
  const char *v = arg;
  // "default" alone changes nothing. In "default,+1000-1FFF" the rest is handled without clearing,
  // so it edits the chip's own ranges.
  if (!strncasecmp(v, "default", 7)) {
    if (!v[7]) return;
    if (v[7] != ',') alert_num(906, ozopt_displayName(row));
    v += 8;
    if (!*v) return;
  } else if (v[0] == '+' || v[0] == '-') {
    if (!v[1]) return;
  } else {
    // A plain value replaces the ranges, so both the existing classes and the queue must learn
    // that the earlier ones are void.
    if (target) space_clear_ranges(target);
    range_record('x', ctx.space, 0, 0);
  }
  // After a plain "none" the space has just been cleared and stays empty; after "default," the
  // word changes nothing.
  if (!strcasecmp(v, "none")) return;
  const char *word = v[0] == '+' ? v + 1 : v;
  // A word without "-" after its first character names a memory space.
  if (*word && !strchr(word + 1, '-')) {
    // "100-1FF" has a "-" and is a range list, while "data" or "+data" is looked up as a space.
    mem_space *named = find_memory_space(driver_spaces, word);
    if (!named) alert_num(907, word, ozopt_displayName(row));
    if (named == target) alert_num(906, ozopt_displayName(row));
    mem_class *first = named->classes;
    // With "+", the ranges of the named space's first class are added to every class of the
    // target, and the named space itself is not changed.
    if (v[0] == '+') {
      for (mem_class *c = target ? target->classes : nullptr; c && first; c = c->next) {
        for (discrete_range *r = first->ranges; r; r = r->next)
          add_paged_range(&c->ranges, r->lo, r->hi, 0, 1);
        for (discrete_range *r = first->used; r; r = r->next)
          add_paged_range(&c->used, r->lo, r->hi, 0, 1);
      }
      return;
    }
    // Without "+", the target's classes move into the named space. The end of its list is found
    // first, so that they can be appended behind the classes already there.
    mem_class **tail = &named->classes;
    while (*tail)
      tail = &(*tail)->next;
    for (mem_class *c = target ? target->classes : nullptr; c; c = c->next) {
      free_range_list(c->ranges);
      free_range_list(c->used);
      // Each class gets its own copy, because range lists are freed class by class and a shared
      // one would be freed twice.
      c->ranges = first ? range_list_copy(first->ranges) : nullptr;
      c->used = first ? range_list_copy(first->used) : nullptr;
      c->space = named;
    }
    if (target) {
      *tail = target->classes;
      // The classes now hang on the named space's list; leaving them here too would let two spaces
      // free them.
      target->classes = nullptr;
    }
    // Later --rom or --ram options then work on the space that holds the moved classes.
    if (rom)
      program_space = named;
    else
      data_space = named;
    return;
  }
  if (!chipinfo_parseRangeList(v, &ctx, rangeAdd, rangeRemove))
    alert_num(906, ozopt_displayName(row));
}

// ---------------------------------------------------------------- --checksum

static const char *skipHex(const char *p) {
  // The first character is passed whatever it is, but never the end of the string. From "100-1FF"
  // it stops at "-".
  if (*p) p++;
  while (isxdigit(static_cast<unsigned char>(*p)))
    p++;
  return p;
}

void checksum_parse(const char *value) {
  ChecksumSpec &k = checksum_spec;
  // Each --checksum starts from a clean record, so no item of an earlier one carries over. The
  // width of -2 counts only when widthGiven is set; otherwise checksum_reserveSize goes by the
  // algorithm.
  k = ChecksumSpec{};
  k.width = -2;
  k.algorithm = 1;
  k.codeSpacing = 1;
  k.skipSpacing = 1;
  const char *p = value;
  unsigned long n;
  // "0-FFD@FFE" gives start 0, end FFD and destination FFE, all read as hexadecimal. With no items
  // the size is 2, so FFE to FFF is reserved at the end.
  if (sscanf(p, "%lx", &n) != 1)
    alert_num(1241, "--checksum");
  else
    k.start = n;
  p = skipHex(p);
  if (*p != '-' || sscanf(p + 1, "%lx", &n) != 1) {
    alert_num(1242, "--checksum");
    // Skips ahead to the destination, so that a bad end address does not also cause a report about
    // a missing "@".
    if (const char *at = strchr(p, '@')) p = at;
  } else {
    k.end = n, p = skipHex(p + 1);
  }
  if (*p != '@' || sscanf(p + 1, "%lx", &n) != 1)
    alert_num(1243, "--checksum");
  else
    k.dest = n, p = skipHex(p + 1);
  // Items follow the first comma, and each runs to the next one or to the end of the text.
  for (const char *item = strchr(p, ','); item; item = strchr(item + 1, ',')) {
    const char *it = item + 1;
    size_t len = strcspn(it, ",");
    const char *text = cache_strn(it, len);
    bool ok = true;
    unsigned u;
    int i;
    if (!strncmp(text, "width=", 6)) {
      // "%i" takes decimal, octal with a leading 0 or hexadecimal with 0x, whereas offset and
      // polynomial are always read as hexadecimal.
      ok = sscanf(text + 6, "%i", &i) == 1;
      if (ok) k.width = i, k.widthGiven = 1;
    } else if (!strncmp(text, "algorithm=", 10)) {
      ok = sscanf(text + 10, "%i", &i) == 1;
      if (ok) k.algorithm = i;
    } else if (!strncmp(text, "offset=", 7)) {
      ok = sscanf(text + 7, "%lx", &n) == 1;
      if (ok) k.offset = n;
    } else if (!strncmp(text, "code=", 5)) {
      const char *c = text + 5;
      size_t d = 0;
      // Stopping at 8 digits leaves room for the terminator in code[9]. A ninth digit is neither
      // the end nor ".", so the item is refused.
      while (d < 8 && isxdigit(static_cast<unsigned char>(c[d])))
        d++;
      ok = d > 0 && (!c[d] || c[d] == '.');
      if (ok) {
        memcpy(k.code, c, d);
        k.code[d] = 0;
        k.codeGiven = 1;
        if (c[d] == '.') {
          // "code=34.2" sets spacing 2. Zero is refused because checksum_reserveSize divides by
          // the spacing.
          ok = sscanf(c + d + 1, "%u", &u) == 1 && u != 0;
          if (ok) k.codeSpacing = u;
        }
      }
    } else if (!strncmp(text, "polynomial=", 11)) {
      ok = sscanf(text + 11, "%lx", &n) == 1;
      if (ok) k.polynomial = n;
    } else if (!strncmp(text, "revword=", 8)) {
      ok = sscanf(text + 8, "%u", &u) == 1;
      if (ok) k.revword = u;
    } else if (!strncmp(text, "skip=", 5)) {
      const char *s = text + 5;
      ok = sscanf(s, "%u", &u) == 1;
      if (ok) {
        k.skipCount = u;
        // Steps over the count to find an optional spacing: "skip=4.2" gives count 4 and spacing
        // 2.
        while (isdigit(static_cast<unsigned char>(*s)))
          s++;
        if (*s == '.') {
          ok = sscanf(s + 1, "%u", &u) == 1;
          if (ok) k.skipSpacing = u;
        }
      }
    } else {
      ok = false;
    }
    if (!ok) alert_num(1236, "--checksum", text);
  }
  // A fill given earlier is kept. Otherwise the range under the checksum is filled with the chip's
  // default word, for example "@0x0:0xFFD" after the word.
  if (!co.s_fill)
    co.s_fill = cache_sprintf("%s@0x%lX:0x%lX", default_fill_word(), (unsigned long)k.start,
                              (unsigned long)k.end);
  uint64_t size = checksum_reserveSize();
  // The size test matters: with zero bytes the upper bound would fall below the destination.
  if (size) range_record('-', 0, k.dest, k.dest + size - 1);
}

uint64_t checksum_reserveSize(void) {
  const ChecksumSpec &k = checksum_spec;
  uint64_t size;
  if (!k.widthGiven) {
    // With no width given the algorithm decides: 4 bytes for 8 and -8, 32 bytes for 10, and 2 for
    // the rest.
    size = (k.algorithm == 8 || k.algorithm == -8) ? 4 : k.algorithm == 10 ? 32 : 2;
  } else {
    // The sign of the width does not affect the space needed.
    size = static_cast<uint64_t>(k.width < 0 ? -k.width : k.width);
    if (!size) return 0;
    // For algorithm 10 the width is divided by 8, so 256 reserves the same 32 bytes as the
    // default.
    if (k.algorithm == 10) size /= 8;
  }
  // The code bytes are repeated once per codeSpacing bytes of checksum. Two bytes with code "34"
  // take 2 + 2 * 1 = 4, and with "34.2" they take 2 + 1 * 1 = 3.
  if (k.codeGiven) size += (size / k.codeSpacing) * (strlen(k.code) / 2);
  return size;
}

// ---------------------------------------------------------------- generic

static void errorFile(const char *arg) {
  cf.f_msgformats = 1;
  alert_setFormatMode(1);
  if (!arg) return;
  FILE *f = nullptr;
  size_t nfiles;
  const char *const *files = ozopt_files(&nfiles);
  // The check must come before any open, since mode "w" would already have emptied an input file
  // of that name.
  outfile_checkInputs(arg[0] == '+' ? arg + 1 : arg, files, nfiles);
  if (arg[0] == '+') {
    if (!arg[1]) return;
    // "+" means append: "r+" keeps the contents but fails for a missing file, which "w" then
    // creates.
    f = fopen(arg + 1, "r+");
    if (f)
      fseek(f, 0, SEEK_END);
    else
      f = fopen(arg + 1, "w");
    arg++;
  } else {
    f = fopen(arg, "w");
  }
  if (!f) alert_num(141, "error", arg);
  // The old file is closed only now, once its replacement is open.
  if (co.errfile) fclose(co.errfile);
  co.errfile = f;
}

static void layoutOption(uint32_t code, const char *arg) {
  cf.f_msgformats = 1;
  if (!arg) return;
  static const struct {
    uint32_t code;
    const char **slot;
    const char *var;
  } rows[] = {{OC_ERRFORMAT, &co.s_errformat, "QRX_ERR_FORMAT"},
              {OC_WARNFORMAT, &co.s_warnformat, "QRX_WARN_FORMAT"},
              {OC_MSGFORMAT, &co.s_msgformat, "QRX_MSG_FORMAT"}};
  for (const auto &r : rows) {
    if (r.code != code) continue;
    *r.slot = cache_string(arg);
    // Processes started later inherit the environment and so see the same layout.
    osdep_setenv(r.var, arg);
  }
  alert_setFormatMode(1);
  alert_setFormats(nullptr, nullptr, nullptr);
}

static void toolOption(ozopt_t *row, const char *arg) {
  const char *comma = strchr(arg, ',');
  // The value has the form "tool,file"; everything after the first comma is the file name, further
  // commas included.
  if (!comma) alert_num(904, ozopt_displayName(row));
  const char *app = cache_strn(arg, static_cast<size_t>(comma - arg));
  int t = tool_find(app);
  if (t < 0) alert_num(905, ozopt_displayName(row));
  if (ozopt_code(row) == OC_GETOPTION)
    cf.f_getoption = 1, cf.f_quiet = 1;
  else
    cf.f_setoption = 1;
  tool_optfile[t] = cache_string(comma + 1);
}

// The pass-through list of -R (front end), -A (assembler), -W (debug-format
// converter), -Z (preprocessor) and -T (librarian).
static Vector *passThroughList(uint32_t code) {
  switch (code) {
  case 'R':
    return dl.passR;
  case 'A':
    return dl.passA;
  case 'W':
    return dl.passW;
  case 'Z':
    return dl.passZ;
  default:
    return dl.passT;
  }
}

static const char *normalised(const char *p) {
  char *n = osdep_pathNormalise(p);
  // The cache takes over the returned buffer. A null result falls back to the path as it was
  // typed.
  return n ? cache_adopt(n) : cache_string(p);
}

void options_generic(ozopt_t *row, const char *arg) {
  // Single-letter options use their character as the code, which cannot collide with the named
  // codes because those start at 1000.
  switch (ozopt_code(row)) {
  case OC_QVDEBUG:
    // If the command line was already scanned for this option, it is not parsed a second time.
    if (!cmdline_debugSeen()) db_parseOption(cache_sprintf("--qvdebug=%s", arg));
    if (db_flags && driver_args) db_traceArgs(driver_args);
    break;
  case OC_DFP: {
    // The pack's "kor" directory becomes the data directory, and the message files are reopened
    // from it.
    co.s_dfp = normalised(arg);
    const char *dat = cache_pathJoin(co.s_dfp, "kor");
    if (!reg_set_path(REG_DAT, dat)) alert_num(1180, co.s_dfp);
    open_edf_dir(dat);
    break;
  }
  case OC_QV8CC:
    classic_ext = 0;
    cf.f_qv8cc = 1;
    break;
  case OC_LANG:
    cf.f_lang = static_cast<uint32_t>(alert_langFromName(arg ? arg : ""));
    open_edf_lang(static_cast<int>(cf.f_lang));
    break;
  case 'E':
    errorFile(arg);
    break;
  case OC_ERRFORMAT:
  case OC_WARNFORMAT:
  case OC_MSGFORMAT:
    layoutOption(ozopt_code(row), arg);
    break;
  case OC_HTML:
    alert_num(1428, "--html");
    break;
  case 'V':
    cf.f_verbose++;
    break;
  case OC_GETOPTION:
  case OC_SETOPTION:
    toolOption(row, arg);
    break;
  case OC_VER:
    print_banner();
    break;
  case OC_CHIPINFO:
    chipinfo_printList(0, nullptr);
    break;
  case OC_CHIPINFORAW:
    chipinfo_printList(1, nullptr);
    break;
  case OC_CHIPINFOHTML:
    chipinfo_printList(2, nullptr);
    break;
  case OC_CHIPINFODUMP:
    chipinfo_printList(3, arg);
    break;
  case OC_INFOFILE:
    co.s_infofile = normalised(arg);
    break;
  case OC_METADATA:
    co.s_metadata = normalised(arg);
    break;
  case OC_SUMMARYDIR:
    co.s_summarydir = normalised(arg);
    break;
  case OC_DEPFILE:
    co.s_depfile = normalised(arg);
    break;
  case OC_CHIP:
    // Classes built for a previously selected chip are released in every space before the new chip
    // is loaded.
    for (mem_space *s = driver_spaces; s; s = s->next) {
      space_free_classes(s);
      s->cleared = 0;
    }
    ci = chipinfo_require(nullptr, arg);
    if (cf.f_maxikor) chip_init_banks(ci);
    break;
  case OC_MEMMAP: {
    print_banner();
    FILE *f = fopen(arg, "r");
    if (!f) alert_num(141, "map", arg);
    memmap_print(f);
    fclose(f);
    break;
  }
  case OC_PASS1:
    // Implies -C, and makes fio_select return at once.
    cf.f_pass1 = cf.f_C = 1;
    break;
  case 'G':
    if (arg && strcasecmp(arg, "off")) co.s_symfile = cache_string(arg);
    // Applies only if a chip is already selected and no choice has been made; -G ahead of the chip
    // option leaves the setting at 0.
    if (ci && cf.f_undefints == 0) cf.f_undefints = chip_supportsIVT(ci) ? 4 : 1;
    break;
  case OC_PRE:
    cf.f_pre = cf.f_C = 1;
    break;
  case OC_MEMORYSUMMARY:
    cf.f_summary |= 0x20;
    break;
  case OC_STRICT:
    alert_num(913, ozopt_displayName(row));
    cf.f_strict = 1;
    break;
  case OC_HEAP:
    co.s_heap = cache_string(arg);
    break;
  case OC_OBJDIR:
    if (!osdep_isDir(arg)) alert_num(1180, arg);
    co.s_objdir = cache_string(arg);
    break;
  case OC_SMARTIOFORMAT:
    // Repeated values are joined without a separator.
    co.s_smartioformat =
        co.s_smartioformat ? cache_concat(co.s_smartioformat, arg) : cache_string(arg);
    if (cf.f_std != STD_C99) alert_numOnce(1529);
    break;
  case 'N': {
    if (!arg || !*arg) alert_num(2041, "-N");
    // Both "-N64" and "-N=64" give 64. Text that is not a number reads as 0 and, like anything
    // outside 31 to 255, ends up as 255.
    const char *v = arg[0] == '=' ? arg + 1 : arg;
    long n = atol(v);
    if (n < 31 || n > 255) {
      alert_num(2046, 31u, 255u, 255u);
      n = 255;
    }
    cf.f_N = static_cast<uint32_t>(n);
    break;
  }
  case 'O':
    set_output_name(arg);
    cf.f_O = 1;
    break;
  case OC_OUTDIR:
    set_output_dir(arg);
    // The object directory follows the first output directory unless it was set before; a second
    // --outdir does not move it.
    if (!co.s_objdir) co.s_objdir = output_dir;
    break;
  case 'R':
  case 'A':
  case 'W':
  case 'Z':
  case 'T':
    addTo(passThroughList(ozopt_code(row)), arg ? arg : "");
    break;
  case 'L':
    if (!arg) arg = "";
    // A value starting with "-" is an argument for the linker alone; anything else is a library
    // that both the linker and the code generator need.
    if (arg[0] == '-') {
      addTo(dl.passL, arg);
    } else {
      addTo(dl.libsLinker, arg);
      addTo(dl.libsCodegen, arg);
    }
    break;
  case 'I':
    addTo(dl.prelist, cache_concat("-I", arg));
    break;
  case 'U':
    addTo(dl.prelist, cache_concat("-U", arg));
    break;
  case 'D':
    // This is a prefix test, so "__DEBUG=1" and longer names beginning the same way also count.
    if (!strncmp(arg, "__DEBUG", 7)) cf.f_debugdefined = 1;
    addTo(dl.prelist, cache_concat("-D", arg));
    compiler_info_addMacro(arg, nullptr);
    break;
  case 'M':
    cf.f_M = 1;
    if (arg) co.s_mapfile = cache_string(arg);
    break;
  case OC_LKRMAC:
    break;
  case OC_FILL:
    co.s_fill = cache_string(arg);
    break;
  case OC_SERIAL: {
    co.s_serial = cache_string(arg);
    size_t digits = 0;
    while (isxdigit(static_cast<unsigned char>(arg[digits])))
      digits++;
    // Two digits make one byte, and an odd last digit is not counted. "12345678@1000" reserves 4
    // bytes, 1000 to 1003. Without digits or an address nothing is reserved.
    uint64_t len = digits / 2;
    const char *at = strchr(arg, '@');
    unsigned long addr;
    if (at && sscanf(at + 1, "%lx", &addr) == 1 && len) range_record('-', 0, addr, addr + len - 1);
    break;
  }
  case OC_CHECKSUM:
    co.s_checksum = cache_string(arg);
    checksum_parse(arg);
    break;
  default:
    break;
  }
}
