// qvconv's command line and run: read every input into the model, finish
// it, write every output.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alert.h"
#include "conv.h"
#include "debug.h"
#include "fileutils.h"
#include "hash.h"
#include "install.h"
#include "memspace.h"
#include "model.h"
#include "outfile.h"
#include "sdb.h"
#include "sets.h"
#include "strcache.h"

// Turns the argument words into settings and a work list, takes the inputs through identification
// and reading into the shared model, and hands that model to the writer of each requested format.
// qvcv_main fixes the order: model and settings are reset, the whole command line is parsed and
// the space sets are checked before an input is opened, so an option applies wherever it stands
// among the words. File names, chosen formats and the output being written are kept in run, which
// cleanup also consults when the run ends midway. Readers and writers see the result through
// qvcv_opt and qvcv_model.
qvcv_settings qvcv_opt;

namespace {

const char usage_text[] =
    "Qvconv: the symbol file reformatter\n"
    "Usage: qvconv [options] input_files ... -o<format> [-i<format> ... ] output_file\n"
    "Options:\n"
    "                         -v: verbose\n"
    "                         -d: dump input file\n"
    "                         -c: identify input files only\n"
    "                         -f: fake local symbols as globals\n"
    "                         -k: fake variable redefinitions with inner blocks\n"
    "                 -o<format>: set output format\n"
    "                 -i<format>: set input format\n"
    "                         -l: list available formats\n"
    "                         -b: specify big-endian byte ordering\n"
    "                         -m: strip underscore character\n"
    "                         -e: strip file extensions\n"
    "                     -pname: set processor name\n"
    "           --standard-dwarf: in case of ELF output format, enforce standard DWARF debugging "
    "information (not recommended)\n"
    "  --dwarf-addr-size=<value>: in case of ELF output format, size of addresses in buyes\n"
    "            --disable-dwarf: don't include DWARF info in ELF output\n"
    "    --force-emachine=<num>: Write the e_machine <num> in the ELF header\n"
    "\n"
    "The output file type is required.\n"
    "The input file type(s) will be auto-detected if not specified.\n";

// outFormats and outNames run in parallel: outNames[k] belongs to outFormats[k] and stays null
// while no name was given for it. The format numbers are 1-based, so qvcv_formats is indexed with
// one less.
struct Run {
  std::vector<const char *> inputs;
  std::vector<unsigned> outFormats;
  std::vector<const char *> outNames;
  std::vector<const char *> written;
  // Non-null only from the open of an output until just before its commit; cleanup takes a
  // non-null value as a partial output to abandon.
  OutFile *open = nullptr; // the output being written
  bool readFailed = false; // a read or dump answered false
  int formatMode = 0;
  mem_space *classes = nullptr;
};
Run run;

// Ends the run with status 1 for -h as well as for an unknown option, and does not return, so the
// callers have no path for going on.
[[noreturn]] void usage() {
  fputs(usage_text, stderr);
  cleanup(1);
}

void listFormats() {
  std::string s = "Formats available are:\n\nKey        Name\n\n";
  for (const qvcv_format &f : qvcv_formats) {
    char line[128];
    snprintf(line, sizeof line, "%-10s %s\n", f.key, f.long_name);
    s += line;
  }
  s += "\nKeys may be unambiguously abbreviated.\n";
  fputs(s.c_str(), stderr);
}

// Reached from the normal end and from cleanup, so outputs finished before a failure are still
// passed on.
void package_outputs() {
  db_zipFinish();
  for (const char *p : run.written)
    db_zipAdd(p);
}

void addSpaces(Set *set, const char *list, const char *what) {
  Vector *pieces = cache_split(list, ",");
  for (uint32_t i = 0; i < vec_size(pieces); i++) {
    auto *piece = static_cast<const char *>(vec_elementAt(pieces, i));
    char *end = nullptr;
    unsigned long n = strtoul(piece, &end, 10);
    // strtoul alone would take a sign, leading blanks or an empty piece, so the piece must start
    // with a digit and end where the number ends. Of "3,+4,5x" only 3 enters the set; the other
    // two go to alert 1450.
    if (!*piece || *end || !isdigit(static_cast<unsigned char>(piece[0])))
      alert_num(1450, what, piece);
    else
      set_add(set, reinterpret_cast<void *>(uintptr_t(n)));
  }
}

void psectFlags(const char *text) {
  qvcv_opt.psect_flags_given = true;
  Vector *items = cache_split(text, ",");
  for (uint32_t i = 0; i < vec_size(items); i++) {
    auto *item = static_cast<const char *>(vec_elementAt(items, i));
    const char *eq = strchr(item, '=');
    if (!eq) {
      alert_typeText("E", "Invalid psect flags specified (%s)", item);
      continue;
    }
    const char *name = cache_strn(item, size_t(eq - item));
    // Removing an earlier entry first makes the last setting of a psect win when its name is given
    // twice.
    hash_remove(qvcv_opt.psect_flags, name);
    uint64_t mask = space_flags_parse(eq + 1);
    // The mask is stored plus one, so that a mask of 0 becomes 1 and differs from the null that a
    // lookup gives for an unknown name. Whoever reads the table must subtract the one again.
    hash_insert(qvcv_opt.psect_flags, name, reinterpret_cast<void *>(uintptr_t(mask + 1)));
  }
}

// Maps the words to 0, 1 and 2, the order the DWARF code tests them in; another word trips the
// assertion and otherwise leaves the old setting in force.
int wordSetting(const char *w, int old) {
  if (!strcmp(w, "never")) return 0;
  if (!strcmp(w, "auto")) return 1;
  if (!strcmp(w, "always")) return 2;
  DB_ASSERT(!"dwarf use word");
  return old;
}

// The text behind the prefix, or null when arg does not start with it. An option with nothing
// behind its '=' gives an empty string, not null, and so still counts as recognised.
const char *after(const char *arg, const char *prefix) {
  size_t n = strlen(prefix);
  return strncmp(arg, prefix, n) == 0 ? arg + n : nullptr;
}

// Long options; false when the argument is none of them.
bool longOption(const char *arg) {
  const char *v;
  if ((v = after(arg, "--edf="))) {
    if (!open_edf(v)) alert_raw("Could not open error description file %s\n", v);
  } else if ((v = after(arg, "--emax="))) {
    set_maxerrors(unsigned(strtoul(v, nullptr, 10)));
  } else if ((v = after(arg, "--msgdisable="))) {
    alert_parseDisableList(v);
  } else if (!strcmp(arg, "--standard-dwarf")) {
    qvcv_opt.standard_dwarf = true;
  } else if (!strcmp(arg, "--disable-dwarf")) {
    qvcv_opt.dwarf_enabled = false;
  } else if ((v = after(arg, "--dwarf-use-ranges="))) {
    qvcv_opt.dwarf_use_ranges = unsigned(wordSetting(v, int(qvcv_opt.dwarf_use_ranges)));
  } else if ((v = after(arg, "--dwarf-use-loclists="))) {
    qvcv_opt.dwarf_use_loclists = unsigned(wordSetting(v, int(qvcv_opt.dwarf_use_loclists)));
  } else if ((v = after(arg, "--dwarf-addr-size="))) {
    qvcv_opt.dwarf_addr_size = uint8_t(strtoul(v, nullptr, 10));
    DB_TRACEF("%s: \"dwarf_addr_size\" command line option is specified with value %u", "main",
              unsigned(qvcv_opt.dwarf_addr_size));
  } else if (!strcmp(arg, "--ver")) {
    reg_printBanner();
    cleanup(0);
  } else if ((v = after(arg, "--psect-flags="))) {
    psectFlags(v);
  } else if ((v = after(arg, "--code-delta="))) {
    unsigned n = 0;
    char extra;
    // The %c catches trailing text: "12" converts one item and is accepted, "12k" converts two and
    // is reported, though 12 is stored. The '-' test is needed because %u also converts negative
    // numbers.
    int got = sscanf(v, "%u%c", &n, &extra);
    if (got >= 1 && v[0] != '-') qvcv_opt.code_delta = n;
    if (got != 1 || n == 0 || v[0] == '-')
      alert_typeText("E", "Invalid code space delta specified (%s)", v);
  } else if ((v = after(arg, "--qvdebug="))) {
    db_parseOption(v);
  } else if ((v = after(arg, "--code-spaces="))) {
    addSpaces(qvcv_opt.code_spaces, v, "code");
  } else if ((v = after(arg, "--data-spaces="))) {
    addSpaces(qvcv_opt.data_spaces, v, "data");
  } else if ((v = after(arg, "--eeprom-spaces="))) {
    addSpaces(qvcv_opt.eeprom_spaces, v, "eeprom");
  } else {
    return false;
  }
  return true;
}

// A format asked for twice keeps its first place and adds nothing, so a file name that follows the
// repeated option goes to the output added last.
void addOutput(const char *key) {
  unsigned f = find_format(key);
  for (unsigned o : run.outFormats)
    if (o == f) return;
  run.outFormats.push_back(f);
  run.outNames.push_back(nullptr);
}

void warnLevel(const char *arg) {
  const char *v = arg + 2;
  if (!isdigit(static_cast<unsigned char>(*v)) && *v != '-') alert_num(393);
  if (strchr(arg, '!')) alert_setWarningsAsErrors(1);
  // atoi stops at the first character that is no digit, so "-w3!" gives level 3 while the '!' has
  // already been handled above. Levels from -9 upwards are passed on.
  int level = atoi(v);
  if (level < -9)
    alert_num(523, level);
  else
    alert_setWarnLevel(level);
}

void processorSpec(const char *v) {
  if (!*v) alert_num(609);
  Vector *pieces = cache_split(v, ",");
  qvcv_opt.processor_name = static_cast<const char *>(vec_elementAt(pieces, 0));
  // Piece 0 is the processor name and the others are its settings, in order. The bound keeps the
  // count within the 128 places of processor_words; words beyond it are dropped.
  for (uint32_t i = 1; i < vec_size(pieces) && qvcv_opt.processor_word_count < 128; i++)
    qvcv_opt.processor_words[qvcv_opt.processor_word_count++] =
        static_cast<const char *>(vec_elementAt(pieces, i));
}

void parseArgs(int argc, char **argv) {
  for (int i = 1; i < argc; i++) {
    const char *arg = argv[i];
    if (arg[0] != '-') {
      // Once an output format is known, a plain word names the latest output; before that it is an
      // input. Inputs must therefore come before the first -o, and a second name for the same
      // output replaces the first.
      if (!run.outFormats.empty()) {
        run.outNames.back() = cache_string(arg);
      } else if (cache_hasSuffix(arg, ".hex")) {
        // Hex files go in front of the other inputs, each before the earlier ones: "a.x b.hex
        // c.hex" is read as c.hex, b.hex, a.x. The front entry also supplies the base name for
        // outputs that were given none.
        run.inputs.insert(run.inputs.begin(), cache_string(arg));
      } else {
        run.inputs.push_back(cache_string(arg));
      }
    } else if (arg[1] == '-') {
      if (!longOption(arg)) {
        fprintf(stderr, "Unrecognized option '%s'", arg);
        usage();
      }
    } else {
      const char *v = arg + 2;
      // The option letter is taken in either case, while its value keeps the case it was typed in.
      switch (tolower(static_cast<unsigned char>(arg[1]))) {
      case 'a':
        qvcv_opt.fake_abs = true;
        break;
      case 'b':
        qvcv_opt.big_endian = true;
        break;
      case 'c':
        qvcv_opt.check_only = true;
        // The results of identification are shown through verbose_msg, which prints nothing at
        // level 0, so checking has to raise the level.
        qvcv_opt.verbose_level++;
        break;
      case 'd':
        qvcv_opt.dump_inputs = true;
        break;
      case 'e':
        // Three forms share the letter: bare -e strips extensions, one digit selects the message
        // format, and other text names a file that stderr is appended to. The file is line
        // buffered, so each message reaches it as soon as its line ends.
        if (!*v) {
          qvcv_opt.strip_extensions = true;
          alert_setFormatMode(run.formatMode);
        } else if (isdigit(static_cast<unsigned char>(v[0])) && !v[1]) {
          run.formatMode = v[0] - '0';
          alert_setFormatMode(run.formatMode);
        } else {
          if (freopen(v, "a", stderr)) setvbuf(stderr, nullptr, _IOLBF, 1024);
          run.formatMode = 1;
          alert_setFormatMode(1);
        }
        break;
      case 'f':
        qvcv_opt.fake_globals = true;
        break;
      case 'h':
        usage();
      case 'i':
        qvcv_opt.input_format = find_format(v);
        break;
      case 'k':
        qvcv_opt.fake_blocks = true;
        break;
      case 'l':
        listFormats();
        cleanup(0);
      case 'm':
        qvcv_opt.strip_underscore = true;
        break;
      case 'o':
        // The format may also stand in the next word. A word starting with '-' is not taken, so
        // the empty key reaches find_format, which reports it with 602.
        if (!*v && i + 1 < argc && argv[i + 1][0] != '-') v = argv[++i];
        addOutput(v);
        break;
      case 'p':
        processorSpec(v);
        break;
      case 's':
        parse_space_class_spec(v, &run.classes);
        break;
      case 'v':
        qvcv_opt.verbose_level++;
        break;
      case 'w':
        warnLevel(arg);
        break;
      default:
        fprintf(stderr, "Unrecognized option '%s'", arg);
        usage();
      }
    }
    if (run.inputs.size() >= 128) alert_num(611);
    if (run.outFormats.size() >= 128) alert_num(612);
  }
}

// The name of output k (see the naming rules: a given name with a '.'
// stands, one without gets the extension; otherwise the previous output's
// name, or the first input's, with its extension replaced).
const char *outputName(size_t k, const char *previous) {
  const char *ext = qvcv_formats[run.outFormats[k] - 1].extension;
  // The extension is joined with a '.' below, so one that the table already holds must go.
  if (ext[0] == '.') ext++;
  const char *given = run.outNames[k];
  if (given) {
    // A device or pipe named as the output is written in place.
    struct stat st;
    // A name without a '.' normally gets the extension: "out" becomes "out." plus the extension.
    // An existing target that is no regular file keeps its name, since a changed one would create
    // a new file beside it.
    if (strchr(given, '.') || (stat(given, &st) == 0 && !S_ISREG(st.st_mode))) return given;
    return cache_sprintf("%s.%s", given, ext);
  }
  const char *base = previous ? previous : run.inputs[0];
  const char *dot = strrchr(base, '.');
  // Only the text from the last '.' on is replaced, so "a.b.x" keeps "a.b"; a name without a '.'
  // is kept whole.
  size_t keep = dot ? size_t(dot - base) : strlen(base);
  return cache_sprintf("%.*s.%s", int(keep), base, ext);
}

void readInputs() {
  unsigned handled = 0;
  // The inputs are handled one at a time, each closed before the next is opened, and their
  // contents add up in the model. Dumping goes before checking when both are asked for, and
  // neither calls a reader.
  for (const char *name : run.inputs) {
    FILE *in = fopen(name, "rb");
    if (!in) alert_num(141, "input", name);
    verbose_msg("Checking '%s' file type ...", name);
    unsigned fmt = qvcv_opt.input_format;
    if (fmt) {
      verbose_msg("Defaulting to %s", qvcv_formats[fmt - 1].long_name);
    } else {
      for (unsigned f = 1; f <= QVCV_FORMAT_COUNT && !fmt; f++) {
        // The previous test may have moved the file position, so each starts again at the
        // beginning. The first format that accepts the file wins, which makes the order of
        // qvcv_formats significant.
        rewind(in);
        if (qvcv_formats[f - 1].identify(in)) {
          verbose_msg("Confirmed as %s", qvcv_formats[f - 1].long_name);
          fmt = f;
        } else {
          verbose_msg("Not %s", qvcv_formats[f - 1].long_name);
        }
      }
      if (!fmt) alert_num(605);
    }
    const qvcv_format &f = qvcv_formats[fmt - 1];
    qvcv_opt.current_format = fmt;
    rewind(in);
    if (qvcv_opt.dump_inputs) {
      fflush(stderr);
      if (!f.dump(in)) {
        alert_num(634, name);
        run.readFailed = true;
      }
      fputc('\n', stdout);
      fflush(stdout);
    } else if (!qvcv_opt.check_only) {
      verbose_msg("Reading '%s' as %s", name, f.long_name);
      fflush(stderr);
      // A failed read does not stop the loop; it is remembered and turns the exit status into 1.
      if (!f.read(in, name)) run.readFailed = true;
      fflush(stdout);
    }
    fclose(in);
    handled++;
  }
  verbose_msg("Read %d input files", int(handled));
}

// Does more than print: it finishes the lines and builds the module arrays at any verbosity, so it
// must run after the last read and before the first write.
void printModel() {
  int width = 0;
  // The widest segment name sets the column width of the symbol listing further down.
  for (uint32_t i = 1; i <= segment_count(); i++)
    width = std::max(width, int(strlen(segment_at(i)->seg_name)));
  if (qvcv_opt.verbose_level)
    fprintf(stderr, "\nFiles: %d, syms: %d, lines: %d\n", int(vec_size(qvcv_model.modules)),
            int(vec_size(qvcv_model.symbols)), int(vec_size(qvcv_model.lines)));
  qvcv_finish_lines();
  // A result other than 0 is itself the number of the alert to give. The listing below walks the
  // arrays made here, so it cannot come earlier.
  if (unsigned bad = qvcv_build_module_arrays()) alert_num(bad);
  if (!qvcv_opt.verbose_level) return;
  auto segName = [](uint32_t n) {
    qvcv_segment *s = segment_at(n);
    // A segment number that finds no segment prints as an empty name.
    return s ? s->seg_name : "";
  };
  for (uint32_t i = 1; i <= vec_size(qvcv_model.modules); i++) {
    qvcv_module *m = module_at(i);
    fprintf(stderr, "\nFile: %s\n", m->mod_name);
    fprintf(stderr, "Symbols: %u\n", m->mod_symbol_count);
    fprintf(stderr, "Lines: %u\n", m->mod_line_count);
    if (qvcv_opt.verbose_level < 2) continue;
    for (uint32_t k = 0; k < m->mod_symbol_count; k++) {
      qvcv_symbol *s = m->mod_symbols[k];
      fprintf(stderr, "\t%-*s %-8lX %s\n", width, segName(s->sym_segment),
              (unsigned long)s->sym_value, s->sym_name);
    }
    for (uint32_t k = 0; k < m->mod_line_count; k++) {
      qvcv_line *l = m->mod_lines[k];
      fprintf(stderr, "\t%5.5lu: %lX-%lX %s\n", (unsigned long)l->ln_line, (unsigned long)l->ln_low,
              (unsigned long)l->ln_high, segName(l->ln_segment));
    }
  }
}

void writeOutputs() {
  std::vector<const char *> names;
  const char *previous = nullptr;
  // Each name can serve as the base of the next, so the names are worked out in option order: if
  // the first output is "out.x" and the second has no name, the second becomes "out." plus its own
  // extension.
  for (size_t k = 0; k < run.outFormats.size(); k++) {
    previous = outputName(k, previous);
    names.push_back(previous);
  }
  // All names are checked against the inputs before the first output is opened, so a clash is
  // found while nothing has been written yet.
  for (const char *n : names)
    outfile_checkInputs(n, run.inputs.data(), run.inputs.size());
  for (size_t k = 0; k < names.size(); k++) {
    const qvcv_format &f = qvcv_formats[run.outFormats[k] - 1];
    run.open = outfile_open(names[k], f.binary ? "wb" : "w");
    if (!run.open) alert_num(378, "output", names[k]);
    verbose_msg("Writing '%s' as %s", names[k], f.long_name);
    fflush(stderr);
    f.write(run.open->fp, names[k]);
    // run.open is cleared before the commit, so a cleanup started by a failing commit does not
    // abandon the same OutFile a second time.
    OutFile *of = run.open;
    run.open = nullptr;
    if (!outfile_commit(of)) alert_num(413, names[k]);
    run.written.push_back(names[k]);
  }
  if (names.size() >= 2) verbose_msg("Wrote %d output files", int(names.size()));
}

void checkSpaces() {
  // Dumping and checking fill no model, so they need no code or data spaces. Other runs need both
  // sets, with no space in common.
  if (qvcv_opt.dump_inputs || qvcv_opt.check_only) return;
  if (set_queryEmpty(qvcv_opt.code_spaces)) alert_num(1451, "code");
  if (set_queryEmpty(qvcv_opt.data_spaces)) alert_num(1451, "data");
  if (set_queryIntersect(qvcv_opt.code_spaces, qvcv_opt.data_spaces)) alert_num(1452);
  if (qvcv_opt.fake_abs) {
    // The number is recorded before the segment is added and counts from 1: with two segments
    // present, the added one becomes number 3. It is placed in a member of data_spaces, whose
    // number also ends its name.
    qvcv_opt.fake_abs_segment = segment_count() + 1;
    void *any = set_anyMember(qvcv_opt.data_spaces);
    qvcv_segment seg{};
    seg.seg_flags = PDB_WRITE | PDB_NOSPACE;
    seg.seg_space = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(any));
    seg.seg_name = cache_sprintf("$FAKE_ABS%u", seg.seg_space);
    add_seg_internal(true, &seg);
  }
}

} // namespace

