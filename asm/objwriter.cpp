// Object writer: the record stream of one object, written through five
// 512-byte record buffers {u16 body length, u8 kind, body}.
#include "objwriter.h"
#include "alert.h"
#include "chip.h"
#include "debug.h"
#include "expr.h"
#include "object.h"
#include "parse.h"
#include "sets.h"
#include "strcache.h"
#include "symbols.h"
#include "vector.h"
#include <cstdarg>
#include <cstdlib>
#include <cstring>

// Builds an object in memory buffers and sends each one out as a record when it fills up or its
// turn comes. obj_begin writes the identification, psects, symbols and DABS entries; the program's
// bytes and relocations then collect in ob_text and ob_reloc, and obj_finish flushes them, pads
// the psects and closes the record stream. PSECT-like records borrow ob_reloc, so pending
// relocations must be flushed before one is begun. Write errors are remembered in obj_writefail
// and decide the result of obj_finish. The emtext functions at the end are a separate growing text
// buffer.
objbuf ob_text, ob_reloc, ob_sym, ob_dabs, ob_fninfo;
asm_symbol *obj_curpsect;
FILE *obj_stream;
const char *obj_listfile, *obj_rlffile;

static Vector *obj_dabs;
static uint16_t obj_fnalign_group;
static bool obj_writefail;
// The TEXT header of the current psect did not fit a record (506): its
// data is dropped instead of written under a broken header.
static bool obj_textrefused;

// ---- buffers ----

void ob_reset(objbuf *o, int kind) {
  o->b[2] = (uint8_t)kind;
  o->pos = 3;
  // datastart separates a record's own header from its data. text_header moves it past the address
  // and psect name, so that ob_empty still reports a record without data as empty.
  o->datastart = 3;
}

bool ob_room(const objbuf *o, uint32_t n) {
  return o->pos + n <= 3 + OBJ_BODYMAX;
}
bool ob_empty(const objbuf *o) {
  return o->pos <= o->datastart;
}

void ob_put8(objbuf *o, uint32_t v) {
  // A byte beyond the buffer is dropped without a report, so entry sizes are checked before
  // anything is put.
  if (o->pos < sizeof o->b) o->b[o->pos++] = (uint8_t)v;
}

void ob_put16(objbuf *o, uint32_t v) {
  ob_put8(o, v & 0xFF);
  ob_put8(o, (v >> 8) & 0xFF);
}

// 32-bit fields hold values between -2^31 and 2^32-1; the low 32 bits go out.
void ob_put32(objbuf *o, int64_t v) {
  if (db_assertMode &&
      !((v <= INT32_MAX && v >= INT32_MIN) || (v >= 0 && v <= (int64_t)UINT32_MAX)))
    db_assert("(val <= INT32_MAX && val >= INT32_MIN) || val <= UINT_MAX", __FILE__, __LINE__);
  uint32_t u = (uint32_t)v;
  for (int i = 0; i < 4; i++)
    ob_put8(o, (u >> (8 * i)) & 0xFF);
}

void ob_putstr(objbuf *o, const char *s) {
  size_t n = strlen(s) + 1;
  // A string that does not fit is cut and loses its zero byte; callers therefore count the
  // terminator in the size they pass to entry_fits.
  if (o->pos + n > sizeof o->b) n = sizeof o->b - o->pos;
  memcpy(o->b + o->pos, s, n);
  o->pos += (uint32_t)n;
}

// Without a stream this does nothing. With check false a short write is neither reported nor
// remembered here.
static void obj_write(const void *p, size_t n, bool check) {
  if (!obj_stream) return;
  if (fwrite(p, 1, n, obj_stream) != n && check) {
    obj_writefail = true;
    alert_num(804);
  }
}

static void ob_writeout(objbuf *o, bool check) {
  // The length field counts the body only, not the 3 header bytes. The position is left as it was,
  // so the caller must reset the buffer.
  uint32_t len = o->pos - 3;
  o->b[0] = len & 0xFF;
  o->b[1] = (len >> 8) & 0xFF;
  obj_write(o->b, o->pos, check);
}

