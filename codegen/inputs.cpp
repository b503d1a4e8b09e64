// Input files, p-code libraries and string-literal tails.
#include "inputs.h"
#include "alert.h"
#include "dbtrace.h"
#include "fileid.h"
#include "libdir.h"
#include "node.h"
#include "reader.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "target.h"
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <vector>
#if __has_include("scramble.h")
#include "scramble.h"
#define CG_HAVE_SCRAMBLE 1
#endif

namespace {
// Feeds p-code streams to the parser, first the plain files and then the library members picked on
// demand, and ends by merging string literals and placing variables. readInputs drives the work:
// each source becomes a pc_stream that parse_stream hands to parsePcode, with the shared reader
// state rd set up around it. Library words are set aside until the other files are parsed, because
// scan_libraries chooses members by asking symNeeded about the symbols known so far. open_input
// holds the named file being parsed, so that inputsAbort can close it when reading stops midway.
FILE *open_input;

void parse_stream(pc_stream *s, bool file) {
  rd.moduleNo++;
  sym_curFileNo = rd.moduleNo;
  pushLine();
  parsePcode(s, file);
  // Close every block still open, back to the file level.
  while (sym_blockLevel > 1)
    endBlock();
  // A function still current here means the stream ended inside its body. Both pointers are
  // cleared so that the next stream does not start within it.
  if (rd.curFunc) {
    alert_numOnce(714);
    rd.curFunc = nullptr;
    rd.curRec = nullptr;
  }
  endBlock();
  // The next stream starts from the label count reached here; readInputs sets the offset back to 0
  // after the last one.
  rd.labelOffset = labelCount();
}

// A member is kept as a location (path, offset, size) because its library is closed once the
// directory is read and opened again when the member is picked. libno counts from 1, which leaves
// 0 for rd.libNum between modules.
struct lib_module {
  const char *lib;
  const char *name;
  uint32_t libno;
  uint64_t offset;
  uint32_t size;
  std::vector<const char *> names;
  bool processed;
};

// Reads the directories of the libraries that hold p-code modules.  A
// library cut short (header, directory or a member body past the end) is
// fatal 300; one holding only objects is skipped without a word.
void read_library_dirs(Vector *libs, std::vector<lib_module> &mods) {
  for (uint32_t i = 0; i < vec_size(libs); i++) {
    const char *path = (const char *)vec_elementAt(libs, i);
    FILE *f = fopen(path, "rb");
    if (!f) {
      alert_num(140, "library", path);
      continue;
    }
    LibDir dir;
    int rc = libdir_read(f, &dir);
    fclose(f);
    if (rc != LIBDIR_OK) alert_num(300);
    int kind = fileid_is_library(path);
    if (kind != 2 && kind != 3) {
      libdir_free(&dir);
      continue;
    }
    for (uint16_t m = 0; m < dir.count; m++) {
      LibMember &mem = dir.members[m];
      // P-code modules: the front end's own name and the p-code file name
      // the driver and the librarian archive (both stored scrambled).
      if (!cache_hasSuffix(mem.name, ".qvfront") && !cache_hasSuffix(mem.name, ".p1")) continue;
      lib_module lm{path, mem.name, i + 1, mem.offset, mem.size, {}, false};
      // Only symbols with flag 0 can pull the module in; a module left with no names is never
      // picked.
      for (uint16_t k = 0; k < mem.nsyms; k++)
        if (mem.syms[k].flag == 0) lm.names.push_back(mem.syms[k].name);
      mods.push_back(lm);
    }
    libdir_free(&dir);
  }
}

// Each pick parses one module and restarts from the first, since parsing may define some names and
// refer to others. If the program needs g from module B, and B refers to f from the earlier module
// A, the first pass skips A and takes B, the second takes A, and the third picks nothing and ends
// the loop.
void scan_libraries(Vector *libs) {
  DB_TRACEF("libScan");
  std::vector<lib_module> mods;
  read_library_dirs(libs, mods);
  std::vector<const char *> roots;
  for (bool chose = true; chose;) {
    chose = false;
    for (lib_module &m : mods) {
      DB_TRACEF("module = %s (scanned=%d)", m.lib, 0);
      bool pick = false;
      for (const char *n : m.names) {
        DB_TRACEF("cp = \"%s\"", n ? n : "null");
        // A root name pulls in its module although nothing refers to it. Once its pointer is in
        // roots the name is passed over.
        if (strncmp(n, "$root$", 6) == 0) {
          if (std::find(roots.begin(), roots.end(), n) != roots.end()) continue;
          roots.push_back(n);
          DB_TRACEF("\tadd to lib_roots");
          if (!m.processed) pick = true;
        } else if (!m.processed && symNeeded(n)) {
          DB_TRACEF("\tdo_lib_sym=TRUE (%s)", m.name);
          pick = true;
        }
        if (pick) break;
      }
      if (!pick) continue;
      // Marked before the library is opened: if the open fails the scan restarts, and an unmarked
      // module would be picked again without end.
      m.processed = true;
      DB_TRACEF("Process Module:%s", m.name);
      FILE *f = fopen(m.lib, "rb");
      if (!f) {
        alert_num(140, "library", m.lib);
        chose = true;
        break;
      }
      open_input = f;
      fseeko(f, (off_t)m.offset, SEEK_SET);
      pc_stream s{};
      s.file = f;
      s.remaining = m.size;
      s.scrambled = true;
      s.name = m.lib;
#ifdef CG_HAVE_SCRAMBLE
      ScrambleState st;
      scramble_start(&st);
      s.scramble = &st;
#endif
      rd.libNum = m.libno;
      rd.libraryMode = true;
      parse_stream(&s, true);
      rd.libNum = 0;
      open_input = nullptr;
      fclose(f);
      chose = true;
      break;
    }
  }
  DB_TRACEF("libScan");
}

// Tail order: compare from the last byte; greater byte first; a proper tail
// after its host; equal strings by reading order; empty strings last.
bool tail_before(const cg_strlit *a, const cg_strlit *b) {
  if (!a->length || !b->length) {
    if (!a->length && !b->length) return a->seq < b->seq;
    return b->length == 0;
  }
  uint32_t i = a->length, j = b->length;
  while (i && j) {
    uint8_t ca = a->bytes[--i], cb = b->bytes[--j];
    if (ca != cb) return ca > cb;
  }
  if (a->length != b->length) return a->length > b->length;
  return a->seq < b->seq;
}
} // namespace

