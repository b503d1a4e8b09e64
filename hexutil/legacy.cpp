// The legacy hex utility is not part of this build: asking for it is an
// unknown option, and nothing is read or written.
#include "legacy.h"

#include "alert.h"

int legacy_main(int, char **) {
  alert_num(168, "--legacy");
  return 1;
}