void ob_flush(objbuf *o) {
  ob_writeout(o, true);
  // The kind byte stays in place, so the next entries form another record of the same kind.
  o->pos = o->datastart = 3;
}

// An entry of n bytes that cannot fit an empty body is refused (506).
static bool entry_fits(uint32_t n) {
  if (n <= OBJ_BODYMAX) return true;
  alert_num(506, 3, (int)n);
  return false;
}

// ---- TEXT records ----

static void text_header(asm_symbol *p, int kind) {
  // The kind argument is for ob_reloc; the text buffer is a TEXT record in every case.
  ob_reset(&ob_text, REC_TEXT);
  obj_textrefused = false;
  if (!p) return;
  // Four address bytes, the name and its zero byte: a name of 504 characters gives exactly 509 and
  // fits, one of 505 is refused.
  uint32_t hdr = 4 + (uint32_t)strlen(p->s_name) + 1;
  if (hdr > OBJ_BODYMAX) {
    // Reported once per psect, not for every record its data would need.
    static asm_symbol *reported;
    if (reported != p) alert_num(506, 3, (int)hdr);
    reported = p;
    obj_textrefused = true;
    ob_text.datastart = ob_text.pos;
    return;
  }
  ob_put32(&ob_text, (int64_t)p->s_psect.p_curr);
  ob_putstr(&ob_text, p->s_name);
  ob_text.datastart = ob_text.pos;
  ob_reset(&ob_reloc, kind);
}

void newtext(void) {
  text_header(obj_curpsect, REC_RELOC);
}

// Text goes out ahead of the relocations collected with it. For a refused psect both buffers are
// emptied without being written.
void flushtext(void) {
  if (!obj_textrefused) {
    if (!ob_empty(&ob_text)) ob_writeout(&ob_text, true);
    if (!ob_empty(&ob_reloc)) ob_writeout(&ob_reloc, true);
  }
  // The position returns to datastart, not to 3, so the old header with its old address remains.
  // Data at a new address needs newtext, which starttext calls after the flush.
  ob_text.pos = ob_text.datastart;
  ob_reloc.pos = 3;
}

void starttext(bool listing) {
  flushtext();
  if (!listing) {
    newtext();
  } else {
    ob_reset(&ob_text, REC_LR_TEXT);
  }
}

void obj_setpsect(asm_symbol *p) {
  if (p == obj_curpsect) return;
  // Changing the current psect before the flush does no harm: the pending record already carries
  // the old psect's name and address in its header.
  obj_curpsect = p;
  starttext(false);
}

// ---- the object ----

uint32_t obj_ident_record(uint8_t *rec, const char *machine) {
  uint8_t *body = rec + 3;
  uint32_t n = 0;
  const uint8_t order[6] = {0, 1, 2, 3, 0, 1};
  memcpy(body, order, 6);
  n = 6;
  size_t m = machine ? strlen(machine) : 0;
  // Cut to 500 characters, the body is at most 6 + 500 + 1 + 2 = 509 bytes, so rec needs room for
  // 512.
  if (m > OBJ_MACHINE_MAX) m = OBJ_MACHINE_MAX;
  memcpy(body + n, machine ? machine : "", m);
  n += (uint32_t)m;
  body[n++] = 0;
  body[n++] = OBJ_VERSION_MAJOR;
  body[n++] = OBJ_VERSION_MINOR;
  rec[0] = (uint8_t)(n & 0xFF);
  rec[1] = (uint8_t)(n >> 8);
  rec[2] = REC_IDENT;
  return n + 3;
}

void startobj(const char *machine) {
  uint8_t rec[3 + 512];
  // The argument call fills rec and returns its full length before obj_write runs.
  obj_write(rec, obj_ident_record(rec, machine), false);
  if (!obj_curpsect) obj_curpsect = abs_psect;
  text_header(obj_curpsect, REC_RELOC);
  // text_header leaves ob_reloc untouched when it refuses a psect's name or gets no psect, so the
  // kind is set here in any case.
  ob_reset(&ob_reloc, REC_RELOC);
  ob_reset(&ob_dabs, REC_DABS);
  ob_reset(&ob_fninfo, REC_FNINFO);
}

