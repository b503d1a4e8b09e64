// The configuration-bit database (see cfgdata.h).
#include "cfgdata.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "debug.h"
#include "hash.h"
#include "msgcat.h"
#include "strcache.h"
#include "vector.h"

// ---------------------------------------------------------------- state

static const char *cfg_filename;
// Cleared by cfg_disable. At 0 it stops cfg_load from reading the file and makes the register and
// setting lookups return null.
static int enabled = 1;
// Set only at the end of cfg_read. Until then cfg_load would open the file again, so code that
// runs during a read must not go through it.
static int is_ready;
// Owns the registers and, through them, their settings and values. The two tables and the cfg_msg
// records only point at these.
static Vector *regs;          // cfg_reg, file order
static HashTable *addr_table; // address -> cfg_reg
static HashTable *name_table; // register name -> cfg_reg; only when some register has names
// Index of the register that cfg_next_reg returns next. There is one such cursor, so two walks
// cannot overlap.
static uint32_t iter_pos;
static uint32_t reg_count;
static Vector *cmsg_list; // cfg_msg
// Starts at 1, so cfg_emit_msgs stays silent until cfg_ignore_msgs(0) is called.
static int ignore_msgs = 1;

// The key is the address itself carried in a pointer and is never dereferenced. Folding in the
// upper half separates addresses that differ only above bit 31.
static uint32_t addr_hash(const void *key) {
  uint64_t a = reinterpret_cast<uintptr_t>(key);
  return static_cast<uint32_t>(a ^ (a >> 32));
}

static int addr_cmp(const void *a, const void *b) {
  return a != b;
}

static const void *addr_key(uint64_t a) {
  return reinterpret_cast<const void *>(static_cast<uintptr_t>(a));
}

static const char *at(Vector *v, uint32_t i) {
  return static_cast<const char *>(vec_elementAt(v, i));
}

// ---------------------------------------------------------------- freeing

static void free_setting(cfg_setting *s) {
  for (uint32_t i = 0; i < vec_size(s->values); i++) {
    auto *v = static_cast<cfg_value *>(vec_elementAt(s->values, i));
    vec_destroy(v->names);
    free(v);
  }
  vec_destroy(s->values);
  hash_destroy(s->valtab);
  vec_destroy(s->names);
  free(s);
}

// Every register, setting or value pointer handed out earlier is dead after this. Names and
// descriptions are interned strings, so only the vectors that list them are released.
static void free_database(void) {
  for (uint32_t i = 0; i < vec_size(regs); i++) {
    auto *r = static_cast<cfg_reg *>(vec_elementAt(regs, i));
    for (uint32_t j = 0; j < vec_size(r->settings); j++)
      free_setting(static_cast<cfg_setting *>(vec_elementAt(r->settings, j)));
    vec_destroy(r->settings);
    hash_destroy(r->settab);
    vec_destroy(r->names);
    free(r);
  }
  for (uint32_t i = 0; i < vec_size(cmsg_list); i++) {
    auto *m = static_cast<cfg_msg *>(vec_elementAt(cmsg_list, i));
    vec_destroy(m->settings);
    vec_destroy(m->values);
    free(m);
  }
  vec_destroy(regs);
  vec_destroy(cmsg_list);
  hash_destroy(addr_table);
  hash_destroy(name_table);
  // Cleared so that another call, such as cfg_init followed by cfg_read, does not free the same
  // records twice.
  regs = cmsg_list = nullptr;
  addr_table = name_table = nullptr;
  iter_pos = reg_count = 0;
}

// Only notes the name; the file is read by the first call that goes through cfg_load. Dropping the
// old database and is_ready makes that call read the new file.
void cfg_init(const char *filename) {
  free_database();
  is_ready = 0;
  cfg_filename = cache_string(filename);
}

void cfg_disable(void) {
  enabled = 0;
}
int cfg_is_enabled(void) {
  return enabled;
}

// ---------------------------------------------------------------- reading

static unsigned read_line;

static const char *file_name(void) {
  return cfg_filename ? cfg_filename : "";
}

static void syntax_error(void) {
  alert_typeText("E", "Syntax error in \"%s\" line %u", file_name(), read_line);
}