void inputsAbort(void) {
  if (open_input) fclose(open_input);
  open_input = nullptr;
}

bool symNeeded(const char *name) {
  cg_symbol *s = symLookup(cache_string(name));
  // An existing symbol decides by its undefined flag alone; isAsmName is asked only about names
  // that have no symbol.
  if (s) return (s->s_flags & SF_UNDEFINED) != 0;
  return isAsmName(name);
}

// Sorting puts each tail after a possible host, so one pass that compares with the latest host is
// enough. The bytes "c", "abc", "xc", "bc" sort to "xc", "abc", "bc", "c": "xc" and "abc" stay as
// hosts, and "bc" and "c" share "abc" at offsets 1 and 2.
void shareStringTails(void) {
  std::vector<cg_strlit *> v;
  for (uint32_t i = 0; i < vec_size(rd.strings); i++)
    v.push_back((cg_strlit *)vec_elementAt(rd.strings, i));
  if (v.empty()) return;
  std::stable_sort(v.begin(), v.end(), tail_before);
  vec_removeAll(rd.strings);
  cg_strlit *host = v[0];
  for (size_t i = 1; i < v.size(); i++) {
    cg_strlit *s = v[i];
    // The length test comes first so that the subtraction cannot wrap. An empty string shares only
    // with another empty one, not with the end of a longer literal.
    bool tail = s->length <= host->length && (s->length || !host->length) &&
                memcmp(host->bytes + host->length - s->length, s->bytes, s->length) == 0;
    if (tail) {
      s->host = host;
      s->offset = host->length - s->length;
      vec_add(rd.sharedStrings, s);
    } else {
      // A host is stored only when the next one replaces it, which is why the last is added after
      // the loop.
      vec_add(rd.strings, host);
      host = s;
    }
  }
  vec_add(rd.strings, host);
}

// Sizes come from stat, without opening anything. A name that stat cannot read adds nothing, and
// null words give 0.
uint64_t inputsTotalSize(Vector *words) {
  uint64_t total = 0;
  for (uint32_t i = 0; words && i < vec_size(words); i++) {
    struct stat st;
    if (stat((const char *)vec_elementAt(words, i), &st) == 0) total += (uint64_t)st.st_size;
  }
  return total;
}

void readInputs(Vector *words, FILE *stdinFile) {
  if (!words) {
    pc_stream s{};
    s.file = stdinFile;
    s.remaining = -1;
    parse_stream(&s, true);
  } else {
    Vector *libs = vec_newDefault();
    for (uint32_t i = 0; i < vec_size(words); i++) {
      const char *w = (const char *)vec_elementAt(words, i);
      if (cg_tgt->isLibraryWord(w)) {
        vec_add(libs, w);
        continue;
      }
      FILE *f = fopen(w, "rb");
      if (!f) {
        alert_num(140, "intermediate", w);
        continue;
      }
      rd.libraryMode = false;
      open_input = f;
      pc_stream s{};
      s.file = f;
      s.remaining = -1;
      s.name = w;
      parse_stream(&s, true);
      open_input = nullptr;
      fclose(f);
    }
    rd.libraryMode = true;
    scan_libraries(libs);
    vec_destroy(libs);
  }
  rd.libraryMode = false;
  rd.labelOffset = 0;
  shareStringTails();
  placeVariables(rd.allocList);
  allocGlobals(false);
}