// PSECT-family records go out at once through the relocation buffer.
static void direct_begin(int kind) {
  // This discards whatever ob_reloc holds, so relocations must have been flushed by now.
  ob_reset(&ob_reloc, kind);
}
static void direct_end(void) {
  ob_writeout(&ob_reloc, true);
  ob_reset(&ob_reloc, REC_RELOC);
}

void putpsects(void) {
  Vector *order = psect_order();
  for (uint32_t i = 0; i < vec_size(order); i++) {
    asm_symbol *p = (asm_symbol *)vec_elementAt(order, i);
    asm_psect *ps_ = &p->s_psect;
    uint32_t nlen = (uint32_t)strlen(p->s_name) + 1;
    const char *cls = ps_->p_class ? ps_->p_class->s_name : "";
    const char *with = ps_->p_with ? ps_->p_with->s_name : "";
    // A psect whose name does not fit gets none of the three records.
    if (!entry_fits(2 + nlen)) continue;
    direct_begin(REC_PSECT);
    ob_put16(&ob_reloc,
             (uint32_t)(p->s_flags & PSECT_FLAGMASK) | (ps_->p_bigseg ? PSECT_BIGSEG : 0u));
    ob_putstr(&ob_reloc, p->s_name);
    direct_end();
    // The extended record is written only if one of these attributes is set. entry_fits comes
    // last, so 506 is reported only for a record that is really wanted.
    if ((ps_->p_size || ps_->p_reloc || ps_->p_class || ps_->p_with || ps_->p_space ||
         ps_->p_delta) &&
        entry_fits(14 + nlen + (uint32_t)strlen(cls) + 1 + (uint32_t)strlen(with) + 1)) {
      direct_begin(REC_XPSECT);
      ob_put32(&ob_reloc, (int64_t)ps_->p_size);
      ob_put16(&ob_reloc, (uint32_t)ps_->p_reloc);
      ob_put16(&ob_reloc, 0);
      ob_put8(&ob_reloc, ps_->p_space);
      ob_put8(&ob_reloc, ps_->p_delta);
      ob_put8(&ob_reloc, 0);
      ob_put8(&ob_reloc, 0);
      ob_putstr(&ob_reloc, p->s_name);
      ob_putstr(&ob_reloc, cls);
      ob_putstr(&ob_reloc, with);
      direct_end();
    }
    // Bounds are written for psects that are both absolute and overlaid, and for those with a
    // base; the fixed fields take 1 + 2 + 4 + 4 + 1 + 1 = 13 bytes.
    if ((((p->s_flags & S_ABS) && (p->s_flags & S_OVRLD)) || ps_->p_base) &&
        entry_fits(13 + nlen + (uint32_t)strlen(cls) + 1)) {
      direct_begin(REC_PSECTBOUND);
      ob_put8(&ob_reloc, 13);
      ob_put16(&ob_reloc, (uint32_t)(p->s_flags & PSECTBOUND_FLAGMASK));
      ob_put32(&ob_reloc, (int64_t)ps_->p_base);
      ob_put32(&ob_reloc, (int64_t)ps_->p_top);
      ob_put8(&ob_reloc, ps_->p_space);
      ob_put8(&ob_reloc, ps_->p_delta);
      ob_putstr(&ob_reloc, p->s_name);
      ob_putstr(&ob_reloc, cls);
      direct_end();
    }
  }
}

// ---- symbols ----

