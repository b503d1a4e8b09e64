// The command line of qvbind: one-letter options (flag letters may run
// together, an option with a value takes the rest of its argument) and
// long options, up to the first argument that is no option.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "debug.h"
#include "install.h"
#include "link.h"
#include "number.h"
#include "strcache.h"

link_options opt;

namespace {

bool eq_nocase(const char *a, const char *b) {
  return strcasecmp(a, b) == 0;
}

// "-VER=<product>#<any>#<release>#<version>", every "^" a blank.
void set_banner_texts(const char *value) {
  std::string v = value;
  std::replace(v.begin(), v.end(), '^', ' ');
  std::vector<std::string> f;
  size_t start = 0;
  for (;;) {
    size_t h = v.find('#', start);
    f.push_back(v.substr(start, h == std::string::npos ? std::string::npos : h - start));
    if (h == std::string::npos) break;
    start = h + 1;
  }
  opt.product = cache_string(f[0].c_str());
  // With fewer than four fields only the product is set. Fields after the fourth are joined again,
  // so a version may itself contain "#": "A^B#x#r1#1.0#b" gives product "A B", release "r1" and
  // version "1.0#b".
  if (f.size() >= 4) {
    opt.release = cache_string(f[2].c_str());
    std::string ver = f[3];
    for (size_t i = 4; i < f.size(); i++)
      ver += "#" + f[i];
    opt.version = cache_string(ver.c_str());
  }
}

// "--fixupoverflow=": words add flags; a bad list is error 1195.
void set_fixup(const char *list) {
  static const struct {
    const char *word;
    unsigned flag;
  } words[] = {{"error", 1}, {"warn", 2}, {"lstwarn", 4}, {"ignore", 8}};
  unsigned flags = 0;
  bool bad = !*list;
  std::string w;
  // The loop also handles the closing null, so the last word is looked up like the others. An
  // empty word matches nothing and makes the list bad, as in "warn,,error". "warn,lstwarn" gives 2
  // | 4 = 6, while "ignore" cannot be combined. A bad list leaves 0, which options_parse turns
  // into 1.
  for (const char *p = list;; p++) {
    if (*p && *p != ':' && *p != ',') {
      w += *p;
      continue;
    }
    unsigned f = 0;
    for (const auto &e : words)
      if (w == e.word) f = e.flag;
    if (!f) bad = true;
    flags |= f;
    w.clear();
    if (!*p) break;
  }
  if ((flags & 8) && (flags & 7)) bad = true;
  if (bad) {
    alert_num(1195, "fixupoverflow");
    flags = 0;
  }
  opt.fixup = flags;
}

void long_option(const char *a) {
  struct Keyword {
    const char *key;
    void (*set)(const char *value);
  };
  static const Keyword keys[] = {
      {"edf=",
       [](const char *v) {
         if (!open_edf(v)) alert_raw("Could not open error description file %s\n", v);
       }},
      {"udf=", [](const char *v) { opt.udf = v; }},
      {"disl=", [](const char *v) { alert_parseDisableList(v); }},
      {"msgdisable=", [](const char *v) { alert_parseDisableList(v); }},
      {"emax=", [](const char *v) { set_maxerrors((unsigned)strtoul(v, nullptr, 10)); }},
      {"ms=",
       [](const char *v) {
         // Zeroed first, so numbers left out stay 0. "ram,0,1000,100" stores hexadecimal 0, 1000
         // and 100. The order of these options matters, since the position in opt.spaces is the
         // space number.
         link_options::MemSpace ms = {};
         const char *comma = strchr(v, ',');
         ms.name = comma ? cache_strn(v, (size_t)(comma - v)) : cache_string(v);
         uint32_t *nums[3] = {&ms.a, &ms.b, &ms.c};
         for (int i = 0; i < 3 && comma; i++) {
           *nums[i] = (uint32_t)strtoul(comma + 1, nullptr, 16);
           comma = strchr(comma + 1, ',');
         }
         opt.spaces.push_back(ms);
       }},
      {"cmf=",
       [](const char *v) {
         if (!*v) alert_typeText("F", "Missing argument to --cmf option");
         opt.cmf = v;
       }},
      {"qvdebug=", [](const char *v) { db_parseOption(v); }},
      {"fixupoverflow=", set_fixup},
      {"acfsm=", [](const char *v) { opt.acfsm = (unsigned)strtoul(v, nullptr, 10); }},
      {"md=", [](const char *v) { opt.md = v; }},
  };
  if (eq_nocase(a, "ver")) {
    reg_printBanner();
    cleanup(0);
  }
  if (eq_nocase(a, "norlf")) {
    opt.norlf = true;
    return;
  }
  // These keys match as case-sensitive prefixes that include the "=", and the value points into
  // the argument itself, right after it.
  for (const Keyword &k : keys)
    if (!strncmp(a, k.key, strlen(k.key))) {
      k.set(a + strlen(k.key));
      return;
    }
  // Any other long option is ignored.
}

// cleanup exits, so callers need no return after this call even if the message itself comes back.
[[noreturn]] void fatal_missing(unsigned num) {
  alert_numNoLine(num);
  cleanup(1);
}

// "-W<n>[!]": warning level, or the map width above 9.
void set_warn(const char *v) {
  if (!isdigit((unsigned char)*v) && *v != '-') fatal_missing(393);
  if (strchr(v, '!')) opt.warn_error = true;
  long n = strtol(v, nullptr, 10);
  // One value serves two settings: 132 sets the map width, -3 to 9 and the like set the warning
  // level, and anything below -9 is reported.
  if (n > 9)
    opt.width = (unsigned)n;
  else if (n < -9)
    alert_numNoLine(523, (int)n);
  else
    alert_setWarnLevel((int)n);
}

// One option argument (without its "-"); false when it names an input.
void short_options(const char *arg) {
  // In the cases below, "continue" goes on to the next flag letter of the same argument, while
  // "return" means the option has used up the rest. So -XIfoo.obj is read letter by letter, but in
  // -XOfoo.obj the O takes "foo.obj".
  for (const char *p = arg; *p;) {
    char c = *p++;
    const char *rest = p;
    // Case matters only for B: -B is accepted and ignored, while -b falls through to the
    // unknown-option message.
    switch (c == 'B' ? 'B' : c == 'b' ? 'b' : toupper((unsigned char)c)) {
    case '8':
      opt.sel_offset = true;
      continue;
    case 'A':
      opt_classranges(rest);
      return;
    case 'B':
      return;
    case 'C': {
      static const char modes[] = "nfcs";
      static const int modeval[] = {1, 2, 3, 0};
      // rest[0] is tested first because strchr also finds the closing null, which would index past
      // the end of modeval. The two arrays run in parallel: "n" gives 1 and "s" gives 0.
      if (rest[0] && !rest[1] && strchr(modes, tolower((unsigned char)rest[0]))) {
        opt.cgmode = modeval[strchr(modes, tolower((unsigned char)rest[0])) - modes];
        return;
      }
      if (strchr(rest, '=')) {
        opt_classassign(rest);
        return;
      }
      uint32_t v;
      // parse_number moves p past the number, so flags may follow it: -C100hX sets base 100 (hex)
      // and then handles X. On failure the whole argument is dropped.
      if (!parse_number(&p, &v)) {
        alert_numNoLine(168, cache_sprintf("C%s", rest));
        return;
      }
      opt.binary = true;
      opt.base = v;
      continue;
    }
    case 'D':
      // Tested before the file name, so -Debug raises the trace level and does not name a symbol
      // file "ebug".
      if (eq_nocase(rest, "ebug")) {
        opt.trace++;
        return;
      }
      if (strchr(rest, '=')) {
        opt_classdelta(rest);
        return;
      }
      opt.symfile = true;
      opt.symlong = false;
      opt.symname = *rest ? rest : "l.sym";
      return;
    // A single digit is a format mode; anything longer is a file, so -E12 appends messages to a
    // file named 12. The buffer is static because stderr uses it after the return.
    case 'E':
      if (!*rest) {
        alert_setFormatMode(1);
      } else if (isdigit((unsigned char)rest[0]) && !rest[1]) {
        alert_setFormatMode(rest[0] - '0');
      } else {
        if (freopen(rest, "a", stderr)) {
          static char ebuf[1024];
          setvbuf(stderr, ebuf, _IOLBF, sizeof ebuf);
        }
        alert_setFormatMode(1);
      }
      return;
    case 'F':
      opt.symonly = true;
      continue;
    case 'G':
      if (!*rest || opt.gspec) fatal_missing(387);
      opt.gspec = rest;
      return;
    case 'H':
      opt.symfile = opt.symlong = true;
      if (*rest == '+') {
        opt.symplus = true;
        rest++;
      }
      opt.symname = *rest ? rest : "l.sym";
      return;
    case 'I':
      opt.ignore_undef = true;
      continue;
    case 'J':
      if (!isdigit((unsigned char)*rest)) fatal_missing(395);
      set_maxerrors((unsigned)strtoul(rest, nullptr, 10));
      return;
    case 'K':
      opt.nocalls = true;
      continue;
    case 'L':
      // The M must be consumed here, or the loop would read it as the map option.
      if (*p == 'M' || *p == 'm') {
        opt.keep_selreloc = true;
        p++;
      } else {
        opt.keep_reloc = true;
      }
      continue;
    case 'M':
      // A bare -M may be repeated and sends the map to standard output unless a name is given;
      // only a second name is fatal.
      if (*rest) {
        if (opt.mapname) fatal_missing(388);
        opt.mapname = rest;
      }
      opt.map = true;
      return;
    case 'N':
      opt.by_value = true;
      // The sort letter is taken here, so it is not read again as -S or -C.
      if (*p == 's' || *p == 'S' || *p == 'c' || *p == 'C')
        opt.sortmode = tolower((unsigned char)*p++);
      continue;
    case 'O':
      if (!*rest || opt.outname) fatal_missing(389);
      opt.outname = rest;
      return;
    case 'P':
      if (!*rest) fatal_missing(390);
      opt.pspecs.push_back(rest);
      return;
    case 'Q':
      if (!*rest) fatal_missing(391);
      opt.machine_q = rest;
      return;
    case 'R':
      opt.reloc_out = true;
      continue;
    case 'S':
      if (strchr(rest, '=')) {
        opt_classsize(rest);
        return;
      }
      opt.nosyms = opt.nolocals = true;
      continue;
    case 'U':
      if (!*rest) fatal_missing(392);
      opt.undefs.push_back(rest);
      return;
    case 'V':
      if (!strncasecmp(rest, "ER=", 3)) {
        set_banner_texts(rest + 3);
        return;
      }
      if (*rest) opt.avmap = rest;
      return;
    case 'W':
      set_warn(rest);
      return;
    case 'X':
      opt.nolocals = true;
      continue;
    case 'Z':
      opt.nolabels = true;
      continue;
    default:
      // Only the one letter is rejected; the letters after it are still read as options.
      alert_numNoLine(168, cache_sprintf("%c%s", c, rest));
      continue;
    }
  }
}

// The names of the -P texts: pieces split at "+", "," and "=", pieces
// starting with a decimal digit left out, identifier characters kept.
void collect_pnames() {
  // "text=100h,data" yields "text" and "data", since "100h" starts with a digit. A name ends at
  // the first character that is not a letter, digit or underscore.
  for (const char *spec : opt.pspecs) {
    const char *p = spec;
    while (*p) {
      const char *q = p;
      while (*q && !strchr("+,=", *q))
        q++;
      if (!isdigit((unsigned char)*p)) {
        const char *e = p;
        while (e < q && (isalnum((unsigned char)*e) || *e == '_'))
          e++;
        if (e > p) opt.pnames.push_back(cache_strn(p, (size_t)(e - p)));
      }
      p = *q ? q + 1 : q;
    }
  }
  // pname_listed does a binary search with this same comparison of contents, so the list must stay
  // sorted and the search is valid only after options_parse.
  std::sort(opt.pnames.begin(), opt.pnames.end(),
            [](const char *a, const char *b) { return strcmp(a, b) < 0; });
}

} // namespace

bool pname_listed(const char *name) {
  return std::binary_search(opt.pnames.begin(), opt.pnames.end(), name,
                            [](const char *a, const char *b) { return strcmp(a, b) < 0; });
}

// Sets the defaults first so that options can override them, and returns the index of the first
// argument without a leading "-". Everything from there on is an input name to main, even if it
// starts with "-". A lone "-" counts as an option with no letters and has no effect.
int options_parse(std::vector<const char *> &args) {
  opt.width = 80;
  opt.fixup = 1;
  bool fixup_given = false;
  size_t i = 0;
  for (; i < args.size() && args[i][0] == '-'; i++) {
    const char *a = args[i];
    if (a[1] == '-') {
      if (!strncmp(a + 2, "fixupoverflow=", 14)) fixup_given = true;
      long_option(a + 2);
    } else {
      short_options(a + 1);
    }
  }
  // Covers a rejected --fixupoverflow list, which left 0: the link goes on with the default,
  // "error".
  if (fixup_given && !opt.fixup) opt.fixup = 1;
  collect_pnames();
  return (int)i;
}
