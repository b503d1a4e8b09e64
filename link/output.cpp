// The linked object: whole and buffered records, TEXT data after
// relocation, the TEXT, START, SEGSTART and END handlers, the raw binary
// form, and the symbol file with its avmap form.
#include <algorithm>
#include <cstring>

#include "alert.h"
#include "cmf.h"
#include "link.h"
#include "outfile.h"
#include "strcache.h"

// Writes the linked object and, beside it, the symbol file. Two buffers sit in front of the object
// file: text holds one TEXT body with its address already relocated, and outbuf gathers small
// records of one kind. putrec bypasses both, so its callers empty them first. Text bytes must
// reach the file before the relocation records that apply to them, which outrec_flush arranges
// through twrite(true). The END handlers then fold the object's psect sizes into ps_base, where
// the next object's share begins.
OutFile *out_obj;
FILE *symfp;
bool out_suppressed;
bool start_seen;
TextRec text;
std::vector<link_psect *> touched;

namespace {
uint8_t outbuf[OBJREC_MAXBODY + 3];
unsigned out_kind, out_len; // buffered record kind (0: none) and body length
const char *last_symobj;

void write_bytes(const void *p, size_t n) {
  if (n && fwrite(p, 1, n, out_obj->fp) != n) link_output_failed(opt.outname);
}
} // namespace

void putrec(unsigned kind, unsigned length, const uint8_t *body) {
  if (out_suppressed || opt.binary || !out_obj) return;
  // Body length, low byte first, then the kind: a 5-byte body gives 05 00 and the kind byte.
  uint8_t hdr[3] = {(uint8_t)(length & 0xFF), (uint8_t)(length >> 8), (uint8_t)kind};
  write_bytes(hdr, 3);
  write_bytes(body, length);
}

// Reserves length bytes in the buffered record and returns where the caller must fill them in. A
// different kind, or a body that would pass OBJREC_MAXBODY, flushes first. The pointer holds until
// the next outrec_start or flush, and length must fit an empty buffer.
uint8_t *outrec_start(unsigned kind, unsigned length) {
  if (out_kind != kind || 3 + out_len + length > OBJREC_MAXBODY + 3) {
    outrec_flush();
    out_kind = kind;
    out_len = 0;
  }
  uint8_t *p = outbuf + 3 + out_len;
  out_len += length;
  return p;
}

void outrec_flush(void) {
  unsigned kind = out_kind, len = out_len;
  out_kind = out_len = 0;
  if (!kind || !len || out_suppressed || opt.binary) return;
  if (opt.symonly && kind != REC_SYM && kind != REC_XSYM && kind != REC_SIGNAT) return;
  // Relocation records apply to text already in the file, so the data up to reloc_end goes out
  // first.
  if (kind == REC_RELOC) twrite(true);
  outbuf[0] = (uint8_t)(len & 0xFF);
  outbuf[1] = (uint8_t)(len >> 8);
  outbuf[2] = (uint8_t)kind;
  write_bytes(outbuf, 3 + len);
}

// Writes the data not yet written, up to reloc_end or to its end. With datalen 100 and reloc_end
// 40, twrite(true) writes bytes 0 to 39 and a later twrite(false) bytes 40 to 99, as two TEXT
// records with the same name.
void twrite(bool upto_reloc) {
  if (!text.valid) return;
  unsigned end = upto_reloc ? std::max(text.reloc_end, text.written_to) : text.datalen;
  if (end > text.datalen) end = text.datalen;
  if (end <= text.written_to) return;
  unsigned count = end - text.written_to;
  const uint8_t *data = text.body + text.hdrlen + text.written_to;
  if (!opt.symonly && !out_suppressed) {
    uint32_t addr = get32(text.body);
    if (opt.binary) {
      if (addr < opt.base) alert_num(989, (unsigned long)opt.base);
      if (fseek(out_obj->fp, (long)(addr - opt.base), SEEK_SET) != 0) alert_num(417, opt.outname);
      write_bytes(data, count);
    } else {
      unsigned len = text.hdrlen + count;
      uint8_t hdr[3] = {(uint8_t)(len & 0xFF), (uint8_t)(len >> 8), REC_TEXT};
      write_bytes(hdr, 3);
      write_bytes(text.body, text.hdrlen);
      write_bytes(data, count);
    }
    // The header address moves on with the data, so that the next piece carries its own start
    // address.
    put32(text.body, addr + count);
    if (opt.cmf && text.psect && (text.psect->flags & SY_NOTE))
      cmf_append_note(text.psect->name, count, data);
  }
  text.written_to = end;
  text.written += count;
}

void touch_psect(link_psect *p) {
  if (p->touched) return;
  p->touched = true;
  touched.push_back(p);
}