void putsym(asm_symbol *s, uint16_t flags) {
  // v points into the symbol, so resolving an alias here also changes the symbol's stored value.
  asm_value *v = &s->s_value;
  bool redirect = false;
  if (v->v_rtype == VK_SYM && v->v_base && v->v_base != s) {
    asm_symbol *cur = v->v_base;
    int64_t sum = v->v_offs;
    // Follows a chain of aliases and adds up the offsets. With a = b + 2, b = c + 3 and c at psect
    // offset 0x10, sum reaches 5 and a becomes offset 0x15 in c's psect. The guard ends a chain
    // that loops, and the value then stays as it was.
    for (int guard = 0; guard < 10000; guard++) {
      asm_value *cv = &cur->s_value;
      if (cv->v_rtype == VK_SYM && cv->v_base && cv->v_base != cur) {
        sum += cv->v_offs;
        cur = cv->v_base;
        continue;
      }
      break;
    }
    asm_value *cv = &cur->s_value;
    if (cv->v_rtype == VK_PSECT || cv->v_rtype == VK_ABS) {
      *v = *cv;
      v->v_offs = cv->v_offs + sum;
    } else if (cv->v_rtype == VK_SYM && cv->v_base == cur) {
      // The chain ended at a symbol that is its own base, so there is no address to give. A global
      // alias becomes a redirect entry with the target's name in the psect field; a local one gets
      // no entry.
      expr_symref(v, cur);
      v->v_offs = sum;
      if (!(flags & SK_GLOBAL)) return;
      redirect = true;
    }
  }
  const char *psect = "";
  if (redirect) {
    flags = SK_REDIRECT | SK_GLOBAL;
    psect = v->v_base->s_name;
  } else if (v->v_rtype == VK_PSECT && v->v_base) {
    psect = v->v_base->s_name;
  }
  uint32_t size = 6 + (uint32_t)strlen(psect) + 1 + (uint32_t)strlen(s->s_name) + 1;
  if (!entry_fits(size)) return;
  // An entry is never split over two records: the buffer is flushed first when the entry would
  // reach its end.
  if (ob_sym.pos + size >= sizeof ob_sym.b) ob_flush(&ob_sym);
  ob_put32(&ob_sym, v->v_offs);
  ob_put16(&ob_sym, flags);
  ob_putstr(&ob_sym, psect);
  ob_putstr(&ob_sym, s->s_name);
}

// Uses the entry layout of putsym, but takes the value and psect name as given, without a symbol.
void putlinesym(int kind, const char *name, uint32_t value, const char *psect) {
  uint32_t size = 6 + (uint32_t)strlen(psect) + 1 + (uint32_t)strlen(name) + 1;
  if (!entry_fits(size)) return;
  if (ob_sym.pos + size >= sizeof ob_sym.b) ob_flush(&ob_sym);
  ob_put32(&ob_sym, value);
  ob_put16(&ob_sym, (uint32_t)kind);
  ob_putstr(&ob_sym, psect);
  ob_putstr(&ob_sym, name);
}

void putextern(asm_symbol *s) {
  putsym(s, SK_EXTERN | SK_GLOBAL);
}

static void putsyms_first(asm_symbol *s, void *) {
  uint64_t f = s->s_flags;
  if (((f & (S_FNADDR | S_FNROOT)) || s->s_fnsize1 || s->s_fnsize2 || s->s_fnpaired) &&
      !(f & S_GLOBAL)) {
    // A symbol with function information must have an entry even if it is not global. The changed
    // flag also lets it pass the test in putsyms_second.
    s->s_flags |= S_LOCAL;
    f = s->s_flags;
  }
  if (f & S_PSECT) return;
  if (!(f & (S_GLOBAL | S_LOCAL))) return;
  if (f & (S_NOTE | S_CLASS | S_DABS)) return;
  // An undefined symbol is written only if something refers to it; one that was merely declared
  // leaves no external entry.
  bool referenced = (f & S_FNROOT) || s->s_refcnt ||
                    (s->s_defop && s->s_defop->op_refs && vec_size(s->s_defop->op_refs));
  if (f & S_UNDEF) {
    if (referenced) putsym(s, (f & S_LOCAL) ? SK_EXTERN : SK_EXTERN | SK_GLOBAL);
    return;
  }
  // The mask 0x1F keeps the four kind bits and SK_GLOBAL.
  putsym(s, (f & S_LOCAL) ? (uint16_t)SK_LOCAL : (uint16_t)(f & 0x1F));
}

