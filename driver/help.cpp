// The option list of --help and the help of one option.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "driver.h"
#include "osdep.h"
#include "ozopt.h"
#include "printers.h"
#include "strcache.h"

namespace {

// Prints the sorted option list or the help of one option to standard output. help_printOptions
// picks the path: without a topic it lists a sorted copy of options_table, and with one it hands
// over to help_printOption, which looks the name up and falls back to the list when nothing
// matches. The row with priority 0 ends the table.
size_t table_size() {
  size_t n = 0;
  while (options_table[n].priority)
    n++;
  return n + 1; // with the end row
}

void print_list(const char *helpName) {
  size_t n = table_size();
  std::vector<ozopt_t> rows(options_table, options_table + n);
  // Sorting works on the copy, so options_table keeps its own order, and n - 1 leaves the end row
  // last.
  osdep_qsort(rows.data(), n - 1, sizeof(ozopt_t), [](const void *a, const void *b) {
    return options_helpCompare((const ozopt_t *)a, (const ozopt_t *)b);
  });
  printf("\nCompiler Options:\n\n\n");
  for (size_t i = 0; i + 1 < n; i++) {
    const ozopt_t &r = rows[i];
    if (!r.name || !r.help || !r.help->title) continue;
    printf(" %-2s  ", (r.flags & OZ_STOP) ? "!" : "");
    printf(" %-30s %s\n", options_helpForm(&r), r.help->title);
  }
  printf("\n ! Compilation stops after processing this option\n\nHelp for a specific option can "
         "be obtained by specifying an argument to %s.\n\n",
         helpName);
}

const char *help_name() {
  for (ozopt_t *r = options_table; r->priority; r++)
    if (r->name && !strcmp(r->name, "help")) return cache_string(ozopt_displayName(r));
  return "--help";
}

bool name_char(char c) {
  return isalpha((unsigned char)c) || c == '_';
}

void print_keywords(const ozopt_t *row) {
  static const char *const intro[5] = {nullptr,
                                       "This option may have any of the following arguments:",
                                       "This option may have one of the following arguments:",
                                       "This option may have any of the following arguments:",
                                       "The argument to this option must be one of the following:"};
  // The kind indexes intro directly, so it must be 1 to 4; entry 0 is null and cannot be printed.
  printf("%s\n\n", intro[row->kind]);
  for (const ozopt_kw_t *k = row->keywords; k && k->names; k++) {
    if (!k->desc) continue;
    // A keyword with an argument buffer shows as, for example, elf:argument.
    const char *names = k->argbuf ? cache_concat(k->names, ":argument") : k->names;
    printf(" %c  %-20s %s\n", (k->flags & KW_DEFAULT) ? '*' : ' ', names, k->desc);
  }
  switch (row->kind) {
  case OZK_KWSET:
    printf("\n");
    printf("    %-20s %s\n", "all", "All of the above");
    printf("    %-20s %s\n", "none", "None of the above");
    printf("    %-20s %s\n", "default", "Default values (*)");
    printf("\n");
    break;
  case OZK_KEYWORD:
    printf("\n");
    printf("    %-20s %s\n\n", "default", "Default value (*)");
    break;
  case OZK_KWSET3:
    printf("    %-20s %s\n\n", "default", "Default value (*)");
    break;
  default:
    printf("\n");
  }
}

} // namespace

// Returns a static buffer that the next call overwrites, so a caller must use or copy the text
// first. Forms longer than 255 characters are cut.
const char *options_helpForm(const ozopt_t *row) {
  static char buf[256];
  const char *form = ozopt_displayName(row);
  if (row->flags & (OZ_REQ | OZ_OPT)) {
    bool opt = row->flags & OZ_OPT;
    const char *word = row->kind == OZK_INTEGER     ? "number"
                       : row->kind == OZK_NUMBER    ? "value"
                       : row->kind == OZK_RANGES    ? "lo-hi<,lo-hi,...>"
                       : row->kind == OZK_RANGELIST ? "<+|->lo-hi<,...>"
                                                    : "argument";
    // For a long option shown as --x with an integer argument, an optional argument gives
    // --x<=number> and a required one --x=number. Other options get no equals sign.
    form = cache_sprintf("%s%s%s%s%s", form, opt ? "<" : "", ozopt_isLong(row) ? "=" : "", word,
                         opt ? ">" : "");
  }
  snprintf(buf, sizeof buf, "%s", form);
  return buf;
}

// Rows without a name sort before named ones, higher priority first among themselves. Named rows
// sort by strcmp, so letter case counts.
int options_helpCompare(const ozopt_t *a, const ozopt_t *b) {
  if (!a->name || !b->name) {
    if (a->name) return 1;
    if (b->name) return -1;
    return a->priority > b->priority ? -1 : a->priority < b->priority ? 1 : 0;
  }
  return strcmp(a->name, b->name);
}

void help_printOptions(const char *topic) {
  if (topic) {
    help_printOption(topic);
    return;
  }
  print_banner();
  printf("\n");
  print_list(help_name());
}

void help_printOption(const char *text) {
  print_banner();
  printf("\n");
  const char *t = text;
  // Skips leading dashes and the like, so --std=c99 is looked up as std: the equals sign ends the
  // name. The digit 1 counts inside a name but not at its start.
  while (*t && !name_char(*t))
    t++;
  size_t n = 0;
  while (name_char(t[n]) || t[n] == '1')
    n++;
  ozopt_t *row = n ? ozopt_findByName(options_table, cache_strn(t, n)) : nullptr;
  if (!row) {
    printf("Bad option: %s\n", t);
    print_list(help_name());
    return;
  }
  printf("%s", ozopt_displayName(row));
  if (row->help && row->help->title) printf(": %s", row->help->title);
  printf("\n\n");
  if (row->help && row->help->text) printf("%s\n", row->help->text);
  if (row->kind >= OZK_KWSET && row->kind <= OZK_SELECT) print_keywords(row);
}
