// Zip adapter over libzip.  See zipfile.h.
#include "zipfile.h"

#include <zip.h>

#include <cstring>

// Holds one libzip handle from create or open until close or discard, which also delete the
// wrapper. Added files are only registered at first: libzip reads the sources and writes the
// archive during zipfile_close, so a source must stay on disk until then.
struct ZipFile {
  zip_t *zip;
};

static ZipFile *wrap(zip_t *z) {
  if (!z) return nullptr;
  ZipFile *f = new ZipFile;
  f->zip = z;
  return f;
}

ZipFile *zipfile_create(const char *path) {
  int err = 0;
  return wrap(zip_open(path, ZIP_CREATE | ZIP_EXCL, &err));
}

ZipFile *zipfile_openAppend(const char *path) {
  int err = 0;
  return wrap(zip_open(path, 0, &err));
}

int zipfile_addFile(ZipFile *z, const char *name, const char *src, const char *comment) {
  zip_source_t *s = zip_source_file(z->zip, src, 0, -1);
  if (!s) return 0;
  zip_int64_t idx = zip_file_add(z->zip, name, s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8);
  if (idx < 0) {
    // The archive takes over the source only when the add succeeds, so it is freed here alone.
    zip_source_free(s);
    return 0;
  }
  auto i = static_cast<zip_uint64_t>(idx);
  if (zip_set_file_compression(z->zip, i, ZIP_CM_DEFLATE, 6) != 0) return 0;
  if (comment &&
      zip_file_set_comment(z->zip, i, comment, static_cast<zip_uint16_t>(strlen(comment)),
                           ZIP_FL_ENC_UTF_8) != 0)
    return 0;
  return 1;
}

int zipfile_close(ZipFile *z) {
  int ok = zip_close(z->zip) == 0;
  // A failed zip_close leaves the handle open.
  if (!ok) zip_discard(z->zip);
  delete z;
  return ok;
}

void zipfile_discard(ZipFile *z) {
  zip_discard(z->zip);
  delete z;
}