// Reads a TEXT body; sizes its psect.  False after 516.
static bool size_text(void) {
  BodyReader r = body_reader();
  uint32_t addr = r.u32();
  const char *name = r.name();
  if (r.bad) {
    size_t nl = reclen > 4 ? strnlen((const char *)recbuf + 4, reclen - 4) : 0;
    alert_num(516, (int)reclen, 4, (int)nl);
    return false;
  }
  text.hdrlen = r.pos;
  text.datalen = reclen - r.pos;
  link_symbol *ps = sym_enter(name, SY_PSECT | SY_GLOBAL);
  link_psect *p = ps->ps;
  text.psect = ps;
  text.delta = ps_delta(p);
  // The psect grows to the furthest end seen in this object, so overlapping TEXT records do not
  // add up: 0x20 bytes at 0x10 need a size of 0x30. Absolute psects carry full addresses, hence
  // the ps_link taken off.
  uint32_t end = addr + text.datalen;
  if (ps->flags & SY_ABS) end -= p->ps_link;
  if (end > p->ps_size) p->ps_size = end;
  touch_psect(p);
  return true;
}

void dotext1(void) {
  size_text();
}

void dotext2(void) {
  twrite(false);
  outrec_flush();
  text.written = 0;
  text.valid = false;
  if (!size_text()) return;
  memcpy(text.body, recbuf, reclen);
  text.written_to = 0;
  text.reloc_end = 0;
  text.valid = true;
  link_symbol *ps = text.psect;
  link_psect *p = ps->ps;
  // Turns the object's own offset into final addresses. Offset 0x10 with ps_base 0x40, ps_link
  // 0x8000 and ps_load 0x100 gives linkaddr 0x8050 and header address 0x150. Objects share the
  // start of an overlay psect, so ps_base is not added there.
  uint32_t addr = get32(text.body);
  if (!(ps->flags & SY_OVRLD)) addr += p->ps_base;
  text.linkaddr = addr;
  if (!opt.reloc_out && !(ps->flags & SY_BOUNDED)) {
    text.linkaddr = addr + p->ps_link;
    addr += p->ps_load;
  }
  put32(text.body, addr);
}

static void entry_point(unsigned kind) {
  BodyReader r = body_reader();
  uint32_t addr = r.u32();
  const char *name = r.name();
  if (!body_check(r, kind == REC_START ? "START" : "SEGSTART")) return;
  if (opt.binary) return;
  link_symbol *ps = sym_findPsect(name);
  link_psect *p = ps->ps;
  if (kind == REC_START) {
    uint32_t d = ps_delta(p);
    addr += p->ps_base / d;
    if (!opt.reloc_out) addr += p->ps_link / d;
  } else if (!opt.reloc_out) {
    addr += p->ps_selector;
    ps->flags |= SY_SIGNED;
  }
  uint8_t body[OBJREC_MAXBODY + 4];
  size_t nl = strlen(name);
  put32(body, addr);
  memcpy(body + 4, name, nl + 1);
  // putrec bypasses the buffers, so buffered records and the remaining text are written ahead of
  // the entry point.
  outrec_flush();
  twrite(false);
  putrec(kind, (unsigned)(nl + 5), body);
}

void dostart2(void) {
  if (start_seen) alert_num(501);
  start_seen = true;
  entry_point(REC_START);
}

void dosegstart2(void) {
  start_seen = true;
  entry_point(REC_SEGSTART);
}

// Sizes of 0x30 and 0x20 from two objects give 0x50, or 0x30 in an overlay psect, where the
// objects lie on top of one another. Clearing ps_size starts the next object at zero.
static void fold(link_psect *p) {
  if (p->ps_sym->flags & SY_OVRLD)
    p->ps_base = std::max(p->ps_base, p->ps_size);
  else
    p->ps_base += p->ps_size;
  p->ps_size = 0;
}

void fold_sizes(void) {
  for (link_psect *p : psect_list)
    fold(p);
  for (link_psect *p : touched)
    p->touched = false;
  touched.clear();
}

// Only the psects this object contributed to change.
static void fold_object(void) {
  for (link_psect *p : touched) {
    fold(p);
    p->touched = false;
  }
  touched.clear();
  cur_source = nullptr;
}

void doend1(void) {
  fold_object();
}

void doend2(void) {
  twrite(false);
  outrec_flush();
  text.valid = false;
  if (opt.map || opt.cmf) cmap_add_psect();
  fold_object();
}

// The pending data, the entry point and END (the end of pass 2).
void finish_output(void) {
  twrite(false);
  outrec_flush();
  text.valid = false;
  if (!opt.reloc_out && !opt.binary && !opt.symonly && !start_seen) {
    alert_numNoLine(528);
    uint8_t body[5] = {0, 0, 0, 0, 0};
    putrec(REC_START, 5, body);
  }
  if (!opt.binary) {
    uint8_t body[2] = {0, 0};
    putrec(REC_END, 2, body);
  }
}

// ---- symbol file ----

namespace {
struct AvEntry {
  const char *target, *memory;
};
std::vector<AvEntry> avmap;
bool avmap_read;
} // namespace