// The next ":"-ended field of *p (the last one runs to the line end),
// trimmed and interned; null when the line has no more fields.
static const char *next_field(const char **p) {
  // A null *p marks the end and differs from an empty last field: "300:" yields "300", then an
  // empty string, then null.
  if (!*p) return nullptr;
  const char *s = *p;
  const char *colon = strchr(s, ':');
  size_t n = colon ? static_cast<size_t>(colon - s) : strlen(s);
  *p = colon ? colon + 1 : nullptr;
  return cache_trim(cache_strn(s, n));
}

// A hexadecimal field, "0x" allowed; 1 on success.
static int hex_field(const char *text, uint64_t *out) {
  if (!text) return 0;
  const char *p = text;
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  // A bare "0x" or an empty field has no digits and is refused.
  if (!*p) return 0;
  uint64_t v = 0;
  for (; *p; p++) {
    int d;
    if (*p >= '0' && *p <= '9')
      d = *p - '0';
    else if (*p >= 'a' && *p <= 'f')
      d = *p - 'a' + 10;
    else if (*p >= 'A' && *p <= 'F')
      d = *p - 'A' + 10;
    else
      return 0;
    // One more digit would push the top four bits out, so a number too long for 64 bits is refused
    // and not cut short.
    if (v >> 60) return 0;
    v = v * 16 + static_cast<unsigned>(d);
  }
  *out = v;
  return 1;
}

// Splits a name list at ","; empty names are dropped.
static Vector *name_list(const char *text) {
  Vector *v = cache_split(text, ",");
  for (uint32_t i = 0; i < vec_size(v); i++)
    vec_setAt(v, cache_trim(at(v, i)), i);
  return v;
}

// A setting of a register read so far; lookups during the read must not
// load the file again.
static cfg_setting *find_setting_loaded(const char *name) {
  // Registers are tried in their current order, so a setting name used in two registers finds the
  // one in the earlier register.
  for (uint32_t i = 0; i < vec_size(regs); i++) {
    auto *r = static_cast<cfg_reg *>(vec_elementAt(regs, i));
    if (r->settab)
      if (auto *s = static_cast<cfg_setting *>(hash_get(r->settab, name))) return s;
  }
  return nullptr;
}

// Enters every name of a record into a lookup table, made on first use.
static void index_names(HashTable **table, uint32_t buckets, Vector *names, void *record) {
  if (!*table) *table = hash_new(buckets, hash_strHash, hash_strCmp);
  // All names of a record lead to the same pointer; the table does not own it.
  for (uint32_t i = 0; i < vec_size(names); i++)
    hash_insert(*table, at(names, i), record);
}

static cfg_reg *read_cword(const char *rest) {
  uint64_t addr, mask, def;
  const char *p = rest;
  // All three numbers are parsed before anything is allocated or entered, so a bad line leaves
  // nothing behind in the database.
  if (!hex_field(next_field(&p), &addr) || !hex_field(next_field(&p), &mask) ||
      !hex_field(next_field(&p), &def))
    return nullptr;
  auto *r = static_cast<cfg_reg *>(xmalloc(sizeof(cfg_reg)));
  r->address = addr;
  r->mask = mask;
  r->defvalue = r->value = def;
  r->state = CFG_UNPROG;
  r->settings = vec_newDefault();
  if (const char *names = next_field(&p)) {
    r->names = name_list(names);
    // A name field without any names is treated like a missing one, so r->names is either null or
    // holds at least one name.
    if (!vec_size(r->names)) {
      vec_destroy(r->names);
      r->names = nullptr;
    }
  }
  if (r->names) index_names(&name_table, 23, r->names, r);
  hash_insert(addr_table, addr_key(addr), r);
  vec_add(regs, r);
  return r;
}

// number:names:description, as CSETTING and CVALUE lines give them; the
// description is the rest of the line.  1 when all three are there.
static int read_described(const char *rest, uint64_t *number, Vector **names,
                          const char **description) {
  const char *p = rest;
  if (!hex_field(next_field(&p), number)) return 0;
  const char *list = next_field(&p);
  // A null p means that no colon followed the names. The description may be empty, but its colon
  // must be there.
  if (!list || !p) return 0;
  *names = name_list(list);
  if (!vec_size(*names)) {
    vec_destroy(*names);
    return 0;
  }
  *description = cache_trim(p);
  return 1;
}

