// Relocation: storing values into fields of 1 to 4 bytes or 1 to 15 bits
// with the fixup-overflow rules, the postfix expression evaluator, the
// RELOC handlers, link-time conditions and listing patches.
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "alert.h"
#include "link.h"
#include "outfile.h"
#include "strcache.h"

// Patches link-time values into the bytes of the current TEXT record and into relocatable
// listings, both through apply_reloc, which adds to what the field holds and checks the fit.
// doreloc2 walks the entries of a record: expressions go to eval_complex, plain kinds to
// reloc_entry, which either resolves them or rewrites them for relocatable output. dolistreloc2
// reads a second record stream through the global record buffer, with patching_listing redirecting
// overflow reports into the listing text. Addresses are held in bytes and divided by a delta to
// give address units.
uint32_t overflow_count, listing_patches;
std::vector<const char *> listing_outputs;

namespace {

enum { STACK_MAX = 256 };

// Where a value is stored: the data of the current TEXT record, or the
// value field of a listing's LR_RELOC record.
struct Field {
  uint8_t *data;
  unsigned datalen;
  unsigned hdrlen;   // for message 508
  uint32_t linkaddr; // link address of data[0], bytes
  // Bytes per address unit. field_units divides by it, so it must not be 0; the fields built
  // without TEXT data use 1.
  uint32_t delta;
};

// The target of an entry or an expression, for the overflow rules.
struct Target {
  link_symbol *sym; // symbol or psect entry, or null
  bool is_symbol;
};

// While set, report_overflow writes to listing_text instead of raising alerts, so it must be
// cleared again before ordinary relocation goes on.
bool patching_listing;
unsigned listing_overflows_reported, listing_overflows_written;
std::string listing_text;

uint32_t field_units(const Field &f, unsigned offset) {
  return (f.linkaddr + offset) / f.delta;
}

link_psect *target_psect(const Target &t) {
  if (!t.sym) return nullptr;
  if (t.is_symbol) return t.sym->psect && t.sym->psect->ps ? t.sym->psect->ps : nullptr;
  return t.sym->ps;
}

// Result in address units: link 200h, base 10h and delta 2 give 108h. For an overlaid psect the
// base is left out.
uint32_t psect_address(link_symbol *ps) {
  link_psect *p = ps->ps;
  uint32_t base = (ps->flags & SY_OVRLD) ? 0 : p->ps_base;
  return (p->ps_link + base) / ps_delta(p);
}

uint32_t symbol_value(link_symbol *s) {
  if (s->psect && s->psect->ps) return s->value / ps_delta(s->psect->ps);
  return s->value;
}

link_symbol *enter_symbol(const char *name) {
  link_symbol *s = sym_lookup(name, 0);
  return s ? s : sym_enter(name, SY_GLOBAL);
}

link_symbol *enter_psect(const char *name) {
  return sym_enter(name, SY_PSECT | SY_GLOBAL);
}

// The count goes up even when the report is suppressed. In opt.fixup, bit 4 writes the text into a
// listing, bit 8 silences the alerts, and bits 1 and 2 each choose a message number, so both may
// be raised for one overflow. MK_NOREPORT on the target's psect also silences it.
void report_overflow(const Field &f, unsigned offset, unsigned n, int64_t r, const Target &t,
                     bool complex) {
  overflow_count++;
  if (patching_listing) {
    if (opt.fixup & 4) {
      listing_text += cache_sprintf("\n%17s%s%17s", "",
                                    cache_sprintf("fixup overflow storing 0x%lX in %d byte%s",
                                                  (unsigned long)r, n, n == 1 ? "" : "s"),
                                    "");
      listing_overflows_written++;
    }
    return;
  }
  link_psect *tp = target_psect(t);
  if (tp && (tp->ps_sym->marks & MK_NOREPORT)) return;
  if (opt.fixup & 8) return;
  uint32_t at = f.linkaddr + offset;
  const char *lib = lib_name ? lib_name : "", *colon = lib_name ? ":" : "";
  const char *obj = cur_name ? cur_name : "";
  for (unsigned flag : {1u, 2u}) {
    if (!(opt.fixup & flag)) continue;
    chosen_line = line_at(offset);
    if (complex)
      alert_num(flag == 1 ? 1357 : 2089, (unsigned long)r, n, n == 1 ? "" : "s", (unsigned long)at,
                f.delta, (unsigned long)(at / f.delta), lib, colon, obj, (int)recno, offset);
    else
      alert_num(flag == 1 ? 1356 : 2088, t.is_symbol ? "symbol" : "psect", t.sym ? t.sym->name : "",
                (unsigned long)r, n, n == 1 ? "" : "s", (unsigned long)at, f.delta,
                (unsigned long)(at / f.delta), lib, colon, obj, (int)recno, offset);
  }
}

// Adds value to the field at offset; false when nothing was stored.
bool apply_reloc(const Field &f, unsigned offset, unsigned kind, uint32_t value, uint32_t tflags,
                 const Target &t, bool complex) {
  unsigned w = kind & 15, n;
  uint32_t mask;
  // With both top bits set, the low four bits give a width in bits, otherwise in bytes. Kind CAh
  // is 10 bits wide: n is 2 bytes and the mask 3FFh.
  if ((kind & 0xC0) == 0xC0) {
    n = (w + 7) / 8;
    mask = (1u << w) - 1;
  } else {
    n = w;
    mask = n >= 4 ? 0xFFFFFFFFu : (1u << (8 * n)) - 1;
  }
  if (offset + n > f.datalen) {
    alert_num(508, (int)offset, (int)f.datalen, (int)f.hdrlen);
    return false;
  }
  if (n == 0 || n > 4) {
    alert_num(509, kind);
    return false;
  }
  uint8_t *p = f.data + offset;
  uint32_t old = n == 1 ? p[0] : n == 2 ? get16(p) : n == 3 ? 0 : get32(p);
  // The three-byte order is derived from the four-byte table by dropping one end. Order 0,1,2,3
  // gives positions 0,1,2, while 3,2,1,0 skips its first entry and gives 2,1,0. The store below
  // must use the same rule.
  if (n == 3) {
    const uint8_t *o = order.o32;
    int s = o[0] == 0 ? 0 : 1;
    for (int i = 0; i < 3; i++)
      old |= (uint32_t)p[o[i + s] % 3] << (8 * i);
  }
  uint64_t m = mask;
  int64_t oldv = (int64_t)(old & mask);
  uint32_t top = (mask >> 1) + 1;
  // The old content is a signed addend: FEh in a one-byte field counts as -2, so adding 100h
  // yields FEh.
  if (old & top) oldv -= (int64_t)m + 1;
  int64_t r = (int64_t)(int32_t)value + oldv;
  // Keeping just the low byte for these targets means the overflow test below cannot fire for
  // them.
  if (n == 1 && (tflags & (SY_BASEPAGE | SY_BITSEG))) r &= 0xFF;
  // Only bits under the mask change, so neighbouring bits that share the bytes with a bit field
  // survive.
  uint32_t stored = old ^ ((old ^ (uint32_t)r) & mask);
  if (n == 1)
    p[0] = (uint8_t)stored;
  else if (n == 2)
    put16(p, (uint16_t)stored);
  else if (n == 4)
    put32(p, stored);
  else {
    const uint8_t *o = order.o32;
    int s = o[0] == 0 ? 0 : 1;
    for (int i = 0; i < 3; i++)
      p[o[i + s] % 3] = (uint8_t)(stored >> (8 * i));
  }
  // A result fits when no bit lies outside the mask, or when it is negative and all outside bits
  // are ones. A one-byte field thus takes -256 to 255, covering signed and unsigned use. The
  // truncated value has already been stored, so an overflow is reported but does not stop the
  // patch.
  uint64_t outside = (uint64_t)r & ~m;
  bool overflow = outside != 0 && !(r < 0 && outside == (~m & ~0ull));
  if (overflow) report_overflow(f, offset, n, r, t, complex);
  return true;
}

// Packs a value as an ARM immediate: eight bits plus, above them, half the right-rotation. FF00h
// has 8 trailing zeros and gives CFFh. Rotations are even, so an odd count moves the byte up by
// one: 200h becomes 2 with field 12, or C02h. FFFFh and FFFFFFFFh are the failure results.
uint32_t arm8r(uint32_t v) {
  if (v < 256) return v;
  if (v & 1) return 0xFFFF;
  unsigned n = (unsigned)__builtin_ctz(v);
  if (v & ~(255u << n)) return 0xFFFF;
  uint32_t m = v >> n;
  if (n & 1) {
    m <<= 1;
    if (m > 255) return 0xFFFFFFFF;
    return m | (((33 - n) >> 1) << 8);
  }
  return m | (((32 - n) >> 1) << 8);
}

// EV_NOPATCH means there is nothing to store but pos is past the entry, so the caller can go on
// with the next one.
enum EvalResult { EV_VALUE, EV_NOPATCH, EV_ABORT };

// Evaluates the expression at body[*pos]; advances *pos past its code 0.
// EV_ABORT: the rest of the body cannot be read (unknown operator or cut
// body).
EvalResult eval_complex(const uint8_t *body, unsigned len, unsigned *pos, const Field &f,
                        unsigned offset, unsigned kind, uint32_t *result, Target *target) {
  if (opt.reloc_out || opt.keep_reloc) alert_num(510);
  uint32_t mask;
  unsigned w = kind & 15;
  if ((kind & 0xC0) == 0xC0)
    mask = (1u << w) - 1;
  else
    mask = w >= 4 ? 0xFFFFFFFFu : (1u << (8 * w)) - 1;
  uint32_t st[STACK_MAX];
  unsigned sp = 0;
  bool bad = false;
  const char *key = "";
  auto name = [&](const char **out) {
    const void *nul = memchr(body + *pos, 0, len - *pos);
    if (!nul) return false;
    *out = (const char *)body + *pos;
    *pos = (unsigned)((const uint8_t *)nul - body) + 1;
    return true;
  };
  auto push = [&](uint32_t v) {
    if (sp >= STACK_MAX) {
      bad = true;
      return;
    }
    st[sp++] = v;
  };
  for (;;) {
    if (*pos >= len) {
      alert_num(513);
      return EV_ABORT;
    }
    unsigned code = body[(*pos)++];
    if (code == 0) break;
    const char *nm;
    switch (code) {
    case 1:
    case 2:
    case 13:
    case 14:
    case 21:
      if (!sp) {
        bad = true;
        break;
      }
      st[sp - 1] = code == 1    ? st[sp - 1] % 256
                   : code == 2  ? (st[sp - 1] >> 8) & 255
                   : code == 13 ? ~st[sp - 1]
                   : code == 14 ? 0 - st[sp - 1]
                                : arm8r(st[sp - 1]);
      break;
    case 3:
      if (*pos + 4 > len) {
        alert_num(513);
        return EV_ABORT;
      }
      push(get32(body + *pos));
      *pos += 4;
      break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 15:
    case 17:
    case 22: {
      if (sp < 2) {
        bad = true;
        sp = 0;
        break;
      }
      // The left operand is on top, so the right one is pushed first: pushing 3, then 10, then
      // code 5 gives 7.
      uint32_t L = st[sp - 1], R = st[sp - 2], v = 0;
      switch (code) {
      case 4:
        v = L + R;
        break;
      case 5:
        v = L - R;
        break;
      case 6:
        v = L * R;
        break;
      case 7:
      case 17:
        if (R == 0) {
          alert_num(513);
          v = 0;
        } else {
          v = code == 7 ? L / R : L % R;
        }
        break;
      case 8:
        v = L << (R % 32);
        break;
      case 9:
        v = L >> (R % 32);
        break;
      case 10:
        v = L & R;
        break;
      case 11:
        v = L | R;
        break;
      case 12:
        v = L ^ R;
        break;
      case 15:
        // R packs two numbers: the shift in its low half and a bit to clear in its high half. L =
        // FF0h with R = 00070004h gives FFh, then 7Fh.
        v = (L >> (R & 0xFFFF)) & ~(1u << ((R >> 16) % 32));
        break;
      case 22:
        v = (uint32_t)((int32_t)L >> (R % 32));
        break;
      }
      sp -= 2;
      st[sp++] = v;
      break;
    }
    case 16:
    case 0x50:
    case 0x90:
      if (!name(&nm)) {
        alert_num(513);
        return EV_ABORT;
      }
      {
        link_symbol *ps = enter_psect(nm);
        *target = {ps, false};
        if (code == 16)
          push(psect_address(ps));
        else if (code == 0x50)
          push(psect_address(ps) - field_units(f, offset));
        else {
          push(ps->ps->ps_selector);
          ps->flags |= SY_SIGNED;
        }
      }
      break;
    case 0x20:
    case 0x60:
    case 0xA0:
      if (!name(&nm)) {
        alert_num(513);
        return EV_ABORT;
      }
      {
        link_symbol *s = enter_symbol(nm);
        *target = {s, true};
        if (code == 0x20)
          push(symbol_value(s));
        else if (code == 0x60)
          push(s->psect && (s->psect->flags & SY_ABS) ? symbol_value(s)
                                                      : symbol_value(s) - field_units(f, offset));
        else {
          link_symbol *ps = s->psect && s->psect->ps ? s->psect : nullptr;
          push(ps ? ps->ps->ps_selector : 0);
          if (ps) ps->flags |= SY_SIGNED;
        }
      }
      break;
    // Range check: the value was pushed first and the limit second, and nothing else may be on the
    // stack. Both are sign-extended from the field width but compared as unsigned, so in a
    // one-byte field FEh becomes FFFFFFFEh and exceeds a limit of 7Fh.
    case 18: {
      if (sp != 2) {
        alert_num(511);
        return EV_NOPATCH;
      }
      uint32_t v = st[0], limit = st[1];
      if (mask != 0 && mask != 0xFFFFFFFFu) {
        uint32_t topbit = (mask >> 1) + 1;
        auto sx = [&](uint32_t x) { return (x & topbit) ? (x | ~mask) : (x & mask); };
        v = sx(v);
        limit = sx(limit);
      }
      if (v > limit) {
        chosen_line = line_at(offset);
        alert_num(478, key, (unsigned long)(f.linkaddr + offset), (unsigned long)f.linkaddr,
                  (int)offset, (unsigned long)v, (unsigned long)limit);
      }
      // Code 18 closes the check's entry (no code 0 follows it): the next
      // entry of the record starts right after it.
      return EV_NOPATCH;
    }
    case 19:
      if (!name(&key)) {
        alert_num(513);
        return EV_ABORT;
      }
      // The key, used in the message of code 18, pushes nothing. Skipping the empty-stack test
      // lets it open an expression.
      continue;
    case 20:
      if (!name(&nm)) {
        alert_num(513);
        return EV_ABORT;
      }
      push(sym_lookup(nm, 0) ? 1 : 0);
      break;
    case 23:
      break;
    default:
      alert_num(512, code);
      return EV_ABORT;
    }
    if (bad || sp == 0) {
      alert_num(513);
      // Pass over the rest of the expression without acting on it.
      return EV_ABORT;
    }
  }
  if (sp != 1) {
    // Surplus operands raise the alert, yet the top one is still returned; only an empty stack
    // leaves nothing to patch.
    alert_num(513);
    if (sp == 0) return EV_NOPATCH;
  }
  *result = st[sp - 1];
  return EV_VALUE;
}

Field text_field(void) {
  return Field{text.body + text.hdrlen, text.datalen, text.hdrlen, text.linkaddr, text.delta};
}

bool complex_kind(unsigned kind) {
  unsigned k = kind >> 4;
  return k == 3 || k == 7 || k == 15;
}
bool named_kind(unsigned kind) {
  unsigned k = kind >> 4;
  return k != 0 && k != 8 && k != 0xC && !complex_kind(kind);
}
unsigned field_bytes(unsigned kind) {
  unsigned w = kind & 15;
  return (kind & 0xC0) == 0xC0 ? (w + 7) / 8 : w;
}

// The offset passed in is already reduced by text.written, so that is added back before comparing
// with reloc_end, which tracks the furthest byte covered by an entry passed on.
void out_entry(unsigned offset, unsigned kind, const char *name) {
  size_t nl = strlen(name);
  uint8_t *e = outrec_start(REC_RELOC, (unsigned)(3 + nl + 1));
  put16(e, (uint16_t)offset);
  e[2] = (uint8_t)kind;
  memcpy(e + 3, name, nl + 1);
  unsigned end = offset + text.written + field_bytes(kind);
  if (end > text.reloc_end) text.reloc_end = end;
}

void reloc_entry(unsigned offset, unsigned kind, const char *name) {
  Field f = text_field();
  unsigned hi = kind >> 4;
  unsigned outoff = offset - text.written;
  link_symbol *s = nullptr, *ps = nullptr;
  if (hi == 1 || hi == 4 || hi == 5 || hi == 9 || hi == 0xD) ps = enter_psect(name);
  if (hi == 2 || hi == 6 || hi == 10 || hi == 0xE) {
    s = enter_symbol(name);
    ps = s->psect && s->psect->ps ? s->psect : nullptr;
  }
  if (opt.reloc_out) {
    // A defined symbol is turned into a reference to its psect, so the output entry no longer
    // needs the symbol's name. Kind 2x becomes 1x and 6x becomes 5x; for an absolute psect they
    // become 0x and 4x. The base is taken off here because the code below adds it back for psect
    // kinds. Extern symbols skip this and are passed on by name.
    if (s && sym_type(s) != T_EXTERN && ps) {
      bool abs = (ps->flags & SY_ABS) != 0;
      kind = (kind & ~0x30u) | (abs ? 0 : 0x10);
      uint32_t base = (ps->flags & SY_OVRLD) ? 0 : ps->ps->ps_base;
      apply_reloc(f, offset, kind, (s->value - base) / ps_delta(ps->ps), ps->flags, {s, true},
                  false);
      name = ps->name;
      hi = kind >> 4;
      s = nullptr;
    }
    if (hi == 0) {
      apply_reloc(f, offset, kind, 0, 0, {nullptr, false}, false);
      return;
    }
    if (hi == 0xB || complex_kind(kind)) {
      alert_num(514, kind);
      return;
    }
    uint32_t add = 0;
    if ((hi == 1 || hi == 4 || hi == 5) && ps && !(ps->flags & SY_OVRLD))
      add = ps->ps->ps_base / ps_delta(ps->ps);
    apply_reloc(f, offset, kind, add, ps ? ps->flags : 0, {ps, false}, false);
    out_entry(outoff, kind, name);
    return;
  }
  uint32_t value = 0;
  Target t = {s ? s : ps, s != nullptr};
  uint32_t tflags = ps ? ps->flags : 0;
  switch (hi) {
  case 0:
  case 8:
    break;
  case 1:
  case 0xD:
    value = psect_address(ps);
    break;
  case 4:
  case 5:
    value = psect_address(ps) - field_units(f, offset);
    break;
  case 9:
    value = ps->ps->ps_selector;
    break;
  case 2:
  case 0xE:
  case 6:
  case 10:
    if (!ps) return; // undefined: nothing patched
    value = hi == 10  ? ps->ps->ps_selector
            : hi == 6 ? ((ps->flags & SY_ABS) ? symbol_value(s)
                                              : symbol_value(s) - field_units(f, offset))
                      : symbol_value(s);
    break;
  default:
    alert_num(514, kind);
    return;
  }
  apply_reloc(f, offset, kind, value, tflags, t, false);
  // Bit 80h of the kind decides which of the two options keeps the entry. Targets in absolute
  // psects are not kept.
  bool keep = (opt.keep_reloc && !(kind & 0x80)) || (opt.keep_selreloc && (kind & 0x80));
  if (keep && ps && !(ps->flags & SY_ABS)) out_entry(outoff, kind & ~0x70u, s ? s->name : ps->name);
}

} // namespace

