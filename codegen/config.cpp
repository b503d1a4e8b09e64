// Configuration records, configuration output and the float pool.
#include "config.h"
#include "alert.h"
#include "cfgdata.h"
#include "cg.h"
#include "install.h"
#include "options.h"
#include "osdep.h"
#include "reader.h"
#include "strcache.h"
#include "types.h"
#include <cstring>
#include <vector>

bool pcodeIsV32(void);

namespace {
bool legacy_form() {
  return cg_opt.legacyConfig || pcodeIsV32();
}

// Fixed when the first symbol is written; a later change of cg_opt.cfgPrefix has no effect.
const char *cfg_prefix;

// A named value goes into the symbol's own name and is equated to 0, while a number leaves the
// part after "$" empty: who "A" with name "ON" gives "__cfg_A$ON equ 0x0", with number 63
// "__cfg_A$ equ 0x3F".
void emit_symbol(FILE *out, const char *who, int how, const char *name, uint64_t number) {
  if (!cfg_prefix) cfg_prefix = cg_opt.cfgPrefix ? cg_opt.cfgPrefix : "__cfg_";
  const char *text = how == 0 ? name : "";
  uint64_t value = how == 0 ? 0 : number;
  fprintf(out, "global %s%s$%s\n", cfg_prefix, who, text);
  fprintf(out, "%s%s$%s equ 0x%lX\n", cfg_prefix, who, text, (unsigned long)value);
}

void emit_directive(FILE *out, const char *who, int how, const char *name, uint64_t number) {
  fprintf(out, "\tconfig %s = ", who);
  if (how == 0)
    fprintf(out, "\"%s\"", name);
  else
    fprintf(out, "0x%lX", (unsigned long)number);
  fprintf(out, "\n");
}

struct float_entry {
  double value;
  uint32_t size;
  uint64_t quals;
};
std::vector<float_entry> float_pool;
} // namespace

void configSelect(const char *cfgdataFile, bool disabled, const char *chipDb,
                  const char *chipName) {
  if (disabled) {
    cfg_disable();
    return;
  }
  if (cfgdataFile) {
    cfg_init(cfgdataFile);
    return;
  }
  if (!chipName) return;
  const char *base = cache_sprintf("cfgdata/%s.cfgdata", cache_toLower(chipName));
  const char *path =
      chipDb ? cache_pathJoin(cache_dirname(chipDb), base) : reg_mkpath(REG_DAT, base);
  // A derived path is tested first and a missing file turns configuration off; a file given
  // explicitly goes to cfg_init untested.
  if (path && osdep_exists(path))
    cfg_init(path);
  else
    cfg_disable();
}

void configSet(const char *what, const char *with) {
  uint64_t n;
  // Registers are looked up before settings, so a register hides a setting of the same name, and a
  // register given a non-number goes straight to the alert.
  if (cfg_reg *r = cfg_find_reg_by_name(what)) {
    if (cfg_parse_number(with, &n)) {
      cfg_set_reg_value(r, n);
      return;
    }
  } else if (cfg_setting *s = cfg_find_setting(what)) {
    // Value names are tried before numbers, so a value whose name is made of digits wins over its
    // numeric reading.
    if (cfg_find_value_by_name(s, with)) {
      cfg_set(what, with);
      return;
    }
    if (cfg_parse_number(with, &n)) {
      cfg_set_setting_value(s, n);
      return;
    }
  }
  if (legacy_form())
    alert_numOnceNoLine(714);
  else
    alert_num(1363, what, with);
}

void config_pragma(Vector *tokens) {
  uint32_t n = vec_size(tokens);
  if (!cfg_is_ready()) return;
  if (n == 0) {
    if (legacy_form())
      alert_numOnceNoLine(714);
    else
      alert_num(1361);
    return;
  }
  if (legacy_form()) {
    for (uint32_t i = 0; i < n; i++) {
      const char *t = (const char *)vec_elementAt(tokens, i);
      // The split is at the first "=": "A=B=C" sets "A" to "B=C". A word without one is reported
      // and the rest still processed.
      const char *eq = strchr(t, '=');
      if (!eq) {
        alert_numOnceNoLine(714);
        continue;
      }
      configSet(cache_strn(t, (size_t)(eq - t)), eq + 1);
    }
    return;
  }
  bool any = false;
  for (uint32_t i = 0; i < n; i++) {
    const char *t = (const char *)vec_elementAt(tokens, i);
    if (strcmp(t, "__config") == 0)
      alert_numOnceNoLine(714);
    else
      any = true;
  }
  if (any) cfg_parse_pragma(tokens, configSet);
}

void configWrite(FILE *out, int form) {
  if (!cfg_is_ready()) return;
  fprintf(out, "; #config settings\n");
  const char *deflt = (cg_opt.runtimeFlags & RT_CONFIG) ? "always" : "off";
  if (form == 2)
    fprintf(out,
            "\tconfig pad_punits      = on\n\tconfig apply_mask      = off\n\tconfig ignore_cmsgs  "
            "  = off\n"
            "\tconfig default_configs = %s\n\tconfig default_idlocs  = %s\n",
            deflt, deflt);
  auto write = form == 2 ? emit_directive : emit_symbol;
  cfg_rewind();
  while (cfg_reg *r = cfg_next_reg()) {
    uint32_t ns = cfg_num_settings(r);
    // A register with settings is written through them alone and its own value is ignored;
    // settings with neither a number nor a chosen name are left out.
    if (ns) {
      for (uint32_t i = 0; i < ns; i++) {
        cfg_setting *s = (cfg_setting *)vec_elementAt(r->settings, i);
        if (s->state == CFG_NUMBER)
          write(out, cfg_get_setting_name(s), 1, nullptr, s->number);
        else if (s->state == CFG_NAMED && s->chosen)
          write(out, cfg_get_setting_name(s), 0, cfg_get_value_name(s->chosen), 0);
      }
    } else if (r->state == CFG_NUMBER) {
      write(out, cfg_get_reg_name(r), 1, nullptr, r->value);
    }
  }
}

uint32_t floatConstFind(const cg_node *n) {
  float_entry e{n->t_fval, typeSize(n->t_type), typeQuals(n->t_type)};
  for (size_t i = 0; i < float_pool.size(); i++) {
    const float_entry &f = float_pool[i];
    if (f.size == e.size && f.quals == e.quals && memcmp(&f.value, &e.value, sizeof(double)) == 0)
      return (uint32_t)i + 1;
  }
  float_pool.push_back(e);
  // The size after the push is the new entry's number, which leaves 0 free to mean no entry.
  return (uint32_t)float_pool.size();
}

uint32_t floatConstCount(void) {
  return (uint32_t)float_pool.size();
}
double floatConstValue(uint32_t n) {
  return n && n <= float_pool.size() ? float_pool[n - 1].value : 0.0;
}
