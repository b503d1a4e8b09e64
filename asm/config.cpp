// Configuration words: CONFIG items programme the registers of the chip's
// configuration-bit database; after parsing every register that is to be
// written becomes an ORG and a "dw" in the absolute psect "config" or
// "idloc", with listing comments that explain the word.
#include "config.h"
#include "alert.h"
#include "cfgdata.h"
#include "chip.h"
#include "debug.h"
#include "ops.h"
#include "strcache.h"
#include "symbols.h"
#include "tokens.h"
#include "vector.h"
#include <cstring>

// Gathers what CONFIG items ask for and turns it into listing comments and emitted words once
// parsing is done. A name is looked up as a register, then as a setting, then as an option word,
// and the first match takes the value. Matches in the first two also record which memory was
// named, which the "auto" options consult later. cfg_make_psects then walks the registers one
// programming unit at a time, using the layout that config_set_layout stored. Options, flags,
// layout and the two psects are file-wide state that cfg_asm_reset puts back.
enum { OPT_ONOFF, OPT_THREEWAY };

// value is the setting in force and start is what a reset restores. An OPT_ONOFF word holds 0 or
// 1; an OPT_THREEWAY word holds 0 for off, 1 for auto and 2 for always.
struct cfg_option {
  const char *word;
  int kind;
  int value;
  int start;
};

static cfg_option cfg_options[] = {
    {"default_configs", OPT_THREEWAY, 1, 1}, {"default_idlocs", OPT_THREEWAY, 0, 0},
    {"pad_punits", OPT_ONOFF, 0, 0},         {"apply_mask", OPT_ONOFF, 1, 1},
    {"ignore_cmsgs", OPT_ONOFF, 1, 1},
};
// Indexes into cfg_options, so the order here must match the rows of the table.
enum { OPT_DEFCONFIGS, OPT_DEFIDLOCS, OPT_PADPUNITS, OPT_APPLYMASK, OPT_IGNORECMSGS };

// Set once an item names a register or setting in that memory; "auto" writes defaults only when
// its flag is set.
static bool cfg_config_named, cfg_idloc_named;
// The layout of a programming unit: how many registers it has, the address step between them, and
// the multiple of addresses on which a unit starts.
static uint32_t cfg_numcregs = 1, cfg_delta = 1, cfg_alignment = 1;
static asm_symbol *cfg_psect_config, *cfg_psect_idloc;

void cfg_asm_reset(void) {
  for (auto &o : cfg_options)
    o.value = o.start;
  cfg_config_named = cfg_idloc_named = false;
  cfg_numcregs = cfg_delta = cfg_alignment = 1;
  cfg_psect_config = cfg_psect_idloc = nullptr;
}

static cfg_option *find_option(const char *word) {
  for (auto &o : cfg_options)
    if (strcmp(o.word, word) == 0) return &o;
  return nullptr;
}

bool cfg_is_option(const char *word) {
  return find_option(word) != nullptr;
}

// Called before an item is looked up and again after an option word changes, so that the database
// works with the current value.
static void pass_ignore_cmsgs(void) {
  cfg_set_ignore_cmsgs(cfg_options[OPT_IGNORECMSGS].value);
}

// Whatever is not configuration memory counts as idloc; only assert mode checks that it really is.
static void note_memory(uint64_t address) {
  if (is_configmem(address)) {
    cfg_config_named = true;
  } else {
    if (db_assertMode && !is_useridmem(address))
      db_assert("is_useridmem(creg->address)", __FILE__, __LINE__);
    cfg_idloc_named = true;
  }
}

static const char *num_text(int64_t v) {
  return cache_sprintf("0x%lX", (unsigned long)v);
}

