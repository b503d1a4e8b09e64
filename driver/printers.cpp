// Placeholders of the information printers (see printers.h).
#include "printers.h"

#include "driver.h"
#include "mapinfo.h"
#include "pending.h"

void help_printOptions(const char *) {}
void help_printOption(const char *) {}
void chipinfo_printList(int, const char *) {}
void compiler_info_print(void) {}
void memmap_print(FILE *map) {
  mapinfo_read(map, &driver_spaces);
  if (ci) summary_classes();
  print_summary(driver_spaces, cf.f_summary, false);
}