void qvcv_settings_init(void) {
  // The table pointers are saved first because the assignment below clears the whole structure and
  // would lose them. The four tables are made together, so flags alone tells whether they exist.
  HashTable *flags = qvcv_opt.psect_flags;
  Set *code = qvcv_opt.code_spaces, *data = qvcv_opt.data_spaces, *eeprom = qvcv_opt.eeprom_spaces;
  qvcv_opt = qvcv_settings{};
  qvcv_opt.dwarf_enabled = true;
  qvcv_opt.code_delta = 1;
  // A second start (tests, the fuzz harness) empties the tables it has.
  if (flags) {
    hash_removeAll(flags);
    set_empty(code);
    set_empty(data);
    set_empty(eeprom);
  } else {
    flags = hash_new(199, hash_strHash, hash_strCmp);
    code = set_new(nullptr);
    data = set_new(nullptr);
    eeprom = set_new(nullptr);
  }
  qvcv_opt.psect_flags = flags;
  qvcv_opt.code_spaces = code;
  qvcv_opt.data_spaces = data;
  qvcv_opt.eeprom_spaces = eeprom;
}

void verbose_msg(const char *fmt, ...) {
  if (!qvcv_opt.verbose_level) return;
  // Flushing stdout before and stderr after keeps dumps and progress lines in order when both go
  // to the same place.
  fflush(stdout);
  va_list ap;
  va_start(ap, fmt);
  fputs("==> ", stderr);
  vfprintf(stderr, fmt, ap);
  fputc('\n', stderr);
  va_end(ap);
  fflush(stderr);
}

