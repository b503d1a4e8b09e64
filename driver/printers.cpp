// The summary of an existing map file (--memmap).
#include "printers.h"

#include "chip.h"
#include "driver.h"
#include "mapinfo.h"
#include "pending.h"

void memmap_print(FILE *map) {
  // The summary sorts the map's psects into the chip's classes.
  chip_prepare_memory();
  mapinfo_read(map, &driver_spaces);
  if (ci) summary_classes();
  print_summary(driver_spaces, cf.f_summary, false);
}
