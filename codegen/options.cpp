// qvgen's command line: one-letter options, -P lists, -O letters, long
// options, name-address files and the assembly header.
#include "options.h"
#include "alert.h"
#include "chipinfo.h"
#include "cmode.h"
#include "debug.h"
#include "install.h"
#include "memspace.h"
#include "strcache.h"
#include "testopts.h"
#include "types.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#ifdef QV_KOR18
#include "chipopt18.h"
#include "hooks18.h"
#include "mode18.h"
#include <string>
#endif

// Turns the command line into the shared cg_opt record and writes the opening lines of the
// assembly output from it. optInit must come first, because it sets the defaults and creates the
// tables and lists that the option handlers add to. optParse then takes words from left to right,
// passing letter options to the helpers for -M, -O, -P and the name tables, and "--" words to a
// table of handlers. Since handlers change the same record as they go, word order can matter. The
// later functions only read that record or fill name-address tables.
cg_options cg_opt;

// Compared after the -M word has been turned to upper case, so the names here must be written in
// capitals.
const cond_word cond_words[] = {
    {"GLOBOPT", COND_GLOBOPT},   {"AUTOSTATIC", COND_AUTOSTATIC}, {"IEEE_DBL", COND_IEEE_DBL},
    {"IEEE_FLT", COND_IEEE_FLT}, {"FORCEBANK", COND_FORCEBANK},   {"KOR12", COND_KOR12},
    {"KOR14", COND_KOR14},       {"KOR14E", COND_KOR14E},         {"KORREGULAR", COND_KORREGULAR},
    {"KORMID", COND_KORMID},     {"SPEEDOPT", COND_SPEEDOPT},     {"SPACEOPT", COND_SPACEOPT},
    {"KOR12E", COND_KOR12E},     {"KOR12IE", COND_KOR12IE},       {"KOR12COM", COND_KOR12COM},
};
const unsigned cond_word_count = sizeof cond_words / sizeof cond_words[0];

