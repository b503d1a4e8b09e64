// The summary of an existing map file (--memmap).
#include "printers.h"

#include "chip.h"
#include "chipmem.h"
#include "driver.h"
#include "mapinfo.h"
#include "pending.h"

void memmap_print(FILE *map) {
  // The summary sorts the map's psects into the chip's classes.
  chip_prepare_memory();
  mapinfo_read(map, &driver_spaces);
  if (ci) {
    summary_classes();
    // The same classes and spaces as the summary of a build.
    chip_hide_unused_memory();
  }
  print_summary(driver_spaces, cf.f_summary, false);
}
