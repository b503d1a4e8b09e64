// Configuration words of the program (see config.h).
#include "config.h"

#include <cstring>
#include <utility>
#include <vector>

#include "alert.h"
#include "cfgdata.h"
#include "chipinfo.h"
#include "debug.h"
#include "driver.h"
#include "install.h"
#include "osdep.h"
#include "strcache.h"
#include "symt.h"
#include "vector.h"

namespace {

// A block of num_cregs registers, delta addresses apart, starting at a multiple of alignment.
// config_write_words writes blocks, not single registers, and reads the layout again for each
// register it visits.
struct Layout {
  uint32_t num_cregs = 1, delta = 1, alignment = 1;
} g_layout;

const char *CFG_PREFIX = "__CFG_";
const char *LIT_PREFIX = "__LITCFG_";

// The chip whose database is used: the alias, else the name.
const char *chipBase(const char *chip) {
  // An explicit chip name wins; without one and without a current chip the result is null, which
  // dataPath passes on.
  if (chip) return chip;
  if (!ci) return nullptr;
  return ci->c_alias ? ci->c_alias : ci->c_name;
}

const char *dataPath(const char *chip, const char *kind) {
  const char *base = chipBase(chip);
  if (!base) return nullptr;
  // The whole relative path is lowered, so the kind "cfgdata" and the chip "ABC1" give
  // "cfgdata/abc1.cfgdata" below the data directory.
  return reg_mkpath(REG_DAT, cache_toLower(cache_sprintf("%s/%s.%s", kind, base, kind)));
}

int cfgSymbolFilter(const char *name) {
  return config_is_cfg_symbol(name) ? 1 : 0;
}

// The setting's register is programmed through its settings.
void markSetting(cfg_setting *s) {
  // The state makes writeRegister list the settings one by one, and the flag makes
  // config_write_words write the register's block.
  s->reg->state = CFG_NAMED;
  s->reg->specified = 1;
}

// One "__CFG_<name>$<value>" symbol; error 1363 when it names nothing.
void applySetting(const char *sym, uint64_t value) {
  const char *rest = sym + strlen(CFG_PREFIX);
  const char *dollar = strchr(rest, '$');
  if (!dollar) {
    alert_num(1363, rest, "");
    return;
  }
  // With "__CFG_A$B" the name is A and the text B, which picks a named value. With "__CFG_A$" the
  // text is empty and the symbol's own value is used as a number.
  const char *name = cache_strn(rest, static_cast<size_t>(dollar - rest)), *text = dollar + 1;
  if (*text) {
    if (cfg_setting *s = cfg_set(name, text)) markSetting(s);
    return;
  }
  // Settings are searched before registers, so a setting wins where both have the name.
  if (cfg_setting *s = cfg_find_setting(name)) {
    // Clipping all ones gives the largest number the setting can hold. If that is 3, a value of 5
    // has a bit outside, raises alert 1388 and is cut to 1.
    uint64_t field = s->mask ? cfg_clip_field(s, ~0ull) : 0;
    if (value & ~field) {
      alert_num(1388, name, static_cast<unsigned long>(value), static_cast<unsigned long>(field));
      value &= field;
    }
    if (cfg_set_setting_value(s, value)) markSetting(s);
    return;
  }
  if (cfg_reg *r = cfg_find_reg_by_name(name)) {
    cfg_set_reg_value(r, value);
    r->specified = 1;
    return;
  }
  alert_num(1363, name, text);
}

// One "__LITCFG_<address>" symbol: a whole register.
void applyLiteral(const char *sym, uint64_t value) {
  const char *text = sym + strlen(LIT_PREFIX);
  uint64_t address;
  // The address is a whole number in C notation ("0x" hexadecimal, a
  // leading 0 octal, else decimal).
  cfg_reg *r = cfg_parse_number(text, &address) ? cfg_find_reg_by_addr(address) : nullptr;
  // An address that does not parse and one without a register end in the same alert, and nothing
  // is changed.
  if (!r) {
    alert_num(1354, text);
    return;
  }
  // A register already programmed to a different value raises alert 1373, but the literal still
  // replaces it below. Equal values pass without an alert.
  if (r->specified && r->value != value)
    alert_num(1373, static_cast<unsigned>(r->address));
  else
    r->specified = 1;
  r->value = value;
  r->state = CFG_NUMBER;
}

void writeRegister(FILE *f, cfg_reg *g) {
  const char *name = cfg_get_reg_name(g);
  // An unnamed register loses the blank along with the name, giving "Config register @ 0x7".
  fprintf(f, "\n; Config register %s%s@ 0x%lX\n", name ? name : "", name ? " " : "",
          static_cast<unsigned long>(g->address));
  if (g->state == CFG_NUMBER) {
    fprintf(f, ";\tusing specified literal value\n");
  } else if (g->state == CFG_NAMED) {
    // The register is listed setting by setting, so settings the program never touched appear with
    // their current value, marked as default.
    for (uint32_t i = 0; i < vec_size(g->settings); i++) {
      auto *s = static_cast<cfg_setting *>(vec_elementAt(g->settings, i));
      const char *sn = cfg_get_setting_name(s);
      fprintf(f, ";\t%s\n", s->description ? s->description : "");
      if (s->state == CFG_NAMED)
        fprintf(f, ";\t%s = %s, %s\n", sn, cfg_get_value_name(s->chosen),
                s->chosen->description ? s->chosen->description : "");
      else if (s->state == CFG_NUMBER)
        fprintf(f, ";\t%s = 0x%lX, user specified literal\n", sn,
                static_cast<unsigned long>(s->number));
      else
        fprintf(f, ";\t%s = 0x%lX, unprogrammed default\n", sn,
                static_cast<unsigned long>(cfg_get_setting_value(s)));
    }
  } else {
    // Reached for a register written only because its block or the RT_CONFIG option asks for it.
    // The alert is limited to registers that have settings.
    if (vec_size(g->settings)) alert_num(1311, static_cast<unsigned>(g->address));
    fprintf(f, ";\tunspecified using default value\n");
  }
  fprintf(f, "\n");
  emit_config_word(f, g->address, g->mask, g->value);
}

} // namespace

