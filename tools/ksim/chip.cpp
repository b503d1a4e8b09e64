// Reader of the chip-file keys the simulator needs. INI-style: top-level
// KEY=value lines give defaults for every section; a section [NAME] holds
// one chip. A value is one token (no blanks, colons or equals signs).
#include "ksim.h"
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <strings.h>

// Maps an upper-case key to every value given for it, each with its line number for error
// messages. Repeats of one key stay in file order, but walking the map goes alphabetically by key,
// so applying one key must not rely on another having been applied first.
typedef std::map<std::string, std::vector<std::pair<std::string, int>>> KeyTab;

static std::string upper(std::string s) {
  for (char &c : s)
    c = (char)toupper((unsigned char)c);
  return s;
}

// Numbers are hexadecimal with or without the 0x prefix: "10" gives 16. The digit test turns away
// an empty string, a sign or a blank, which strtoull would let through; on failure v keeps its old
// value.
static bool parse_hex(const std::string &t, uint32_t &v) {
  const char *p = t.c_str();
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
  if (!isxdigit((unsigned char)*p)) return false;
  char *end;
  unsigned long long x = strtoull(p, &end, 16);
  if (*end || x > 0xFFFFFFFFull) return false;
  v = (uint32_t)x;
  return true;
}

// Empty fields are kept, so n separators give n + 1 parts and an empty string gives one empty
// part. The field counts checked in apply() depend on this.
static void split(const std::string &s, char sep, std::vector<std::string> &out) {
  out.clear();
  size_t b = 0;
  for (;;) {
    size_t e = s.find(sep, b);
    out.push_back(s.substr(b, e == std::string::npos ? e : e - b));
    if (e == std::string::npos) break;
    b = e + 1;
  }
}

// Keeps the first failure's message; fail() returns false so that a caller can report and leave in
// one statement.
struct ChipCtx {
  std::string path, err;
  bool fail(const std::string &what, const std::string &key, int line) {
    err = "syntax error reading \"" + key + "\" " + what + " in chip file \"" + path +
          "\" at line " + std::to_string(line);
    return false;
  }
};

// Each part needs both bounds: "70-70" is accepted, "70" alone or "7F-20" is refused. Success
// leaves at least one range in `out`, which is what makes rs.back() in apply() valid.
static bool read_ranges(ChipCtx &cx, const std::string &key, const std::string &v, int line,
                        std::vector<KsimRange> &out) {
  std::vector<std::string> parts;
  split(v, ',', parts);
  for (const std::string &p : parts) {
    size_t dash = p.find('-');
    KsimRange r;
    if (dash == std::string::npos || !parse_hex(p.substr(0, dash), r.lo) ||
        !parse_hex(p.substr(dash + 1), r.hi) || r.lo > r.hi)
      return cx.fail("range", key, line);
    out.push_back(r);
  }
  return true;
}