static cfg_setting *read_csetting(cfg_reg *reg, const char *rest) {
  uint64_t mask;
  Vector *names;
  const char *description;
  if (!read_described(rest, &mask, &names, &description)) return nullptr;
  auto *s = static_cast<cfg_setting *>(xmalloc(sizeof(cfg_setting)));
  s->names = names;
  s->description = description;
  s->mask = mask;
  s->values = vec_newDefault();
  s->state = CFG_UNPROG;
  s->reg = reg;
  index_names(&reg->settab, 31, names, s);
  vec_add(reg->settings, s);
  return s;
}

static cfg_value *read_cvalue(cfg_setting *set, const char *rest) {
  uint64_t value;
  Vector *names;
  const char *description;
  if (!read_described(rest, &value, &names, &description)) return nullptr;
  auto *v = static_cast<cfg_value *>(xmalloc(sizeof(cfg_value)));
  v->names = names;
  v->description = description;
  // Kept in register position, like the mask, and not as a field number: under mask 0x30 the field
  // value 2 is stored as 0x20.
  v->value = value;
  v->setting = set;
  index_names(&set->valtab, 7, names, v);
  vec_add(set->values, v);
  return v;
}

// A conditional message is issued without arguments, so only a catalogue
// message whose text reads none can be one: any other would make the report
// read arguments that were never passed.
static int msg_takes_no_arguments(uint32_t num) {
  // The lookup needs the message catalogue, and the database may be read before anything else has
  // set it up.
  if (!msgcat_initialised()) alert_init();
  MsgRecord *r = alert_lookup(num);
  int ok = msgcat_formatsMatch(r->text, "");
  free(r);
  return ok;
}

// conditions:number; 0 for a line that is not a CMSG record at all.
static int read_cmsg(const char *rest) {
  const char *p = rest;
  const char *conds = next_field(&p);
  const char *num = next_field(&p);
  // Exactly two fields are allowed; a p that is still set means a third one follows.
  if (!conds || !num || p) return 0;
  char *end;
  errno = 0;
  unsigned long msgno = strtoul(num, &end, 10);
  // The digit test is needed because strtoul also takes blanks and a sign, and would turn a
  // negative number into a large positive one.
  if (!*num || *end || errno || msgno > UINT32_MAX || !(*num >= '0' && *num <= '9')) return 0;
  // Number 0 skips this test because such a record is never stored; its conditions are still
  // looked up below, so undefined names get reported.
  if (msgno && !msg_takes_no_arguments(static_cast<uint32_t>(msgno))) return 0;
  // Splitting at both separators gives setting and value names in turn: "A=x,B=y" becomes A, x, B,
  // y. An odd count means an incomplete pair.
  Vector *names = cache_split(conds, ",=");
  if (vec_size(names) % 2) {
    vec_destroy(names);
    return 0;
  }
  auto *m = static_cast<cfg_msg *>(xmalloc(sizeof(cfg_msg)));
  m->msgno = static_cast<uint32_t>(msgno);
  m->settings = vec_newDefault();
  m->values = vec_newDefault();
  int ok = 1;
  for (uint32_t i = 0; ok && i < vec_size(names); i += 2) {
    const char *sname = cache_trim(at(names, i)), *vname = cache_trim(at(names, i + 1));
    // Names are resolved at once, so the CSETTING and CVALUE lines must stand above the CMSG line
    // that refers to them.
    cfg_setting *s = find_setting_loaded(sname);
    cfg_value *v = s ? cfg_find_value_by_name(s, vname) : nullptr;
    if (!s)
      alert_typeText("E", "CMSG record (at %s:%u) references undefined CSETTING (%s)", file_name(),
                     read_line, sname);
    else if (!v)
      alert_typeText("E", "CMSG record (at %s:%u) references undefined CVALUE (%s)", file_name(),
                     read_line, vname);
    if (!v)
      ok = 0;
    else {
      vec_add(m->settings, s);
      vec_add(m->values, v);
    }
  }
  vec_destroy(names);
  if (ok && m->msgno) {
    vec_add(cmsg_list, m);
  } else {
    vec_destroy(m->settings);
    vec_destroy(m->values);
    free(m);
  }
  // An undefined name has already had its own message; returning 1 keeps cfg_read from adding a
  // syntax error for the same line.
  return 1;
}

