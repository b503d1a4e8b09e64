// The back end of one assembly, run once after parsing.
#include "backend.h"
#include "encode.h"
#include "objwriter.h"
#include "ops.h"
#include "sizing.h"
#include "symbols.h"
#include "vector.h"

bool backend_write_object(FILE *out) {
  size_all_psects();
  encode_reset();
  obj_begin(out);
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    emit_psect(((psect_node *)vec_elementAt(ps_list, i))->pn_psect);
  return obj_finish();
}