// Runs once per stored value, top-level values before the section's. A number given later replaces
// the earlier one, while SFRs, fields, interrupt sources and some range lists grow with each call.
static bool apply(ChipCtx &cx, KsimChip &c, const std::string &key, const std::string &v,
                  int line) {
  uint32_t n;
  static const char *numeric[] = {"ROMSIZE",    "RAMSIZE",    "BANKS",       "BANKSIZE",
                                  "LINEARBASE", "STACKDEPTH", "BANKSELBITS", "BSRBITS"};
  for (const char *k : numeric) {
    if (key != k) continue;
    // A key without a value counts as handled and leaves the field as it was, so an empty entry in
    // a section keeps the top-level default.
    if (v.empty()) return true;
    if (!parse_hex(v, n)) return cx.fail("value", key, line);
    if (key == "ROMSIZE")
      c.romsize = n;
    else if (key == "RAMSIZE")
      c.ramsize = n;
    else if (key == "BANKS")
      c.banks = n;
    else if (key == "BANKSIZE")
      c.banksize = n;
    else if (key == "LINEARBASE")
      c.linearbase = n;
    else if (key == "STACKDEPTH")
      c.stackdepth = n;
    else if (key == "BANKSELBITS")
      c.bankselbits = n;
    else
      c.bsrbits = n;
    return true;
  }
  std::vector<KsimRange> rs;
  // RAMBANK, COMMON and GPRBANKS add up over lines; SFRCOMMON is replaced whole, and the others
  // keep just the last range. CONFIG and CFGMEM share one field: within a table CFGMEM sorts
  // first, so CONFIG wins.
  if (key == "RAMBANK" || key == "COMMON" || key == "SFRCOMMON" || key == "GPRBANKS" ||
      key == "EEPROM" || key == "CONFIG" || key == "CFGMEM") {
    if (v.empty()) return true;
    if (!read_ranges(cx, key, v, line, rs)) return false;
    if (key == "RAMBANK")
      c.rambank.insert(c.rambank.end(), rs.begin(), rs.end());
    else if (key == "COMMON")
      c.common.insert(c.common.end(), rs.begin(), rs.end());
    else if (key == "SFRCOMMON")
      c.sfrcommon = rs;
    else if (key == "GPRBANKS")
      c.gprbanks.insert(c.gprbanks.end(), rs.begin(), rs.end());
    else if (key == "EEPROM")
      c.eeprom = rs.back();
    else
      c.config = rs.back();
    return true;
  }
  std::vector<std::string> f;
  split(v, ',', f);
  if (key == "SFR") {
    uint32_t a;
    // The address is hexadecimal but the last field is decimal: in "X,10,10" they become 16 and
    // 10.
    if (f.size() != 3 || !parse_hex(f[1], a)) return cx.fail("value", key, line);
    c.sfrs.push_back({f[0], a, (unsigned)atoi(f[2].c_str())});
  } else if (key == "SFRFLD") {
    uint32_t a;
    if (f.size() != 4 || !parse_hex(f[1], a)) return cx.fail("value", key, line);
    c.fields.push_back({f[0], a, (unsigned)atoi(f[2].c_str()), (unsigned)atoi(f[3].c_str())});
  } else if (key == "INTSRC") {
    // Fields after the second are ignored. The digit test comes before atoi, which would turn an
    // empty or non-numeric field into 0.
    if (f.size() < 2 || !isdigit((unsigned char)f[1][0])) return cx.fail("value", key, line);
    c.intsrc.push_back({f[0], (unsigned)atoi(f[1].c_str())});
  } else if (key == "IVTBASE") {
    uint32_t x[6];
    if (f.size() != 6) return cx.fail("value", key, line);
    for (int i = 0; i < 6; i++)
      if (!parse_hex(f[i], x[i])) return cx.fail("value", key, line);
    // Set only once all six values have parsed; they are three pairs of address and reset value,
    // so x[2] and x[3] fill entry 1.
    c.has_ivt = true;
    for (int i = 0; i < 3; i++) {
      c.ivt_addr[i] = x[2 * i];
      c.ivt_reset[i] = x[2 * i + 1];
    }
  }
  return true; // keys the simulator does not need are ignored
}

static const struct {
  const char *name;
  uint32_t code;
} archs[] = {{"KOR12", KSIM_KOR12},    {"KOR12E", KSIM_KOR12E}, {"KOR12IE", KSIM_KOR12IE},
             {"KOR14", KSIM_KOR14},    {"KOR14E", KSIM_KOR14E}, {"KOR14EX", KSIM_KOR14EX},
             {"KOR18", KSIM_KOR18},    {"KOR18X", KSIM_KOR18X}, {"KOR18V", KSIM_KOR18V},
             {"KOR18XV", KSIM_KOR18XV}};

