// qvasm: the assembler for the baseline and mid-range cores.  Reads the
// options and the source files, parses them into per-psect op lists, adds
// the configuration psects, sizes and encodes, and writes the object.
#include "alert.h"
#include "backend.h"
#include "cfgdata.h"
#include "chip.h"
#include "config.h"
#include "debug.h"
#include "driver.h"
#include "fileutils.h"
#include "html.h"
#include "input.h"
#include "lexer.h"
#include "objwriter.h"
#include "ops.h"
#include "optimise.h"
#include "osdep.h"
#include "outfile.h"
#include "parse.h"
#include "reloc.h"
#include "sizing.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "vector.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sys/stat.h>

// The outputs while they are being written: a fatal message or a signal
// leaves each target as it was (its temp file is removed).  Outputs
// already complete are removed too when a fatal message ends the run
// (regular files only: never a device named as an output).
enum { OUT_OBJ, OUT_CRF, OUT_TEXT, OUT_LST, OUT_RLF, OUT_COUNT };
static OutFile *open_out[OUT_COUNT];
static const char *done_out[OUT_COUNT];
static bool finished;

const char *alert_appName(void) {
  return "assembler";
}

void cleanup(int status) {
  for (int i = 0; i < OUT_COUNT; i++) {
    if (open_out[i]) outfile_abandon(open_out[i]);
    open_out[i] = nullptr;
    struct stat st;
    if (!finished && done_out[i] && lstat(done_out[i], &st) == 0 && S_ISREG(st.st_mode))
      remove(done_out[i]);
  }
  db_zipFinish();
  exit(status);
}

// Opens output k (null after message num, with what as its kind).
static FILE *open_output(int k, const char *name, const char *mode, unsigned num,
                         const char *what) {
  open_out[k] = outfile_open(name, mode);
  if (!open_out[k]) {
    alert_num(num, what, name);
    return nullptr;
  }
  return open_out[k]->fp;
}

// Replaces the target of output k by what was written; a write error is
// fatal 413 naming the file.
static void commit_output(int k, const char *name) {
  OutFile *of = open_out[k];
  open_out[k] = nullptr;
  if (!of) return;
  if (!outfile_commit(of)) alert_num(413, name);
  done_out[k] = name;
}

// The arguments of an "@file" argument, or of standard input.
static char **read_arg_file(const char *name, int *argc) {
  char *text = nullptr;
  if (name) {
    FILE *f = fopen(name, "r");
    if (!f) alert_num(141, "command", name);
    Vector *chars = vec_newDefault();
    for (int c; (c = fgetc(f)) != EOF;)
      vec_add(chars, (void *)(uintptr_t)c);
    fclose(f);
    text = (char *)xmalloc(vec_size(chars) + 1);
    for (uint32_t i = 0; i < vec_size(chars); i++)
      text[i] = (char)(uintptr_t)vec_elementAt(chars, i);
    vec_destroy(chars);
  }
  char **words = read_args(text, "QVASM");
  free(text);
  *argc = read_args_count();
  // read_args reuses its array: keep a copy.
  char **argv = (char **)xmalloc(sizeof(char *) * (size_t)(*argc + 1));
  for (int i = 0; i < *argc; i++)
    argv[i] = xstrdup(words[i]);
  return argv;
}

// The object, through a temp file beside its target.
static void write_object(const char *name) {
  FILE *f = open_output(OUT_OBJ, name, "wb", 378, "output");
  bool ok = backend_write_object(f);
  OutFile *of = open_out[OUT_OBJ];
  open_out[OUT_OBJ] = nullptr;
  if (!ok)
    outfile_abandon(of);
  else if (!outfile_commit(of))
    alert_num(804);
}