// Replaces the whole database with the contents of an open stream, which the caller closes. Line
// order matters: reg and set hold the last good CWORD and CSETTING, and the lines below attach to
// them. A bad line is reported and reading goes on.
void cfg_read(FILE *f) {
  free_database();
  regs = vec_newDefault();
  cmsg_list = vec_newDefault();
  addr_table = hash_new(23, addr_hash, addr_cmp);
  cfg_reg *reg = nullptr;
  cfg_setting *set = nullptr;
  char buf[1024];
  read_line = 0;
  while (fgets(buf, sizeof buf, f)) {
    read_line++;
    const char *line = buf;
    // Codes 9 to 13 include the line feed, so a blank line shrinks to nothing and is skipped
    // below.
    while (*line == ' ' || (*line >= 9 && *line <= 13))
      line++;
    if (!*line || *line == '#') continue;
    // The record ends at the line end: drop it and any carriage return.
    const char *text = cache_stripLineEnd(line);
    const char *colon = strchr(text, ':');
    const char *tag = colon ? cache_strn(text, static_cast<size_t>(colon - text)) : "";
    const char *rest = colon ? colon + 1 : "";
    int ok;
    if (strcmp(tag, "CWORD") == 0) {
      cfg_reg *r = read_cword(rest);
      ok = r != nullptr;
      if (ok) {
        reg = r;
        // A new register closes the previous setting. A CVALUE directly after a CWORD is therefore
        // an error and does not land in the register before.
        set = nullptr;
      }
    } else if (strcmp(tag, "CSETTING") == 0) {
      // A setting belongs to the register before it; without one the line
      // has nowhere to go.
      cfg_setting *s = reg ? read_csetting(reg, rest) : nullptr;
      ok = s != nullptr;
      if (ok) set = s;
    } else if (strcmp(tag, "CVALUE") == 0) {
      ok = set && read_cvalue(set, rest);
    } else if (strcmp(tag, "CMSG") == 0) {
      ok = read_cmsg(rest);
    } else {
      ok = 0;
    }
    if (!ok) syntax_error();
  }
  reg_count = vec_size(regs);
  iter_pos = 0;
  is_ready = 1;
}

void cfg_load(void) {
  if (!enabled || is_ready || !cfg_filename) return;
  FILE *f = fopen(cfg_filename, "r");
  if (!f) {
    alert_num(141, "configuration registers data", cfg_filename);
    // If the report returns, is_ready is still 0 and the next call tries to open the file again.
    return;
  }
  cfg_read(f);
  fclose(f);
}

int cfg_is_ready(void) {
  cfg_load();
  return is_ready;
}

uint32_t cfg_num_regs(void) {
  cfg_load();
  return reg_count;
}

void cfg_rewind(void) {
  cfg_load();
  iter_pos = 0;
}

// Null means the end of the list or that no database is loaded. The cursor stays at the end, so
// call cfg_rewind before another walk.
cfg_reg *cfg_next_reg(void) {
  cfg_load();
  if (!is_ready || iter_pos >= vec_size(regs)) return nullptr;
  return static_cast<cfg_reg *>(vec_elementAt(regs, iter_pos++));
}

// The sort passes the addresses of vector slots, hence the double indirection. Addresses are
// compared and not subtracted, since a 64-bit difference does not fit the int result.
static int reg_order(const void *a, const void *b) {
  auto *x = *static_cast<cfg_reg *const *>(a);
  auto *y = *static_cast<cfg_reg *const *>(b);
  return x->address < y->address ? -1 : x->address > y->address;
}

// Does not load the file, so nothing happens before a load. The lookup tables stay valid because
// records do not move, but iter_pos is an index: sort before a walk, not during one.
void cfg_sort_regs(void) {
  if (regs) vec_sort(regs, reg_order);
}

// ---------------------------------------------------------------- lookups

cfg_reg *cfg_find_reg_by_addr(uint64_t address) {
  cfg_load();
  if (!enabled || !addr_table) return nullptr;
  return static_cast<cfg_reg *>(hash_get(addr_table, addr_key(address)));
}

cfg_reg *cfg_find_reg_by_name(const char *name) {
  cfg_load();
  if (!enabled || !name_table || !name) return nullptr;
  return static_cast<cfg_reg *>(hash_get(name_table, name));
}

cfg_setting *cfg_find_setting(const char *name) {
  cfg_load();
  if (!enabled || !name) return nullptr;
  return find_setting_loaded(name);
}

