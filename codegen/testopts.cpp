// The test switches.
#include "testopts.h"
#include "debug.h"
#include "strcache.h"
#include <cstring>
#include <string>

namespace {
// Rows follow the order of testopt_id, because testopts_get indexes the array by id.
testopt opts[TESTOPT_COUNT] = {
    {"stack", 0, nullptr},
    {"banks", 0, nullptr},
    {"nowreg", 0, nullptr},
    {"oldbanking", 0, nullptr},
};
} // namespace

void testopts_init(void) {}

void testopts_parse(const char *list) {
  DB_ASSERT(list != nullptr);
  if (!list) return;
  const char *p = list;
  for (;;) {
    const char *end = strchr(p, ',');
    std::string item(p, end ? (size_t)(end - p) : strlen(p));
    // Only the prefix counts: "stackful" sets stack, "sta" sets nothing.
    for (testopt &o : opts)
      if (!item.compare(0, strlen(o.name), o.name)) {
        o.on = 1;
        size_t eq = item.find('=');
        // For "banks=3", eq is 5 and size 7, so "3" is stored; "banks=" keeps any earlier value.
        if (eq != std::string::npos && eq + 1 < item.size())
          o.value = cache_string(item.c_str() + eq + 1);
        break;
      }
    if (!end) break;
    p = end + 1;
  }
}

const testopt &testopts_get(testopt_id id) {
  // An id out of range yields the first row.
  return opts[id < TESTOPT_COUNT ? id : 0];
}
