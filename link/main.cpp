// qvbind: the linker.  Reads its arguments, opens the outputs, runs the
// three passes over the inputs through the record dispatch table, and
// ends the run.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "alert.h"
#include "cmf.h"
#include "debug.h"
#include "fileutils.h"
#include "html.h"
#include "link.h"
#include "metadata.h"
#include "osdep.h"
#include "outfile.h"
#include "strcache.h"

const char *alert_appName(void) {
  return "linker";
}

// Outputs still being written: a fatal message removes them, so every
// earlier file of those names stays as it was.
static OutFile *out_sym, *out_map;

void link_output_failed(const char *name) {
  alert_numNoLine(413, name);
}

// An output whose pointer is still set is given up here. main nulls each pointer before it commits
// that file, so the call that ends a complete link abandons nothing and only runs db_zipFinish and
// exits.
void cleanup(int status) {
  if (out_obj) outfile_abandon(out_obj);
  if (out_sym) outfile_abandon(out_sym);
  if (out_map) outfile_abandon(out_map);
  out_obj = out_sym = out_map = nullptr;
  db_zipFinish();
  exit(status);
}

// Before each message: the chosen source line, else the library module
// or object and the record number.
static unsigned loc_line;
// A chosen line serves one message: it is cleared after use, so the next message falls back to the
// module and record number unless a line is chosen again. loc_line is static because its address
// goes to alert_setLocation and stays valid after the hook returns.
static void location_hook(void) {
  if (chosen_line) {
    loc_line = chosen_line->lineno;
    alert_setLocation(chosen_line->filename, &loc_line, nullptr, nullptr);
    chosen_line = nullptr;
    return;
  }
  const char *file = cur_name;
  if (lib_name && cur_name) file = cache_sprintf("%s(%s)", lib_name, cur_name);
  loc_line = recno;
  alert_setLocation(file, file && recno ? &loc_line : nullptr, nullptr, nullptr);
}

// The words of "@file", or of standard input when name is null.
static std::vector<const char *> read_argument_words(const char *name) {
  std::string text;
  const char *textp = nullptr;
  if (name) {
    FILE *f = fopen(name, "r");
    if (!f) alert_numNoLine(141, "command", name);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
      text.append(buf, n);
    fclose(f);
    textp = text.c_str();
  }
  char **words = read_args(textp, "qvbind");
  int count = read_args_count();
  std::vector<const char *> out;
  // Word 0 takes the place of argv[0] and is left out, so the result has the same shape as the
  // list main builds from a real command line.
  for (int i = 1; i < count; i++)
    out.push_back(cache_string(words[i]));
  return out;
}

static bool has_ext_nocase(const char *name, const char *ext) {
  const char *dot = strrchr(name, '.');
  return dot && !strcasecmp(dot + 1, ext);
}

static int input_kind(const char *name) {
  if (has_ext_nocase(name, "lib") || has_ext_nocase(name, "a")) return IN_LIBRARY;
  const char *dot = strrchr(name, '.');
  if (dot && (!strcmp(dot, ".syf") || !strcmp(dot, ".SYF"))) return IN_SYMONLY;
  return IN_OBJECT;
}

static void open_outputs(const std::vector<const char *> &names) {
  if (opt.map && opt.mapname) {
    out_map = outfile_open(opt.mapname, "w");
    if (!out_map) alert_numNoLine(378, "map", opt.mapname);
    mapfp = out_map->fp;
  } else if (opt.map) {
    mapfp = stdout;
  }
  out_obj = outfile_open(opt.outname, "wb");
  if (!out_obj) alert_numNoLine(378, "output", opt.outname);
  // The buffer is static because the stream goes on using it after this function returns, and it
  // must be set before the first write.
  static char obuf[28672];
  setvbuf(out_obj->fp, obuf, _IOFBF, sizeof obuf);
  if (opt.symfile) {
    out_sym = outfile_open(opt.symname, "w");
    if (!out_sym) alert_numNoLine(378, "sym", opt.symname);
    symfp = out_sym->fp;
  }
  (void)names;
}

// The symbol-only form of an input: records up to END, no TEXT, RELOC or
// XPSECT, no start-of-object hook.
typedef void (*Handler)(void);
extern Handler jmptab[25][3];

// Uses the same table as other inputs, indexed by record kind and pass; an empty slot means the
// pass has nothing to do for that kind. While skipping is set, records are read but not handled,
// yet END is tested first and still ends the loop.
static void read_symonly(FILE *fp) {
  skipping = false;
  readrec_begin();
  for (;;) {
    int kind = readrec_next(fp);
    if (kind == REC_END) {
      if (jmptab[REC_END][pass]) jmptab[REC_END][pass]();
      break;
    }
    if (kind == 0 || kind == REC_TEXT || kind == REC_RELOC || kind == REC_XPSECT || skipping)
      continue;
    if (jmptab[kind][pass]) jmptab[kind][pass]();
  }
}

