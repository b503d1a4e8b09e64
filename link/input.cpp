// Object and library input: the record reader, the byte orders of the
// first IDENT, the IDENT handler, the library passes and the dispatch
// table that sends each record to the handler of its kind and pass.
#include <cstring>

#include "alert.h"
#include "libdir.h"
#include "link.h"
#include "strcache.h"

// Feeds object files and library members to the linker record by record, choosing each record's
// handler from jmptab by its kind and the current pass. readobj drives one object: readrec_next
// fills rectype, reclen and recbuf, and a handler takes the body apart through a BodyReader over
// that shared buffer, so only one object can be read at a time. dolib runs the same loop over the
// library members chosen in pass 0. The first IDENT sets the byte order that get16, get32, put16
// and put32 use from then on, so it must be handled before multi-byte fields in another order are
// read.
int pass;
unsigned rectype, reclen;
uint8_t recbuf[OBJREC_MAXBODY + 4];
std::vector<link_file *> inputs;
// Out of range for inputs until an input is selected, which makes cur_mod return null.
uint32_t cur_input = UINT32_MAX;
int32_t cur_module = -1;
const char *cur_name, *lib_name;
uint32_t recno;
bool skipping;
ObjByteOrder order = {{0, 1, 2, 3}, {0, 1}};
unsigned obj_major, obj_minor;
const char *first_machine;
const link_line *chosen_line;

static bool ident_seen;
// Holds the six permutation bytes unmasked, so that later IDENT records are compared with what the
// first one really said.
static ObjByteOrder first_order;
static const char *architecture;
static bool input_ended; // the current object ended early (505, 1044)

static const char *const record_names[24] = {
    "",         "TEXT",      "PSECT",    "RELOC",      "SYM",       "START",
    "END",      "IDENT",     "XPSECT",   "SEGMENT",    "XSYM",      "SIGNAT",
    "FNINFO",   "FNCONF",    "SEGSTART", "PSECTLIM",   "LISTRELOC", "LR_TEXT",
    "LR_RELOC", "COND_EXPR", "DABS",     "SPACELIMIT", "FNALIGN",   "PSECTBOUND"};

uint32_t get32(const uint8_t *p) {
  return objrec_get32(&order, p);
}
uint16_t get16(const uint8_t *p) {
  return objrec_get16(&order, p);
}
// order.o32[i] is the position of the byte with weight 256^i. With o32 = {3, 2, 1, 0}, the value
// 0x11223344 puts 0x44 at p[3] and 0x11 at p[0].
void put32(uint8_t *p, uint32_t v) {
  for (int i = 0; i < 4; i++)
    p[order.o32[i]] = (uint8_t)(v >> (8 * i));
}
void put16(uint8_t *p, uint16_t v) {
  p[order.o16[0]] = (uint8_t)v;
  p[order.o16[1]] = (uint8_t)(v >> 8);
}

// The readers share a sticky error: once a field would pass the end, bad stays set and later reads
// give 0 without moving pos. With len 6 and pos 4, u32 fails because 8 > 6. A handler can
// therefore read several fields and call body_check once.
uint8_t BodyReader::u8() {
  if (bad || pos + 1 > len) return bad = true, 0;
  return p[pos++];
}
uint16_t BodyReader::u16() {
  if (bad || pos + 2 > len) return bad = true, 0;
  pos += 2;
  return get16(p + pos - 2);
}
uint32_t BodyReader::u32() {
  if (bad || pos + 4 > len) return bad = true, 0;
  pos += 4;
  return get32(p + pos - 4);
}
// The search for the NUL stops at len, so a name cut off by the record's end sets bad and gives an
// empty string.
const char *BodyReader::name() {
  if (bad) return "";
  const void *nul = memchr(p + pos, 0, len - pos);
  if (!nul) return bad = true, "";
  // A view into the record body (its NUL ends it); what is kept beyond
  // the record is pooled by its keeper.
  const char *s = (const char *)p + pos;
  pos = (unsigned)((const uint8_t *)nul - p) + 1;
  return s;
}

