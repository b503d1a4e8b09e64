// The passes after code generation: the run-time start-up code and the two
// link runs, the hex step (qvimage, then the hex engine in the driver or
// through qvmerge) and the output conversion.  Data flows one way: the
// pre-link writes the symbol file the final link's start-up code and
// placement read; the final link writes the object the hex step converts.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include <string>
#include <vector>

#include "alert.h"
#include "arglist.h"
#include "chip.h"
#include "chipinfo.h"
#include "chipmem.h"
#include "cmf/cmf.h"
#include "config.h"
#include "driver.h"
#include "ihex/qvmerge.h"
#include "install.h"
#include "interrupts.h"
#include "link.h"
#include "mapinfo.h"
#include "memspace.h"
#include "osdep.h"
#include "outfile.h"
#include "stackreport/stackreport.h"
#include "strcache.h"
#include "symt.h"
#include "vector.h"

namespace {

const char *elem(Vector *v, uint32_t i) {
  return static_cast<const char *>(vec_elementAt(v, i));
}

// Whether run_pass will start the tool: not under --getoption, nor when
// --setoption turned the tool off.
bool passStarts(uint32_t tool) {
  if (cf.f_getoption) return false;
  return !(cf.f_setoption && tool_optfile[tool] && !strcmp(tool_optfile[tool], "off"));
}

const char *symbolFile(void) {
  return co.s_symfile ? co.s_symfile : output_name("sym");
}
// <stem>.map (or the name given) when -M asks for a map, else a temp file.
const char *mapFile(void) {
  static const char *name;
  if (!name)
    name = cf.f_M ? (co.s_mapfile ? co.s_mapfile : output_name("map")) : temp_newExt("map");
  return name;
}

// The name of a linker option: its letter, then the run of letters,
// digits, "_", "$" and "?".
size_t nameEnd(const char *p) {
  size_t n = 0;
  while (p[n] && (isalnum(static_cast<unsigned char>(p[n])) || strchr("_$?", p[n])))
    n++;
  return n;
}

// Whether a user -L- option of the same letter names the entry.
bool userNames(char letter, const char *entry, size_t len) {
  for (uint32_t i = 0; i < vec_size(dl.passL); i++) {
    const char *u = elem(dl.passL, i);
    if (u[0] != '-' || tolower(static_cast<unsigned char>(u[1])) != tolower(letter)) continue;
    for (const char *e = u + 2; *e;) {
      size_t n = nameEnd(e);
      if (n == len && !strncmp(e, entry, len)) return true;
      const char *comma = strchr(e, ',');
      if (!comma) break;
      e = comma + 1;
    }
  }
  return false;
}

} // namespace

void linker_option_merge(arglist_t *l, const char *opt) {
  if (!strchr(opt, '=') || !vec_size(dl.passL) || opt[0] != '-' || !opt[1]) {
    arglist_addFlagged(l, ARG_CONFIGURABLE, opt);
    return;
  }
  char letter = opt[1];
  const char *cut = nullptr;
  bool p = tolower(static_cast<unsigned char>(letter)) == 'p';
  for (const char *e = opt + 2; *e;) {
    if (userNames(letter, e, nameEnd(e))) {
      cut = e;
      break;
    }
    const char *comma = p ? strchr(e, ',') : nullptr;
    if (!comma) break;
    e = comma + 1;
  }
  if (!cut) {
    arglist_addFlagged(l, ARG_CONFIGURABLE, opt);
    return;
  }
  size_t len = static_cast<size_t>(cut - opt);
  while (len > 2 && opt[len - 1] == ',')
    len--;
  // Cut before its first entry, only the dash and letter are left.
  if (len <= 2) return;
  arglist_addFlagged(l, ARG_CONFIGURABLE, cache_strn(opt, len));
}