// Each pass opens and rereads every input in command-line order. The global pass selects the
// column of jmptab, which is how one set of readers serves all three passes.
static void run_pass(int p) {
  pass = p;
  for (uint32_t i = 0; i < inputs.size(); i++) {
    link_file *f = inputs[i];
    cur_input = i;
    cur_module = -1;
    FILE *fp = fopen(f->name, "rb");
    if (!fp) alert_numNoLine(141, f->kind == IN_LIBRARY ? "library" : "object", f->name);
    // One buffer serves all inputs in turn, which works because each file is closed before the
    // next is opened.
    static char ibuf[28672];
    setvbuf(fp, ibuf, _IOFBF, sizeof ibuf);
    cur_name = f->name;
    if (f->kind == IN_LIBRARY)
      dolib(fp);
    else if (f->kind == IN_SYMONLY)
      read_symonly(fp);
    else
      readobj(fp);
    fclose(fp);
    // With both cleared, location_hook has no file or record to name for a message raised between
    // inputs, unless a source line is chosen.
    recno = 0;
    cur_name = nullptr;
  }
  // The last table row runs here once per pass, after all inputs, with an empty record and with
  // cur_input at a value that stands for no input.
  cur_input = UINT32_MAX;
  reclen = 0;
  if (jmptab[24][pass]) jmptab[24][pass]();
}

static Metadata *metadata;
Metadata *link_metadata(void) {
  return metadata;
}

int main(int argc, char **argv) {
  osdep_installSignals();
  alert_init();
  set_maxerrors(30);
  alert_setPreHook(location_hook);
  sym_init();

  // No argument at all means the words come from standard input, and a lone "@file" means they
  // come from that file. Next to other arguments, "@file" gets no expansion.
  std::vector<const char *> args;
  if (argc == 1)
    args = read_argument_words(nullptr);
  else if (argc == 2 && argv[1][0] == '@')
    args = read_argument_words(argv[1] + 1);
  else
    for (int i = 1; i < argc; i++)
      args.push_back(argv[i]);

  int first = options_parse(args);
  if (opt.fixup == 0) opt.fixup = 1;
  if ((opt.fixup & 4) && (opt.norlf || opt.reloc_out)) alert_numNoLine(2092);
  if (opt.binary && (opt.reloc_out || opt.keep_reloc)) alert_numNoLine(616);
  if ((size_t)first >= args.size()) alert_numNoLine(397);

  if (opt.udf && HTML_open(opt.udf, "Linker information for ", opt.udf, "udf_styles.css")) {
    HTML_useTOC(3);
    HTML_anchor("LINK");
    HTML_heading(1, "Linker");
    std::vector<char *> av;
    av.push_back((char *)"qvbind");
    for (const char *a : args)
      av.push_back((char *)a);
    HTML_commandLine(av.data(), (int)av.size(), "qvbind");
  }
  if (opt.md) {
    FILE *f = fopen(opt.md, "rb");
    if (!f) alert_numNoLine(141, "metadata", opt.md);
    metadata = md_new();
    if (!md_read(metadata, f))
      alert_numNoLine(
          414, cache_sprintf("metadata file (%s): %s", opt.md, md_strerror(md_getError(metadata))));
    fclose(f);
  }

  if (!opt.outname) opt.outname = opt.binary ? "l.bin" : "l.obj";
  std::vector<const char *> innames(args.begin() + first, args.end());
  const char *outs[] = {opt.outname, opt.symfile ? opt.symname : nullptr,
                        opt.map ? opt.mapname : nullptr, opt.cmf, opt.udf};
  for (const char *o : outs)
    outfile_checkInputs(o, innames.data(), innames.size());
  open_outputs(innames);
  if (opt.cmf) cmf_init();
  if (opt.map) map_banner(args);

  for (const char *n : innames) {
    link_file *f = new link_file();
    f->name = n;
    f->kind = input_kind(n);
    f->mod.name = n;
    inputs.push_back(f);
  }
  // The -U names go in before the first pass, so they are already in the symbol table when the
  // inputs are read.
  for (const char *u : opt.undefs)
    sym_enter(u, SY_GLOBAL);

  run_pass(0);
  run_pass(1);
  run_pass(2);

  if (opt.udf) HTML_close();
  if (opt.cmf) cmf_write(opt.cmf);
  if (opt.fixup == 4 && overflow_count && !listing_patches) alert_numNoLine(2092);

  // Every output is renamed over its target at the end of the run.
  if (out_suppressed) {
    // No linked object: an earlier one of that name would pass for this
    // link's, so it goes too (a device or other special file stays).
    outfile_abandon(out_obj);
    out_obj = nullptr;
    struct stat st;
    if (lstat(opt.outname, &st) == 0 && S_ISREG(st.st_mode)) unlink(opt.outname);
  }
  struct {
    OutFile **of;
    const char *name;
  } done[] = {{&out_obj, opt.outname}, {&out_sym, opt.symname}, {&out_map, opt.mapname}};
  for (auto &d : done) {
    if (!*d.of) continue;
    // The pointer is cleared before the commit, so cleanup cannot abandon a file that
    // outfile_commit has already been given.
    OutFile *of = *d.of;
    *d.of = nullptr;
    if (!outfile_commit(of)) link_output_failed(d.name);
  }
  // A map on standard output may still sit in the stdio buffer; flushing it here brings a failed
  // write to light before the exit status is worked out.
  if (mapfp == stdout && fflush(stdout) != 0) link_output_failed("standard output");
  // Taken after the commits, so errors counted there are included. Warnings alone give status 1
  // only with warn_error, the "!" of -W.
  int status = alert_errorsOccurred() || (opt.warn_error && alert_warningCount()) ? 1 : 0;
  cleanup(status);
}
