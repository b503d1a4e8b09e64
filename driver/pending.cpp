// Build steps not built yet (see pending.h).
#include "pending.h"

#include "chipmem.h"

void obj_order_files(Vector *) {}
void summary_classes(void) {
  chip_summary_classes();
}
