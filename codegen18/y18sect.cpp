// The legacy dialect's section records and the sections current at each
// source position.
#include "y18sect.h"
#include "alert.h"
#include "chipinfo.h"
#include "lex.h"
#include "psect.h"
#include "reader.h"
#include "strcache.h"
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

enum { K_UDATA, K_IDATA, K_ROMDATA, K_CODE };

struct Sections {
  std::map<std::string, std::unique_ptr<y18_section>> bySignature;
  std::unordered_map<std::string, const y18_section *> byName;
  std::unordered_map<std::string, const char *> classOf;
  std::map<std::string, std::unique_ptr<y18_state>> states;
  // File -> (line, state) in recording order.
  std::unordered_map<std::string, std::vector<std::pair<uint32_t, const y18_state *>>> positions;
  y18_state current{};
};

Sections &tables() {
  static Sections t;
  return t;
}

const y18_state kEmpty{};

int kindSlot(int letter) {
  switch (letter) {
  case 'u':
    return K_UDATA;
  case 'i':
    return K_IDATA;
  case 'r':
    return K_ROMDATA;
  case 'c':
    return K_CODE;
  }
  return -1;
}

// The record's closing word once read: it is handed back to the shared
// pragma reader, which ends the record on it.
const char *g_end;

// The next word, or null at the end of input.
const char *word(pc_stream *s) {
  const char *w = lexGetWord(s);
  if (w == LEX_EOF) return nullptr;
  if (w[0] == ']') g_end = cache_string(w);
  return w;
}

// Reads up to and past the record's closing "]" (or the end of input).
void skipRecord(pc_stream *s) {
  for (const char *w = word(s); w && w[0] != ']'; w = word(s)) {
  }
}

void recordState(const y18_state *state) {
  const char *file = lex_curFile ? lex_curFile : "";
  tables().positions[file].push_back({lex_curLine, state});
}

const y18_state *intern(const y18_state &st) {
  char key[80];
  snprintf(key, sizeof key, "%p%p%p%p", (const void *)st.sec[0], (const void *)st.sec[1],
           (const void *)st.sec[2], (const void *)st.sec[3]);
  auto &slot = tables().states[key];
  if (!slot) slot = std::make_unique<y18_state>(st);
  return slot.get();
}

// The last address of the memory an absolute section of kind lies in,
// and its size (0 when the chip is not known).
uint64_t memorySize(int kind) {
  if (!writer_chip) return 0;
  return kind == 'r' ? chip_getROMTop(writer_chip) + 1 : writer_chip->ramsize;
}