namespace {

// One driver argument in a comment line: control characters become blanks,
// so that no argument can end the comment.
const char *commentSafe(const char *arg) {
  char *t = xstrdup(arg);
  for (char *c = t; *c; c++)
    if (static_cast<unsigned char>(*c) < 0x20 || *c == 0x7F) *c = ' ';
  const char *r = cache_string(t);
  free(t);
  return r;
}

void writeStartup(FILE *f, int run) {
  fprintf(f, "; QV8 Compiler V2.40\n; Torvane Technology\n");
  fprintf(f,
          "\n\t; Auto-generated runtime startup code for %s stage.\n\n\t;\n\t; Compiler "
          "options:\n\t;\n\t;",
          run ? "prelink" : "final link");
  size_t width = 0;
  for (uint32_t i = 0; i < vec_size(driver_args); i++) {
    const char *a = commentSafe(elem(driver_args, i));
    width += strlen(a) + 1;
    if (width > 70) {
      fprintf(f, " \\\n\t;");
      width = strlen(a) + 1;
    }
    fprintf(f, " %s", a);
  }
  fprintf(f, "\n\t;\n\n\n");
  chip_startup_body(f, run);
  if (!run && cf.f_pragmaconfig == 0x1) config_write_words(f);
  fprintf(f, "\n");
  for (mem_class *c = data_space ? data_space->classes : nullptr; c; c = c->next)
    fprintf(f, "psect %s,class=%s,space=1\n", cache_toLower(c->name), c->name);
  fprintf(f, "\n\n\tend\tstart\n");
}

// Writes and assembles the start-up code; the object's name.
const char *startupObject(int run) {
  bool keep = cf.f_runtime & RT_KEEP;
  const char *base = keep ? cache_pathJoin(object_dir, "startup.") : cache_concat(temp_new(), ".");
  const char *src = cache_concat(base, ext_asm()), *obj = cache_concat(base, ext_obj());
  if (!keep && run) {
    temp_register(src);
    temp_register(obj);
  }
  driver_checkOutput(src);
  OutFile *out = outfile_open(src, "w");
  if (!out) alert_num(141, "runtime startup", src);
  writeStartup(out->fp, run);
  if (!outfile_commit(out)) alert_num(141, "runtime startup", src);
  uint32_t list = cf.f_genlist;
  if (!keep) cf.f_genlist = 0;
  int ok = run_assembler(base, src, keep ? 1 : 17);
  cf.f_genlist = list;
  if (!ok) cleanup(1);
  return obj;
}

// The -L libraries of the linker: a bare name takes the chip's prefix, a
// path is used as given; completed with ".lib" or ".a".
const char *linkerLibrary(const char *name) {
  const char *n = chip_linker_library_name(name);
  if (n[0] == '/') return n;
  const char *base = reg_mkpath(REG_LIB, n);
  const char *lib = cache_concat(base, ".lib"), *a = cache_concat(base, ".a");
  if (gcc_names) return osdep_exists(lib) && !osdep_exists(a) ? lib : a;
  return osdep_exists(lib) || !osdep_exists(a) ? lib : a;
}

int linkRun(int run) {
  arglist_t *l = arglist_new(T_QVBIND);
  stage_begin("Linker");
  const char *sym = symbolFile(), *cmf = output_name("cmf");
  if (run)
    file_remove(sym);
  else
    link_read_prelink_symbols(sym);
  if (!run && cf.f_pragmaconfig == 0x1 && link_prelink_read()) config_from_symbols();
  if (!run) ivt_base_placements(l);
  static const char *const graph[] = {"-cs", "-cn", "-cc", "-cf"};
  arglist_add(l, graph[cf.f_callgraph & 3]);
  arglist_add(l, cache_concat("-h+", sym));
  arglist_add(l, cache_concat("--cmf=", cmf));
  arglist_add(l, "-z");
  if (run) {
    arglist_add(l, "-w9");
    arglist_add(l, "--disl=596:off");
    if (!cf.f_debugdefined) arglist_add(l, "--norlf");
  }
  if (ci) arglist_add(l, cache_concat("-Q", ci->c_name));
  arglist_add(l, cache_concat("-o", tmp_linked));
  bool version = true;
  for (uint32_t i = 0; i < vec_size(dl.passL); i++) {
    const char *o = elem(dl.passL, i);
    if (run && !strncmp(o, "--fixupoverflow", 15)) continue;
    if (!strncmp(o, "-ver", 4)) version = false;
    const char *eq = strchr(o, '=');
    if (!eq)
      arglist_add(l, o);
    else if (eq[1])
      arglist_addFlagged(l, ARG_CONFIGURABLE, o);
  }
  arglist_add(l, cache_concat("-M", mapFile()));
  // The metadata file exists once a pass wrote it (its temp name is made
  // empty at the start).
  struct stat st;
  if (co.s_metadata && stat(co.s_metadata, &st) == 0 && st.st_size > 0)
    arglist_add(l, cache_concat("--md=", co.s_metadata));
  if (custom_format) arglist_add(l, "-E1");
  if (version) arglist_add(l, cache_sprintf("-ver=QV8^Compiler#%s##V2.40", chip_product_tag));
  if (driver_float32(cf.f_float) || driver_float32(cf.f_double)) arglist_add(l, "--acfsm=1493");
  for (mem_space *s : {program_space, data_space}) {
    if (!s || (s == data_space && s == program_space)) continue;
    for (mem_class *c = s->classes; c; c = c->next) {
      const char *spec = class_linker_spec(c, "-A", c->name);
      if (*spec) linker_option_merge(l, spec);
    }
  }
  const char *startup = nullptr;
  if (!(cf.f_runtime & RT_NOSTARTUP)) startup = startupObject(run);
  // The placement follows the start-up code, whose vector layout it reads.
  chip_linker_placement(l, run);
  chip_linker_text_options(l, run);
  if (startup && cf.f_runtime) arglist_add(l, startup);
  for (uint32_t i = 0; i < vec_size(dl.linkin); i++)
    arglist_add(l, elem(dl.linkin, i));
  for (uint32_t i = 0; i < vec_size(dl.libsLinker); i++)
    arglist_add(l, linkerLibrary(elem(dl.libsLinker, i)));
  Vector *extra = chip_extra_libraries();
  for (uint32_t i = 0; i < vec_size(extra); i++)
    arglist_add(l, elem(extra, i));
  vec_destroy(extra);
  cmf_free();
  bool starts = passStarts(T_QVBIND);
  if (!run_pass(l)) return 0;
  // Nothing is read back from a link that did not run.
  if (!starts) return 1;
  return cmf_load(cmf) ? 1 : 0;
}

// The hex engine's fill argument; null for none.
const char *fillArgument(void) {
  const char *v = co.s_fill;
  if (!v || !strcasecmp(v, "off")) return nullptr;
  mem_class *first = program_space ? program_space->classes : nullptr;
  uint32_t highest = 0;
  for (discrete_range *r = first ? first->ranges : nullptr; r; r = r->next)
    if (r->hi > highest) highest = r->hi;
  if (const char *u = strstr(v, "@unused")) {
    if (!first || !first->ranges) return cache_concat("-fill=", v);
    return cache_sprintf("-fill=%.*s@0x0:0x%X", static_cast<int>(u - v), v, highest);
  }
  if (strchr(v, '@')) return cache_concat("-fill=", v);
  if (!first || !first->ranges)
    alert_num(941, "--FILL", "--FILL", "=[wN:]fill_expr[@adress[:end_address]]");
  return cache_sprintf("-fill=%s@0x0:0x%X", v, highest);
}

const char *checksumArgument(void) {
  if (!co.s_checksum) return nullptr;
  const ChecksumSpec &k = checksum_spec;
  const char *code = k.codeGiven ? cache_sprintf("t%s.%u", k.code, k.codeSpacing) : "";
  return cache_sprintf("%s-ck=%llX-%llX@%llX+%llXw%d%sg%dp%llXr%us%u.%u",
                       cf.f_qvmerge == 0x1 ? "" : "+", (unsigned long long)k.start,
                       (unsigned long long)k.end, (unsigned long long)k.dest,
                       (unsigned long long)k.offset, k.width, code, k.algorithm,
                       (unsigned long long)k.polynomial, k.revword, k.skipCount, k.skipSpacing);
}

bool hexStep(const char *out, uint64_t format) {
  arglist_t *l = arglist_new(T_QVIMAGE);
  stage_begin("Output file conversion");
  const char *ext = strrchr(output_base ? output_base : "", '.');
  if ((format & 0x10) || (ext && !strcasecmp(ext, ".ubr")))
    arglist_add(l, "-ub");
  else if (format & 0x2)
    arglist_add(l, "-t");
  else if (format & 0x4)
    arglist_add(l, "-ma");
  else if (format & 0x8)
    arglist_add(l, "-m");
  else if (format & 0x20)
    arglist_add(l, "-b");
  else {
    arglist_add(l, "-i");
    format |= OUT_INTEL;
    cf.f_output |= OUT_INTEL;
  }
  if (custom_format) arglist_add(l, "-j");
  if (format & (0x1 | 0x4 | 0x8 | 0x800000)) arglist_add(l, "-16,1");
  // A binary image is filled with the fill value (its first 8 characters,
  // up to any "@"), else with 0xFFFF.
  if ((format & 0x20) && co.s_fill) {
    const char *at = strchr(co.s_fill, '@');
    size_t n = at ? static_cast<size_t>(at - co.s_fill) : strlen(co.s_fill);
    arglist_add(l, cache_sprintf("-F0%sh", cache_strn(co.s_fill, n < 8 ? n : 8)));
  } else if (format & 0x20) {
    arglist_add(l, "-F0FFFFh");
  }
  arglist_add(l, tmp_linked);
  // The engine never rewrites its own input: qvimage writes a temp image
  // that the engine reads, and only the engine writes the output.
  bool engine = format & (OUT_INTEL | 0x800000);
  const char *image = engine ? temp_newExt("hex") : out;
  arglist_add(l, image);
  driver_checkOutput(out);
  if (!run_pass(l)) return false;
  if (!engine) return true;
  bool inDriver = cf.f_qvmerge == 0x2;
  Vector *args = vec_newDefault();
  if (cf.f_qvmerge == 0x1) vec_add(args, cache_string("--legacy"));
  vec_add(args, image);
  for (uint32_t i = 0; i < vec_size(dl.hexin); i++)
    vec_add(args, vec_elementAt(dl.hexin, i));
  if (custom_format && !inDriver) vec_add(args, cache_string("-E1"));
  vec_add(args, cache_concat("-O", out));
  vec_add(args, cache_concat("-logfile=", output_name("hxl")));
  if (format & 0x800000) vec_add(args, cache_string("-format=INHX032"));
  vec_add(args, cache_string("-addressing=1"));
  if (co.s_serial) vec_add(args, cache_concat("-serial=", co.s_serial));
  if (const char *fill = fillArgument()) vec_add(args, fill);
  if (const char *ck = checksumArgument()) vec_add(args, ck);
  chip_hex_args(args);
  bool ok = true;
  if (inDriver) {
    // Under --getoption nothing ran to write the hex file.
    if (!cf.f_getoption) ok = qvmerge_reset() && qvmerge_addArgVector(args) && qvmerge_run(1);
    if (!ok) failed_passes++;
  } else {
    arglist_t *m = arglist_new(T_QVMERGE);
    stage_begin("Output file conversion");
    for (uint32_t i = 0; i < vec_size(args); i++)
      arglist_add(m, elem(args, i));
    ok = run_pass(m);
  }
  vec_destroy(args);
  return ok;
}

// The space numbers of the summary spaces, program or data by the data flag.
const char *spaceNumbers(bool data) {
  const char *t = "";
  for (mem_space *s = driver_spaces; s; s = s->next) {
    if (((s->attr2 & 0x100) != 0) != data || (s->attr2 & 1)) continue;
    t = *t ? cache_sprintf("%s,%u", t, s->number) : cache_sprintf("%u", s->number);
  }
  return t;
}

bool convStep(const char *hex, uint64_t format) {
  if (!(format & (0x1000 | 0x4000))) return true;
  arglist_t *l = arglist_new(T_QVCONV);
  stage_begin("Output file conversion");
  const char *arch = ci && ci->arch ? ci->arch->name : "";
  if (format & 0x1000) {
    arglist_add(l, "-a");
    arglist_add(l, "-m");
    arglist_add(l, cache_sprintf("-P%s,%s,%s", ci ? ci->c_name : "",
                                 ci && ci->procid ? ci->procid : "", arch));
  } else {
    arglist_add(l, "-m");
    arglist_add(l, cache_sprintf("-P%s,%s", ci ? ci->c_name : "", arch));
  }
  if (cf.f_elfopts & 1) {
    arglist_add(l, "--dwarf-use-ranges=auto");
    arglist_add(l, "--dwarf-use-loclists=always");
  }
  arglist_add(l, cache_concat("--code-spaces=", spaceNumbers(false)));
  arglist_add(l, cache_concat("--data-spaces=", spaceNumbers(true)));
  arglist_add(l, "--code-delta=1");
  arglist_add(l, hex);
  arglist_add(l, output_name("cmf"));
  arglist_add(l, (format & 0x1000) ? "-otcof" : "-oelf");
  if (custom_format) arglist_add(l, "-E1");
  for (uint32_t i = 0; i < vec_size(dl.passW); i++)
    arglist_add(l, elem(dl.passW, i));
  chip_conv_args(l, format);
  return run_pass(l);
}

// Decodes a feature symbol: the prefix dropped, "_" a blank, the character
// after "$" kept as it is.
const char *decodeFeature(const char *name, size_t prefix) {
  std::string t;
  for (const char *c = name + prefix; *c; c++) {
    if (*c == '$' && c[1])
      t += *++c;
    else
      t += *c == '_' ? ' ' : *c;
  }
  return cache_string(t.c_str());
}

bool g_prelinkRead;

} // namespace

