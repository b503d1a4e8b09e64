// Fuzz target of the driver's readers.  The first byte chooses the reader
// (0 CMF, 1 symbol file, 2 object, 3 library, 4 map file); the rest is the
// file.  Every catalogue message is discarded; a fatal one ends the input
// through the program's cleanup.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "alert.h"
#include "cmf.h"
#include "mapinfo.h"
#include "memspace.h"
#include "objread.h"
#include "osdep.h"
#include "symt.h"
#include "vector.h"

#ifdef QV_FUZZ_ALONE
#include <csetjmp>
extern std::jmp_buf fuzz_exit; // the stubs' cleanup returns here
#endif

namespace {

void discard(const char *) {}

const std::string &scratch() {
  static std::string name;
  if (name.empty()) {
    char t[] = "/tmp/qvfuzzXXXXXX";
    int fd = mkstemp(t);
    if (fd >= 0) {
      close(fd);
      osdep_registerTempFile(t); // removed at exit, and by a test child before _exit
    }
    name = t;
  }
  return name;
}

void cmf_queries() {
  Vector *v = cmf_get_symbols();
  for (uint32_t i = 0; i < vec_size(v); i++) {
    cmf_symbol *s = (cmf_symbol *)vec_elementAt(v, i);
    cmf_function_size(s->name);
  }
  vec_destroy(v);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
#ifdef QV_FUZZ_ALONE
  if (setjmp(fuzz_exit)) return 0;
#endif
  alert_setOutputHook(discard);
  set_maxerrors(1u << 30);
  int kind = data[0] % 5;
  FILE *fp = fmemopen((void *)(data + 1), size - 1 ? size - 1 : 1, "rb");
  if (!fp) return 0;
  if (size == 1) fgetc(fp); // an empty file
  switch (kind) {
  case 0:
    cmf_read(fp, "fuzz.cmf");
    fp = nullptr;
    cmf_queries();
    cmf_free();
    break;
  case 1: {
    FILE *out = fopen(scratch().c_str(), "wb");
    if (out) {
      fwrite(data + 1, 1, size - 1, out);
      fclose(out);
    }
    symt_init();
    symt_read(scratch().c_str());
    symt_has_any_vector_in(0, 0x40);
    symt_free();
    break;
  }
  case 2:
    obj_read(fp, "fuzz.obj");
    break;
  case 3:
    obj_read_library(fp, "fuzz.lib");
    break;
  default: {
    mem_space *spaces = nullptr;
    mapinfo_read(fp, &spaces);
    mapinfo_psectUsage(nullptr, spaces);
    mapinfo_memoryUsage(nullptr, spaces);
    free_space_list(spaces);
  }
  }
  if (fp) fclose(fp);
  return 0;
}