namespace {
using name_count = asm_name_entry;

// Called once per new entry of a table, so the list keeps the order of first appearance, which a
// hash table does not give.
void note_asm_first(const char *name) {
  vec_add(cg_opt.asmRefOrder, name);
}

// -B, -N, -Q: fields split at ':'; the first entry for a name wins.
void table_option(char letter, const char *text) {
  if (!*text) return;
  Vector *f = cache_split(text, ":");
  const char *name = (const char *)vec_elementAt(f, 0);
  if (!name || !*name) {
    vec_destroy(f);
    return;
  }
  // A missing field reads as 0, so "-Nfoo:4" stores 4 and 0.
  auto num = [&](uint32_t i) -> uint32_t {
    const char *t = i < vec_size(f) ? (const char *)vec_elementAt(f, i) : nullptr;
    return t ? (uint32_t)strtoul(t, nullptr, 10) : 0;
  };
  HashTable *h = letter == 'B'   ? cg_opt.asmRefCounts
                 : letter == 'N' ? cg_opt.asmFrameSizes
                                 : cg_opt.asmCalls;
  name_count *e = (name_count *)xmalloc(sizeof(name_count));
  e->name = name;
  if (letter == 'B') {
    e->a = num(1);
    // A count that is missing or 0 becomes 1: "-Bfoo" and "-Bfoo:0" both record one reference.
    if (!e->a) e->a = 1;
  } else if (letter == 'N') {
    e->a = num(1);
    e->b = num(2);
  } else {
    e->callee = vec_size(f) > 1 ? (const char *)vec_elementAt(f, 1) : nullptr;
    if (!e->callee || !*e->callee) {
      // A call without a callee says nothing the call graph can use.
      free(e);
      vec_destroy(f);
      return;
    }
  }
  // Once inserted the entry belongs to the table; a repeated name frees the new entry and leaves
  // the stored one alone.
  if (!hash_haskey(h, name)) {
    hash_insert(h, name, e);
    note_asm_first(name);
  } else {
    free(e);
  }
  vec_destroy(f);
}

// A build for the 18 series returns inside the conditional block and never reaches the numeric and
// shared-word forms below.
void m_option(const char *text) {
#ifdef QV_KOR18
  // The 18-series condition words (716 for any other word); a word the
  // shared code also reads sets its bit there too.
  std::string w = text;
  uint32_t mode = cg18_mode;
  if (!mode18_parseM(w.data(), &mode)) return;
  for (uint32_t bit = 0; bit < 32; bit++) {
    // Only bits this word has newly set are looked up, so words accepted earlier are not processed
    // again.
    const char *name = (mode & ~cg18_mode) >> bit & 1 ? mode18_name(bit) : nullptr;
    for (unsigned i = 0; name && i < cond_word_count; i++)
      if (strcmp(name, cond_words[i].name) == 0) cg_opt.condWord |= cond_words[i].bit;
  }
  cg18_mode = mode;
  return;
#endif
  if (isdigit((unsigned char)text[0])) {
    char *end;
    long n = strtol(text, &end, 10);
    // The whole text must be a number from 0 to 17: "3" sets bit 3, while "3x" and "18" fall
    // through to message 716.
    if (!*end && n >= 0 && n < 18) {
      cg_opt.condWord |= 1u << n;
      return;
    }
  } else {
    const char *up = cache_toUpper(text);
    for (unsigned i = 0; i < cond_word_count; i++)
      if (strcmp(up, cond_words[i].name) == 0) {
        cg_opt.condWord |= cond_words[i].bit;
        return;
      }
  }
  alert_num(716, text);
}

// Reads letters in either case, each with an optional number directly after it, so "g2s" is G with
// 2 and then S. A digit with no letter before it is itself taken as the letter and gives message
// 747.
void o_option(const char *p) {
  while (*p) {
    char letter = (char)toupper((unsigned char)*p++);
    int num = 0;
    bool hasNum = false;
    if (isdigit((unsigned char)*p)) {
      hasNum = true;
      if (p[1] == 'x' || p[1] == 'X') {
        p += 2;
        long v = 0;
        // Takes as many hex digits as follow, including letters that are options elsewhere: in
        // "v0x1fs" the f belongs to the number 31 and only s is read as the next option.
        while (isxdigit((unsigned char)*p)) {
          v = v * 16 +
              (isdigit((unsigned char)*p) ? *p - '0' : (toupper((unsigned char)*p) - 'A' + 10));
          p++;
        }
        num = (int8_t)v;
      } else {
        long v = 0;
        while (isdigit((unsigned char)*p))
          v = v * 10 + (*p++ - '0');
        num = (int8_t)v;
      }
    }
    switch (letter) {
    case 'A':
      cg_opt.condWord |= COND_AUTOSTATIC;
      break;
    case 'F':
      cg_opt.condWord |= COND_SPEEDOPT;
      break;
    case 'G':
    case 'U':
      cg_opt.condWord |= COND_GLOBOPT;
      // The first positive level is kept: after "g2", a later "g3" still sets the condition bit
      // but leaves the level at 2.
      if (cg_opt.optLevel == 0 && hasNum && num > 0) cg_opt.optLevel = (int8_t)num;
      break;
    case 'K':
      cg_opt.optK = true;
      break;
    // Accepted without effect, so it does not raise message 747.
    case 'L':
      break;
    case 'S':
      cg_opt.condWord |= COND_SPACEOPT;
      break;
    case 'V':
      // Needs a nonzero number; a bare V or V0 keeps the mask set earlier, 15 by default.
      if (hasNum && num) cg_opt.valueTrackMask = num;
      break;
    default:
      alert_num(747, letter);
    }
  }
}

void p_option(const char *word) {
  const char *text = word + 2;
  // Tested before the comma split, because a space class specification is handed over whole and is
  // not a list of chip options.
  if (strncmp(text, "MS", 2) == 0) {
    parse_space_class_spec(text + 2, &cg_opt.spaces);
    return;
  }
#ifdef QV_KOR18
  // A "sec=" piece takes the piece after it as its class.
  chipopt18_splitArg(text, cg_opt.chipOptions, &cg_opt.chipName);
  return;
#endif
  Vector *items = cache_split(text, ",");
  for (uint32_t i = 0; i < vec_size(items); i++) {
    const char *it = (const char *)vec_elementAt(items, i);
    if (!*it) continue;
    if (strncmp(it, "KOR", 3) == 0) {
      // The message quotes the old name, so it must come before the assignment; the later chip
      // name replaces the earlier one.
      if (cg_opt.chipName) alert_typeText("F", "chip (%s) redefined by %s", cg_opt.chipName, word);
      cg_opt.chipName = cache_string(it + 3);
    } else {
      vec_add(cg_opt.chipOptions, it);
    }
  }
  vec_destroy(items);
}

// Commas and dashes separate alike and numbers are taken in pairs, so "16-31,64-80" and
// "16,31,64,80" mean the same. Pairs completed before a bad piece stay in force although the
// message is given.
void volsfrs_option(const char *value) {
  const char *p = value;
  uint32_t nums[2];
  int have = 0;
  bool bad = false;
  while (*p) {
    uint32_t v;
    const char *start = p;
    size_t len = strcspn(p, ",-");
    const char *piece = cache_strn(start, len);
    const char *q = piece;
    // The piece must be consumed entirely; an empty one, as in "1--2", is bad as well.
    if (!*piece || getnum(&q, &v) || *q) {
      bad = true;
      break;
    }
    nums[have++] = v;
    if (have == 2) {
      volsfr_range *r = (volsfr_range *)xmalloc(sizeof(volsfr_range));
      // The two ends may be given in either order; lo <= hi holds for every stored range.
      r->lo = nums[0] < nums[1] ? nums[0] : nums[1];
      r->hi = nums[0] < nums[1] ? nums[1] : nums[0];
      // Sorted insert, merged with touching or overlapping neighbours.
      Vector *v2 = cg_opt.volsfrRanges;
      uint32_t at = 0;
      while (at < vec_size(v2) && ((volsfr_range *)vec_elementAt(v2, at))->lo < r->lo)
        at++;
      vec_insert(v2, r, at);
      for (uint32_t i = 0; i + 1 < vec_size(v2);) {
        volsfr_range *a = (volsfr_range *)vec_elementAt(v2, i),
                     *b = (volsfr_range *)vec_elementAt(v2, i + 1);
        // Widened to 64 bits so that a range ending at the highest address does not wrap to 0.
        // Ranges 16-31 and 32-47 meet the test, since 31 + 1 >= 32, and become 16-47.
        if ((uint64_t)a->hi + 1 >= b->lo) {
          if (b->hi > a->hi) a->hi = b->hi;
          vec_removeAt(v2, i + 1);
          free(b);
        } else {
          i++;
        }
      }
      have = 0;
    }
    p += len;
    if (*p) p++;
  }
  // have is still 1 here when the last number has no partner, as in "5" or "1-2,7".
  if (bad || have) alert_raw("Bad --volsfrs value \"%s\"", value);
}

// One long option: fn receives the text after the key, which is empty for a key matched as a whole
// word.
struct long_opt {
  const char *key;
  void (*fn)(const char *value);
};

void lo_codecov(const char *v) {
  cg_opt.codecovRam = strcmp(v, "ram") == 0;
}
void lo_edf(const char *v) {
  if (!open_edf(v)) alert_raw("Could not open error description file %s\n", v);
}
void lo_udf(const char *v) {
  cg_opt.udfFile = cache_string(v);
}
// Can only switch C90 mode off; any other value leaves the current setting, so a later "c90" does
// not undo "c99".
void lo_std(const char *v) {
  if (strcmp(v, "c99") == 0) cg_opt.c90Mode = false;
}
void lo_stdlib(const char *v) {
  reg_set_c_stdlib(v);
  cg_opt.stdlibGiven = true;
  if (strcmp(v, "c99") == 0) cg_opt.c90Library = false;
}
void lo_msgdisable(const char *v) {
  alert_parseDisableList(v);
}
void lo_addrqual(const char *v) {
  parseAddrqual(v);
}
void lo_emax(const char *v) {
  set_maxerrors((unsigned)strtoul(v, nullptr, 10));
}
void lo_cfgprefix(const char *v) {
  cg_opt.cfgPrefix = cache_string(v);
}
// Each use adds one flag, so several runtime options accumulate. The words are case-sensitive,
// unlike the option key.
void lo_runtime(const char *v) {
  static const struct {
    const char *k;
    uint32_t bit;
  } kw[] = {{"keep", RT_KEEP}, {"clear", RT_CLEAR},   {"init", RT_INIT},
            {"flp", RT_FLP},   {"config", RT_CONFIG}, {"stackcall", RT_STACKCALL}};
  for (auto &k : kw)
    if (strcmp(v, k.k) == 0) {
      cg_opt.runtimeFlags |= k.bit;
      return;
    }
  alert_raw("Unknown runtime option \"%s\"", v);
}
void lo_pragmaconfig(const char *v) {
  if (strcmp(v, "driver") == 0)
    cg_opt.pragmaConfigMode = 1;
  else if (strcmp(v, "as") == 0)
    cg_opt.pragmaConfigMode = 2;
  else
    alert_raw("Unknown --pragmaconfig option \"%s\"", v);
}
// Ends the run through cleanup after the banner.
void lo_ver(const char *) {
  reg_printBanner();
  cleanup(0);
}
void lo_test(const char *v) {
  vec_add(cg_opt.testSwitches, cache_string(v));
  testopts_parse(v);
}
void lo_sfrs(const char *v) {
  readNameAddrFile(v, &cg_opt.sfrAddrs, &cg_opt.sfrOrder, "sfr addresses file");
}
void lo_intfuncs(const char *v) {
  readNameAddrFile(v, &cg_opt.intFuncAddrs, &cg_opt.intFuncOrder, "interrupt functions file");
}
void lo_funcdat(const char *v) {
  cg_opt.funcdatFile = cache_string(v);
}
void lo_cfgdata(const char *v) {
  if (strcmp(v, "disabled") == 0)
    cg_opt.cfgDisabled = true;
  else
    cg_opt.cfgdataFile = cache_string(v);
}
void lo_cmode(const char *v) {
  cmode_parse(v);
}
// Replaces the model, so the last recognised word wins; an unknown word changes nothing and gives
// no message. "auto" sets the hybrid bit along with its own.
void lo_stack(const char *v) {
  static const struct {
    const char *k;
    uint32_t m;
  } kw[] = {{"auto", STACK_AUTOHYBRID | STACK_HYBRID},
            {"compiled", STACK_COMPILED},
            {"hybrid", STACK_HYBRID},
            {"reentrant", STACK_REENTRANT}};
  char first = (char)tolower((unsigned char)v[0]);
  for (auto &k : kw)
    if (k.k[0] == first && strcasecmp(v, k.k) == 0) cg_opt.stackModel = k.m;
}
void lo_debugflp(const char *) {
  cg_opt.debugFlp = true;
}
void lo_volsfrs(const char *v) {
  volsfrs_option(v);
}
// The key carries no '=', so the value still begins with one: "--minqcg=all" arrives as "=all" and
// adds 2, anything else adds 1.
void lo_minqcg(const char *v) {
  cg_opt.minqcg |= strcmp(v, "=all") == 0 ? 2 : 1;
}
// Data pointers are as wide as their targets need by default; the option
// is still accepted so that older command lines keep working.
void lo_narrowptrs(const char *) {}
void lo_maxikor(const char *) {
  cg_opt.maxikor = true;
}
void lo_duplicates(const char *) {
  cg_opt.duplicates = true;
}
void lo_indir(const char *) {
  cg_opt.indirCalls = true;
}
// Digits combine by OR: 1 and then 2 give a mask of 3. A value that does not start with a digit is
// ignored.
void lo_interrupts(const char *v) {
  if (isdigit((unsigned char)v[0])) cg_opt.interruptMask |= (uint32_t)(v[0] - '0');
}
void lo_qvdebug(const char *v) {
  db_parseOption(v);
}
// The interrupt options are applied by the writer's set-up, in order.
void lo_undefints(const char *v) {
  if (!cg_opt.undefintsValues) cg_opt.undefintsValues = vec_newDefault();
  vec_add(cg_opt.undefintsValues, cache_string(v));
}
void lo_ivtinit(const char *v) {
  if (!cg_opt.ivtinitValues) cg_opt.ivtinitValues = vec_newDefault();
  vec_add(cg_opt.ivtinitValues, cache_string(v));
}
// The setting is copied to the type code as well, and both must agree; an empty value gives 0.
void lo_ll(const char *v) {
  cg_opt.llSetting = v[0] ? v[0] - '0' : 0;
  type_llSetting = cg_opt.llSetting;
}
void lo_legacy(const char *v) {
  cg_opt.legacyConfig = v[0] != '0';
}
void lo_cgeninc(const char *v) {
  cg_opt.cgenInc = cache_string(v);
}
void lo_md(const char *v) {
  cg_opt.mdFile = cache_string(v);
}
// "auto" and "on" set separate bits and can be combined to 3, while "off" clears whatever came
// before it.
void lo_cacheconst(const char *v) {
  if (strcasecmp(v, "auto") == 0)
    cg_opt.cacheConstMode |= 1;
  else if (strcasecmp(v, "off") == 0)
    cg_opt.cacheConstMode = 0;
  else if (strcasecmp(v, "on") == 0)
    cg_opt.cacheConstMode |= 2;
}

// Keys ending in '=' (and "minqcg") match a prefix; the others the whole word.
const long_opt long_opts[] = {
    {"codecov=", lo_codecov},
    {"edf=", lo_edf},
    {"udf=", lo_udf},
    {"std=", lo_std},
    {"stdlib=", lo_stdlib},
    {"msgdisable=", lo_msgdisable},
    {"addrqual=", lo_addrqual},
    {"emax=", lo_emax},
    {"cfgprefix=", lo_cfgprefix},
    {"runtime=", lo_runtime},
    {"pragmaconfig=", lo_pragmaconfig},
    {"ver", lo_ver},
    {"test=", lo_test},
    {"sfrs=", lo_sfrs},
    {"intfuncs=", lo_intfuncs},
    {"funcdat=", lo_funcdat},
    {"cfgdata=", lo_cfgdata},
    {"cmode=", lo_cmode},
    {"stack=", lo_stack},
    {"debugflp", lo_debugflp},
    {"volsfrs=", lo_volsfrs},
    {"minqcg", lo_minqcg},
    {"maxikor", lo_maxikor},
    {"narrowptrs", lo_narrowptrs},
    {"duplicates", lo_duplicates},
    {"indir_calls", lo_indir},
    {"interrupts=", lo_interrupts},
    {"qvdebug=", lo_qvdebug},
    {"undefints=", lo_undefints},
    {"ivtinit=", lo_ivtinit},
    {"ll=", lo_ll},
    {"legacy_config=", lo_legacy},
    {"cgen_inc=", lo_cgeninc},
    {"md=", lo_md},
    {"cacheconst=", lo_cacheconst},
};

// Keys ignore case and the first match wins. "std=" cannot capture "stdlib=..." because the '=' is
// part of the compared prefix.
void long_option(const char *word) {
  const char *w = word + 2;
  for (const long_opt &o : long_opts) {
    size_t n = strlen(o.key);
    bool prefix = o.key[n - 1] == '=' || strcmp(o.key, "minqcg") == 0;
    if (prefix ? strncasecmp(w, o.key, n) == 0 : strcasecmp(w, o.key) == 0) {
      o.fn(w + n);
      return;
    }
  }
  // Unknown long options are reported under the letter '-', not by their name.
  alert_num(717, '-');
}
} // namespace