// Does not go through cfg_load, which lets read_cmsg use it while the file is still being read.
cfg_value *cfg_find_value_by_name(cfg_setting *s, const char *name) {
  if (!s || !s->valtab || !name) return nullptr;
  return static_cast<cfg_value *>(hash_get(s->valtab, name));
}

// Takes a field number and compares in register position: with mask 0x30, n = 2 becomes 0x20 and
// finds the value stored as 0x20.
cfg_value *cfg_find_value_by_field(cfg_setting *s, uint64_t n) {
  if (!s) return nullptr;
  uint64_t v = cfg_field_to_reg(s, n);
  for (uint32_t i = 0; i < vec_size(s->values); i++) {
    auto *val = static_cast<cfg_value *>(vec_elementAt(s->values, i));
    if (val->value == v) return val;
  }
  return nullptr;
}

uint32_t cfg_num_settings(const cfg_reg *r) {
  return r ? vec_size(r->settings) : 0;
}
Vector *cfg_get_settings(const cfg_reg *r) {
  return r ? r->settings : nullptr;
}
uint32_t cfg_num_values(const cfg_setting *s) {
  return s ? vec_size(s->values) : 0;
}

// The name noted by a usedname setter wins over the first name in the file, so messages can repeat
// the alias that was used. Settings and values always have a name because read_described refuses
// empty lists; a register may yield null.
static const char *display_name(const char *used, Vector *names) {
  if (used) return used;
  return vec_size(names) ? at(names, 0) : nullptr;
}

const char *cfg_get_reg_name(const cfg_reg *r) {
  return display_name(r->usedname, r->names);
}
const char *cfg_get_setting_name(const cfg_setting *s) {
  return display_name(s->usedname, s->names);
}
const char *cfg_get_value_name(const cfg_value *v) {
  return display_name(v->usedname, v->names);
}
void cfg_set_reg_usedname(cfg_reg *r, const char *name) {
  r->usedname = cache_string(name);
}
void cfg_set_setting_usedname(cfg_setting *s, const char *name) {
  s->usedname = cache_string(name);
}
void cfg_set_value_usedname(cfg_value *v, const char *name) {
  v->usedname = cache_string(name);
}

// ---------------------------------------------------------------- fields

static unsigned low_bit(uint64_t mask) {
  // A zero mask has no lowest bit and would keep the loop below running forever.
  if (!mask) return 0;
  unsigned n = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    n++;
  }
  return n;
}

// Expects v to be masked already: the shift drops the bits below the field but keeps any above it.
uint64_t cfg_setting_field_value(const cfg_setting *s, uint64_t v) {
  return v >> low_bit(s->mask);
}
uint64_t cfg_field_to_reg(const cfg_setting *s, uint64_t n) {
  return n << low_bit(s->mask);
}
// Mask 0x30 shifts down to 3, so n = 6 is cut to 2.
uint64_t cfg_clip_field(const cfg_setting *s, uint64_t n) {
  return n & (s->mask >> low_bit(s->mask));
}
uint64_t cfg_get_setting_value(const cfg_setting *s) {
  return cfg_setting_field_value(s, s->reg->value & s->mask);
}

int cfg_parse_number(const char *text, uint64_t *result) {
  cfg_load();
  // strtoull would also take blanks and a sign; an unsigned number has neither.
  if (!text || !(*text >= '0' && *text <= '9')) return 0;
  char *end;
  errno = 0;
  // Base 0 lets the prefix choose the radix: "0x10" is 16, "010" is 8 and "10" is 10. Trailing
  // characters or overflow make the text no number.
  unsigned long long v = strtoull(text, &end, 0);
  if (*end || errno == ERANGE) return 0;
  *result = v;
  return 1;
}

// ---------------------------------------------------------------- programming

static const char *num_text(uint64_t n) {
  return cache_sprintf("0x%lX", static_cast<unsigned long>(n));
}

// The bits must be in register position and inside the mask. Nothing trims them here, so stray
// bits would change neighbouring settings.
static void place_in_reg(cfg_setting *s, uint64_t bits) {
  s->reg->value = (s->reg->value & ~s->mask) | bits;
}

