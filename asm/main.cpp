// qvasm: the assembler for the baseline and mid-range cores.  Reads the
// options and the source files, parses them into per-psect op lists, adds
// the configuration psects, sizes and encodes, and writes the object.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include "alert.h"
#include "cfgdata.h"
#include "debug.h"
#include "fileutils.h"
#include "html.h"
#include "strcache.h"
#include "vector.h"
#include "chip.h"
#include "config.h"
#include "driver.h"
#include "input.h"
#include "lexer.h"
#include "objwriter.h"
#include "ops.h"
#include "parse.h"
#include "reloc.h"
#include "sizing.h"
#include "symbols.h"
#include "tokens.h"

// The object file while it is being written: a fatal message or a write
// error removes it, so no half-written object is left behind.
static const char *obj_partial;

const char *alert_appName(void) { return "assembler"; }

// Removes the unfinished object; only a regular file is removed, never a
// device or other special file given as the output name.
static void remove_partial(const char *name) {
  struct stat st;
  if (stat(name, &st) == 0 && S_ISREG(st.st_mode)) remove(name);
}

void cleanup(int status) {
  if (obj_partial) remove_partial(obj_partial);
  db_zipFinish();
  exit(status);
}

// The arguments of an "@file" argument, or of standard input.
static char **read_arg_file(const char *name, int *argc) {
  char *text = nullptr;
  if (name) {
    FILE *f = fopen(name, "r");
    if (!f) alert_num(141, "command", name);
    Vector *chars = vec_newDefault();
    for (int c; (c = fgetc(f)) != EOF;) vec_add(chars, (void *)(uintptr_t)c);
    fclose(f);
    text = (char *)xmalloc(vec_size(chars) + 1);
    for (uint32_t i = 0; i < vec_size(chars); i++) text[i] = (char)(uintptr_t)vec_elementAt(chars, i);
    vec_destroy(chars);
  }
  char **words = read_args(text, "QVASM");
  free(text);
  *argc = read_args_count();
  // read_args reuses its array: keep a copy.
  char **argv = (char **)xmalloc(sizeof(char *) * (size_t)(*argc + 1));
  for (int i = 0; i < *argc; i++) argv[i] = xstrdup(words[i]);
  return argv;
}

// The "-A" and "-L" outputs are not produced by
// this build; the request is an error and no such file is written.
static void refuse_output(const char *option) {
  alert_num(2067, cache_sprintf("option %s is not supported by this assembler", option));
}

int main(int argc, char **argv) {
  alert_init();
  alert_setPreHook(alert_location_hook);
  if (argc == 1 || (argc == 2 && argv[1][0] == '@')) {
    const char *name = argc == 2 ? argv[1] + 1 : nullptr;
    argv = read_arg_file(name, &argc);
  }
  alert_location_hook();

  asm_opt.page_width = asm_opt.page_length = 0;
  int first = asm_parse_options(argc, argv);
  if (!asm_opt.chip || !*asm_opt.chip) alert_num(2042); // "--chip=" names none
  // The configuration-bit database is used only when a file was named.
  if (!cfgdata_file) cfg_disable();
  asm_select_chip();

  if (udf_file && HTML_open(udf_file, "Assembler information for ", nullptr, "udf_styles.css")) {
    HTML_useTOC(3);
    HTML_anchor("AS");
    HTML_heading(1, "Assembler");
    HTML_commandLine(argv, argc, "qvasm");
  }

  if (first >= argc) alert_num(836);
  asm_opt.version = cache_sprintf("%s build %s ", asm_opt.version ? asm_opt.version : "",
                                  "20220703182018");
  const char *input = argv[first];

  if (asm_opt.cref) {
    const char *crf = cache_setExtension(input, "crf");
    in_crf = fopen(crf, "w");
    if (!in_crf) {
      fprintf(stderr, "%s: %s\n", crf, strerror(errno));
      alert_num(461, "cross reference", crf);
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

  if (asm_opt.asm_text) refuse_output("-A");
  if (asm_opt.listing) refuse_output("-L");
  asm_collect_psects();

  if (!asm_opt.asm_text) {
    settle_conditionals();
    page_split();
    const char *out = asm_opt.out_file ? asm_opt.out_file : cache_setExtension(input, "obj");
    FILE *f = fopen(out, "wb");
    if (!f) alert_num(378, "output", out);
    obj_partial = out;
    bool ok = write_object(f);
    if (fclose(f) != 0 && ok) {
      alert_num(804);
      ok = false;
    }
    if (!ok) remove_partial(out);
    obj_partial = nullptr;
  }

  if (in_crf) fclose(in_crf);
  if (udf_file) HTML_close();
  int status = alert_errorsOccurred() || (asm_opt.warn_error && alert_warningCount()) ? 1 : 0;
  cleanup(status);
}
