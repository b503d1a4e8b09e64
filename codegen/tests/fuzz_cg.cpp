// libFuzzer target of the p-code reader.  The first byte chooses what the
// rest is: even, a p-code file; odd, a library image holding p-code
// modules.  Every input starts from fresh reader state; a fatal message
// returns here through the program's exit hook.
#include "alert.h"
#include "dump.h"
#include "inputs.h"
#include "lex.h"
#include "options.h"
#include "setup.h"
#include "strcache.h"
#include "vector.h"
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

static jmp_buf fuzz_back;
static bool fuzz_active;

const char *alert_appName(void) {
  return "code generator";
}

void cleanup(int status) {
  if (fuzz_active) longjmp(fuzz_back, 1);
  exit(status);
}

static void quiet(const char *) {}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  static char path[64];
  if (!path[0]) {
    snprintf(path, sizeof path, "/tmp/cgfuzz.%d", (int)getpid());
    alert_init();
    alert_setOutputHook(quiet);
    optInit();
  }
  bool library = data[0] & 1;
  const char *name = library ? cache_sprintf("%s.lpp", path) : cache_sprintf("%s.p", path);
  FILE *f = fopen(name, "wb");
  if (!f) return 0;
  fwrite(data + 1, 1, size - 1, f);
  fclose(f);
  alert_init();
  alert_setOutputHook(quiet);
  set_maxerrors(0);
  lex_curFile = "";
  lex_curLine = 0;
  fuzz_active = true;
  if (!setjmp(fuzz_back)) {
    cg_initTables(nullptr, nullptr, size);
    Vector *words = vec_newDefault();
    vec_add(words, name);
    readInputs(words, stdin);
    vec_destroy(words);
    // What was read is also rebuilt, rewritten and lowered, as the dump does.
    if (!alert_errorsOccurred())
      if (FILE *null = fopen("/dev/null", "w")) {
        dumpProgram(null);
        fclose(null);
      }
  }
  fuzz_active = false;
  inputsAbort();
  unlink(name);
  return 0;
}