// A whole register cannot take a value name, so that case ends in 1363. The memory is noted before
// the value is checked, so even a refused item counts for "auto".
void cfg_prog_with_name(const char *name, const char *value) {
  pass_ignore_cmsgs();
  if (cfg_reg *r = cfg_find_reg_by_name(name)) {
    note_memory(r->address);
    alert_num(1363, name, value);
    return;
  }
  if (cfg_setting *s = cfg_find_setting(name)) {
    note_memory(s->reg->address);
    cfg_set_setting_usedname(s, name);
    if (cfg_set_setting_by_value_name(s, value)) {
      if (cfg_value *v = cfg_find_value_by_name(s, value)) cfg_set_value_usedname(v, value);
      s->reg->specified = 1;
      s->reg->state = CFG_NAMED;
    } else {
      alert_num(1363, name, value);
    }
    return;
  }
  if (cfg_option *o = find_option(name)) {
    if (o->kind == OPT_ONOFF) {
      if (strcmp(value, "on") == 0)
        o->value = 1;
      else if (strcmp(value, "off") == 0)
        o->value = 0;
      else
        alert_numOnce(1361);
    } else {
      if (strcmp(value, "always") == 0)
        o->value = 2;
      else if (strcmp(value, "off") == 0)
        o->value = 0;
      else if (strcmp(value, "auto") == 0)
        o->value = 1;
      else
        alert_numOnce(1361);
    }
    pass_ignore_cmsgs();
    return;
  }
  alert_num(1363, name, value);
}

// Numeric counterpart of cfg_prog_with_name; here a whole register may be set as well as a single
// setting.
void cfg_prog_with_value(const char *name, int64_t value) {
  pass_ignore_cmsgs();
  if (cfg_reg *r = cfg_find_reg_by_name(name)) {
    note_memory(r->address);
    cfg_set_reg_usedname(r, name);
    cfg_set_reg_value(r, (uint64_t)value);
    r->specified = 1;
    // A register without settings is listed as a plain literal; one with settings is marked
    // CFG_NAMED so that cfg_make_psects lists them one by one.
    if (cfg_num_settings(r) == 0) {
      r->state = CFG_NUMBER;
    } else {
      r->state = CFG_NAMED;
      // Bits outside the mask come from the default: value 0x05 with mask 0x0F and default 0xF3
      // becomes 0x05 | 0xF0 = 0xF5.
      r->value |= r->defvalue & ~r->mask;
    }
    return;
  }
  if (cfg_setting *s = cfg_find_setting(name)) {
    note_memory(s->reg->address);
    cfg_set_setting_usedname(s, name);
    if (cfg_set_setting_value(s, (uint64_t)value)) {
      s->reg->specified = 1;
      s->reg->state = CFG_NAMED;
    } else {
      alert_num(1363, name, num_text(value));
    }
    return;
  }
  if (cfg_option *o = find_option(name)) {
    // For a three-way option any nonzero number means "always"; "auto" can be asked for only by
    // its word.
    if (o->kind == OPT_ONOFF)
      o->value = value != 0;
    else
      o->value = value != 0 ? 2 : 0;
    pass_ignore_cmsgs();
    return;
  }
  alert_num(1363, name, num_text(value));
}

// Decides for each pair whether the value is a name or a number. A register takes only numbers. A
// setting tries its value names first, so a name made of digits wins over the number, while an
// option tries the number first.
void prog_from_string_cb(const char *name, const char *value) {
  pass_ignore_cmsgs();
  uint64_t n;
  if (cfg_find_reg_by_name(name)) {
    if (cfg_parse_number(value, &n))
      cfg_prog_with_value(name, (int64_t)n);
    else
      alert_num(1363, name, value);
    return;
  }
  if (cfg_setting *s = cfg_find_setting(name)) {
    if (cfg_find_value_by_name(s, value))
      cfg_prog_with_name(name, value);
    else if (cfg_parse_number(value, &n))
      cfg_prog_with_value(name, (int64_t)n);
    else
      alert_num(1363, name, value);
    return;
  }
  if (find_option(name)) {
    if (cfg_parse_number(value, &n))
      cfg_prog_with_value(name, (int64_t)n);
    else
      cfg_prog_with_name(name, value);
    return;
  }
  alert_num(1363, name, value);
}