const char *link_name(const char *s, size_t n) {
  static std::unordered_map<std::string_view, const char *> pool(1 << 16);
  auto it = pool.find(std::string_view(s, n));
  if (it != pool.end()) return it->second;
  // The map's key is a view of this copy, not of the caller's text, which may sit in recbuf and be
  // overwritten. The copy must never be freed or changed while the pool exists.
  char *copy = new char[n + 1];
  memcpy(copy, s, n);
  copy[n] = 0;
  pool.emplace(std::string_view(copy, n), copy);
  return copy;
}

BodyReader body_reader(void) {
  return BodyReader{recbuf, reclen, 0, false};
}

bool body_check(BodyReader &r, const char *what) {
  if (!r.bad) return true;
  alert_num(502, what ? what : record_names[rectype < 24 ? rectype : 0], (int)reclen);
  return false;
}

// Falls back to the file's own tables when no library module is current or its slot is still null,
// so a null result means only that no input is selected.
link_module *cur_mod(void) {
  if (cur_input >= inputs.size()) return nullptr;
  link_file *f = inputs[cur_input];
  if (cur_module >= 0 && (size_t)cur_module < f->modules.size() && f->modules[cur_module])
    return f->modules[cur_module];
  return &f->mod;
}

const char *sym_modname(const link_symbol *s) {
  if (s->file >= inputs.size()) return "";
  link_file *f = inputs[s->file];
  if (s->module >= 0 && (size_t)s->module < f->modules.size() && f->modules[s->module])
    return cache_sprintf("%s: %s", f->name, f->modules[s->module]->name);
  return f->name;
}

const char *sym_modname2(const link_symbol *s) {
  if (s->file >= inputs.size()) return "-";
  link_file *f = inputs[s->file];
  if (s->module >= 0 && (size_t)s->module < f->modules.size() && f->modules[s->module])
    return f->modules[s->module]->name;
  return f->name;
}

int readrec_next(FILE *fp) {
  if (input_ended) return REC_END;
  uint8_t hdr[3];
  if (fread(hdr, 1, 3, fp) != 3) {
    alert_num(505);
    input_ended = true;
    rectype = REC_END;
    reclen = 0;
    return REC_END;
  }
  // The length is low byte first whatever order says, because the header must be readable before
  // any IDENT. Header bytes 2C 01 07 give 44 + 256 = 300 body bytes and kind 7, an IDENT.
  reclen = hdr[0] + 256u * hdr[1];
  rectype = hdr[2];
  recno++;
  if (rectype < 1 || rectype > 23) alert_num(380, (int)rectype);
  if (reclen >= 510) {
    alert_num(506, 3, (int)reclen);
    // The body is passed over unread, and with it the rest of the object.
    if (fseek(fp, (long)reclen, SEEK_CUR) != 0) {
      input_ended = true;
      return REC_END;
    }
    // From here readobj passes over records until END, whose handler still runs.
    skipping = true;
    reclen = 0;
    return 0;
  }
  if (fread(recbuf, 1, reclen, fp) != reclen) {
    alert_num(1044);
    input_ended = true;
    rectype = REC_END;
    reclen = 0;
    return REC_END;
  }
  // Clears what a longer earlier record left behind the body.
  memset(recbuf + reclen, 0, sizeof recbuf - reclen);
  return (int)rectype;
}

typedef void (*Handler)(void);
extern Handler jmptab[25][3];

void readrec_begin(void) {
  input_ended = false;
}

void readobj(FILE *fp) {
  skipping = false;
  sym_forgetPsect();
  input_ended = false;
  if (jmptab[0][pass]) jmptab[0][pass]();
  for (;;) {
    int kind = readrec_next(fp);
    if (kind == REC_END) {
      // Runs for an END made up by readrec_next after broken input too, so an object that was cut
      // short is still closed.
      if (jmptab[REC_END][pass]) jmptab[REC_END][pass]();
      break;
    }
    if (kind == 0 || skipping) continue;
    if (jmptab[kind][pass]) jmptab[kind][pass]();
  }
  input_ended = false;
  recno = 0;
}

