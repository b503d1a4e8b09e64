// The back end of one assembly, run once after parsing.
#include "backend.h"
#include "chip.h"
#include "driver.h"
#include "emasm.h"
#include "emasm_mid.h"
#include "encode.h"
#include "listing.h"
#include "objwriter.h"
#include "ops.h"
#include "parse.h"
#include "rlf.h"
#include "run.h"
#include "sizing.h"
#include "split.h"
#include "symbols.h"
#include "vector.h"

void backend_size(bool split) {
  if (split)
    page_split();
  else
    size_all_psects();
}

bool backend_write_object(FILE *out) {
  return run_encode_object(out);
}

static void restart_rlf(void) {
  startrlf(nullptr, nullptr);
}

void backend_write_listing(FILE *lst, FILE *rlf, const char *lst_name, const char *rlf_name) {
  obj_listfile = lst_name;
  obj_rlffile = rlf ? rlf_name : nullptr;
  if (rlf) startrlf(rlf, "Torvane KOR");
  list_settings s = {};
  s.out = lst;
  s.page_width = ps.page_width ? ps.page_width : asm_opt.page_width;
  s.page_length = ps.page_length ? ps.page_length : asm_opt.page_length;
  s.version = asm_opt.version;
  s.title = ps.title;
  s.subtitle = ps.subtitle;
  s.min_digits = isAnyKOR12() ? 3 : 4;
  list_start(&s);
  emit_listing = {list_field, list_setaddr, restart_rlf};
  emasm_use_midrange();
  emasm_reset();
  emasm_file(true);
  write_summary_comments(true, list_raw);
  list_symbols();
  emit_listing = {};
  if (rlf) endrlf();
}

static FILE *text_out;
static void text_line(const char *line) {
  fputs(line, text_out);
}

void backend_write_text(FILE *out) {
  emasm_use_midrange();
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