// Zero can stand for refusal because an entry holds at least a kind byte and one terminator.
static uint32_t fn_check(uint32_t n) {
  return entry_fits(n) ? n : 0;
}

static void fninfo_room(uint32_t n) {
  if (ob_fninfo.pos + n >= sizeof ob_fninfo.b) ob_flush(&ob_fninfo);
}

void putfnpair(int kind, const char *a, const char *b) {
  uint32_t n = fn_check(1 + (uint32_t)strlen(a) + 1 + (uint32_t)strlen(b) + 1);
  if (!n) return;
  fninfo_room(n);
  ob_put8(&ob_fninfo, (uint32_t)kind);
  ob_putstr(&ob_fninfo, a);
  ob_putstr(&ob_fninfo, b);
}

void putfnindir(const char *name, uint16_t sig) {
  uint32_t n = fn_check(1 + (uint32_t)strlen(name) + 1 + 2);
  if (!n) return;
  fninfo_room(n);
  ob_put8(&ob_fninfo, 3);
  ob_putstr(&ob_fninfo, name);
  ob_put16(&ob_fninfo, sig);
}

void putfnsize(const char *name, uint32_t a, uint32_t b) {
  uint32_t n = fn_check(1 + (uint32_t)strlen(name) + 1 + 8);
  if (!n) return;
  fninfo_room(n);
  ob_put8(&ob_fninfo, 5);
  ob_putstr(&ob_fninfo, name);
  ob_put32(&ob_fninfo, a);
  ob_put32(&ob_fninfo, b);
}

void putfnname(int kind, const char *name) {
  uint32_t n = fn_check(1 + (uint32_t)strlen(name) + 1);
  if (!n) return;
  fninfo_room(n);
  ob_put8(&ob_fninfo, (uint32_t)kind);
  ob_putstr(&ob_fninfo, name);
}

void flushfninfo(void) {
  if (!ob_empty(&ob_fninfo)) ob_flush(&ob_fninfo);
}

void putsignat(const char *name, uint16_t sig) {
  if (!entry_fits(2 + (uint32_t)strlen(name) + 1)) return;
  direct_begin(REC_SIGNAT);
  ob_put16(&ob_reloc, sig);
  ob_putstr(&ob_reloc, name);
  // Written unchecked, unlike in direct_end, which is why the write and the reset are spelled out.
  ob_writeout(&ob_reloc, false);
  ob_reset(&ob_reloc, REC_RELOC);
}

static void fnset_pairs(int kind, asm_symbol *s, PtrSet *set) {
  if (!set || ptrset_queryEmpty(set)) return;
  // The member vector is made for this call and destroyed below; the set itself stays as it is.
  Vector *members = ptrset_vector(set);
  for (uint32_t i = 0; i < vec_size(members); i++)
    putfnpair(kind, s->s_name, ((asm_symbol *)vec_elementAt(members, i))->s_name);
  vec_destroy(members);
}

static void putsyms_second(asm_symbol *s, void *) {
  uint64_t f = s->s_flags;
  // Same visibility test as in the first pass, which by now has marked the function symbols
  // S_LOCAL.
  if (!(f & (S_GLOBAL | S_LOCAL)) || (f & S_DABS)) return;
  if (f & S_FNADDR) putfnname(4, s->s_name);
  if (f & S_SIGNAT) putsignat(s->s_name, s->s_signat);
  if (f & S_FNROOT) putfnname(6, s->s_name);
  fnset_pairs(1, s, s->s_fncalls);
  fnset_pairs(2, s, s->s_fnargs);
  fnset_pairs(9, s, s->s_fnbreaks);
  if (s->s_fnindir)
    for (uint32_t i = 0; i < vec_size(s->s_fnindir); i++)
      putfnindir(s->s_name, (uint16_t)(uintptr_t)vec_elementAt(s->s_fnindir, i));
  if (f & S_FNSIZE) putfnsize(s->s_name, s->s_fnsize1, s->s_fnsize2);
}

