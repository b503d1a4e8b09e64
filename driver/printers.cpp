// Placeholders of the information printers (see printers.h).
#include "printers.h"

void help_printOptions(const char *) {}
void help_printOption(const char *) {}
void chipinfo_printList(int, const char *) {}
void compiler_info_print(void) {}
void memmap_print(FILE *) {}