// On failure returns false with the reason in `err`. `chip` is untouched until a section has been
// chosen; a later failure leaves it partly filled.
bool ksim_chip_read(const std::string &path, const std::string &name, KsimChip &chip,
                    std::string &err) {
  std::ifstream in(path);
  ChipCtx cx;
  cx.path = path;
  if (!in) {
    err = "can't open chip file \"" + path + "\"";
    return false;
  }
  // Pass 1: collect the top level and every section's lines.
  std::vector<std::pair<std::string, KeyTab>> sections;
  KeyTab top;
  KeyTab *cur = &top;
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    lineno++;
    size_t p = 0;
    while (p < line.size() && (line[p] == ' ' || (line[p] >= 9 && line[p] <= 13)))
      p++;
    if (p == line.size() || line[p] == '#') continue;
    if (line[p] == '[') {
      while (p < line.size() && (line[p] == '[' || line[p] == ']'))
        p++;
      size_t e = line.find_first_of("[]", p);
      std::string sec = line.substr(p, e == std::string::npos ? e : e - p);
      while (!sec.empty() && isspace((unsigned char)sec.back()))
        sec.pop_back();
      if (sec.empty()) {
        err = "syntax error in chip file \"" + path + "\" at line " + std::to_string(lineno);
        return false;
      }
      sections.push_back({sec, KeyTab()});
      // Taken afresh after each push_back, since growth of the vector can move the tables and
      // invalidate an older pointer.
      cur = &sections.back().second;
      continue;
    }
    // A colon ends a key at the top level but belongs to it inside a section: "A:B=1" is key "A"
    // with value "B" above the sections, key "A:B" with value "1" within one.
    size_t ke = line.find_first_of(cur == &top ? "=: \t\r" : "= \t\r", p);
    std::string key = upper(line.substr(p, ke == std::string::npos ? ke : ke - p));
    std::string val;
    if (ke != std::string::npos) {
      size_t vb = line.find_first_not_of("=: \t", ke);
      if (vb != std::string::npos) {
        size_t ve = line.find_first_of(":= \t\r\n", vb);
        val = line.substr(vb, ve == std::string::npos ? ve : ve - vb);
      }
    }
    (*cur)[key].push_back({val, lineno});
  }
  if (lineno == 0) {
    err = "empty chip file \"" + path + "\"";
    return false;
  }
  // Choose the section: equal name, else the only one ending with it.
  int pick = -1, cand = -1, ncand = 0;
  // An empty name takes the first section. An exact match ends the search and beats suffix matches
  // found earlier; "X12" finds "AX12" by suffix, but with "BX12" also present it is ambiguous and
  // reported as not present.
  for (size_t i = 0; i < sections.size(); i++) {
    const std::string &s = sections[i].first;
    if (name.empty() || strcasecmp(s.c_str(), name.c_str()) == 0) {
      pick = (int)i;
      break;
    }
    if (s.size() > name.size() &&
        strcasecmp(s.c_str() + s.size() - name.size(), name.c_str()) == 0) {
      cand = (int)i;
      ncand++;
    }
  }
  if (pick < 0 && ncand == 1) pick = cand;
  if (pick < 0) {
    err = "chip \"" + name + "\" not present in chip file \"" + path + "\"";
    return false;
  }
  chip = KsimChip();
  chip.name = sections[pick].first;
  const KeyTab &sec = sections[pick].second;
  // The order makes the section override the defaults.
  const KeyTab *tabs[] = {&top, &sec};
  for (const KeyTab *t : tabs)
    for (const auto &kv : *t) {
      if (kv.first == "ARCH") {
        const std::string &v = kv.second.back().first;
        // Cleared first so that an unknown name in the section is noticed even when the top level
        // has already set a valid one. Only the last ARCH of each table counts.
        chip.arch = 0;
        for (const auto &a : archs)
          if (strcasecmp(a.name, v.c_str()) == 0) chip.arch = a.code;
        if (!chip.arch) {
          err = "unknown architecture in chip file \"" + path + "\" at line " +
                std::to_string(kv.second.back().second);
          return false;
        }
        continue;
      }
      for (const auto &v : kv.second)
        if (!apply(cx, chip, kv.first, v.first, v.second)) {
          err = cx.err;
          return false;
        }
    }
  if (!chip.arch) {
    err = "missing architecture in chip file \"" + path + "\"";
    return false;
  }
  // An explicit 0 is refused like an absent key; ksim_wrap() takes program addresses modulo this
  // size.
  if (!chip.romsize) {
    err = "missing \"ROMSIZE\" specification in chip file \"" + path + "\"";
    return false;
  }
  return true;
}