void doident0(void) {
  BodyReader r = body_reader();
  uint8_t perm[6];
  // These bytes are read singly, as they define the order that wider reads depend on.
  for (int i = 0; i < 6; i++)
    perm[i] = r.u8();
  const char *machine = r.name();
  if (!body_check(r, "IDENT")) return;
  obj_major = obj_minor = 0;
  if (r.pos + 2 <= r.len) {
    obj_major = r.p[r.pos];
    obj_minor = r.p[r.pos + 1];
  }
  const char *colon = strchr(machine, ':');
  if (colon) {
    const char *arch = cache_string(colon + 1);
    if (architecture && strcmp(arch, architecture)) alert_num(2081, arch, architecture);
    if (!architecture) architecture = arch;
  }
  // The name is cached because machine points into recbuf, while first_machine outlives the
  // record.
  const char *mname =
      colon ? cache_strn(machine, (size_t)(colon - machine)) : cache_string(machine);
  if (ident_seen) {
    const uint8_t *fo = first_order.o32;
    for (int i = 0; i < 6; i++)
      if (perm[i] != (i < 4 ? fo[i] : first_order.o16[i - 4])) alert_num(503);
  } else {
    ident_seen = true;
    // The masks keep the working order's indices within 0..3 and 0..1, so get32 and put32 cannot
    // be steered outside their field by odd permutation bytes.
    ObjByteOrder bo;
    for (int i = 0; i < 4; i++)
      bo.o32[i] = perm[i] & 3;
    for (int i = 0; i < 2; i++)
      bo.o16[i] = perm[4 + i] & 1;
    order = first_order = bo;
    for (int i = 0; i < 4; i++)
      first_order.o32[i] = perm[i];
    for (int i = 0; i < 2; i++)
      first_order.o16[i] = perm[4 + i];
    if (opt.map) {
      if (obj_major || obj_minor)
        map_printf("Object code version is %d.%d\n\n", obj_major, obj_minor);
      map_printf("Machine type is %s\n\n", opt.machine_q ? opt.machine_q : mname);
    }
    if (!opt.binary) putrec(REC_IDENT, reclen, recbuf);
    // Versions up to 3.11 pass; 3.12 and 4.0 both raise the alert.
    if (obj_major > 3 || (obj_major == 3 && obj_minor >= 12)) alert_num(504, 3, 11);
    first_machine = mname;
  }
}

// ---- libraries ----

static const char *pcode_ext = ".p1";

static bool is_pcode(const char *name) {
  return cache_hasSuffix(name, pcode_ext);
}

static void read_chosen(FILE *fp, link_file *f, const LibDir &dir) {
  for (uint32_t i = 0; i < dir.count; i++) {
    const LibMember &m = dir.members[i];
    if (is_pcode(m.name)) f->chosen[i] = 0;
    if (!f->chosen[i]) continue;
    if (fseek(fp, (long)m.offset, SEEK_SET) != 0) alert_num(417, lib_name);
    cur_module = (int32_t)i;
    cur_name = m.name;
    readobj(fp);
  }
  cur_module = -1;
  cur_name = nullptr;
}

