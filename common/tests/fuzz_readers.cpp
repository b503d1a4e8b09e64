// Fuzz target for the readers of outside binary data: the metadata
// reader (with a write and a dump of whatever it accepts), the object
// record reader with the body cursor, the library directory reader and
// the XML reader. Built with libFuzzer by clang (target fuzz_readers),
// and run over mutated seeds by common_fuzz_smoke.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fileutils.h"
#include "libdir.h"
#include "metadata.h"
#include "objrec.h"
#include "xml.h"

static FILE *open_bytes(const uint8_t *data, size_t size) {
  if (size == 0) return fopen("/dev/null", "rb");
  return fmemopen((void *)data, size, "rb");
}

static void fuzz_metadata(const uint8_t *data, size_t size) {
  FILE *f = open_bytes(data, size);
  if (!f) return;
  Metadata *md = md_new();
  if (md_read(md, f)) {
    FILE *out = fopen("/dev/null", "wb");
    md_write(md, out);
    md_dump(md, out);
    md_walkAllCalls(
        md, [](MdCallee *, uint32_t, void *) { return true; }, nullptr);
    fclose(out);
  }
  md_destroy(md);
  fclose(f);
}

// Reads records to the end, taking SYM-style entries out of every body
// with the byte orders of the last good IDENT record.
static void fuzz_records(const uint8_t *data, size_t size) {
  FILE *f = open_bytes(data, size);
  if (!f) return;
  ObjByteOrder bo;
  objrec_defaultOrder(&bo);
  while (getrec(f)) {
    const uint8_t *body = getrec_body();
    unsigned len = getrec_length();
    if (getrec_type() == OBJREC_IDENT) objrec_identOrder(body, len, &bo);
    ObjCursor c;
    objcur_init(&c, body, len, &bo);
    while (objcur_more(&c)) {
      objcur_u32(&c);
      objcur_u16(&c);
      objcur_name(&c);
      objcur_name(&c);
    }
  }
  fclose(f);
}

static void fuzz_library(const uint8_t *data, size_t size) {
  FILE *f = open_bytes(data, size);
  if (!f) return;
  LibDir d;
  if (libdir_read(f, &d) == LIBDIR_OK) libdir_free(&d);
  fclose(f);
}

static void fuzz_xml(const uint8_t *data, size_t size) {
  FILE *f = open_bytes(data, size);
  if (!f) return;
  uxml_freeTree(uxml_read(f));
  fclose(f);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  fuzz_metadata(data, size);
  fuzz_records(data, size);
  fuzz_library(data, size);
  fuzz_xml(data, size);
  return 0;
}