// Groups that share a member become one: the later group's new members
// join the earlier group and the later group leaves the list.
static void fnalign_merge(Vector *groups) {
  // Groups {a,b}, {c,d}, {b,c}: b is found in the first group, which becomes {a,b,c} while the
  // third leaves. The next round finds c there and gives {a,b,c,d}. Each merge removes a group, so
  // the rounds come to an end.
  bool merged = true;
  while (merged) {
    merged = false;
    for (uint32_t g = 0; g < vec_size(groups); g++) {
      Vector *grp = (Vector *)vec_elementAt(groups, g);
      // Owners are cleared in every round, since a symbol may still point to a group that has left
      // the list.
      for (uint32_t m = 0; m < vec_size(grp); m++)
        ((asm_symbol *)vec_elementAt(grp, m))->s_fnalign = nullptr;
    }
    for (uint32_t g = 0; g < vec_size(groups) && !merged; g++) {
      Vector *grp = (Vector *)vec_elementAt(groups, g);
      for (uint32_t m = 0; m < vec_size(grp); m++) {
        asm_symbol *s = (asm_symbol *)vec_elementAt(grp, m);
        if (s->s_fnalign && s->s_fnalign != grp) {
          Vector *earlier = s->s_fnalign;
          for (uint32_t k = 0; k < vec_size(grp); k++)
            vec_addNotPresent(earlier, vec_elementAt(grp, k));
          vec_removeAt(groups, g);
          merged = true;
          break;
        }
        s->s_fnalign = grp;
      }
    }
  }
}

// Names are cut so that the group number and one name always fit a body.
enum { FNALIGN_NAMEMAX = OBJ_BODYMAX - 3 };

static void putfnalign(Vector *grp) {
  direct_begin(REC_FNALIGN);
  ob_put16(&ob_reloc, obj_fnalign_group);
  bool holds = false;
  for (uint32_t i = 0; i < vec_size(grp); i++) {
    const char *name = ((asm_symbol *)vec_elementAt(grp, i))->s_name;
    size_t len = strlen(name);
    if (len > FNALIGN_NAMEMAX) len = FNALIGN_NAMEMAX;
    // A group too long for one record continues in the next under the same group number, so its
    // members still belong together.
    if (ob_reloc.pos - 3 + len + 1 > OBJ_BODYMAX) {
      ob_writeout(&ob_reloc, true);
      direct_begin(REC_FNALIGN);
      ob_put16(&ob_reloc, obj_fnalign_group);
    }
    memcpy(ob_reloc.b + ob_reloc.pos, name, len);
    ob_reloc.pos += (uint32_t)len;
    ob_put8(&ob_reloc, 0);
    holds = true;
  }
  // Position 5 is the record header and the group number; a group without names writes nothing but
  // still uses up a number.
  if (holds && ob_reloc.pos > 5) ob_writeout(&ob_reloc, true);
  ob_reset(&ob_reloc, REC_RELOC);
  obj_fnalign_group++;
}

void putsyms(void) {
  // The first pass and its flush come before the second pass, so symbol entries precede the
  // function records that name them.
  sym_each(putsyms_first, nullptr);
  if (!ob_empty(&ob_sym)) ob_flush(&ob_sym);
  sym_each(putsyms_second, nullptr);
  if (!ob_empty(&ob_sym)) ob_flush(&ob_sym);
  if (ps.fnalign) {
    fnalign_merge(ps.fnalign);
    for (uint32_t g = 0; g < vec_size(ps.fnalign); g++)
      putfnalign((Vector *)vec_elementAt(ps.fnalign, g));
  }
}

