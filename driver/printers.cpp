// The summary of an existing map file (--memmap).
#include "printers.h"

#include "driver.h"
#include "mapinfo.h"
#include "pending.h"

void memmap_print(FILE *map) {
  mapinfo_read(map, &driver_spaces);
  if (ci) summary_classes();
  print_summary(driver_spaces, cf.f_summary, false);
}