// The clearing also resets the pointers, so this must not run after parsing has begun. The address
// tables stay null until their options are seen.
void optInit(void) {
  memset(&cg_opt, 0, sizeof cg_opt);
  cg_opt.valueTrackMask = 15;
  cg_opt.chipOptions = vec_newDefault();
  cg_opt.asmRefCounts = hash_new(128, hash_strHash, hash_strCmp);
  cg_opt.asmFrameSizes = hash_new(128, hash_strHash, hash_strCmp);
  cg_opt.asmCalls = hash_new(128, hash_strHash, hash_strCmp);
  cg_opt.asmRefOrder = vec_newDefault();
  cg_opt.c90Mode = cg_opt.c90Library = true;
  cg_opt.addrqualMode = 4;
  cg_opt.volsfrRanges = vec_newDefault();
  cg_opt.testSwitches = vec_newDefault();
}

// Stops at the first word that does not begin with '-' and returns its index, where the caller's
// operands start. Some letters accept both cases and others do not: 'Q' and 'q' are different
// options.
int optParse(int argc, char **argv) {
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; i++) {
    const char *w = argv[i];
    if (w[1] == '-') {
      long_option(w);
      continue;
    }
    const char *rest = w + 2;
    switch (w[1]) {
    case 'A':
    case 'a':
      cg_opt.fileListMode = true;
      if (*rest) {
        cg_opt.outputName = cache_string(rest);
      } else if (i + 1 < argc && argv[i + 1][0] && argv[i + 1][0] != '-') {
        cg_opt.outputName = cache_string(argv[++i]);
      }
      break;
    case 'B':
    case 'b':
      table_option('B', rest);
      break;
    case 'C':
    case 'c':
      cg_opt.chipDb = cache_string(rest);
      break;
    case 'D':
      cg_opt.sdbEnabled = true;
      cg_opt.sdbFile = cache_string(rest);
      break;
    case 'E':
    case 'e':
      if (!*rest)
        cg_opt.layoutMode = 1;
      else if (isdigit((unsigned char)rest[0]) && !rest[1])
        cg_opt.layoutMode = rest[0] - '0';
      else if (FILE *f = freopen(rest, "a", stderr)) {
        // Static because the stream goes on using the buffer after this function returns.
        static char buf[1024];
        setvbuf(f, buf, _IOLBF, sizeof buf);
      }
      alert_setFormatMode(cg_opt.layoutMode);
      break;
    case 'F':
    case 'f':
      cg_opt.featureScan = true;
      break;
    case 'M':
      m_option(rest);
      break;
    case 'N':
      table_option('N', rest);
      break;
    case 'O':
    case 'Z':
      o_option(rest);
      break;
    case 'P':
    case 'p':
      p_option(w);
      break;
    case 'Q':
      table_option('Q', rest);
      break;
    case 'R':
      if (strcmp(rest, "D") == 0) cg_opt.decimalConsts = true;
      break;
    case 'S':
      cg_opt.asmComments = true;
      break;
    case 'W':
    case 'w':
      cg_opt.warnLevel = atoi(rest);
      cg_opt.warnLevelSet = true;
      alert_setWarnLevel(cg_opt.warnLevel);
      // The mark may stand anywhere in the word: "-W2!" gives level 2, as atoi stops at the '!',
      // and turns warnings into errors.
      if (strchr(w, '!')) cg_opt.warningsAsErrors = true;
      break;
    case 'q':
      // Clears only what earlier words set: "-Os -q" ends without the space bit, "-q -Os" ends
      // with it.
      cg_opt.condWord &= ~(COND_SPEEDOPT | COND_SPACEOPT);
      break;
    default:
      alert_num(717, w[1]);
    }
  }
  return i;
}