void doreloc1(void) {}

void doreloc2(void) {
  if (!text.valid) return;
  BodyReader r = body_reader();
  while (r.more()) {
    unsigned offset = r.u16();
    unsigned kind = r.u8();
    if (!body_check(r, "RELOC")) return;
    if (complex_kind(kind)) {
      uint32_t v;
      Target t = {nullptr, false};
      Field f = text_field();
      EvalResult er = eval_complex(r.p, r.len, &r.pos, f, offset, kind, &v, &t);
      // After an abort the start of the next entry is unknown, so the rest of the record is given
      // up.
      if (er == EV_ABORT) return;
      if (er != EV_VALUE) continue;
      // High digit 7 is the relative form: the field's own address, in units, comes off the
      // result.
      if ((kind >> 4) == 7) v -= field_units(f, offset);
      if (!opt.reloc_out) apply_reloc(f, offset, kind, v, 0, t, true);
      continue;
    }
    const char *name = "";
    if (named_kind(kind)) name = r.name();
    if (!body_check(r, "RELOC")) return;
    if ((kind >> 4) == 0xC && !opt.reloc_out) {
      alert_num(514, kind);
      continue;
    }
    // Rejected only now, after its name was read, so that the loop stands at the next entry.
    if ((kind >> 4) == 0xB) {
      alert_num(514, kind);
      continue;
    }
    reloc_entry(offset, kind, name);
  }
}

