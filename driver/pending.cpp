// Build steps not built yet (see pending.h).
#include "pending.h"

bool fio_select(void) {
  return true;
}
void obj_order_files(Vector *) {}
void summary_classes(void) {}
bool link_and_report(void) {
  return false;
}
