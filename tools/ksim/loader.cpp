// Program loaders: Intel HEX, bare word lists, the TEXT records of the
// absolute psects of an object file, and the linker's symbol file.
#include "core.h"
#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

static bool read_file(const std::string &path, std::string &data, std::string &err) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    err = "can't open \"" + path + "\"";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  data = ss.str();
  return true;
}

static unsigned word_bits(const KsimMachine &m) {
  return m.core == KSIM_B12 ? 12 : m.core == KSIM_K18 ? 16 : 14;
}

// Stores one byte at a byte address: program memory (2 bytes per word),
// or, beyond it, the configuration/EEPROM bytes kept aside.
static void put_byte(KsimMachine &m, uint32_t baddr, uint8_t v) {
  uint32_t wi = baddr / 2;
  if (wi < m.prog.size()) {
    if (!m.loaded[wi]) m.prog[wi] = 0;
    m.loaded[wi] |= (uint8_t)(1 + (baddr & 1));
    if (baddr & 1)
      m.prog[wi] = (uint16_t)((m.prog[wi] & 0x00FF) | (v << 8));
    else
      m.prog[wi] = (uint16_t)((m.prog[wi] & 0xFF00) | v);
  } else {
    m.config[baddr] = v;
  }
}

// After loading: half-loaded words keep the erased value in the other
// byte; a word wider than the core is a load error.
static bool finish_load(KsimMachine &m, std::string &err) {
  unsigned bits = word_bits(m);
  uint32_t erased = (1u << bits) - 1;
  for (size_t i = 0; i < m.prog.size(); i++) {
    if (!m.loaded[i]) continue;
    if (m.loaded[i] == 1) m.prog[i] |= (uint16_t)(erased & 0xFF00);
    if (m.loaded[i] == 2) m.prog[i] |= (uint16_t)(erased & 0x00FF);
    if (bits < 16 && m.prog[i] > erased) {
      char buf[96];
      snprintf(buf, sizeof buf, "word 0x%X at 0x%X is wider than %u bits", m.prog[i], (unsigned)i,
               bits);
      err = buf;
      return false;
    }
  }
  ksim_predecode(m);
  ksim_ee_load(m);
  return true;
}

static int hexval(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ksim_load_hex_text(KsimMachine &m, const std::string &text, std::string &err) {
  std::istringstream in(text);
  std::string line;
  uint32_t base = 0;
  int lineno = 0;
  bool eof = false;
  auto bad = [&](const char *why) {
    err = "malformed hex file, line " + std::to_string(lineno) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    lineno++;
    while (!line.empty() && isspace((unsigned char)line.back()))
      line.pop_back();
    if (line.empty()) continue;
    if (eof) return bad("data after the end record");
    if (line[0] != ':') return bad("record does not begin with ':'");
    if (line.size() < 11 || (line.size() - 1) % 2) return bad("bad record length");
    std::vector<uint8_t> b;
    for (size_t i = 1; i < line.size(); i += 2) {
      int h = hexval(line[i]), l = hexval(line[i + 1]);
      if (h < 0 || l < 0) return bad("bad hexadecimal digit");
      b.push_back((uint8_t)(h * 16 + l));
    }
    if (b.size() != (size_t)b[0] + 5) return bad("byte count does not match");
    uint8_t sum = 0;
    for (uint8_t x : b)
      sum = (uint8_t)(sum + x);
    if (sum) return bad("checksum error");
    uint32_t off = ((uint32_t)b[1] << 8) | b[2];
    switch (b[3]) {
    case 0:
      for (unsigned i = 0; i < b[0]; i++)
        put_byte(m, base + off + i, b[4 + i]);
      break;
    case 1:
      eof = true;
      break;
    case 2:
      if (b[0] != 2) return bad("bad segment address record");
      base = (((uint32_t)b[4] << 8) | b[5]) << 4;
      break;
    case 4:
      if (b[0] != 2) return bad("bad linear address record");
      base = (((uint32_t)b[4] << 8) | b[5]) << 16;
      break;
    case 3:
    case 5:
      // start addresses: the run begins at the reset vector regardless,
      // but the toolchain's hex writer puts them in, so they must load
      if (b[0] != 4) return bad("bad start address record");
      break;
    default:
      return bad("unsupported record type");
    }
  }
  if (!eof) {
    err = "truncated hex file: no end record";
    return false;
  }
  return finish_load(m, err);
}

bool ksim_load_hex(KsimMachine &m, const std::string &path, std::string &err) {
  std::string text;
  if (!read_file(path, text, err)) return false;
  if (!ksim_load_hex_text(m, text, err)) {
    err = path + ": " + err;
    return false;
  }
  return true;
}

bool ksim_load_words(KsimMachine &m, uint32_t addr, const std::vector<uint32_t> &words,
                     std::string &err) {
  unsigned bits = word_bits(m);
  for (size_t i = 0; i < words.size(); i++) {
    uint32_t a = addr + (uint32_t)i;
    if (words[i] >> bits) {
      char buf[96];
      snprintf(buf, sizeof buf, "word 0x%X at 0x%X is wider than %u bits", words[i], a, bits);
      err = buf;
      return false;
    }
    if (a >= m.prog.size()) {
      err = "word address outside program memory";
      return false;
    }
    m.prog[a] = (uint16_t)words[i];
    m.loaded[a] = 3;
  }
  ksim_predecode_range(m, addr, addr + words.size());
  return true;
}

// A word list: hexadecimal words separated by blanks, "@ADDR" to move
// on (a word address; on the 18-series a byte address), ";" comments.
bool ksim_load_wordfile(KsimMachine &m, const std::string &path, std::string &err) {
  std::string text;
  if (!read_file(path, text, err)) return false;
  std::istringstream in(text);
  std::string line;
  uint32_t addr = 0;
  int lineno = 0;
  while (std::getline(in, line)) {
    lineno++;
    size_t c = line.find(';');
    if (c != std::string::npos) line.resize(c);
    std::istringstream ls(line);
    std::string tok;
    while (ls >> tok) {
      bool at = tok[0] == '@';
      const char *p = tok.c_str() + at;
      if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) p += 2;
      char *end;
      unsigned long v = strtoul(p, &end, 16);
      if (!*p || *end || v > 0xFFFFFFFFul) {
        err = path + ":" + std::to_string(lineno) + ": bad word \"" + tok + "\"";
        return false;
      }
      if (at) {
        addr = m.core == KSIM_K18 ? (uint32_t)v / 2 : (uint32_t)v;
        continue;
      }
      if (!ksim_load_words(m, addr, {(uint32_t)v}, err)) {
        err = path + ":" + std::to_string(lineno) + ": " + err;
        return false;
      }
      addr++;
    }
  }
  return true;
}