void link_read_prelink_symbols(const char *sym) {
  symt_init();
  g_prelinkRead = passStarts(T_QVBIND) && symt_read(sym);
  if (!g_prelinkRead) return;
  // Unsupported features and their alternatives, paired by their value.
  Vector *nosup = vec_newDefault(), *alt = vec_newDefault();
  symt_iterate(0);
  while (const char *n = symt_iterate(1)) {
    if (!strncmp(n, "nosup@@", 7)) vec_add(nosup, n);
    if (!strncmp(n, "alt@@", 5)) vec_add(alt, n);
  }
  std::vector<bool> altUsed(vec_size(alt), false);
  uint32_t unpaired = 0;
  for (uint32_t i = 0; i < vec_size(nosup); i++) {
    const char *n = elem(nosup, i);
    uint64_t key = symt_lookup(n);
    if (!key) {
      alert_num(1374, decodeFeature(n, 7), "consult the documentation for more details");
      continue;
    }
    bool paired = false;
    for (uint32_t j = 0; j < vec_size(alt) && !paired; j++)
      if (!altUsed[j] && symt_lookup(elem(alt, j)) == key) {
        altUsed[j] = paired = true;
        alert_num(1374, decodeFeature(n, 7), decodeFeature(elem(alt, j), 5));
      }
    if (!paired) unpaired++;
  }
  uint32_t orphans = 0;
  for (uint32_t j = 0; j < vec_size(alt); j++) {
    if (altUsed[j]) continue;
    if (!symt_lookup(elem(alt, j)))
      alert_raw("(process_nosup_syms) alternate support sym without key");
    else
      orphans++;
  }
  if (unpaired)
    alert_raw("(process_nosup_syms) keyed no support syms (%u) without alternatives", unpaired);
  if (orphans) alert_raw("(process_nosup_syms) orphaned alternative support syms (%u)", orphans);
  vec_destroy(nosup);
  vec_destroy(alt);
}