// Chooses members until a round adds none. A member is wanted when it offers, with flag 0, a
// symbol that is still extern and not yet marked MK_PROVIDED. Choosing it enters all its symbols,
// so its own needs can pull in further members. If member 1 needs something from member 0, round 1
// takes member 1, round 2 takes member 0 and round 3 ends the loop.
static void libpass0(link_file *f, const LibDir &dir) {
  f->chosen.assign(dir.count, 0);
  f->modules.assign(dir.count, nullptr);
  unsigned rounds = 0;
  bool chose;
  do {
    chose = false;
    rounds++;
    for (uint32_t i = 0; i < dir.count; i++) {
      const LibMember &m = dir.members[i];
      if (is_pcode(m.name)) {
        f->chosen[i] = 0;
        continue;
      }
      if (f->chosen[i]) continue;
      bool wanted = false;
      for (uint32_t j = 0; j < m.nsyms && !wanted; j++) {
        if (m.syms[j].flag != 0) continue;
        link_symbol *s = sym_lookup(m.syms[j].name, 0);
        wanted = s && sym_type(s) == T_EXTERN && !(s->marks & MK_PROVIDED);
      }
      if (!wanted) continue;
      f->chosen[i] = 1;
      chose = true;
      link_module *mod = new link_module();
      mod->name = m.name;
      f->modules[i] = mod;
      for (uint32_t j = 0; j < m.nsyms; j++) {
        link_symbol *s = sym_enter(m.syms[j].name, (uint32_t)T_EXTERN | SY_GLOBAL);
        // Keeps a second member offering the same symbol from being chosen for it, although the
        // symbol stays extern until its definition is read.
        if (m.syms[j].flag == 0) s->marks |= MK_PROVIDED;
      }
    }
  } while (chose);
  // The count includes the final empty round, so the alert needs at least ten rounds that chose
  // something.
  if (rounds >= 11) alert_num(522, lib_name);
}

void dolib(FILE *fp) {
  link_file *f = inputs[cur_input];
  lib_name = f->name;
  const char *saved = cur_name;
  cur_name = nullptr;
  LibDir dir = {};
  int rc = libdir_read(fp, &dir);
  if (rc != LIBDIR_OK) {
    // A broken directory links nothing from this library.
    alert_numNoLine(507);
    if (pass == 0) f->chosen.clear();
    lib_name = nullptr;
    cur_name = saved;
    return;
  }
  if (pass == 0)
    libpass0(f, dir);
  else if (pass == 2 && opt.map)
    map_printf("\n%s\n", lib_name);
  // chosen is filled in pass 0 and indexed by directory position in every pass, so members are
  // read only while its size matches the directory just read.
  if (f->chosen.size() == dir.count) read_chosen(fp, f, dir);
  libdir_free(&dir);
  lib_name = nullptr;
  cur_name = saved;
}

// ---- dispatch ----

static void skip(void) {}
static void obj_start2(void) {
  dofile2();
}
// Placement runs between the passes: pass 1 must have seen all input before it, and the pass 2
// handlers work with its addresses.
static void end_of_pass1(void) {
  alloc_psects();
}
static void end_of_pass2(void) {
  write_map();
}

// The row is the record kind and the column the pass. Row 0 runs before an object's first record,
// and row 24 is no record kind but the end of a pass. The rows must stay in the order of the kind
// numbers, as readobj indexes them directly.
Handler jmptab[25][3] = {
    {nullptr, nullptr, obj_start2},        // start of object
    {skip, dotext1, dotext2},              // TEXT
    {dopsect0, skip, skip},                // PSECT
    {skip, doreloc1, doreloc2},            // RELOC
    {dosym0, dosym1, dosym2},              // SYM
    {skip, skip, dostart2},                // START
    {skip, doend1, doend2},                // END
    {doident0, skip, skip},                // IDENT
    {doxpsect0, skip, skip},               // XPSECT
    {skip, skip, skip},                    // SEGMENT
    {skip, skip, skip},                    // XSYM
    {dosignat0, skip, skip},               // SIGNAT
    {dofninfo0, skip, skip},               // FNINFO
    {dofnconf0, skip, skip},               // FNCONF
    {skip, skip, dosegstart2},             // SEGSTART
    {dopsectlim0, skip, skip},             // PSECTLIM
    {skip, skip, dolistreloc2},            // LISTRELOC
    {skip, skip, skip},                    // LR_TEXT
    {skip, skip, skip},                    // LR_RELOC
    {docondexpr, docondexpr, docondexpr},  // COND_EXPR
    {dodabs0, dodabs1, skip},              // DABS
    {dorec21, skip, skip},                 // space limit
    {dofnalign0, skip, skip},              // FNALIGN
    {dopsectbound0, skip, skip},           // PSECTBOUND
    {nullptr, end_of_pass1, end_of_pass2}, // end of pass
};