// Sets skipping when the expression gives 0; an expression without a value changes nothing. The
// field is a dummy with no data, and kind 4 selects the full 32-bit width.
void docondexpr(void) {
  uint32_t v = 1;
  Target t = {nullptr, false};
  Field f = {recbuf, 0, 0, 0, 1};
  unsigned pos = 0;
  if (eval_complex(recbuf, reclen, &pos, f, 0, 4, &v, &t) == EV_VALUE && v == 0) skipping = true;
}

// ---- listing patches ----

namespace {

// lstat does not follow symbolic links, so a link to a regular file is refused too.
bool regular_file(const char *path) {
  struct stat st;
  return lstat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// Tries the name as given, then in the directory of the current input. The caller compares the
// used pointer with its own name to learn which one applied, and looks for the listing in the same
// place.
FILE *open_beside(const char *name, const char **used) {
  *used = name;
  if (FILE *f = fopen(name, "rb")) return f;
  const char *dir = cur_name ? cache_dirname(cur_name) : nullptr;
  if (!dir) return nullptr;
  *used = cache_pathJoin(dir, name);
  return fopen(*used, "rb");
}

// Prints the low hex digits of the value: 3 digits of 1234h give 234. Width 8 avoids the mask
// because shifting a 32-bit 1 by 32 is undefined; widths of 0 or above 8 add nothing.
void append_value(const uint8_t *v, unsigned digits) {
  uint32_t x = get32(v);
  if (digits == 1)
    listing_text += cache_sprintf("%X", v[0] & 15);
  else if (digits == 2)
    listing_text += cache_sprintf("%02X", v[0]);
  else if (digits == 3)
    listing_text += cache_sprintf("%03X", get16(v) & 0xFFF);
  else if (digits == 4)
    listing_text += cache_sprintf("%04X", get16(v));
  else if (digits >= 5 && digits <= 8)
    listing_text +=
        cache_sprintf("%0*X", (int)digits, digits == 8 ? x : x & ((1u << (4 * digits)) - 1));
}

} // namespace

void dolistreloc2(void) {
  if (opt.norlf || opt.reloc_out) return;
  BodyReader r = body_reader();
  const char *rlf = link_name(r.name()), *lst = link_name(r.name());
  if (!body_check(r, "LISTRELOC")) return;
  const char *rlf_used, *lst_used = lst;
  FILE *in = open_beside(rlf, &rlf_used);
  if (!in) {
    alert_num(524, rlf);
    return;
  }
  if (rlf_used != rlf) {
    const char *dir = cur_name ? cache_dirname(cur_name) : nullptr;
    if (dir) lst_used = cache_pathJoin(dir, lst);
  }
  // The listing is replaced only when it is a regular file of its own
  // that no input or output of this link names, and the relocatable
  // listing really is one (it begins with IDENT).
  uint8_t hdr[3];
  bool ok = fread(hdr, 1, 3, in) == 3 && hdr[2] == REC_IDENT && regular_file(lst_used);
  for (link_file *fi : inputs)
    if (ok && outfile_sameFile(fi->name, lst_used)) ok = false;
  for (const char *o : {opt.outname, opt.symname, opt.mapname, opt.cmf, opt.udf})
    if (ok && o && outfile_sameFile(o, lst_used)) ok = false;
  if (!ok) {
    fclose(in);
    errno = ENOENT;
    alert_num(524, lst);
    return;
  }
  rewind(in);
  struct stat st;
  // The mode is read before the output is opened, so that fchmod can give the new listing the old
  // permissions.
  stat(lst_used, &st);
  OutFile *of = outfile_open(lst_used, "w");
  if (!of) {
    fclose(in);
    alert_num(524, lst);
    return;
  }
  // Reading the relocatable listing as the current input.
  uint32_t saved_recno = recno;
  // These three are put back after the loop. recbuf, reclen and rectype are not, so afterwards
  // they describe the last listing record read.
  const char *saved_name = cur_name;
  bool saved_skip = skipping;
  cur_name = rlf_used;
  recno = 0;
  patching_listing = true;
  listing_overflows_reported = listing_overflows_written = 0;
  listing_text.clear();
  bool skip = false;
  for (;;) {
    uint8_t h[3];
    if (fread(h, 1, 3, in) != 3) break;
    reclen = h[0] + 256u * h[1];
    rectype = h[2];
    recno++;
    if (reclen >= 510 || fread(recbuf, 1, reclen, in) != reclen) break;
    if (rectype == REC_COND_EXPR) {
      uint32_t v = 0;
      Target t = {nullptr, false};
      Field f = {recbuf, 0, 0, 0, 1};
      unsigned pos = 0;
      if (eval_complex(recbuf, reclen, &pos, f, 0, 4, &v, &t) == EV_VALUE) skip = v != 0;
    } else if (rectype == REC_LR_TEXT) {
      if (!skip) listing_text.append((const char *)recbuf, reclen);
    } else if (rectype == REC_LR_RELOC) {
      if (skip || reclen < 7) continue;
      // The record holds four value bytes, an offset, a kind, a digit count and then the
      // expression. The value is patched in this local copy and then printed; if the expression
      // gives no value, the bytes are printed as they came.
      uint8_t value[4];
      memcpy(value, recbuf, 4);
      unsigned off = recbuf[4], kind = recbuf[5], digits = recbuf[6];
      Field f = {value, 4, 0, text.linkaddr, text.delta ? text.delta : 1};
      unsigned pos = 7;
      uint32_t v;
      Target t = {nullptr, false};
      if (eval_complex(recbuf, reclen, &pos, f, off, kind, &v, &t) == EV_VALUE) {
        if ((kind >> 4) == 7) v -= field_units(f, off);
        apply_reloc(f, off, kind, v, 0, t, true);
      }
      append_value(value, digits);
    } else if (rectype == REC_IDENT) {
      continue;
    } else {
      break;
    }
  }
  fclose(in);
  patching_listing = false;
  recno = saved_recno;
  cur_name = saved_name;
  skipping = saved_skip;
  if (fwrite(listing_text.data(), 1, listing_text.size(), of->fp) != listing_text.size()) {
    outfile_abandon(of);
    alert_num(413, "list file");
  }
  fchmod(fileno(of->fp), st.st_mode & 07777);
  if (!outfile_commit(of)) alert_num(413, "list file");
  if (!listing_overflows_reported && listing_overflows_written) alert_num(2091, lst);
  listing_patches += listing_overflows_written;
}