void putfnconf(const char *psect, const char *lprefix, const char *aprefix, uint16_t n) {
  // The 5 covers three terminators and the 16-bit number.
  if (!entry_fits((uint32_t)(strlen(psect) + strlen(lprefix) + strlen(aprefix) + 5))) return;
  direct_begin(REC_FNCONF);
  ob_putstr(&ob_reloc, psect);
  ob_putstr(&ob_reloc, lprefix);
  ob_putstr(&ob_reloc, aprefix);
  ob_put16(&ob_reloc, n);
  direct_end();
}

// ---- DABS ----

void add_dabs(int8_t space, uint64_t addr, uint64_t size, const char *name) {
  // Entries are only collected here; they must be added before putdabs runs to reach the object.
  if (!obj_dabs) obj_dabs = vec_newDefault();
  dabs_entry *e = (dabs_entry *)xmalloc(sizeof(dabs_entry));
  e->space = (uint8_t)space;
  e->addr = addr;
  e->size = size;
  e->name = cache_string(name ? name : "");
  vec_add(obj_dabs, e);
}

Vector *obj_dabs_list(void) {
  return obj_dabs;
}

void objwriter_reset(void) {
  if (obj_dabs) vec_removeAll(obj_dabs);
  obj_fnalign_group = 0; // the run's counter; a new run in this process
  obj_curpsect = nullptr;
}

void putdabs(void) {
  for (uint32_t i = 0; obj_dabs && i < vec_size(obj_dabs); i++) {
    dabs_entry *e = (dabs_entry *)vec_elementAt(obj_dabs, i);
    uint32_t len = (uint32_t)strlen(e->name);
    // An entry takes one space byte, two 32-bit fields, the name and its zero byte. One that is
    // too long is skipped and the rest still go out.
    if (!entry_fits(10 + len)) continue;
    if (ob_dabs.pos + len + 18 >= sizeof ob_dabs.b) ob_flush(&ob_dabs);
    ob_put8(&ob_dabs, e->space);
    ob_put32(&ob_dabs, (int64_t)e->addr);
    ob_put32(&ob_dabs, (int64_t)e->size);
    ob_putstr(&ob_dabs, e->name);
  }
  if (!ob_empty(&ob_dabs)) ob_flush(&ob_dabs);
}

void putpsectpad(asm_symbol *p) {
  asm_psect *q = &p->s_psect;
  // Rounds p_top up to a multiple of p_pad: with top 10 and pad 4 the remainder is 2, so 2 is
  // added to give 12. A pad of 0 leaves it alone.
  if (q->p_pad && q->p_top % q->p_pad) q->p_top += q->p_pad - q->p_top % q->p_pad;
  if (q->p_top <= q->p_written) return;
  if (!entry_fits(4 + (uint32_t)strlen(p->s_name) + 1)) return;
  // A TEXT record with an address and no data, so the psect's end appears in the object although
  // no bytes reach it. flushtext would treat such a record as empty, hence the direct write.
  direct_begin(REC_TEXT);
  ob_put32(&ob_reloc, (int64_t)q->p_top);
  ob_putstr(&ob_reloc, p->s_name);
  direct_end();
}

static void put_start(void) {
  // Works on a copy, so that resolving the aliases does not alter ps.end_addr.
  asm_value v = *ps.end_addr;
  if (v.v_rtype == VK_SYM && v.v_base && !(v.v_base->s_flags & S_UNDEF)) {
    asm_symbol *cur = v.v_base;
    int64_t sum = v.v_offs;
    for (int guard = 0; guard < 10000 && cur->s_value.v_rtype == VK_SYM && cur->s_value.v_base &&
                        cur->s_value.v_base != cur;
         guard++) {
      sum += cur->s_value.v_offs;
      cur = cur->s_value.v_base;
    }
    if (cur->s_value.v_rtype == VK_PSECT) {
      expr_psectrel(&v, cur->s_value.v_base, cur->s_value.v_offs + sum);
    }
  }
  const char *name = "";
  if (v.v_rtype == VK_PSECT && v.v_base) {
    name = v.v_base->s_name;
  } else {
    // A start address that is not psect-relative is reported, but the record is still written with
    // the base's name, or an empty one.
    alert_num(802);
    if (v.v_base) name = v.v_base->s_name;
  }
  if (!entry_fits(4 + (uint32_t)strlen(name) + 1)) return;
  direct_begin(REC_START);
  ob_put32(&ob_reloc, v.v_offs);
  ob_putstr(&ob_reloc, name);
  direct_end();
}

