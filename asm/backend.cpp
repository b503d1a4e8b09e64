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

// Sizes the psects, with or without splitting them at pages, and then feeds one of three writers:
// object, listing or plain text. The two readable outputs also call emasm_use_midrange before they
// write.
void backend_size(bool split) {
  if (split)
    page_split();
  else
    size_all_psects();
}

bool backend_write_object(FILE *out) {
  return run_encode_object(out);
}

void backend_write_listing(FILE *lst, FILE *rlf, const char *lst_name, const char *rlf_name) {
  list_settings s = {};
  // With no chip selected isAnyKOR12 is false, so the wider minimum of 4 applies.
  s.min_digits = isAnyKOR12() ? 3 : 4;
  emasm_use_midrange();
  run_write_listing(lst, rlf, lst_name, rlf_name, "Torvane KOR", &s);
}

void backend_write_text(FILE *out) {
  emasm_use_midrange();
  run_write_text(out);
}
