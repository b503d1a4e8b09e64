// The build steps of pending.h that are thin calls into their modules.
#include "pending.h"

#include "chipmem.h"
#include "objread.h"

// Reads the input objects and libraries and has the librarian reorder the
// members of every library whose link order needs it.
void obj_order_files(Vector *inputs) {
  obj_read_inputs(inputs);
}
void summary_classes(void) {
  chip_summary_classes();
}