// Global optimisation at level 2 with the space bit gives "Og2s"; with nothing set the result is
// "O0".
const char *optSummary(void) {
  return cache_sprintf("O%s%u%s%s%s", cg_opt.condWord & COND_GLOBOPT ? "g" : "",
                       (unsigned)cg_opt.optLevel, cg_opt.condWord & COND_SPACEOPT ? "s" : "",
                       cg_opt.condWord & COND_SPEEDOPT ? "f" : "", cg_opt.optK ? "k" : "");
}

void parseAddrqual(const char *word) {
  static const struct {
    const char *k;
    int m;
  } kw[] = {{"require", 4}, {"ignore", 1}, {"request", 2}, {"reject", 8}};
  bool found = false;
  for (auto &k : kw)
    if (strcasecmp(word, k.k) == 0) {
      cg_opt.addrqualMode = k.m;
      found = true;
    }
  if (!found) alert_num(923, word);
  // addrqualMax keeps the highest mode reached: "request" followed by "ignore" leaves the mode at
  // 1 and the maximum at 2.
  if (cg_opt.addrqualMode > cg_opt.addrqualMax) cg_opt.addrqualMax = cg_opt.addrqualMode;
}

bool isVolatileSfrAddr(uint32_t addr) {
  for (uint32_t i = 0; i < vec_size(cg_opt.volsfrRanges); i++) {
    volsfr_range *r = (volsfr_range *)vec_elementAt(cg_opt.volsfrRanges, i);
    // Valid because volsfrs_option keeps the ranges sorted and disjoint: once one starts above
    // addr, so do the rest.
    if (r->lo > addr) return false;
    if (addr <= r->hi) return true;
  }
  return false;
}