// A setting is programmed once. Repeating the same choice succeeds silently; a different one
// reports 1389, returns 0 and leaves the register as it was. CFG_NAMED uses value, CFG_NUMBER uses
// n, a field number that must already fit the mask.
int cfg_program_setting(cfg_setting *s, int kind, cfg_value *value, uint64_t n) {
  const char *name = cfg_get_setting_name(s);
  if (s->state == CFG_UNPROG) {
    if (kind == CFG_NAMED) {
      s->state = CFG_NAMED;
      s->chosen = value;
      place_in_reg(s, value->value);
    } else {
      s->state = CFG_NUMBER;
      s->number = n;
      place_in_reg(s, cfg_field_to_reg(s, n));
    }
    return 1;
  }
  if (s->state == CFG_NAMED) {
    // Named choices are compared by record, so a plain number conflicts even when its bits are
    // equal. That is why cfg_set and cfg_set_reg_value first look for a cfg_value that matches the
    // number.
    if (kind == CFG_NAMED && value == s->chosen) return 1;
    alert_num(1389, "setting", name, kind == CFG_NAMED ? cfg_get_value_name(value) : num_text(n),
              cfg_get_value_name(s->chosen));
    return 0;
  }
  if (kind == CFG_NUMBER && n == s->number) return 1;
  alert_num(1389, "setting", name, kind == CFG_NAMED ? cfg_get_value_name(value) : num_text(n),
            num_text(s->number));
  return 0;
}

// Tries text as a value name first and as a number second. Null means that the setting or the text
// was not recognised; after a conflict in cfg_program_setting the setting is still returned.
cfg_setting *cfg_set(const char *name, const char *text) {
  cfg_setting *s = cfg_find_setting(name);
  if (!s) {
    alert_numOnce(1363, name, text);
    return nullptr;
  }
  cfg_set_setting_usedname(s, name);
  if (cfg_value *v = cfg_find_value_by_name(s, text)) {
    cfg_set_value_usedname(v, text);
    cfg_program_setting(s, CFG_NAMED, v, 0);
    return s;
  }
  uint64_t n;
  if (!cfg_parse_number(text, &n)) {
    alert_numOnce(1363, name, text);
    return nullptr;
  }
  uint64_t field = s->mask >> low_bit(s->mask);
  // With mask 0x30 the field is 3. Text "6" has bit 2 outside it, so 1388 is reported and n
  // becomes 2, which is then looked up as 0x20.
  if (n & ~field) {
    alert_num(1388, name, static_cast<unsigned long>(n), static_cast<unsigned long>(field));
    n &= field;
  }
  if (cfg_value *v = cfg_find_value_by_field(s, n)) {
    cfg_program_setting(s, CFG_NAMED, v, 0);
    return s;
  }
  cfg_program_setting(s, CFG_NUMBER, nullptr, n);
  alert_num(1386, name, cfg_get_reg_name(s->reg) ? cfg_get_reg_name(s->reg) : "");
  return s;
}

int cfg_set_setting_by_value_name(cfg_setting *s, const char *name) {
  cfg_value *v = cfg_find_value_by_name(s, name);
  if (!v) return 0;
  cfg_program_setting(s, CFG_NAMED, v, 0);
  return 1;
}

int cfg_set_setting_value(cfg_setting *s, uint64_t n) {
  return cfg_program_setting(s, CFG_NUMBER, nullptr, n);
}

// Sets a whole register and then programs each setting from its share of the bits, so that later
// single settings are checked against it. Bits outside the register mask are reported and dropped.
int cfg_set_reg_value(cfg_reg *r, uint64_t v) {
  const char *rname = cfg_get_reg_name(r) ? cfg_get_reg_name(r) : num_text(r->address);
  if (v & ~r->mask) {
    alert_num(1388, rname, static_cast<unsigned long>(v), static_cast<unsigned long>(r->mask));
    v &= r->mask;
  }
  // Only a register without settings is checked as a whole; otherwise cfg_program_setting looks
  // for conflicts setting by setting.
  if (r->state == CFG_NUMBER && r->value != v && !vec_size(r->settings)) {
    alert_num(1389, "register", rname, num_text(v), num_text(r->value));
    return 0;
  }
  r->value = v;
  r->state = CFG_NUMBER;
  for (uint32_t i = 0; i < vec_size(r->settings); i++) {
    auto *s = static_cast<cfg_setting *>(vec_elementAt(r->settings, i));
    uint64_t f = v & s->mask;
    cfg_value *match = nullptr;
    for (uint32_t j = 0; j < vec_size(s->values) && !match; j++) {
      auto *val = static_cast<cfg_value *>(vec_elementAt(s->values, j));
      if (val->value == f) match = val;
    }
    // Bits that match no value but equal the default leave the setting unprogrammed and
    // unreported. With mask 0x30, default 0x20 and no values listed, v = 0x20 passes silently,
    // while 0x10 gives 1386 and is programmed as number 1.
    if (match) {
      cfg_program_setting(s, CFG_NAMED, match, 0);
    } else if (f != (r->defvalue & s->mask)) {
      alert_num(1386, cfg_get_setting_name(s), rname);
      cfg_program_setting(s, CFG_NUMBER, nullptr, cfg_setting_field_value(s, f));
    }
  }
  return 1;
}

