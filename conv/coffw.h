// The COFF writer's shared pieces: layout constants, the entry and string
// table builder, the sections and the processor settings; coffsdb.cpp
// adds the symbolic-debug tree through them.
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "alert.h"
#include "conv.h"
#include "hash.h"
#include "model.h"
#include "strcache.h"

struct sdb_sym;

enum : unsigned {
  FILHSZ = 20,
  OPTHSZ = 18,
  SCNHSZ = 40,
  SYMESZ = 20,
  LINESZ = 16,
};

enum : uint8_t {
  C_EXT = 2,
  C_STAT = 3,
  C_REG = 4,
  C_EXTDEF = 5,
  C_LABEL = 6,
  C_MOS = 8,
  C_STRTAG = 10,
  C_FIELD = 18,
  C_BLOCK = 100,
  C_FCN = 101,
  C_EOS = 102,
  C_FILE = 103,
  C_EOF = 107,
};

// ---- little-endian byte access (COFF fields never follow -b) ----

inline uint32_t le(const uint8_t *p, unsigned n) {
  uint32_t v = 0;
  for (unsigned i = n; i-- > 0;)
    v = v << 8 | p[i];
  return v;
}

inline void putLe(std::vector<uint8_t> &b, size_t at, uint32_t v, unsigned n) {
  for (unsigned i = 0; i < n; i++)
    b[at + i] = uint8_t(v >> (8 * i));
}

struct Processor {
  uint32_t number = 0, romWidth = 8, ramWidth = 8, codeUnit = 1, dataUnit = 1;
};

// The processor settings of the -p option; fatal 600 when they are missing
// or wrong.
Processor processorSettings();

struct Writer {
  std::vector<uint8_t> syms;    // symbol entries
  std::vector<uint8_t> strings; // string table, its size word first
  HashTable *stringAt = nullptr;
  uint32_t count = 0; // entries written
  unsigned unnamed = 0;

  uint32_t stringOffset(const char *s) {
    if (!stringAt) {
      stringAt = hash_new(4093, hash_strHash, hash_strCmp);
      strings.assign(4, 0);
    }
    s = cache_string(s);
    if (void *at = hash_get(stringAt, s)) return uint32_t(reinterpret_cast<uintptr_t>(at));
    uint32_t off = uint32_t(strings.size());
    strings.insert(strings.end(), s, s + strlen(s) + 1);
    hash_insert(stringAt, s, reinterpret_cast<void *>(uintptr_t(off)));
    return off;
  }

  void name(std::vector<uint8_t> &b, size_t at, const char *n) {
    size_t len = strlen(n);
    if (len <= 8) {
      memcpy(&b[at], n, len);
    } else {
      putLe(b, at + 4, stringOffset(n), 4);
    }
  }

  // One entry with numaux auxiliary entries (zeroed); its index.
  uint32_t entry(const char *n, uint32_t value, int16_t section, uint32_t type, uint8_t cls,
                 uint8_t numaux) {
    size_t at = syms.size();
    syms.resize(at + SYMESZ * (1 + size_t(numaux)));
    name(syms, at, n);
    putLe(syms, at + 8, value, 4);
    putLe(syms, at + 12, uint16_t(section), 2);
    putLe(syms, at + 14, type, 4);
    syms[at + 18] = cls;
    syms[at + 19] = numaux;
    uint32_t index = count;
    count += 1 + numaux;
    return index;
  }

  const char *symbolName(const char *n) {
    if (!n || !*n) return cache_sprintf(".u%u", unnamed++);
    if (qvcv_opt.strip_underscore && n[0] == '_') return n + 1;
    return n;
  }
};

struct Section {
  const char *name;
  uint32_t paddr, size, flags;
  const qvcv_data *block; // null for ABS and segment sections
  uint32_t scnptr = 0, lnnoptr = 0, nlnno = 0;
};

// The line list of one function written by the symbolic-debug part.
struct CoffFunction {
  const sdb_sym *body;
  uint32_t index;   // the function's symbol entry
  uint64_t address; // its location (code units)
  uint32_t module;  // model module of its file, 0 when none
  std::vector<const qvcv_line *> lines;
};

// The symbolic-debug tree as COFF entries (types, tags, blocks, functions,
// bit-variable groups, files); fileIndex[m] receives the ".file" index of
// module m.  Returns the functions with their line lists.
std::vector<CoffFunction> coff_sdb_symbols(Writer &w, const Processor &p,
                                           const std::vector<Section> &secs, size_t firstBlock,
                                           std::vector<uint32_t> &fileIndex);