// An "S" record after its pragma word: kind, overlay, access, name, then
// an optional separator and address.  A record that cannot be used keeps
// nothing and changes no current section.
void parseSection(pc_stream *s) {
  const char *kw = word(s);
  if (!kw || kw[0] == ']') {
    alert_numOnce(714);
    return;
  }
  int kind = kw[0];
  if (kindSlot(kind) < 0) {
    alert_numOnce(714);
    skipRecord(s);
    return;
  }
  // The overlay and access words: only their first characters count.
  char flags[2];
  for (char &f : flags) {
    const char *w = word(s);
    if (!w || w[0] == ']') {
      alert_numOnce(714);
      return;
    }
    f = w[0];
  }
  bool overlay = flags[0] == '1', access = flags[1] == '1';
  const char *nw = word(s);
  if (!nw) {
    alert_numOnce(714);
    return;
  }
  y18_state next = tables().current;
  if (nw[0] == ']') {
    // A directive without a name: that kind returns to the ordinary
    // placement.
    next.sec[kindSlot(kind)] = nullptr;
  } else {
    const char *name = cache_string(nw);
    bool absolute = false;
    uint32_t address = 0;
    const char *sep = word(s);
    if (!sep) {
      alert_numOnce(714);
      return;
    }
    if (sep[0] != ']') {
      const char *addr = word(s);
      if (!addr || addr[0] == ']' || !isdigit((unsigned char)addr[0])) {
        alert_numOnce(714);
        if (addr && addr[0] != ']') skipRecord(s);
        return;
      }
      // An address past 32 bits is no address of this family.
      errno = 0;
      unsigned long long v = strtoull(addr, nullptr, 10);
      skipRecord(s);
      if (errno == ERANGE || v > UINT32_MAX) {
        alert_numOnce(714);
        return;
      }
      absolute = true;
      address = (uint32_t)v;
    }
    // A section name becomes a psect name: it must be an assembler
    // identifier.
    if (!is_asm_ident(name)) {
      alert_num(1432, name);
      return;
    }
    if (overlay)
      alert_typeText("W", "Section attribute \"overlay\" is not supported and will be ignored");
    if (absolute && kind != 'c') {
      uint64_t size = memorySize(kind);
      if (size && address >= size) {
        alert_num(498, name, (unsigned long)address, (unsigned long)(size - 1));
        return;
      }
    }
    char tail[48];
    snprintf(tail, sizeof tail, "%c%u%u%u%u", kind, (unsigned)access, (unsigned)overlay,
             (unsigned)absolute, (unsigned)address);
    std::string sig = std::string(name) + tail;
    Sections &t = tables();
    auto &slot = t.bySignature[sig];
    if (!slot) {
      auto named = t.byName.find(name);
      if (named != t.byName.end()) {
        t.bySignature.erase(sig);
        alert_typeText("E", "Section \"%s\" has been redefined", name);
        cleanup(1);
      }
      slot = std::make_unique<y18_section>(
          y18_section{kind, name, access, overlay, absolute, address});
      t.byName.emplace(name, slot.get());
    }
    next.sec[kindSlot(kind)] = slot.get();
  }
  tables().current = next;
  recordState(intern(next));
}

} // namespace

namespace {

void parseInit(pc_stream *s) {
  for (int n = 1; n <= 8; n++) {
    const char *w = word(s);
    if (!w) {
      alert_numOnce(714);
      return;
    }
    if (w[0] == ']') {
      if (n != 8) alert_numOnce(714);
      return;
    }
  }
  alert_numOnce(714);
  skipRecord(s);
}

} // namespace

bool y18sect_parseRecord(int letter, pc_stream *s) {
  if (letter != 'S' && letter != 'I') return false;
  g_end = nullptr;
  if (letter == 'I')
    parseInit(s);
  else
    parseSection(s);
  if (g_end) lexPushBack(g_end);
  return true;
}

const y18_state *y18sect_stateAt(const char *file, uint32_t line) {
  auto it = tables().positions.find(file ? file : "");
  if (it == tables().positions.end()) return nullptr;
  const y18_state *found = nullptr;
  for (const auto &p : it->second) {
    if (p.first > line) break;
    found = p.second;
  }
  return found;
}

void y18sect_sectionEvent(int event, cg_symbol *sym) {
  (void)sym;
  // A file that starts without a state of its own clears the current
  // sections; a file entered again keeps what the records left.
  if (event == 3 && !y18sect_stateAt(lex_curFile, lex_curLine)) {
    tables().current = kEmpty;
    recordState(&kEmpty);
  }
}

const y18_section *y18sect_find(const char *name) {
  if (!name) return nullptr;
  auto it = tables().byName.find(name);
  return it == tables().byName.end() ? nullptr : it->second;
}

const y18_section *y18sect_symSection(const cg_symbol *) {
  // Symbols are not assigned sections by this build.
  return nullptr;
}

void y18sect_mapSection(const char *section, const char *cls) {
  if (section && cls) tables().classOf.emplace(section, cache_string(cls));
}

bool y18sect_isSectionClass(const char *name) {
  if (!name) return false;
  for (const auto &e : tables().classOf)
    if (e.second == name) return true;
  return false;
}

int y18sect_cmpSections(const cg_symbol *a, const cg_symbol *b) {
  const y18_section *A = a ? y18sect_symSection(a) : nullptr;
  const y18_section *B = b ? y18sect_symSection(b) : nullptr;
  if (!A || !B) return 0;
  return strcmp(A->name, B->name);
}