void readNameAddrFile(const char *file, HashTable **table, Vector **order, const char *desc) {
  // Created on first use and shared by later files, so several files add to the same table and
  // order list.
  if (!*table) *table = hash_new(67, hash_strHash, hash_strCmp);
  if (!*order) *order = vec_newDefault();
  FILE *f = fopen(file, "r");
  if (!f) alert_num(141, desc, file);
  uint32_t lineNo = 0;
  for (const char *line; (line = cache_getLine(f));) {
    lineNo++;
    const char *p = cache_trim(line);
    if (!*p) continue;
    size_t nl = strcspn(p, " \t");
    const char *name = cache_strn(p, nl);
    const char *q = p + nl;
    while (*q == ' ' || *q == '\t')
      q++;
    const char *hex = q;
    if (hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex += 2;
    char *end = nullptr;
    unsigned long v = strtoul(hex, &end, 16);
    bool ok = isalpha((unsigned char)name[0]) || name[0] == '_';
    for (const char *c = name; ok && *c; c++)
      ok = isalnum((unsigned char)*c) || *c == '_' || *c == '$';
    // The digit test rejects what strtoul would itself accept, such as a sign after "0x". Text
    // left after the number also makes the line bad.
    if (!ok || end == hex || !isxdigit((unsigned char)*hex) || *cache_trim(end)) {
      fclose(f);
      alert_num(414, cache_sprintf("%s (%s): line %u", desc, file, lineNo));
    }
    if (!hash_haskey(*table, name)) {
      // The address is stored in the pointer itself, so address 0 looks like a null value and
      // presence has to be tested with hash_haskey. The first address given for a name is kept.
      hash_insert(*table, name, (void *)(uintptr_t)v);
      vec_add(*order, name);
    }
  }
  fclose(f);
}

// The subtitle carries the option summary, so call this only after the options are parsed. Without
// a chip name the processor and include lines are left out.
void writeAsmHeader(FILE *out, const chipinfo_t *chip) {
  fprintf(out, "\tsubtitle \"Torvane Obrin QV8 C Compiler v%s build %s %s\"\n\n", "2.40",
          "20220703182018", optSummary());
  fprintf(out, "\tpagewidth 120\n");
  if (chip && chip->c_name) {
    fprintf(out, "\tprocessor\t%s\n", chip->c_name);
    const char *dir = cg_opt.cgenInc ? cg_opt.cgenInc : reg_mkpath(REG_INCLUDE, "proc");
    fprintf(out, "\tinclude \"%s\"\n",
            cache_pathJoin(dir, cache_sprintf("%s.cgen.inc", cache_toLower(chip->c_name))));
  }
  if (cg_opt.sfrOrder) {
    for (uint32_t i = 0; i < vec_size(cg_opt.sfrOrder); i++) {
      const char *name = (const char *)vec_elementAt(cg_opt.sfrOrder, i);
      size_t n = strlen(name);
      // Names ending in "bits" get no equate, nor do names under three characters. The leading
      // character is dropped in the output: "_PORTA" at 5 becomes "PORTA equ 0x5".
      if (n < 3 || (n >= 4 && strcmp(name + n - 4, "bits") == 0)) continue;
      fprintf(out, "%s equ 0x%lX\n", name + 1,
              (unsigned long)(uintptr_t)hash_get(cg_opt.sfrAddrs, name));
    }
  }
}