void endobj(void) {
  if (!ob_empty(&ob_sym)) ob_flush(&ob_sym);
  // Must come before the records below, which reuse ob_reloc and would overwrite pending
  // relocations.
  flushtext();
  if (obj_listfile && obj_rlffile) {
    direct_begin(REC_LISTRELOC);
    ob_putstr(&ob_reloc, obj_rlffile);
    ob_putstr(&ob_reloc, obj_listfile);
    direct_end();
  }
  if (ps.end_addr) put_start();
  flushfninfo();
  // Body length 2, low byte first, then the kind and two zero bytes.
  const uint8_t end[5] = {2, 0, REC_END, 0, 0};
  obj_write(end, 5, true);
}

void obj_begin(FILE *out) {
  obj_stream = out;
  obj_writefail = false;
  obj_curpsect = nullptr;
  emit_inlined();
  startobj(machine_ident());
  if (ps.fnconf_set)
    putfnconf(ps.fnconf[0] ? ps.fnconf[0] : "", ps.fnconf[1] ? ps.fnconf[1] : "",
              ps.fnconf[2] ? ps.fnconf[2] : "", (uint16_t)ps.fnconf_num);
  // startobj does not prepare ob_sym, so its kind must be set before putsyms adds the first entry.
  ob_reset(&ob_sym, REC_SYM);
  putpsects();
  putsyms();
  putdabs();
}

bool obj_finish(void) {
  // Flushes the last data first, because the padding records below go through ob_reloc.
  starttext(false);
  for (uint32_t i = 0; ps_list && i < vec_size(ps_list); i++)
    putpsectpad(((psect_node *)vec_elementAt(ps_list, i))->pn_psect);
  endobj();
  // stdio may hold data back, so an error can first show up here. After an earlier failure no
  // second message is given.
  if (obj_stream && fflush(obj_stream) != 0 && !obj_writefail) {
    obj_writefail = true;
    alert_num(804);
  }
  // The stream is let go but not closed here; until the next obj_begin, obj_write does nothing.
  obj_stream = nullptr;
  return !obj_writefail;
}

// ---- line buffer ----

static bool emtext_made;
static char *emtext_chars;
static uint32_t emtext_len, emtext_cap;

// Empties the text but keeps the memory for the next use.
void emtext_reset(void) {
  emtext_made = true;
  emtext_len = 0;
}

void emtext_putc(int c) {
  if (!emtext_made) emtext_reset();
  // Starts at 4096 bytes and doubles when fewer than two bytes are free; the old text is copied
  // before its buffer is freed.
  if (emtext_len + 2 > emtext_cap) {
    uint32_t ncap = emtext_cap ? emtext_cap * 2 : 4096;
    char *n = (char *)xmalloc(ncap);
    if (emtext_chars) memcpy(n, emtext_chars, emtext_len);
    free(emtext_chars);
    emtext_chars = n;
    emtext_cap = ncap;
  }
  emtext_chars[emtext_len++] = (char)c;
}

void emtext_puts(const char *s) {
  while (*s)
    emtext_putc(*s++);
}

void emtext_printf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const char *s = cache_vsprintf(fmt, ap);
  va_end(ap);
  emtext_puts(s);
}

const char *emtext_string(void) {
  if (!emtext_made) return nullptr;
  // The buffer has no terminating zero, so the length is passed along. A buffer never used gives
  // null, an emptied one an empty string.
  return cache_strn(emtext_chars ? emtext_chars : "", emtext_len);
}

uint32_t emtext_length(void) {
  return emtext_len;
}