int main(int argc, char **argv) {
  osdep_installSignals();
  alert_init();
  alert_setPreHook(alert_location_hook);
  const char *arg_file = nullptr;
  if (argc == 1 || (argc == 2 && argv[1][0] == '@')) {
    arg_file = argc == 2 ? argv[1] + 1 : nullptr;
    argv = read_arg_file(arg_file, &argc);
  }
  alert_location_hook();

  asm_opt.page_width = asm_opt.page_length = 0;
  int first = asm_parse_options(argc, argv);
  size_t ninputs = 0;
  const char **inputs = (const char **)xmalloc(sizeof(char *) * (uint32_t)(argc - first + 3));
  for (int i = first; i < argc; i++)
    inputs[ninputs++] = argv[i];
  for (const char *f : {arg_file, asm_opt.chipinfo_path, cfgdata_file})
    if (f) inputs[ninputs++] = f;
  asm_open_message_file(inputs, ninputs);
  if (!asm_opt.chip || !*asm_opt.chip) alert_num(2042); // "--chip=" names none
  // The configuration-bit database is used only when a file was named.
  if (!cfgdata_file) cfg_disable();
  asm_select_chip();

  if (first >= argc) alert_num(836);
  asm_opt.version =
      cache_sprintf("%s build %s ", asm_opt.version ? asm_opt.version : "", "20220703182018");
  const char *input = argv[first];

  // Every output of the run, checked against every input before any output
  // is opened; include files are checked as they are opened.
  static const char *outputs[OUT_COUNT + 1];
  size_t noutputs = 0;
  const char *out_name = asm_opt.out_file
                             ? asm_opt.out_file
                             : cache_setExtension(input, asm_opt.asm_text ? "opt" : "obj");
  outputs[noutputs++] = out_name;
  const char *crf_name = asm_opt.cref ? cache_setExtension(input, "crf") : nullptr;
  if (crf_name) outputs[noutputs++] = crf_name;
  // The listing goes with the object, not with the assembly text.
  const char *lst_name = nullptr, *rlf_name = nullptr;
  if (asm_opt.listing && !asm_opt.asm_text) {
    lst_name = asm_opt.list_file ? asm_opt.list_file : cache_setExtension(input, "lst");
    rlf_name = cache_concat(lst_name, ".rlf");
    outputs[noutputs++] = lst_name;
    outputs[noutputs++] = rlf_name;
  }
  if (udf_file) outputs[noutputs++] = udf_file;
  for (size_t i = 0; i < noutputs; i++)
    asm_check_output(outputs[i], inputs, ninputs);
  free(inputs);
  in_setOutputs(outputs, noutputs);

  if (udf_file && HTML_open(udf_file, "Assembler information for ", nullptr, "udf_styles.css")) {
    HTML_useTOC(3);
    HTML_anchor("AS");
    HTML_heading(1, "Assembler");
    HTML_commandLine(argv, argc, "qvasm");
  }

  if (crf_name) {
    open_out[OUT_CRF] = outfile_open(crf_name, "w");
    if (!open_out[OUT_CRF]) {
      fprintf(stderr, "%s: %s\n", crf_name, strerror(errno));
      alert_num(461, "cross reference", crf_name);
    } else {
      in_crf = open_out[OUT_CRF]->fp;
    }
  }
  sym_crf = in_crf;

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
  in_setSourceFiles(argv + first, argc - first);
  yyparse();

  cfg_make_psects();

  asm_collect_psects();
  if (asm_opt.optimise) optimise_program();

  if (asm_opt.asm_text) {
    backend_size(false);
    FILE *f = open_output(OUT_TEXT, out_name, "w", 378, "output");
    backend_write_text(f);
    commit_output(OUT_TEXT, out_name);
  } else {
    settle_conditionals();
    backend_size(true);
    if (lst_name) {
      FILE *lst = open_output(OUT_LST, lst_name, "w", 461, "assembler list");
      FILE *rlf = lst ? open_output(OUT_RLF, rlf_name, "wb", 461, "relocatable list") : nullptr;
      if (lst) {
        backend_write_listing(lst, rlf, lst_name, rlf_name);
        commit_output(OUT_RLF, rlf_name);
        commit_output(OUT_LST, lst_name);
      }
    }
    write_object(out_name);
  }

  if (open_out[OUT_CRF]) {
    in_crf = sym_crf = nullptr;
    commit_output(OUT_CRF, crf_name);
  }
  if (udf_file) HTML_close();
  int status = alert_errorsOccurred() || (asm_opt.warn_error && alert_warningCount()) ? 1 : 0;
  finished = true;
  cleanup(status);
}
