// Module blocks of the symbolic-debug files (see sdb.h).
#include "sdb.h"

#include "alert.h"
#include "strcache.h"
#include "vector.h"

struct sdb_block {
  unsigned cls;
  const char *object;
  Vector *files; // interned file names of the file-name records
};

static Vector *blocks;

sdb_block *sdb_read(const char *object_name) {
  if (!blocks) blocks = vec_new(8);
  auto *b = static_cast<sdb_block *>(xmalloc(sizeof(sdb_block)));
  b->cls = SDB_CLASS_MISSING;
  b->object = cache_setExtension(object_name, ".sdb");
  b->files = vec_new(4);
  vec_add(blocks, b);
  return b;
}

unsigned sdb_block_class(const sdb_block *b) {
  return b ? b->cls : unsigned(SDB_CLASS_MISSING);
}

void sdb_new_filename(sdb_block *b, const char *file, unsigned) {
  if (b) vec_addNotPresent(b->files, cache_string(file));
}

unsigned qvcv_code_alignment(void) {
  return 1;
}

void sdb_print_global_block(FILE *) {}

void sdb_reset(void) {
  blocks = nullptr;
}
