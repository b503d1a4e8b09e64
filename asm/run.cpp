// The shared run of the assemblers (run.h).
#include "run.h"
#include "alert.h"
#include "debug.h"
#include "driver.h"
#include "emasm.h"
#include "encode.h"
#include "fileutils.h"
#include "html.h"
#include "input.h"
#include "lexer.h"
#include "listing.h"
#include "objwriter.h"
#include "ops.h"
#include "outfile.h"
#include "parse.h"
#include "rlf.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "vector.h"
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

// Carries an assembler run from its arguments to its exit status: names and checks the outputs,
// sets up the parser, then writes object, text, listing and reports. An output opened by run_open
// sits in open_out until it is committed or abandoned; a committed name moves to done_out. cleanup
// reads both tables to decide what a run that stops early must take back. run_outputs has to come
// before run_finish, which takes the cross-reference name from names.
static OutFile *open_out[OUT_COUNT];
static const char *done_out[OUT_COUNT];
static bool finished;
static run_names names;

const char *alert_appName(void) {
  return "assembler";
}

// Ends the process from any point. Outputs still open are abandoned, and unless run_finish has set
// finished, those already committed are deleted too, so a broken-off run leaves no partial set of
// files.
void cleanup(int status) {
  for (int i = 0; i < OUT_COUNT; i++) {
    if (open_out[i]) outfile_abandon(open_out[i]);
    open_out[i] = nullptr;
    struct stat st;
    // lstat does not follow links, so a symbolic link or a device given as output is never
    // removed.
    if (!finished && done_out[i] && lstat(done_out[i], &st) == 0 && S_ISREG(st.st_mode))
      remove(done_out[i]);
  }
  db_zipFinish();
  exit(status);
}

FILE *run_open(int k, const char *name, const char *mode) {
  open_out[k] = outfile_open(name, mode);
  return open_out[k] ? open_out[k]->fp : nullptr;
}

// The slot is emptied before the commit, so a cleanup that starts during it cannot abandon the
// same file again. An output that was never opened is ignored.
void run_commit(int k, const char *name) {
  OutFile *of = open_out[k];
  open_out[k] = nullptr;
  if (!of) return;
  if (!outfile_commit(of)) alert_num(413, name);
  done_out[k] = name;
}

void run_abandon(int k) {
  if (open_out[k]) outfile_abandon(open_out[k]);
  open_out[k] = nullptr;
}

// Returns a null-terminated copy of the words that the caller owns. Without a name, read_args gets
// a null text. With missing 0 an unreadable file raises the general alert 141; otherwise missing
// is the alert number, and the system's reason follows on stderr.
char **run_read_args(const char *name, int *argc, const char *prog, unsigned missing) {
  char *text = nullptr;
  if (name) {
    FILE *f = fopen(name, "r");
    if (!f && !missing) {
      alert_num(141, "command", name);
    } else if (!f) {
      alert_num(missing, name);
      fprintf(stderr, "%s: %s\n", name, strerror(errno));
    } else {
      Vector *chars = vec_newDefault();
      // c is an int so that a byte of 255 stays distinct from EOF.
      for (int c; (c = fgetc(f)) != EOF;)
        vec_add(chars, (void *)(uintptr_t)c);
      fclose(f);
      text = (char *)xmalloc(vec_size(chars) + 1);
      for (uint32_t i = 0; i < vec_size(chars); i++)
        text[i] = (char)(uintptr_t)vec_elementAt(chars, i);
      text[vec_size(chars)] = 0;
      vec_destroy(chars);
    }
  }
  char **words = read_args(text, prog);
  free(text);
  *argc = read_args_count();
  // read_args reuses its array: keep a copy.
  char **argv = (char **)xmalloc(sizeof(char *) * (size_t)(*argc + 1));
  for (int i = 0; i < *argc; i++)
    argv[i] = xstrdup(words[i]);
  argv[*argc] = nullptr;
  return argv;
}

run_names run_outputs(const char *input, bool rlf_extension, const char *const *inputs,
                      size_t ninputs) {
  // Static because in_setOutputs is handed the array itself, which must outlive this call if the
  // pointer is kept.
  static const char *outputs[OUT_COUNT + 1];
  size_t n = 0;
  names = run_names{};
  names.obj = asm_opt.out_file ? asm_opt.out_file
                               : cache_setExtension(input, asm_opt.asm_text ? "opt" : "obj");
  outputs[n++] = names.obj;
  if (asm_opt.cref) outputs[n++] = names.crf = cache_setExtension(input, "crf");
  // The listing goes with the object, not with the assembly text.
  if (asm_opt.listing && !asm_opt.asm_text) {
    names.lst = asm_opt.list_file ? asm_opt.list_file : cache_setExtension(input, "lst");
    // For a listing "a.lst" this gives "a.rlf" with rlf_extension and "a.lst.rlf" without.
    names.rlf =
        rlf_extension ? cache_setExtension(names.lst, "rlf") : cache_concat(names.lst, ".rlf");
    outputs[n++] = names.lst;
    outputs[n++] = names.rlf;
  }
  if (udf_file) outputs[n++] = udf_file;
  // Each output is checked against the inputs before any file is opened, while a clash can still
  // be caught without overwriting a source.
  for (size_t i = 0; i < n; i++)
    asm_check_output(outputs[i], inputs, ninputs);
  in_setOutputs(outputs, n);
  return names;
}

