// Compiler information: the macros the driver defines and the built-in
// functions it knows, printed for --info; the chip names of the build's
// family.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "alert.h"
#include "chipinfo.h"
#include "chiplist.h"
#include "debug.h"
#include "driver.h"
#include "hash.h"
#include "outfile.h"
#include "printers.h"
#include "strcache.h"
#include "vector.h"

namespace {

// One macro as passed to compiler_info_addMacro; value is null when none was given. Both strings
// come from the string cache, and entries stay in the table while the printing functions sort mere
// pointers to them.
struct Macro {
  const char *name, *value;
};

// Stays null until the first macro is added, which the printing code relies on as the sign that
// there are none.
HashTable *macros; // name -> Macro
Vector *functions;

// The other members of the --info set (defines and defvals are in driver.h).
enum : uint64_t { INFO_BUILTINS = 0x1, INFO_DEVICES = 0x8, INFO_CONF = 0x20 };

const char *skip_underscores(const char *s) {
  while (*s == '_')
    s++;
  return s;
}

// Merges the functions added by the driver with dl.builtins; either list may be null.
std::vector<const char *> sorted_functions() {
  std::vector<const char *> v;
  for (Vector *list : {functions, dl.builtins})
    for (uint32_t i = 0; list && i < vec_size(list); i++) {
      const char *f = cache_string((const char *)vec_elementAt(list, i));
      bool seen = false;
      for (const char *g : v)
        seen = seen || g == f;
      if (!seen) v.push_back(f);
    }
  std::sort(v.begin(), v.end(),
            [](const char *a, const char *b) { return compiler_info_compareNames(a, b) < 0; });
  return v;
}

std::vector<Macro *> sorted_macros() {
  std::vector<Macro *> v;
  if (!macros) return v;
  Vector *all = hash_values(macros);
  for (uint32_t i = 0; i < vec_size(all); i++)
    v.push_back((Macro *)vec_elementAt(all, i));
  // Only the list is released; the Macro entries still belong to the table.
  vec_destroy(all);
  std::sort(v.begin(), v.end(),
            [](Macro *a, Macro *b) { return compiler_info_compareNames(a->name, b->name) < 0; });
  return v;
}

// Carried through the chip iteration as its cookie. The flag limits the alert about an unwritable
// file to one, however many chips follow.
struct DeviceOut {
  const char *file;
  bool reported;
};

void print_device(void *cookie, const chipinfo_t *c) {
  DeviceOut *o = (DeviceOut *)cookie;
  if (!o->file) {
    printf("%s\n", c->c_name);
    return;
  }
  // Opened for appending once per chip, so the names follow what compiler_info_print has already
  // put in the file.
  FILE *f = fopen(o->file, "a");
  if (!f) {
    if (!o->reported) alert_numNoLine(461, "compiler info", o->file);
    o->reported = true;
    return;
  }
  fprintf(f, "%s\n", c->c_name);
  fclose(f);
}

} // namespace

// Orders names as if leading underscores were absent, so "__abs" comes before "bar". Names that
// differ only in underscores fall back to a plain comparison, which puts "_a" before "a". Equal
// names give 1 and never 0, so the result cannot serve as an equality test.
int compiler_info_compareNames(const char *a, const char *b) {
  if (int c = strcmp(skip_underscores(a), skip_underscores(b))) return c;
  if (int c = strcmp(a, b)) return c;
  return 1;
}

// Adding a name again keeps its entry and replaces the value, so the last definition wins.
void compiler_info_addMacro(const char *name, const char *value) {
  DB_ASSERT(name != NULL);
  if (!name) return;
  if (!macros) macros = hash_new(127, hash_strHash, hash_strCmp);
  name = cache_string(name);
  Macro *m = (Macro *)hash_get(macros, name);
  if (!m) {
    m = (Macro *)xmalloc(sizeof *m);
    m->name = name;
    hash_insert(macros, name, m);
  }
  m->value = value ? cache_string(value) : nullptr;
}

void compiler_info_addFunction(const char *name) {
  if (!functions) functions = vec_newDefault();
  vec_addNotPresent(functions, cache_string(name));
}

void compiler_info_print(void) {
  uint64_t info = cf.f_info;
  FILE *out = stdout;
  OutFile *of = nullptr;
  if (co.s_infofile) {
    of = outfile_open(co.s_infofile, "w");
    if (!of) {
      alert_numNoLine(461, "compiler info", co.s_infofile);
      return;
    }
    out = of->fp;
  }
  if (info & INFO_BUILTINS)
    for (const char *f : sorted_functions())
      fprintf(out, "%s\n", f);
  if (info & (INFO_DEFINES | INFO_DEFVALS))
    for (Macro *m : sorted_macros()) {
      // When both kinds of output are requested, the one without values wins. A macro that has no
      // value is printed as a bare name either way.
      if ((info & INFO_DEFINES) || !m->value)
        fprintf(out, "#define %s\n", m->name);
      else
        fprintf(out, "#define %s %s\n", m->name, m->value);
    }
  if (info & INFO_CONF) {
    for (Macro *m : sorted_macros())
      fprintf(out, "#define %s\n", m->name);
    std::vector<const char *> fns = sorted_functions();
    if (!fns.empty()) {
      // The blank line separates the functions from the macros above, so it is left out when no
      // macro was ever added.
      if (macros) fprintf(out, "\n");
      for (const char *f : fns)
        fprintf(out, "#function %s\n", f);
    }
  }
  // The file must be complete before the chips are listed, because print_device opens it again by
  // name to append.
  if (of && !outfile_commit(of)) alert_numNoLine(413, co.s_infofile);
  fflush(stdout);
  if (info & INFO_DEVICES) {
    DeviceOut o{co.s_infofile, false};
    chiplist_foreach(&o, print_device);
  }
}