// The result tells whether the text was a number, not whether cfg_set_reg_value accepted it.
int cfg_set_reg_by_text(cfg_reg *r, const char *text) {
  uint64_t v;
  if (cfg_parse_number(text, &v)) {
    cfg_set_reg_value(r, v);
    return 1;
  }
  alert_num(1363, cfg_get_reg_name(r) ? cfg_get_reg_name(r) : "", text);
  return 0;
}

// ---------------------------------------------------------------- pragmas

// Splits every word at each "=": the pieces and each "=" become tokens of
// their own; empty pieces are dropped.
static Vector *lex_pragma_config(Vector *words) {
  Vector *tokens = vec_newDefault();
  for (uint32_t i = 0; i < vec_size(words); i++) {
    const char *w = at(words, i);
    for (;;) {
      const char *eq = strchr(w, '=');
      size_t n = eq ? static_cast<size_t>(eq - w) : strlen(w);
      // Dropping empty pieces makes spacing irrelevant: "A=1" and the three words "A", "=", "1"
      // give the same tokens.
      if (n) vec_add(tokens, cache_strn(w, n));
      if (!eq) break;
      vec_add(tokens, "=");
      w = eq + 1;
    }
  }
  return tokens;
}

void cfg_parse_pragma(Vector *words, cfg_config_cb cb) {
  Vector *tokens = lex_pragma_config(words);
  // State 0 wants a name, 1 the equals sign and 2 the value. A wrong token is reported and skipped
  // without a change of state, so A B = 1 reports B and still calls cb with A and 1.
  int state = 0;
  const char *name = nullptr;
  for (uint32_t i = 0; i < vec_size(tokens); i++) {
    const char *t = at(tokens, i);
    int is_eq = strcmp(t, "=") == 0;
    if (state == 0) {
      if (is_eq)
        alert_num(1361);
      else {
        name = t;
        state = 1;
      }
    } else if (state == 1) {
      if (is_eq)
        state = 2;
      else
        alert_num(1361);
    } else {
      if (is_eq)
        alert_num(1361);
      else {
        if (cb) cb(name, t);
        state = 0;
      }
    }
  }
  // Ending in state 1 or 2 means that a name never got its value.
  if (state != 0) alert_num(1361);
  vec_destroy(tokens);
}

// ---------------------------------------------------------------- messages

void cfg_ignore_msgs(int flag) {
  ignore_msgs = flag;
}

// Conditions may span several registers, so m->matched adds up over calls: with one condition in
// each of two registers, the first call brings it to 1 and the second to 2, which issues the
// message. Call it once for each register, after its value is final, since a repeated call counts
// the same conditions again.
void cfg_emit_msgs(cfg_reg *r) {
  if (ignore_msgs || !r) return;
  for (uint32_t i = 0; i < vec_size(cmsg_list); i++) {
    auto *m = static_cast<cfg_msg *>(vec_elementAt(cmsg_list, i));
    if (m->issued) continue;
    for (uint32_t j = 0; j < vec_size(m->settings); j++) {
      auto *s = static_cast<cfg_setting *>(vec_elementAt(m->settings, j));
      auto *v = static_cast<cfg_value *>(vec_elementAt(m->values, j));
      if (s->reg == r && (r->value & s->mask) == v->value) m->matched++;
    }
    if (m->matched >= vec_size(m->settings)) {
      alert_numOnce(m->msgno);
      m->issued = 1;
    }
  }
}

const char *compiler_version_string(void) {
  static const char *cached;
  // Formatted on the first call as "2.40" and then reused; %02d pads the second number to two
  // digits.
  if (!cached) cached = cache_sprintf("%d.%02d", 2, 40);
  return cached;
}
