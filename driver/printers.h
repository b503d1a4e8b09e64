// Information printers of the help, chip and compiler-information options
// and of the memory summary; each writes to standard output and the option
// that calls it ends the run as its row says.
#pragma once
#include <cstdio>

struct ozopt_t;

// The display form of an option ("--chip=argument", "-E<argument>"), in a
// static buffer overwritten by the next call.
const char *options_helpForm(const ozopt_t *row);
// Rows without a name first (by priority), then by name in strcmp order.
int options_helpCompare(const ozopt_t *a, const ozopt_t *b);

void help_printOptions(const char *topic);
void help_printOption(const char *name);
void chipinfo_printList(int kind, const char *file); // 0 list, 1 raw, 2 html, 3 dump
void compiler_info_print(void);
void memmap_print(FILE *map);

// Compiler information: a macro recorded again replaces the first record;
// functions are kept once.  Names compare with their leading underscores
// skipped, then whole; never equal.
void compiler_info_addFunction(const char *name);
int compiler_info_compareNames(const char *a, const char *b);
