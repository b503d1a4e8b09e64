// qvasm18: the assembler for the 18-series cores.  Reads the options and
// the source files, parses them into per-psect op lists, adds the
// configuration psects, sizes and encodes, and writes the object.
#include "alert.h"
#include "cfgdata.h"
#include "chip.h"
#include "compat18.h"
#include "config.h"
#include "driver.h"
#include "emasm18.h"
#include "emitcore.h"
#include "errata18.h"
#include "insn18.h"
#include "lexer.h"
#include "listing.h"
#include "ops.h"
#include "optim18.h"
#include "osdep.h"
#include "reloc.h"
#include "run.h"
#include "sfr18.h"
#include "size18.h"
#include "strcache.h"
#include "symbols.h"
#include "vector.h"
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

// Opens output k; on failure the system's reason and message num.
static FILE *open_output(int k, const char *name, const char *mode, unsigned num) {
  FILE *f = run_open(k, name, mode);
  if (!f) {
    // errno is read here, before alert_num or another call can overwrite the reason the open
    // failed.
    fprintf(stderr, "%s: %s\n", name, strerror(errno));
    alert_num(num, name);
  }
  return f;
}

// "-c" and "-e" are "-C" and "-E".
static void fold_letters(int argc, char **argv) {
  // Stops at the first argument without a leading '-', so whatever follows a file name keeps its
  // letters; "-eout" becomes "-Eout".
  for (int i = 1; i < argc && argv[i][0] == '-'; i++)
    if (argv[i][1] == 'c' || argv[i][1] == 'e') {
      argv[i] = xstrdup(argv[i]);
      argv[i][1] = (char)toupper((unsigned char)argv[i][1]);
    }
}

int main(int argc, char **argv) {
  osdep_installSignals();
  alert_init();
  alert_setPreHook(alert_location_hook);
  const char *arg_file = nullptr;
  // With no arguments, or a lone "@name", run_read_args supplies argv and updates argc; arg_file
  // stays null in the first case.
  if (argc == 1 || (argc == 2 && argv[1][0] == '@')) {
    arg_file = argc == 2 ? argv[1] + 1 : nullptr;
    argv = run_read_args(arg_file, &argc, "QVASM18", 1217);
  }
  alert_location_hook();
  fold_letters(argc, argv);

  // Zero stands for "not given" while the options are read; the listing step fills in the
  // defaults.
  asm_opt.page_width = asm_opt.page_length = 0;
  int first = asm_parse_options(argc, argv);
  size_t ninputs = 0;
  // Room for the sources and up to three more paths, each added below only when it is set.
  const char **inputs = (const char **)xmalloc(sizeof(char *) * (uint32_t)(argc - first + 3));
  for (int i = first; i < argc; i++)
    inputs[ninputs++] = argv[i];
  for (const char *f : {arg_file, asm_opt.chipinfo_path, cfgdata_file})
    if (f) inputs[ninputs++] = f;
  asm_open_message_file(inputs, ninputs);
  if (!asm_opt.chip || !*asm_opt.chip) alert_num(2042);
  if (!cfgdata_file) cfg_disable();
  chip_opts.xinst = insn18_opt.xinst;
  chip_opts.ident_name = asm_opt.chip;
  asm_select_chip();
  // A name the chip database does not know ends the run (922).
  if (!chip_selected()) asm_require_chip(asm_opt.chip);
  sfr_init(chip_selected());
  insn18_opt.no_trans = asm_opt.no_trans;
  // The sizing settings are a separate copy, made once the options are read; goto_rules tests
  // size18_opt.errata before it turns a jump to a return into that return.
  size18_opt.optimise = asm_opt.optimise;
  size18_opt.no_trans = asm_opt.no_trans;
  size18_opt.errata = insn18_opt.errata;
  em_abs_alone = true;

  if (first >= argc) alert_num(836);
  asm_opt.version =
      cache_sprintf("%s build %s ", asm_opt.version ? asm_opt.version : "", "20220703182018");

  run_names out = run_outputs(argv[first], true, inputs, ninputs);
  // The array borrows its strings, so only the array itself is released.
  free(inputs);

  run_open_reports(out, argv, argc, "qvasm18");

  run_parse_begin();
  sym_defconst("__TALZEN__", 1);
  // Defined before the source is read, so that the "-A" text's global
  // lines for them find them defined.
  sym_defconst("isa$xinst", insn18_opt.xinst ? 1 : 0);
  sym_defconst("isa$std", insn18_opt.xinst ? 0 : 1);
  lex_radix = 10;
  run_parse_files(argv + first, argc - first);

  // The configuration psects are made before the collection, so that it can take them in with the
  // parsed ones.
  cfg_make_psects();
  asm_collect_psects();
  compat18_rewrite(code_psects);
  if (asm_opt.optimise) {
    size_all_psects();
    optimise_program18();
  }
  // Comes after the optimiser, which moves and deletes ops and could disturb the inserted ones.
  // References are rebuilt for every psect before the first insertion.
  if (insn18_opt.errata & (ERRATA_4000 | ERRATA_FETCH)) {
    for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
      build_refs((psect_node *)vec_elementAt(ps_list, i));
    for (uint32_t i = 0; code_psects && i < vec_size(code_psects); i++)
      insert_errata_nops((asm_symbol *)vec_elementAt(code_psects, i));
    // The count is complete only after the last code psect. An object named a.o gives
    // __cntErrataNOP_a.o, defined even when the count is 0.
    sym_defconst(cache_sprintf("__cntErrataNOP_%s", out.obj), errata_nop_count());
  }

  // Text output goes to the object's name, and neither an object nor a listing is written.
  if (asm_opt.asm_text) {
    size_all_psects();
    emasm_use_18();
    if (FILE *f = open_output(OUT_TEXT, out.obj, "w", 1220)) {
      run_write_text(f);
      run_commit(OUT_TEXT, out.obj);
    }
  } else {
    settle_conditionals();
    size_all_psects();
    if (out.lst) {
      if (asm_opt.page_width == 0) asm_opt.page_width = 132;
      // A negative length or one from 1 to 14 becomes 66, so 14 gives 66 while 15 stays; 0 is kept
      // as it is.
      if (asm_opt.page_length < 0 || (asm_opt.page_length >= 1 && asm_opt.page_length <= 14))
        asm_opt.page_length = 66;
      FILE *lst = open_output(OUT_LST, out.lst, "w", 1219);
      // The second report file is tried only when the listing opened, and may be null when passed
      // on.
      FILE *rlf = lst ? open_output(OUT_RLF, out.rlf, "wb", 1221) : nullptr;
      if (lst) {
        list_settings layout = {};
        layout.min_digits = 4;
        layout.symbol_banner = "Torvane Technology KOR18 Macro Assembler";
        layout.addr_digits = 6;
        emasm_use_18();
        run_write_listing(lst, rlf, out.lst, out.rlf, "Torvane KOR18", &layout);
        run_commit(OUT_RLF, out.rlf);
        run_commit(OUT_LST, out.lst);
      }
    }
    if (FILE *f = open_output(OUT_OBJ, out.obj, "wb", 1222)) run_write_object(f, out.obj);
  }
  run_finish();
}
