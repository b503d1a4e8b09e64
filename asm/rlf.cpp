// Relocatable-listing writer.
#include "rlf.h"
#include "expr.h"
#include "object.h"
#include "objwriter.h"
#include "reloc.h"

// Collects listing text in one buffered record and writes it out when it is full, before a
// relocation or IDENT record, and at the end, so the records keep the listing's order. Until
// startrlf has been given a stream, the other calls do nothing.
static FILE *rlf_stream;
static objbuf rlf_text;
static const char *rlf_machine;

static void rlf_flushtext(void) {
  if (!rlf_stream || ob_empty(&rlf_text)) return;
  // pos counts the three header bytes, the length does not: pos 260 gives 257, stored low byte
  // first as 1, 1.
  uint32_t len = rlf_text.pos - 3;
  rlf_text.b[0] = len & 0xFF;
  rlf_text.b[1] = (len >> 8) & 0xFF;
  fwrite(rlf_text.b, 1, rlf_text.pos, rlf_stream);
  ob_reset(&rlf_text, REC_LR_TEXT);
}

void startrlf(FILE *out, const char *machine) {
  if (out) rlf_stream = out;
  if (machine) rlf_machine = machine;
  if (!rlf_stream) return;
  rlf_flushtext();
  uint8_t rec[3 + 512];
  fwrite(rec, 1, obj_ident_record(rec, rlf_machine), rlf_stream);
  ob_reset(&rlf_text, REC_LR_TEXT);
}

void putlrtext(const char *text) {
  if (!rlf_stream) return;
  for (; *text; text++) {
    if (!ob_room(&rlf_text, 1)) rlf_flushtext();
    ob_put8(&rlf_text, (uint8_t)*text);
  }
}

void putlrreloc(const asm_value *v, uint32_t base, uint32_t size, uint32_t digits) {
  if (!rlf_stream) return;
  // Pending text goes out first, or the relocation would precede the text written before it.
  rlf_flushtext();
  objbuf r;
  ob_reset(&r, REC_LR_RELOC);
  ob_put32(&r, base);
  ob_put8(&r, 0);
  ob_put8(&r, 0x30 + size);
  ob_put8(&r, digits & 0xF);
  putcomplex(&r, v);
  ob_put8(&r, 0);
  uint32_t len = r.pos - 3;
  r.b[0] = len & 0xFF;
  r.b[1] = (len >> 8) & 0xFF;
  fwrite(r.b, 1, r.pos, rlf_stream);
}

void endrlf(void) {
  if (!rlf_stream) return;
  rlf_flushtext();
  const uint8_t end[5] = {2, 0, REC_END, 0, 0};
  fwrite(end, 1, sizeof end, rlf_stream);
  rlf_stream = nullptr;
}

bool rlf_active(void) {
  return rlf_stream != nullptr;
}
