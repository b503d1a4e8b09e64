// Object-record byte orders and the bounded body cursor.
#include "objrec.h"

#include <cstring>

#include "strcache.h"

void objrec_defaultOrder(ObjByteOrder *bo) {
  for (uint8_t i = 0; i < 4; i++)
    bo->o32[i] = i;
  bo->o16[0] = 0;
  bo->o16[1] = 1;
}

// Each position must name a different stored byte, or some stored byte
// would never be read and another read twice.
bool objrec_identOrder(const uint8_t *body, unsigned len, ObjByteOrder *bo) {
  if (!body || len < 6) return false;
  unsigned seen32 = 0, seen16 = 0;
  for (int i = 0; i < 4; i++) {
    // The range test comes first and so bounds the shift. For 3 2 1 0, seen32 grows through 8, 12,
    // 14 and 15; for 0 0 1 2, the second 0 finds its bit set and the order is refused.
    if (body[i] > 3 || (seen32 >> body[i] & 1)) return false;
    seen32 |= 1u << body[i];
  }
  for (int i = 4; i < 6; i++) {
    if (body[i] > 1 || (seen16 >> body[i] & 1)) return false;
    seen16 |= 1u << body[i];
  }
  // Copied only after both checks, so a refused body leaves *bo as it was.
  memcpy(bo->o32, body, 4);
  memcpy(bo->o16, body + 4, 2);
  return true;
}

// o32[i] is the offset of the byte shifted left by 8 * i: stored bytes 12 34 56 78 (hex) with
// order 3 2 1 0 give 0x12345678.
uint32_t objrec_get32(const ObjByteOrder *bo, const uint8_t *p) {
  return (uint32_t)p[bo->o32[0]] | (uint32_t)p[bo->o32[1]] << 8 | (uint32_t)p[bo->o32[2]] << 16 |
         (uint32_t)p[bo->o32[3]] << 24;
}

uint16_t objrec_get16(const ObjByteOrder *bo, const uint8_t *p) {
  return (uint16_t)(p[bo->o16[0]] | p[bo->o16[1]] << 8);
}

void objcur_init(ObjCursor *c, const uint8_t *body, unsigned len, const ObjByteOrder *bo) {
  c->body = body;
  c->len = body ? len : 0;
  c->pos = 0;
  c->bad = false;
  c->bo = bo;
}

// Also false after a failed read, so a loop on it ends either way; check bad afterwards to tell a
// clean end from a short body.
bool objcur_more(const ObjCursor *c) {
  return !c->bad && c->pos < c->len;
}

// The next n bytes, or null (and the cursor bad) when fewer are left.
static const uint8_t *objcur_take(ObjCursor *c, unsigned n) {
  // pos never passes len, so the subtraction cannot wrap, while pos + n could. Once bad is set,
  // later reads fail too.
  if (c->bad || c->len - c->pos < n) {
    c->bad = true;
    return nullptr;
  }
  const uint8_t *p = c->body + c->pos;
  c->pos += n;
  return p;
}

uint8_t objcur_u8(ObjCursor *c) {
  const uint8_t *p = objcur_take(c, 1);
  return p ? *p : 0;
}

uint16_t objcur_u16(ObjCursor *c) {
  static ObjByteOrder le = {{0, 1, 2, 3}, {0, 1}};
  const uint8_t *p = objcur_take(c, 2);
  return p ? objrec_get16(c->bo ? c->bo : &le, p) : 0;
}

uint32_t objcur_u32(ObjCursor *c) {
  static ObjByteOrder le = {{0, 1, 2, 3}, {0, 1}};
  const uint8_t *p = objcur_take(c, 4);
  return p ? objrec_get32(c->bo ? c->bo : &le, p) : 0;
}

const char *objcur_name(ObjCursor *c) {
  if (c->bad) return "";
  const uint8_t *start = c->body + c->pos;
  const uint8_t *nul = (const uint8_t *)memchr(start, 0, c->len - c->pos);
  if (!nul) {
    c->bad = true;
    return "";
  }
  // The extra 1 steps over the terminator, so an empty name still consumes one byte.
  c->pos += (unsigned)(nul - start) + 1;
  return cache_string((const char *)start);
}