void run_open_crf(const char *name) {
  if (name) {
    if (!run_open(OUT_CRF, name, "w")) {
      fprintf(stderr, "%s: %s\n", name, strerror(errno));
      alert_num(461, "cross reference", name);
    } else {
      in_crf = open_out[OUT_CRF]->fp;
    }
  }
  // Symbols and input share one cross-reference stream.
  sym_crf = in_crf;
}

void run_open_reports(const run_names &out, char **argv, int argc, const char *prog) {
  if (udf_file && HTML_open(udf_file, "Assembler information for ", nullptr, "udf_styles.css")) {
    HTML_useTOC(3);
    HTML_anchor("AS");
    HTML_heading(1, "Assembler");
    HTML_commandLine(argv, argc, prog);
  }
  run_open_crf(out.crf);
}

// Must run before run_parse_files: it copies the options to where the parser and op code read
// them, then resets the symbol, lexer and parser state.
void run_parse_begin(void) {
  opctx.line_info = asm_opt.line_info;
  opctx.listing = asm_opt.listing;
  opctx.optimise = asm_opt.optimise;
  in_opline_follows = asm_opt.line_info;
  in_list_expand = asm_opt.list_all;
  sym_init();
  lex_reset();
  tlab_init();
  clear_pending_comments();
  parse_init();
}

void run_parse_files(char **files, int n) {
  in_setSourceFiles(files, n);
  yyparse();
}

// Psects are encoded in ps_list order. The result of obj_finish tells run_write_object whether to
// keep the file.
bool run_encode_object(FILE *out) {
  encode_reset();
  obj_begin(out);
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    emit_psect(((psect_node *)vec_elementAt(ps_list, i))->pn_psect);
  return obj_finish();
}

void run_write_object(FILE *f, const char *name) {
  bool ok = run_encode_object(f);
  OutFile *of = open_out[OUT_OBJ];
  open_out[OUT_OBJ] = nullptr;
  if (!ok)
    outfile_abandon(of);
  else if (!outfile_commit(of))
    alert_num(804);
  else
    done_out[OUT_OBJ] = name;
}

// The callback of write_summary_comments takes only a line, so the stream reaches text_line
// through this variable.
static FILE *text_out;
static void text_line(const char *line) {
  fputs(line, text_out);
}

void run_write_text(FILE *out) {
  emasm_reset();
  emit_inlined();
  uint32_t n = sym_sort();
  emasm_out = out;
  emasm_symbols(n);
  emasm_file(false);
  text_out = out;
  write_summary_comments(false, text_line);
  emasm_out = nullptr;
}

static void restart_rlf(void) {
  startrlf(nullptr, nullptr);
}

void run_write_listing(FILE *lst, FILE *rlf, const char *lst_name, const char *rlf_name,
                       const char *machine, const list_settings *layout) {
  obj_listfile = lst_name;
  // Without a relocatable listing the object is given no name for one.
  obj_rlffile = rlf ? rlf_name : nullptr;
  if (rlf) startrlf(rlf, machine);
  list_settings s = *layout;
  s.out = lst;
  // A size set in the source wins; zero means unset and falls back to the option, so 0 with an
  // option of 132 gives 132.
  s.page_width = ps.page_width ? ps.page_width : asm_opt.page_width;
  s.page_length = ps.page_length ? ps.page_length : asm_opt.page_length;
  s.version = asm_opt.version;
  s.title = ps.title;
  s.subtitle = ps.subtitle;
  list_start(&s);
  // These hooks tie the emitter to the listing just for this pass; they are cleared below, before
  // the relocatable listing is closed.
  emit_listing = {list_field, list_setaddr, restart_rlf};
  emasm_reset();
  emasm_file(true);
  write_summary_comments(true, list_raw);
  list_symbols();
  emit_listing = {};
  if (rlf) endrlf();
}

void run_finish(void) {
  if (open_out[OUT_CRF]) {
    // Both pointers are dropped before the commit, so nothing can write through them to a finished
    // file.
    in_crf = sym_crf = nullptr;
    run_commit(OUT_CRF, names.crf);
  }
  if (udf_file) HTML_close();
  // Warnings fail the run only under warn_error; errors always do.
  int status = alert_errorsOccurred() || (asm_opt.warn_error && alert_warningCount()) ? 1 : 0;
  // Set whatever the status, so cleanup keeps the outputs already committed.
  finished = true;
  cleanup(status);
  exit(status);
}