void cfg_prog_from_string(const char *text) {
  Vector *words = cache_split(text, "\" ,\r\t()");
  // Empty text, or text made only of separators, leaves no words and ends in 1361.
  if (!words || vec_size(words) == 0) {
    alert_num(1361);
    if (words) vec_destroy(words);
    return;
  }
  cfg_parse_pragma(words, prog_from_string_cb);
  vec_destroy(words);
}

void config_set_layout(uint32_t n, uint32_t d, uint32_t a) {
  if (db_assertMode) {
    if (n == 0) db_assert("num_cregs != 0", __FILE__, __LINE__);
    if (d == 0) db_assert("delta != 0", __FILE__, __LINE__);
    if (a == 0) db_assert("alignment != 0", __FILE__, __LINE__);
    // The registers of a unit must fit inside its alignment: 4 registers at step 2 need 8. The
    // 64-bit product keeps large arguments from wrapping past the check.
    if ((uint64_t)n * d > a) db_assert("(num_cregs * delta) <= alignment", __FILE__, __LINE__);
  }
  // A layout the checks refuse falls back to one register per unit.
  if (n == 0 || d == 0 || a == 0 || (uint64_t)n * d > a) n = d = a = 1;
  cfg_numcregs = n;
  cfg_delta = d;
  cfg_alignment = a;
}

// The psect "config" or "idloc" (global, ovrld, abs), made on first use
// with delta bytes per address unit; the byte-addressed memories of the
// 18-series cores are big segments too (object flags 464).
static asm_symbol *config_psect(bool idloc, uint8_t delta) {
  // A reference to the slot, so the psect made below is remembered for later calls; delta
  // therefore matters only on the first call for each memory.
  asm_symbol *&slot = idloc ? cfg_psect_idloc : cfg_psect_config;
  if (!slot) {
    slot = sym_add(idloc ? "idloc" : "config", S_PSECT | S_GLOBAL | S_OVRLD | S_ABS);
    slot->s_psect.p_delta = delta;
    slot->s_psect.p_bigseg = delta == 1;
    slot->s_psect.p_noexec = 1;
    slot->s_psect.p_space = idloc ? 5 : 4;
    slot->s_psect.p_class = sym_add(idloc ? "IDLOC" : "CONFIG", S_CLASS);
  }
  return slot;
}

// Each word gets its own ORG, so words need not arrive at consecutive addresses.
void config_emit(uint64_t address, uint64_t value, uint16_t bytes, uint8_t delta) {
  bool idloc = is_useridmem(address);
  if (!idloc && db_assertMode && !is_configmem(address))
    db_assert("is_configmem(address)", __FILE__, __LINE__);
  asm_symbol *p = config_psect(idloc, delta);
  asm_op *org = op_new();
  org->op_kind = TK_ORG;
  org->op_value = (int64_t)address;
  org->op_opnd1.opnd_mode = OM_LIT;
  expr_abs(&org->op_opnd1.opnd_value, (int64_t)address);
  op_append(p, org);
  asm_op *dw = op_new();
  dw->op_kind = TK_DB;
  dw->op_subop = bytes;
  asm_dbitem *item = (asm_dbitem *)xmalloc(sizeof(asm_dbitem));
  expr_abs(&item->value, (int64_t)value);
  dw->op_data = item;
  op_append(p, dw);
}

