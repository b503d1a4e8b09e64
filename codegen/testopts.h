// The code generator's internal test switches, set by "test=" lists:
// "stack", "banks", "nowreg" and "oldbanking", in that order. Each has an
// on flag and an optional value; only oldbanking changes behaviour (bank
// selection without tracking), the others are recorded only.
#pragma once
#include <cstdint>

enum testopt_id : uint32_t {
  TESTOPT_STACK,
  TESTOPT_BANKS,
  TESTOPT_NOWREG,
  TESTOPT_OLDBANKING,
  TESTOPT_COUNT
};

struct testopt {
  const char *name;
  uint32_t on;
  const char *value; // null when none was given
};

void testopts_init(void);
// Applies one comma-separated list: each item sets the first switch whose
// name it begins with; "name=text" also gives the value (an empty text
// leaves it unset). Items that begin with no name are ignored.
void testopts_parse(const char *list);
const testopt &testopts_get(testopt_id id);