// Object files: records of {u16 length, u8 kind, body}. PSECT records
// (kind 2) name the absolute psects (flag 0x80); TEXT records (kind 1) of
// those, or of the unnamed absolute psect, give bytes at their address.
bool ksim_load_object(KsimMachine &m, const std::string &path, std::string &err) {
  std::string d;
  if (!read_file(path, d, err)) return false;
  std::vector<std::string> abs_psects;
  size_t p = 0;
  bool end = false;
  while (p < d.size() && !end) {
    if (p + 3 > d.size()) break;
    size_t len = (uint8_t)d[p] | ((size_t)(uint8_t)d[p + 1] << 8);
    int kind = (uint8_t)d[p + 2];
    if (p + 3 + len > d.size()) break;
    std::string body = d.substr(p + 3, len);
    p += 3 + len;
    if (kind == 2 && len >= 3) {
      unsigned flags = (uint8_t)body[0] | ((unsigned)(uint8_t)body[1] << 8);
      if (flags & 0x80) abs_psects.push_back(body.c_str() + 2);
    } else if (kind == 1 && len >= 5) {
      uint32_t addr = 0;
      for (int i = 0; i < 4; i++)
        addr |= (uint32_t)(uint8_t)body[i] << (8 * i);
      size_t nul = body.find('\0', 4);
      if (nul == std::string::npos) break;
      std::string ps = body.substr(4, nul - 4);
      bool abs = ps.empty();
      for (const std::string &a : abs_psects)
        abs |= a == ps;
      if (!abs) continue;
      for (size_t i = nul + 1; i < body.size(); i++)
        put_byte(m, addr + (uint32_t)(i - nul - 1), (uint8_t)body[i]);
    } else if (kind == 6) {
      end = true;
    } else if (kind < 1 || kind > 23) {
      break;
    }
  }
  if (!end) {
    err = path + ": malformed or truncated object file";
    return false;
  }
  if (!finish_load(m, err)) {
    err = path + ": " + err;
    return false;
  }
  return true;
}

static bool hexword(const std::string &t, uint32_t &v) {
  if (t.empty() || t.size() > 8) return false;
  for (char c : t)
    if (!isxdigit((unsigned char)c)) return false;
  v = (uint32_t)strtoul(t.c_str(), nullptr, 16);
  return true;
}

// Symbol file. The long form (it always has a "%locals" line) holds
// "NAME VALUE ..." lines, besides object names, "reg"/"stk" lines that
// carry no address and, between "%segments" and "%locals", segment lines
// that name no symbol; the short form holds "VALUE NAME" lines.
bool ksim_load_symbols(KsimMachine &m, const std::string &path, std::string &err) {
  std::string text;
  if (!read_file(path, text, err)) return false;
  bool long_form = text.find("%locals") != std::string::npos;
  std::istringstream in(text);
  std::string line;
  bool segments = false;
  while (std::getline(in, line)) {
    std::istringstream ls(line);
    std::string a, b;
    if (!(ls >> a)) continue;
    if (a[0] == '%') {
      segments = a == "%segments";
      continue;
    }
    if (segments || !(ls >> b)) continue;
    if (b == "reg" || b == "stk") continue;
    uint32_t v;
    if (long_form ? hexword(b, v) : hexword(a, v)) m.syms[long_form ? a : b] = v;
  }
  return true;
}
