// qvasm: the assembler for the baseline and mid-range cores.  Reads the
// options and the source files, parses them into per-psect op lists, adds
// the configuration psects, sizes and encodes, and writes the object.
#include "alert.h"
#include "backend.h"
#include "cfgdata.h"
#include "chip.h"
#include "config.h"
#include "driver.h"
#include "input.h"
#include "ops.h"
#include "optimise.h"
#include "osdep.h"
#include "reloc.h"
#include "run.h"
#include "strcache.h"
#include <cstdlib>
#include <initializer_list>

// Opens output k (null after message num, with what as its kind).
static FILE *open_output(int k, const char *name, const char *mode, unsigned num,
                         const char *what) {
  FILE *f = run_open(k, name, mode);
  if (!f) alert_num(num, what, name);
  return f;
}

int main(int argc, char **argv) {
  osdep_installSignals();
  alert_init();
  alert_setPreHook(alert_location_hook);
  const char *arg_file = nullptr;
  if (argc == 1 || (argc == 2 && argv[1][0] == '@')) {
    arg_file = argc == 2 ? argv[1] + 1 : nullptr;
    argv = run_read_args(arg_file, &argc, "QVASM", 0);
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

  // Every output of the run, checked against every input before any output
  // is opened; include files are checked as they are opened.
  run_names out = run_outputs(argv[first], false, inputs, ninputs);
  free(inputs);

  run_open_reports(out, argv, argc, "qvasm");

  run_parse_begin();
  run_parse_files(argv + first, argc - first);

  cfg_make_psects();

  asm_collect_psects();
  if (asm_opt.optimise) optimise_program();

  if (asm_opt.asm_text) {
    backend_size(false);
    FILE *f = open_output(OUT_TEXT, out.obj, "w", 378, "output");
    backend_write_text(f);
    run_commit(OUT_TEXT, out.obj);
  } else {
    settle_conditionals();
    backend_size(true);
    if (out.lst) {
      FILE *lst = open_output(OUT_LST, out.lst, "w", 461, "assembler list");
      FILE *rlf = lst ? open_output(OUT_RLF, out.rlf, "wb", 461, "relocatable list") : nullptr;
      if (lst) {
        backend_write_listing(lst, rlf, out.lst, out.rlf);
        run_commit(OUT_RLF, out.rlf);
        run_commit(OUT_LST, out.lst);
      }
    }
    FILE *f = open_output(OUT_OBJ, out.obj, "wb", 378, "output");
    run_write_object(f, out.obj);
  }
  run_finish();
}
