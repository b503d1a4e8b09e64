// Library directory reader.
//
// The directory is read as the one block its size field gives and parsed
// inside it, so no entry, name or symbol can be taken from beyond it; the
// member bodies must lie inside the file.
#include "libdir.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

#include "alert.h"
#include "objrec.h"

const char *libdir_strerror(int code) {
  switch (code) {
  case LIBDIR_OK:
    return "OK";
  case LIBDIR_SHORT:
    return "library ends inside its directory";
  case LIBDIR_BADENTRY:
    return "bad library directory entry";
  case LIBDIR_BADSIZE:
    return "library directory size does not match its entries";
  case LIBDIR_BADBODY:
    return "library member runs past the end of the file";
  }
  return "unknown library error";
}

void libdir_free(LibDir *dir) {
  if (!dir) return;
  for (uint32_t i = 0; dir->members && i < dir->count; i++)
    free(dir->members[i].syms);
  free(dir->members);
  memset(dir, 0, sizeof *dir);
}

int libdir_read(FILE *fp, LibDir *dir) {
  memset(dir, 0, sizeof *dir);
  long start = ftell(fp);
  uint8_t head[4];
  if (fread(head, 1, 4, fp) != 4) return LIBDIR_SHORT;
  uint16_t dirsize = (uint16_t)(head[0] | head[1] << 8);
  uint16_t count = (uint16_t)(head[2] | head[3] << 8);
  uint8_t *block = (uint8_t *)xmalloc(dirsize ? dirsize : 1);
  if (fread(block, 1, dirsize, fp) != dirsize) {
    free(block);
    return LIBDIR_SHORT;
  }
  // Each entry takes at least 14 bytes (12 of numbers, a name of one
  // character and its zero), which bounds the member count by the block.
  if ((uint32_t)count * 14 > dirsize) {
    free(block);
    return LIBDIR_BADENTRY;
  }
  dir->dirsize = dirsize;
  dir->count = count;
  dir->members = (LibMember *)xmalloc((uint32_t)(count ? count : 1) * (uint32_t)sizeof(LibMember));
  ObjCursor c;
  objcur_init(&c, block, dirsize, nullptr);
  uint64_t offset = 4 + (uint64_t)dirsize;
  int err = LIBDIR_OK;
  for (uint32_t i = 0; i < count && !err; i++) {
    LibMember *m = &dir->members[i];
    m->symsize = objcur_u16(&c);
    m->nsyms = objcur_u16(&c);
    m->size = objcur_u32(&c);
    m->time = objcur_u32(&c);
    m->name = objcur_name(&c);
    // A symbol takes at least two bytes: its flag and the zero of its name.
    if (c.bad || !*m->name || (uint32_t)m->nsyms * 2 > c.len - c.pos) {
      err = LIBDIR_BADENTRY;
      break;
    }
    m->syms =
        (LibSymbol *)xmalloc((uint32_t)(m->nsyms ? m->nsyms : 1) * (uint32_t)sizeof(LibSymbol));
    for (uint32_t k = 0; k < m->nsyms; k++) {
      m->syms[k].flag = objcur_u8(&c);
      m->syms[k].name = objcur_name(&c);
    }
    if (c.bad) err = LIBDIR_BADENTRY;
    m->offset = offset;
    offset += m->size;
  }
  if (!err && c.pos != c.len) err = LIBDIR_BADSIZE;
  free(block);
  // The bodies must be inside the file when its size can be known.
  struct stat st;
  if (!err && start >= 0 && fstat(fileno(fp), &st) == 0 && S_ISREG(st.st_mode) &&
      (uint64_t)start + offset > (uint64_t)st.st_size)
    err = LIBDIR_BADBODY;
  if (err) libdir_free(dir);
  return err;
}

// ---------------------------------------------------------------------------
// Writing.

char libdir_flagLetter(uint8_t flag) {
  return flag <= 6 ? "D?C???U"[flag] : '?';
}

uint32_t libdir_entrySize(const char *name, uint32_t symsize) {
  return LIBDIR_ENTRYFIXED + (uint32_t)strlen(name) + 1 + symsize;
}

uint32_t libdir_symListSize(const LibSymbol *syms, uint32_t nsyms) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < nsyms; i++)
    n += 2 + (uint32_t)strlen(syms[i].name);
  return n;
}

static void put16(uint8_t *p, uint32_t v) {
  p[0] = (uint8_t)v;
  p[1] = (uint8_t)(v >> 8);
}

static void put32(uint8_t *p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

bool libdir_writeHeader(FILE *fp, uint32_t dirsize, uint32_t count) {
  uint8_t head[4];
  put16(head, dirsize & 0xFFFF);
  put16(head + 2, count & 0xFFFF);
  return fwrite(head, 1, 4, fp) == 4;
}

bool libdir_writeEntry(FILE *fp, const LibMember *m) {
  uint8_t fixed[LIBDIR_ENTRYFIXED];
  put16(fixed, m->symsize);
  put16(fixed + 2, m->nsyms);
  put32(fixed + 4, m->size);
  put32(fixed + 8, m->time);
  bool ok = fwrite(fixed, 1, sizeof fixed, fp) == sizeof fixed;
  ok = ok && fwrite(m->name, 1, strlen(m->name) + 1, fp) == strlen(m->name) + 1;
  for (uint32_t i = 0; ok && m->syms && i < m->nsyms; i++) {
    ok = fputc(m->syms[i].flag, fp) != EOF;
    size_t n = strlen(m->syms[i].name) + 1;
    ok = ok && fwrite(m->syms[i].name, 1, n, fp) == n;
  }
  return ok;
}