// Lists each setting in one of three ways: the literal given, the value chosen by name, or, when
// nothing was programmed, the field as it stands in the register's value.
static void cfg_list_settings(cfg_reg *r) {
  Vector *settings = cfg_get_settings(r);
  for (uint32_t i = 0; settings && i < vec_size(settings); i++) {
    cfg_setting *s = (cfg_setting *)vec_elementAt(settings, i);
    list_comment(cache_sprintf(";\t%s", s->description ? s->description : ""));
    const char *name = cfg_get_setting_name(s);
    if (s->state == CFG_NUMBER) {
      list_comment(
          cache_sprintf(";\t%s = 0x%lX, user specified literal", name, (unsigned long)s->number));
    } else if (s->state == CFG_NAMED && s->chosen) {
      list_comment(cache_sprintf(";\t%s = %s, %s", name, cfg_get_value_name(s->chosen),
                                 s->chosen->description ? s->chosen->description : ""));
    } else {
      list_comment(cache_sprintf(";\t%s = 0x%lX, unprogrammed default", name,
                                 (unsigned long)cfg_setting_field_value(s, r->value)));
    }
  }
}

void cfg_make_psects(void) {
  if (!cfg_is_enabled() || !cfg_is_ready()) return;
  cfg_rewind();
  cfg_sort_regs();
  cfg_rewind();
  while (cfg_reg *r = cfg_next_reg()) {
    // Has to come before the unit arithmetic below, which uses the layout this sets for the
    // register.
    cfg_punit_start(r);
    // Rounds down to the start of the unit: alignment 8 takes 0x8007 to 0x8000.
    uint64_t unit = r->address / cfg_alignment * cfg_alignment;
    bool programmed = false;
    for (uint32_t i = 0; i < cfg_numcregs; i++) {
      cfg_reg *g = cfg_find_reg_by_addr(unit + (uint64_t)i * cfg_delta);
      // One specified register is enough to bring the whole unit into play, including members
      // nobody named.
      if (g && g->specified) programmed = true;
    }
    for (uint32_t i = 0; i < cfg_numcregs; i++) {
      uint64_t a = unit + (uint64_t)i * cfg_delta;
      bool fconfig = false, fidloc = false;
      if (is_configmem(a)) {
        int o = cfg_options[OPT_DEFCONFIGS].value;
        fconfig = o == 2 || (o == 1 && cfg_config_named);
      } else if (is_useridmem(a)) {
        int o = cfg_options[OPT_DEFIDLOCS].value;
        fidloc = o == 2 || (o == 1 && cfg_idloc_named);
      }
      // Nothing asks for this address: its unit has no specified register and the default options
      // do not cover its memory.
      if (!fconfig && !fidloc && !programmed) continue;
      cfg_reg *g = cfg_find_reg_by_addr(a);
      bool pad = cfg_options[OPT_PADPUNITS].value;
      if (!g) {
        if (pad) {
          list_comment("; Padding undefined space");
          cfg_punit_pad(a);
        }
        continue;
      }
      const char *gname = cfg_get_reg_name(g);
      list_comment(cache_sprintf(";Config register %s%s@ 0x%lX", gname ? gname : "",
                                 gname ? " " : "", (unsigned long)g->address));
      bool write = true;
      if (g->state == CFG_NUMBER) {
        list_comment(";\tusing specified literal value");
      } else if (g->state == CFG_NAMED) {
        cfg_list_settings(g);
      } else {
        if (cfg_num_settings(g)) alert_num(1311, (unsigned)g->address);
        // An unspecified register in a programmed unit is written only when a default option or
        // pad_punits wants it; otherwise it is listed as skipped.
        if (fconfig || fidloc || pad) {
          list_comment(";\tunspecified, using default values");
          cfg_list_settings(g);
        } else {
          list_comment(";\tunspecified, skipping");
          write = false;
        }
      }
      if (write) {
        cfg_emit_msgs(g);
        cfg_punit_emit(g, cfg_options[OPT_APPLYMASK].value != 0);
      }
      // The outer loop has already taken r, so each further register of the unit is stepped over
      // here, or it would be emitted twice. This counts on the unit's members following r in
      // sorted order; an address without a register took the continue above and has no entry to
      // step over.
      if (g != r) cfg_next_reg();
    }
  }
}