bool link_prelink_read(void) {
  return g_prelinkRead;
}

namespace {

// The output-format bits converted after the hex file, and the further hex
// steps with their extensions, lowest bit first.
const struct {
  uint64_t bit;
  const char *ext;
} kHexFormats[] = {{0x2, "tek"},   {0x4, "aahex"},   {0x8, "s19"},  {0x10, "ubr"},
                   {0x20, "bin"},  {0x40, "hex"},    {0x80, "hex"}, {0x100, "hex"},
                   {0x200, "hex"}, {0x800000, "hex"}};

// The reports read back from the map file: the memory summary, the stack
// guidance and estimates and the module information.
void mapReports(void) {
  const char *name = mapFile();
  FILE *map = fopen(name, "r");
  if (!map) alert_num(141, "map", name);
  mapinfo_read(map, &driver_spaces);
  fclose(map);
  print_summary(driver_spaces, cf.f_summary, failed_passes != 0);
  FILE *app = fopen(name, "a");
  if (!app) alert_num(141, "map", name);
  if (cf.f_summary & SUM_STACK) {
    stack_guidance_write(stdout, driver_md);
    fflush(stdout);
    fprintf(app, "\n");
    stack_guidance_write(app, driver_md);
  }
  if (cf.f_summary & SUM_STACKFULL) stack_estimates_write(app, driver_md);
  module_report(app, tmp_funcdat);
}

} // namespace

bool link_and_report(void) {
  bool sources = vec_size(dl.csrcs) || vec_size(dl.pcode) || vec_size(dl.plibs);
  if (!(cf.f_runtime & RT_NOSTARTUP) || sources)
    if (!linkRun(1)) return false;
  if (!linkRun(0)) return false;
  // The final symbol file replaces the pre-link's in the tables.
  if (passStarts(T_QVBIND)) {
    symt_init();
    g_prelinkRead = false;
    symt_read(symbolFile());
  }
  // The summary spaces, which the conversion lists too.
  chip_hide_unused_memory();
  // Each step runs whatever the others' results; a failure only counts.
  const char *hex = output_name("hex");
  hexStep(hex, OUT_INTEL);
  for (uint64_t bit : {0x1000ull, 0x4000ull})
    if (cf.f_output & bit) convStep(hex, bit);
  for (const auto &h : kHexFormats)
    if (cf.f_output & h.bit) hexStep(output_name(h.ext), h.bit);
  if (!cf.f_getoption) mapReports();
  return true;
}
