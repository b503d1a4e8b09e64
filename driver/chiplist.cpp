// The chip lists of --chipinfo, --chipinforaw, --chipinfodump and
// --chipinfohtml, with one support page per chip for #pragma config.
#include "chiplist.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "alert.h"
#include "cfgdata.h"
#include "chip.h"
#include "chipinfo.h"
#include "config.h"
#include "driver.h"
#include "html.h"
#include "install.h"
#include "interrupts.h"
#include "osdep.h"
#include "outfile.h"
#include "printers.h"
#include "strcache.h"
#include "vector.h"

// Lists the chips that the installed data files describe, as text, bare names, a dump file or HTML
// pages. Each list is a callback handed to one shared walk, which reads the ini directory and then
// the family file, drops repeated names and passes on the chips of the current family. A ListState
// travels through the walk as the cookie and carries the table column and dump stream from chip to
// chip. For HTML the index is written and closed first; a second walk then writes one page per
// chip, loading the chip's configuration data before its registers are collected.
bool chiplist_is18(void) {
  return strstr(chip_codegen_tool, "18") != nullptr;
}

namespace {

struct Walk {
  void *cookie;
  void (*cb)(void *, const chipinfo_t *);
  std::vector<std::string> seen;
};

// A chip without an architecture is rejected and ARCH_ANY fits both families. Otherwise the code
// must lie in the family's range, both ends included: 0x80 passes only for the 18 tool, 64 only
// for the other.
bool in_family(const chipinfo_t *c) {
  if (!c->arch) return false;
  uint32_t code = c->arch->code;
  if (code == ARCH_ANY) return true;
  return chiplist_is18() ? code >= 0x80 && code <= 0x400 : code >= 1 && code <= 64;
}

int visit(void *cookie, chipinfo_t *c) {
  Walk *w = (Walk *)cookie;
  // Lower-casing makes the duplicate test ignore case, so "ABC1" and "abc1" count as one chip.
  std::string key = cache_toLower(c->c_name);
  for (const std::string &s : w->seen)
    if (s == key) return 0;
  // The name is recorded before the family test, so a first entry outside the family still hides a
  // later one of the same name.
  w->seen.push_back(key);
  if (in_family(c)) w->cb(w->cookie, c);
  return 0;
}

bool torvane(const chipinfo_t *c) {
  return c->c_make && !strcmp(c->c_make, "TORVANE");
}

// ---- the lists ----

struct ListState {
  int kind; // 0 text, 1 raw, 2 html, 3 dump
  FILE *dump;
  // Next cell in the five-column HTML table, kept in 0 to 4.
  unsigned column;
  bool chipsMade;
};

void ensure_chips_dir(ListState *st) {
  if (st->chipsMade) return;
  // mkdirs runs only if the directory is missing; the second test below checks the outcome itself,
  // whatever mkdirs returned.
  if (!osdep_isDir("chips") && osdep_mkdirs("chips") != 0) alert_numNoLine(1180, "chips");
  if (!osdep_isDir("chips")) alert_numNoLine(1180, "chips");
  st->chipsMade = true;
}

void options_chipListRow(void *cookie, const chipinfo_t *c) {
  ListState *st = (ListState *)cookie;
  if (!torvane(c) || !chip_list_filter(c)) return;
  if (st->kind == 2) {
    ensure_chips_dir(st);
    if (st->column == 0) HTML_printf("\n<tr bgcolor=\"white\">");
    HTML_printf("<td><div align=\"center\">");
    HTML_printf("<a href=\"%s/%s.html\">%s</a>", "chips", cache_toLower(c->c_name), c->c_name);
    HTML_printf("</div></td>");
    if (st->column == 4) HTML_printf("</tr>");
    // Column 0 opens a row and column 4 closes it, so the fifth chip ends the first row and the
    // sixth starts a new one.
    st->column = (st->column + 1) % 5;
  }
  chip_list_line(c);
}

void options_chipRawLine(void *, const chipinfo_t *c) {
  printf("%s:\n", c->c_name);
}

void options_chipDumpLine(void *cookie, const chipinfo_t *c) {
  fprintf(((ListState *)cookie)->dump, "%s\n", c->c_name);
}

// ---- the support page of one chip ----

const char *shown_name(Vector *names, const char *used) {
  if (used) return used;
  return names && vec_size(names) ? (const char *)vec_elementAt(names, 0) : "";
}

const char *aliases(Vector *names) {
  if (!names || vec_size(names) < 2) return "";
  std::string s = "(aliases: ";
  // Starts at 1 because entry 0 is the main name: A, B, C gives "(aliases: B,C)".
  for (uint32_t i = 1; i < vec_size(names); i++) {
    if (i > 1) s += ",";
    s += (const char *)vec_elementAt(names, i);
  }
  // The local string dies on return, so the result has to come from the string cache.
  return cache_string((s + ")").c_str());
}

std::vector<cfg_reg *> registers() {
  std::vector<cfg_reg *> regs;
  // The register cursor belongs to the cfg module, so it is rewound to start from the first
  // register.
  cfg_rewind();
  while (cfg_reg *r = cfg_next_reg())
    regs.push_back(r);
  return regs;
}

void back_to_top() {
  HTML_br();
  HTML_br();
  HTML_printf("<small><a href=\"#top\">Back to top</a></small>\n");
}

struct Example {
  const char *setting, *value, *sdesc, *vdesc;
  uint64_t field;
};

// The comment lines of the examples: each text goes in as an argument,
// which the writer escapes; the page's own tags stay as they are.
void comments(const std::vector<Example> &ex) {
  for (const Example &e : ex)
    if (e.sdesc && e.vdesc) HTML_printf("// %s: %s<br>", e.sdesc, e.vdesc);
}

// Builds one example from the first value of each setting and shows it in three notations: named
// values, field constants and the whole register. The caller must pass a register whose settings
// list is not null.
void example_register(cfg_reg *r) {
  std::vector<Example> ex;
  uint64_t value = r->defvalue;
  for (uint32_t i = 0; i < vec_size(r->settings); i++) {
    cfg_setting *s = (cfg_setting *)vec_elementAt(r->settings, i);
    // A setting without values is left out of the examples, and its bits in the register value
    // stay at the default.
    if (!s->values || !vec_size(s->values)) continue;
    cfg_value *v = (cfg_value *)vec_elementAt(s->values, 0);
    ex.push_back({shown_name(s->names, s->usedname), shown_name(v->names, v->usedname),
                  s->description, v->description, cfg_setting_field_value(s, v->value)});
    // Replaces only the bits under this setting's mask. With 0xFF so far, mask 0x07 and value
    // 0x02, 0xF8 | 0x02 gives 0xFA.
    value = (value & ~s->mask) | (v->value & s->mask);
  }
  HTML_printf("<code>");
  comments(ex);
  HTML_printf("#pragma config ");
  for (size_t i = 0; i < ex.size(); i++)
    HTML_printf("%s%s = %s", i ? ", " : "", ex[i].setting, ex[i].value);
  HTML_printf("</code>");
  HTML_heading(4, "#pragma config &lt;setting&gt;=&lt;literal constant&gt;");
  HTML_printf("For example:");
  HTML_br();
  HTML_printf("<code>");
  comments(ex);
  HTML_printf("#pragma config ");
  for (size_t i = 0; i < ex.size(); i++)
    HTML_printf("%s%s = 0x%lX", i ? ", " : "", ex[i].setting, (unsigned long)ex[i].field);
  HTML_printf("</code>");
  HTML_heading(4, "#pragma config &lt;register&gt;=&lt;literal constant&gt;");
  HTML_printf("For example:\n");
  HTML_br();
  HTML_printf("<code>");
  comments(ex);
  HTML_printf("#pragma config %s = 0x%lX", shown_name(r->names, r->usedname), (unsigned long)value);
  HTML_printf("</code>");
}

void options_chipPage(void *cookie, const chipinfo_t *c) {
  ListState *st = (ListState *)cookie;
  if (!torvane(c) || !chip_list_filter(c)) return;
  if (!osdep_isDir("chips")) {
    // ensure_chips_dir returns at once while the flag is set, so it is cleared to have a missing
    // directory created again.
    st->chipsMade = false;
    ensure_chips_dir(st);
  }
  // Configuration data is looked up under the alias if there is one, while title and file name
  // keep the chip's own name. This must precede registers(), which reads what was loaded.
  if (const char *data = config_cfgdata_path(c->c_alias ? c->c_alias : c->c_name)) cfg_init(data);
  const char *subtitle = cache_sprintf("%s Support Information", c->c_name);
  HTML_open(cache_sprintf("%s/%s.html", "chips", cache_toLower(c->c_name)),
            "Torvane Obrin QV8 C Compiler: ", subtitle, "");
  HTML_anchor("top");
  HTML_heading(2, subtitle);
  HTML_heading(3, "#pragma config Usage");
  HTML_heading(4, "#pragma config &lt;setting&gt;=&lt;named value&gt;");
  HTML_printf("For example:");
  HTML_br();
  std::vector<cfg_reg *> regs = registers();
  // Without a register of two settings the three example blocks are left out.
  for (cfg_reg *r : regs)
    if (r->settings && vec_size(r->settings) >= 2) {
      example_register(r);
      break;
    }
  for (cfg_reg *r : regs) {
    const char *n = shown_name(r->names, r->usedname);
    // Picks the first register that has no settings and a name starting with 'I'; a nameless one
    // yields "" and is passed over.
    if ((r->settings && vec_size(r->settings)) || n[0] != 'I') continue;
    HTML_br();
    HTML_br();
    HTML_printf("For example:\n");
    HTML_br();
    HTML_printf("<code>");
    HTML_printf("// IDLOC @ 0x%lX", (unsigned long)r->address);
    HTML_br();
    HTML_printf("#pragma config %s = 0x%lX", n, (unsigned long)r->defvalue);
    HTML_printf("</code>");
    break;
  }
  back_to_top();
  HTML_heading(3, "#pragma config Settings");
  for (cfg_reg *r : regs) {
    if (!r->names) continue;
    HTML_heading(4, cache_sprintf("Register: %s @ 0x%lX %s", shown_name(r->names, r->usedname),
                                  (unsigned long)r->address, aliases(r->names)));
    for (uint32_t i = 0; r->settings && i < vec_size(r->settings); i++) {
      cfg_setting *s = (cfg_setting *)vec_elementAt(r->settings, i);
      HTML_beginTable(3);
      HTML_row("<b>%s =</b>", shown_name(s->names, s->usedname));
      // Three HTML_row calls fill one row of the three-column table, so an absent description or
      // alias is passed as "" to keep later cells in place.
      HTML_row("<b>%s</b>", s->description ? s->description : "");
      HTML_row("<b>%s</b>", aliases(s->names));
      for (uint32_t j = 0; s->values && j < vec_size(s->values); j++) {
        cfg_value *v = (cfg_value *)vec_elementAt(s->values, j);
        HTML_row("%s", shown_name(v->names, v->usedname));
        HTML_row("%s", v->description ? v->description : "");
        HTML_row("%s", aliases(v->names));
      }
      HTML_endTable();
    }
  }
  back_to_top();
  interrupt_sources_html(c);
  back_to_top();
  HTML_close();
}

} // namespace

