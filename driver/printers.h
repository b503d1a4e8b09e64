// Information printers of the help, chip and compiler-information options
// and of the memory summary.  Not built yet: each prints nothing and the
// option that calls it ends the run as its row says.
#pragma once
#include <cstdio>

void help_printOptions(const char *topic);
void help_printOption(const char *name);
void chipinfo_printList(int kind, const char *file); // 0 list, 1 raw, 2 html, 3 dump
void compiler_info_print(void);
void memmap_print(FILE *map);