// Finds the line that begins with key, ignoring case and leading spaces, then reads the
// tab-indented lines below it as pairs of target and memory. The first line without a tab ends the
// block. A pair may also stand on the key line itself.
void read_avmap(const char *key, const char *file) {
  FILE *f = fopen(file, "r");
  if (!f) alert_numNoLine(141, "avmap", file);
  avmap_read = true;
  char line[258];
  bool in_block = false, found = false;
  auto entry = [](const char *text) {
    char target[258], memory[258];
    int n = sscanf(text, "%257s %257s", target, memory);
    if (n < 1) return;
    link_symbol *t = sym_lookup(target, SY_PSECT);
    if (!t) t = sym_lookup(target, SY_CLASS);
    // Unknown targets are skipped, except "-", which avmap_lookup uses as the default.
    if (!t && strcmp(target, "-")) return;
    if (n < 2) {
      alert_numNoLine(463);
      return;
    }
    avmap.push_back({cache_string(target), cache_string(memory)});
  };
  while (fgets(line, sizeof line, f)) {
    line[strcspn(line, "\r\n")] = 0;
    if (in_block) {
      if (line[0] != '\t') break;
      entry(line + 1);
      continue;
    }
    const char *p = line;
    while (*p == ' ')
      p++;
    if (!*p || *p == '#') continue;
    size_t kl = strlen(key);
    if (!strncasecmp(p, key, kl) && (!p[kl] || p[kl] == ' ' || p[kl] == '\t')) {
      found = in_block = true;
      entry(p + kl);
    }
  }
  fclose(f);
  if (!found) alert_numNoLine(464);
}

const char *avmap_lookup(const char *name) {
  for (const AvEntry &e : avmap)
    if (!strcmp(e.target, name)) return e.memory;
  for (const AvEntry &e : avmap)
    if (!strcmp(e.target, "-")) return e.memory;
  return avmap.empty() ? "" : avmap[0].memory;
}

static void sym_printf(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
static void sym_printf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  vfprintf(symfp, fmt, ap);
  va_end(ap);
}

void write_symline(link_symbol s) {
  link_symbol *ps = s.psect;
  const char *psname = "";
  uint32_t selector = 0;
  link_psect *p = nullptr;
  unsigned t = s.flags & SY_TYPE;
  if (ps && ps->ps && t != T_REDIRECT) {
    // A psect merged into another holds just an offset, so delta and addresses come from the psect
    // that took it in. The symbol is a copy, so scaling its value leaves the table alone: 0x20 at
    // delta 2 is written as 0x10.
    link_symbol *rec = ps->psect && sym_isPsect(ps->psect) ? ps->psect : ps;
    p = rec->ps;
    s.value /= ps_delta(p);
    psname = opt.symonly ? "" : ps->name;
    if (opt.gspec) selector = p->ps_selector;
  }
  if (symfp) {
    if (!opt.symlong) {
      if (t == T_PLAIN || t == T_EXTERN) sym_printf("%4.4X %s\n", s.value, s.name);
    } else if (opt.avmap) {
      sym_printf("AS %s %s:%X\n", s.name, avmap_lookup(p ? p->ps_sym->name : "-"), s.value);
    } else {
      if (pass == 2 && cur_name && cur_name != last_symobj) {
        last_symobj = cur_name;
        sym_printf("%s\n", cur_name);
      }
      if (t == T_REG)
        sym_printf("%s reg %X\n", s.name, s.value);
      else if (t == T_FILNAM)
        sym_printf("%s\n", s.name);
      else if (t == T_STACK)
        sym_printf("%s stk %d\n", s.name, (int32_t)s.value);
      else {
        sym_printf("%s %X", s.name, s.value);
        if (p) {
          // Load minus link as signed hex: link 0x8000 and load 0x100 print -7F00.
          if (p->ps_load >= p->ps_link)
            sym_printf(" %X", p->ps_load - p->ps_link);
          else
            sym_printf(" -%X", p->ps_link - p->ps_load);
          if (opt.symplus) {
            const char *cls = class_name(p);
            link_dabs *d = dabs_find(s.name);
            sym_printf(" %s %u", *cls ? cls : "ABS", d ? d->space : p->ps_space);
          }
        }
        sym_printf("\n");
      }
    }
  }
  if (opt.binary) return;
  if (opt.symonly && t >= 2 && t <= 7) return;
  size_t pl = strlen(psname), nl = strlen(s.name);
  bool x = opt.gspec != nullptr;
  // Value, flags, optional selector, then two NUL-terminated names: psect "text" and symbol
  // "_main" take 6 + 5 + 6 = 17 bytes, or 19 with a selector. A record longer than OBJREC_WRITEMAX
  // is left out.
  unsigned len = (unsigned)(6 + (x ? 2 : 0) + pl + 1 + nl + 1);
  if (len > OBJREC_WRITEMAX) return;
  uint8_t *e = outrec_start(x ? REC_XSYM : REC_SYM, len);
  put32(e, s.value);
  put16(e + 4, (uint16_t)s.flags);
  unsigned pos = 6;
  if (x) {
    put16(e + 6, (uint16_t)selector);
    pos = 8;
  }
  memcpy(e + pos, psname, pl + 1);
  memcpy(e + pos + pl + 1, s.name, nl + 1);
}