void chiplist_foreach(void *cookie, void (*cb)(void *, const chipinfo_t *)) {
  const char *dat = reg_path_mods(REG_DAT);
  if (!dat) return;
  // One Walk serves both sources, so a chip found in the directory takes precedence over its
  // namesake in the family file.
  Walk w{cookie, cb, {}};
  const char *dir = cache_pathJoin(dat, "ini");
  if (osdep_isDir(dir)) chipinfo_foreach(dir, &w, visit);
  const char *family = cache_pathJoin(dat, chiplist_is18() ? "korc-18.ini" : "korc.ini");
  if (osdep_exists(family)) chipinfo_foreach(family, &w, visit);
}

void chipinfo_printList(int kind, const char *file) {
  ListState st{kind, nullptr, 0, false};
  // Raw and dump are handled before the banner is printed, and neither applies the maker test or
  // chip_list_filter.
  if (kind == 1) {
    chiplist_foreach(&st, options_chipRawLine);
    return;
  }
  if (kind == 3) {
    OutFile *of = file ? outfile_open(file, "w") : nullptr;
    if (!of) alert_numNoLine(141, "error", file ? file : "");
    st.dump = of->fp;
    chiplist_foreach(&st, options_chipDumpLine);
    if (!outfile_commit(of)) alert_numNoLine(413, file);
    cleanup(0);
  }
  print_banner();
  if (kind == 2) {
    HTML_open("chipinfo.html", "Torvane Obrin QV8 C Compiler ", "Supported Devices ", "");
    HTML_printf("<table bgcolor=\"lightgray\" width=\"100%%\" sty><tbody><th colspan=\"5\"><div "
                "align=\"center\">Torvane Obrin QV8 C Compiler supported devices</div></th>\n"
                "</tr>");
  }
  printf("%s\n", chip_list_header());
  chiplist_foreach(&st, options_chipListRow);
  if (kind == 2) {
    HTML_printf("</tbody></table>");
    HTML_close();
    // Runs after the index is closed, since the HTML calls take no page argument and
    // options_chipPage opens its own.
    chiplist_foreach(&st, options_chipPage);
  }
  fflush(stdout);
}