const char *config_cfgdata_path(const char *chip) {
  if (!cfg_is_enabled()) return nullptr;
  const char *path = dataPath(chip, "cfgdata");
  // The missing file is reported once per run, though the path is returned each time.
  static bool reported;
  if (path && !osdep_exists(path) && !reported) {
    reported = true;
    alert_num(1364, path);
  }
  return path;
}

const char *config_cfgmap_path(const char *chip) {
  if (!cfg_is_enabled()) return nullptr;
  return dataPath(chip, "cfgmap");
}

// Also the test behind the symbol filter; null is not a configuration symbol.
bool config_is_cfg_symbol(const char *name) {
  return name && (!strncmp(name, CFG_PREFIX, strlen(CFG_PREFIX)) ||
                  !strncmp(name, LIT_PREFIX, strlen(LIT_PREFIX)));
}

// Applies the named settings while walking the symbol table and holds the literals back until the
// end. A literal replaces a whole register, so applying it earlier would let a setting alter it
// and would make the result depend on symbol order.
void config_from_symbols(void) {
  if (!cfg_is_enabled() || !cfg_is_ready()) return;
  symt_filter saved = symt_get_filter();
  symt_set_filter(cfgSymbolFilter);
  std::vector<const char *> literals;
  symt_iterate(0);
  while (const char *n = symt_iterate(1)) {
    if (!strncmp(n, LIT_PREFIX, strlen(LIT_PREFIX)))
      literals.push_back(n);
    else
      applySetting(n, symt_lookup(n));
  }
  // The filter is shared by all users of the symbol table, so the caller's one is put back.
  symt_set_filter(saved);
  for (const char *n : literals)
    applyLiteral(n, symt_lookup(n));
}

void config_set_layout(uint32_t num_cregs, uint32_t delta, uint32_t alignment) {
  DB_ASSERT(num_cregs && delta && alignment && num_cregs * delta <= alignment);
  // Zeros become 1, since the alignment is used as a divisor when blocks are placed.
  g_layout = {num_cregs ? num_cregs : 1, delta ? delta : 1, alignment ? alignment : 1};
}

void config_write_words(FILE *f) {
  if (cfg_is_ready()) {
    cfg_rewind();
    cfg_sort_regs();
    bool all = cf.f_runtime & RT_CONFIG, any = false;
    uint64_t done = 0; // registers below this address were written
    while (cfg_reg *r = cfg_next_reg()) {
      // The registers are sorted, so an address below done was already written as part of an
      // earlier block.
      if (any && r->address < done) continue;
      set_creg_layout(r);
      // Copied after set_creg_layout, so the layout in force for this register holds for the whole
      // block.
      const Layout l = g_layout;
      // Rounds down to the start of the block. With alignment 2, two registers and delta 1,
      // address 7 starts at 6, and the block covers 6 and 7 and leaves done at 8.
      uint64_t start = r->address - r->address % l.alignment;
      bool write = all;
      // One specified register is enough to write the whole block; without any, the block is
      // skipped unless RT_CONFIG asks for all.
      for (uint32_t k = 0; k < l.num_cregs && !write; k++) {
        cfg_reg *g = cfg_find_reg_by_addr(start + uint64_t{k} * l.delta);
        write = g && g->specified;
      }
      if (!write) continue;
      for (uint32_t k = 0; k < l.num_cregs; k++) {
        uint64_t a = start + uint64_t{k} * l.delta;
        // Each place in the block gets output, so a gap without a register is filled by a pad.
        if (cfg_reg *g = cfg_find_reg_by_addr(a)) {
          writeRegister(f, g);
        } else {
          fprintf(f, "\n; Padding undefined space\n");
          emit_config_pad(f, a);
        }
        done = a + 1;
        any = true;
      }
    }
  }
  fprintf(f, "\n");
}

namespace {

// Places one value in the first area that holds the address, config before idloc. The origin
// counts from the start of that area: in a range from 0x100, address 0x107 becomes org 0x7. The
// size letter completes the directive to db or dw.
void emitLine(FILE *f, uint64_t address, char size, uint64_t value) {
  const char *psect = nullptr;
  uint64_t offset = 0;
  for (const auto &p : {std::make_pair("config", &ci->config), std::make_pair("idloc", &ci->idloc)})
    if (!psect && p.second->defined && address >= p.second->range.lo &&
        address <= p.second->range.hi) {
      psect = p.first;
      offset = address - p.second->range.lo;
    }
  if (!psect) {
    // The word would be lost: say so.
    DB_ASSERT(psect);
    alert_num(1354, cache_sprintf("0x%lX", static_cast<unsigned long>(address)));
    return;
  }
  fprintf(f, "\tpsect %s\t\n\t\torg 0x%lX\n\t\td%c 0x%lX\n", psect,
          static_cast<unsigned long>(offset), size, static_cast<unsigned long>(value));
}

} // namespace

void emit_config_word(FILE *f, uint64_t address, uint64_t mask, uint64_t value) {
  // The mask decides the width: 0xFF still fits a byte, while 0x3FFF needs a word.
  emitLine(f, address, mask < 256 ? 'b' : 'w', value);
}

void emit_config_pad(FILE *f, uint64_t address) {
  emitLine(f, address, 'b', 0xFF);
}
