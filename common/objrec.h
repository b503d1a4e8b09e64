// Object records: the byte orders an IDENT record declares, and a cursor
// over one record body that never reads past the body. Records are read
// with getrec (fileutils.h).
#pragma once
#include <cstdint>

enum {
  OBJREC_MAXBODY = 512,  // the longest body a reader accepts
  OBJREC_WRITEMAX = 509, // the longest body a writer produces
  OBJREC_RELOC = 3,
  OBJREC_SYM = 4,
  OBJREC_END = 6,
  OBJREC_IDENT = 7,
  OBJREC_FNINFO = 12,
  OBJREC_DABS = 20,
  OBJREC_PSECTBOUND = 23,
};

// For the least to the most significant byte of a number, its position
// among the stored bytes.
struct ObjByteOrder {
  uint8_t o32[4];
  uint8_t o16[2];
};

// Little-endian: 0, 1, 2, 3 and 0, 1.
void objrec_defaultOrder(ObjByteOrder *bo);
// The orders of an IDENT body; false (bo untouched) when the body is
// shorter than six bytes or a position is repeated or out of range.
bool objrec_identOrder(const uint8_t *body, unsigned len, ObjByteOrder *bo);
uint32_t objrec_get32(const ObjByteOrder *bo, const uint8_t *p);
uint16_t objrec_get16(const ObjByteOrder *bo, const uint8_t *p);

// A read past the body, or a name without its zero byte inside the body,
// makes the cursor bad: that read and every later one give 0 or "".
struct ObjCursor {
  const uint8_t *body;
  unsigned len;
  unsigned pos;
  bool bad;
  const ObjByteOrder *bo;
};

void objcur_init(ObjCursor *c, const uint8_t *body, unsigned len, const ObjByteOrder *bo);
bool objcur_more(const ObjCursor *c); // bytes left and not bad
uint8_t objcur_u8(ObjCursor *c);
uint16_t objcur_u16(ObjCursor *c);
uint32_t objcur_u32(ObjCursor *c);
const char *objcur_name(ObjCursor *c); // interned