unsigned find_format(const char *key) {
  if (!key || !*key) alert_num(602);
  unsigned prefix = 0;
  for (unsigned f = 1; f <= QVCV_FORMAT_COUNT; f++) {
    const char *k = qvcv_formats[f - 1].key;
    // A full match returns at once, even when an earlier key was already noted as a prefix match.
    // The comparison is case-sensitive.
    if (!strcmp(k, key)) return f;
    if (!strncmp(k, key, strlen(key))) {
      // A second key with the same beginning makes the abbreviation ambiguous.
      if (prefix) alert_num(603, key);
      prefix = f;
    }
  }
  if (!prefix) alert_num(604, key);
  return prefix;
}

void (*qvcv_unwind)(int status);

void cleanup(int status) {
  // The hook comes first and leaves by unwinding, so in that case nothing below runs: no output is
  // abandoned or packaged, and the process goes on.
  if (qvcv_unwind) qvcv_unwind(status);
  if (run.open) {
    outfile_abandon(run.open);
    run.open = nullptr;
  }
  package_outputs();
  exit(status);
}

const char *alert_appName(void) {
  return "qvconv";
}

int qvcv_main(int argc, char **argv) {
  qvcv_model_init();
  qvcv_settings_init();
  if (argc <= 1) {
    // Without arguments the words come from read_args; a single "@file" first puts that file in
    // place of stdin, so both cases use the same reader.
    char **words = read_args(nullptr, "qvconv");
    argc = read_args_count();
    argv = words;
  } else if (argc == 2 && argv[1][0] == '@') {
    if (!freopen(argv[1] + 1, "r", stdin)) alert_num(141, "command", argv[1] + 1);
    char **words = read_args(nullptr, "qvconv");
    argc = read_args_count();
    argv = words;
  }
  // read_args reuses its array: keep the words.
  std::vector<char *> args(argv, argv + argc);
  for (char *&a : args)
    a = const_cast<char *>(cache_string(a));
  parseArgs(argc, args.data());

  checkSpaces();
  if (!run.inputs.empty()) alert_setLocation(run.inputs[0], nullptr, nullptr, nullptr);
  // Dumping and checking are complete without an output; other runs need at least one format. An
  // input is needed in each case, and the naming of outputs relies on it by using inputs[0].
  if (run.outFormats.empty() && !qvcv_opt.dump_inputs && !qvcv_opt.check_only) alert_num(613);
  if (run.inputs.empty()) alert_num(614);
  readInputs();
  if (qvcv_opt.verbose_level) sdb_dump();
  if (qvcv_opt.check_only) exit(0);
  // The data list is mapped once the last input is in, and before the model is finished and
  // written.
  map_data_list_to_segments();
  printModel();
  writeOutputs();
  package_outputs();
  // The status is 1 when an alert counted as an error or a reader or dumper answered false, even
  // if the outputs were written.
  return alert_errorsOccurred() || run.readFailed ? 1 : 0;
}
