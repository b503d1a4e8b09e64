// The symbol-file format (see talzen.h).
//
// The linker's long form holds global symbol lines, an optional
// "%segments" section (name, low, high, class, load, space), "%locals" and
// the local symbols object by object.  A symbol line is a name, a
// hexadecimal value, an optional signed load-minus-link difference, an
// optional class word ("ABS": absolute) and an optional decimal space.
// Class words are resolved at the end of the file, since the globals come
// before the segments: the first segment of that class and space whose
// link range holds the value, else the symbol is absolute.  A file without
// a "%segments" section (as talzen_write writes) reads its third word as a
// second address and its fourth as a segment name.
#include "talzen.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alert.h"
#include "conv.h"
#include "fileid.h"
#include "hash.h"
#include "model.h"
#include "sdb.h"
#include "strcache.h"
#include "textline.h"

namespace {

HashTable *held; // range symbol name -> its qvcv_symbol, for the whole run

std::vector<std::string> words(const std::string &s) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
      i++;
    size_t b = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t')
      i++;
    if (i > b) w.push_back(s.substr(b, i - b));
  }
  return w;
}

// An optional sign and hexadecimal digits only (a lone sign counts).
bool isSignedHex(const std::string &w) {
  size_t i = (!w.empty() && (w[0] == '+' || w[0] == '-')) ? 1 : 0;
  for (; i < w.size(); i++)
    if (!isxdigit(static_cast<unsigned char>(w[i]))) return false;
  return true;
}

bool isDecimal(const std::string &w) {
  if (w.empty()) return false;
  for (char c : w)
    if (!isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int64_t signedHex(const std::string &w) {
  return int64_t(strtoll(w.c_str(), nullptr, 16));
}

uint64_t hexValue(const std::string &w) {
  return strtoull(w.c_str(), nullptr, 16);
}

bool isRangeSymbol(const char *n) {
  return strlen(n) >= 4 && n[0] == '_' && n[1] == '_' && strchr("BHIL", n[2]) &&
         strncmp(n, "__LOG", 5) != 0;
}

// A symbol or line item waiting for the end of the file.
struct Item {
  bool isLine;
  qvcv_symbol sym;
  qvcv_line line;
  const char *cls; // class word still to resolve, or null
};

struct SegClass {
  uint32_t position;
  const char *cls;
};

// The held-back range symbols in name order.
std::vector<std::pair<const char *, qvcv_symbol *>> heldInOrder() {
  Vector *names = hash_keys(held);
  std::vector<std::pair<const char *, qvcv_symbol *>> v;
  for (uint32_t i = 0; i < vec_size(names); i++) {
    auto *n = static_cast<const char *>(vec_elementAt(names, i));
    v.push_back({n, static_cast<qvcv_symbol *>(hash_get(held, n))});
  }
  vec_destroy(names);
  std::sort(v.begin(), v.end(),
            [](const auto &a, const auto &b) { return strcmp(a.first, b.first) < 0; });
  return v;
}

// Takes the held-back range symbols: those that describe a psect set its
// range; the others become ordinary symbols.
void releaseRangeSymbols(std::vector<Item> &items) {
  if (!held) return;
  for (auto &t : heldInOrder()) {
    const char *n = t.first;
    qvcv_symbol *s = t.second;
    const char *psName = n + 3;
    bool counts;
    if (qvcv_opt.psect_flags_given) {
      counts = psect_has_user_flags(psName);
    } else {
      counts = hash_haskey(held, cache_sprintf("__L%s", psName)) &&
               hash_haskey(held, cache_sprintf("__H%s", psName));
    }
    if (!counts) {
      Item it{};
      it.sym = *s;
      items.push_back(it);
      continue;
    }
    qvcv_psect *ps = qvcv_add_psect(psName, 0, 1);
    switch (n[2]) {
    case 'L':
      psect_set_low(ps, s->sym_value);
      psect_set_load(ps, s->sym_value);
      ps->ps_space = s->sym_space;
      if (s->sym_flags & SYM_ABS) ps->ps_link_ranges = 1;
      break;
    case 'H':
      psect_set_high(ps, s->sym_value);
      break;
    case 'B':
      psect_set_load(ps, s->sym_value);
      break;
    case 'I':
      ps->ps_init_addr = s->sym_value;
      break;
    }
  }
  hash_removeAll(held);
}

bool namesModule(const char *line) {
  if (fileid_is_obj(line) || fileid_is_asm(line)) return true;
  return fileid_testKindBit1(fileid(line));
}

} // namespace

void talzen_reset(void) {
  held = nullptr;
}

bool talzen_identify(FILE *in) {
  std::string s;
  if (!qvcv_readLine(in, s)) return false;
  if (s == "%locals" || s == "%segments") return true;
  std::vector<std::string> w = words(s);
  if (w.size() >= 3) return isSignedHex(w[1]) && isSignedHex(w[2]);
  // The linker's symbol without a psect: a name and a value.
  return w.size() == 2 && !w[1].empty() && isSignedHex(w[1]) && w[1] != "+" && w[1] != "-";
}

bool talzen_read(FILE *in, const char *file_name) {
  if (!held) held = hash_new(127, hash_strHash, hash_strCmp);
  std::vector<std::string> lines;
  std::string s;
  bool longForm = false;
  while (qvcv_readLine(in, s)) {
    if (s == "%segments") longForm = true;
    lines.push_back(s);
  }
  uint32_t module = 0;
  bool inSegments = false, inLocals = false;
  // Module lines in order: the symbolic-debug files are read once the
  // file's symbols are in the model, since their locations name them.
  std::vector<std::pair<bool, const char *>> moduleLines; // (object?, name)
  std::vector<Item> items;
  std::vector<SegClass> segClasses;
  for (const std::string &line : lines) {
    if (line == "%segments") {
      releaseRangeSymbols(items);
      inSegments = true;
      inLocals = false;
      continue;
    }
    if (line == "%locals") {
      inLocals = true;
      inSegments = false;
      continue;
    }
    if (!line.empty() && line.find(' ') == std::string::npos && namesModule(line.c_str())) {
      module = module_index(line.c_str());
      moduleLines.push_back({fileid_is_obj(line.c_str()), cache_string(line.c_str())});
      continue;
    }
    if (!module) module = module_index(file_name);
    std::vector<std::string> w = words(line);
    if (w.size() < 2) continue;
    if (w[1] == "reg" || w[1] == "stk") continue; // no address
    uint64_t value = hexValue(w[1]);
    if (inSegments && longForm) {
      if (w.size() < 3) continue;
      qvcv_segment seg{};
      seg.seg_number = segment_count() + 1;
      seg.seg_link = value;
      seg.seg_size = hexValue(w[2]) + 1 - value;
      seg.seg_load = w.size() > 4 ? hexValue(w[4]) : value;
      seg.seg_space = w.size() > 5 ? uint32_t(strtoul(w[5].c_str(), nullptr, 10)) : 0;
      seg.seg_delta = 1;
      seg.seg_name = w[0].c_str();
      uint32_t before = segment_count();
      add_segment(&seg);
      if (segment_count() > before)
        segClasses.push_back({before + 1, cache_string(w.size() > 3 ? w[3].c_str() : "")});
      continue;
    }
    Item it{};
    uint32_t segNo = 0;
    uint32_t space = 0;
    bool absolute = true;
    if (longForm) {
      // name value [diff] [class [space]]
      size_t k = 2;
      int64_t diff = 0;
      bool hasDiff = w.size() > 2 && isSignedHex(w[2]) &&
                     !(w.size() == 4 && isDecimal(w[3]) && !isSignedHex(w[2]));
      if (hasDiff) diff = signedHex(w[k++]);
      it.sym.sym_load = value + uint64_t(diff);
      if (w.size() > k) {
        if (w[k] != "ABS") {
          it.cls = cache_string(w[k].c_str());
          absolute = false;
        }
        k++;
      }
      if (w.size() > k) space = uint32_t(strtoul(w[k].c_str(), nullptr, 10));
    } else {
      it.sym.sym_load = value;
      if (w.size() > 3 && w[3] != "ABS") {
        qvcv_segment *seg = find_segment(w[3].c_str());
        if (!seg) {
          qvcv_segment ns{};
          ns.seg_number = segment_count() + 1;
          ns.seg_name = w[3].c_str();
          add_segment(&ns);
          seg = find_segment(w[3].c_str());
        }
        for (uint32_t i = 1; i <= segment_count(); i++)
          if (segment_at(i) == seg) segNo = i;
        absolute = false;
      }
      if (w.size() > 4) space = uint32_t(strtoul(w[4].c_str(), nullptr, 10));
    }
    if (isdigit(static_cast<unsigned char>(w[0][0]))) {
      it.isLine = true;
      it.line.ln_module = module;
      it.line.ln_low = value;
      it.line.ln_segment = segNo;
      it.line.ln_kind = 2;
      it.line.ln_line = strtoull(w[0].c_str(), nullptr, 10);
      items.push_back(it);
      continue;
    }
    it.sym.sym_module = module;
    it.sym.sym_value = value;
    it.sym.sym_segment = segNo;
    it.sym.sym_flags = (absolute ? uint32_t(SYM_ABS) : 0u) | (inLocals ? uint32_t(SYM_LOCAL) : 0u);
    it.sym.sym_name = cache_string(w[0].c_str());
    it.sym.sym_space = space;
    if (segNo && !longForm && w.size() > 4) segment_at(segNo)->seg_space = space;
    if (isRangeSymbol(it.sym.sym_name) && !it.cls) {
      auto *copy = static_cast<qvcv_symbol *>(xmalloc(sizeof(qvcv_symbol)));
      *copy = it.sym;
      if (!hash_haskey(held, copy->sym_name)) hash_insert(held, copy->sym_name, copy);
      continue;
    }
    if (isRangeSymbol(it.sym.sym_name)) {
      // A psect's range symbol carries a class: it is held back as well,
      // resolved like the others once the segments are known.
      auto *copy = static_cast<qvcv_symbol *>(xmalloc(sizeof(qvcv_symbol)));
      *copy = it.sym;
      copy->sym_flags &= ~SYM_ABS;
      if (!hash_haskey(held, copy->sym_name)) hash_insert(held, copy->sym_name, copy);
      continue;
    }
    items.push_back(it);
  }
  // Range symbols of a file without a "%segments" line would otherwise be
  // lost: they stay ordinary symbols.
  if (!longForm) {
    for (auto &t : heldInOrder()) {
      Item it{};
      it.sym = *t.second;
      items.push_back(it);
    }
    hash_removeAll(held);
  }
  // Class words: the first segment of the class and space holding the value.
  for (Item &it : items) {
    if (!it.cls) continue;
    uint64_t v = it.isLine ? it.line.ln_low : it.sym.sym_value;
    uint32_t space = it.sym.sym_space;
    uint32_t found = 0;
    for (const SegClass &sc : segClasses) {
      qvcv_segment *seg = segment_at(sc.position);
      if (sc.cls == it.cls && seg && seg->seg_space == space && v >= seg->seg_link &&
          v - seg->seg_link < seg->seg_size) {
        found = sc.position;
        break;
      }
    }
    if (it.isLine) {
      it.line.ln_segment = found;
    } else {
      it.sym.sym_segment = found;
      if (!found) it.sym.sym_flags |= SYM_ABS;
    }
  }
  for (const Item &it : items) {
    if (it.isLine)
      add_line(&it.line);
    else
      add_symbol(&it.sym);
  }
  sdb_sym *block = nullptr;
  for (const auto &m : moduleLines) {
    if (m.first)
      block = sdb_read(m.second);
    else if (block && block->sdb_sclass == SC_ASMODULE)
      sdb_new_filename(block, m.second, 0);
  }
  // Every symbol gets the (last) psect whose range holds its value.
  Vector *ps = qvcv_psects();
  for (uint32_t j = 0; j < vec_size(qvcv_model.symbols); j++) {
    auto *sym = static_cast<qvcv_symbol *>(vec_elementAt(qvcv_model.symbols, j));
    for (uint32_t i = 0; i < vec_size(ps); i++) {
      auto *p = static_cast<qvcv_psect *>(vec_elementAt(ps, i));
      if (find_psect_range(p, sym->sym_value, false)) sym->sym_psect = p;
    }
  }
  return true;
}

bool talzen_write(FILE *out, const char *) {
  Vector *syms = qvcv_model.symbols, *lines = qvcv_model.lines;
  auto **sb = reinterpret_cast<qvcv_symbol **>(syms->data);
  auto **lb = reinterpret_cast<qvcv_line **>(lines->data);
  uint32_t ns = vec_size(syms), nl = vec_size(lines);
  if (ns)
    std::stable_sort(sb, sb + ns, [](const qvcv_symbol *a, const qvcv_symbol *b) {
      if (a->sym_module != b->sym_module) return a->sym_module < b->sym_module;
      if (a->sym_segment != b->sym_segment) return a->sym_segment < b->sym_segment;
      return a->sym_value < b->sym_value;
    });
  if (nl)
    std::stable_sort(lb, lb + nl, [](const qvcv_line *a, const qvcv_line *b) {
      if (a->ln_module != b->ln_module) return a->ln_module < b->ln_module;
      if (a->ln_segment != b->ln_segment) return a->ln_segment < b->ln_segment;
      return a->ln_low < b->ln_low;
    });
  uint32_t written = 0; // modules whose names are out
  bool localsOut = false;
  auto moduleTo = [&](uint32_t m) {
    if (m <= written) return;
    if (!localsOut) {
      fprintf(out, "%%locals\n");
      localsOut = true;
    }
    for (uint32_t k = written + 1; k <= m; k++)
      if (qvcv_module *mod = module_at(k)) fprintf(out, "%s\n", mod->mod_name);
    written = m;
  };
  auto segName = [](uint32_t n) {
    qvcv_segment *s = segment_at(n);
    return s ? s->seg_name : "";
  };
  uint32_t i = 0, j = 0;
  while (i < ns || j < nl) {
    bool takeLine;
    if (i >= ns) {
      takeLine = true;
    } else if (j >= nl) {
      takeLine = false;
    } else if (lb[j]->ln_module != sb[i]->sym_module) {
      takeLine = lb[j]->ln_module < sb[i]->sym_module;
    } else {
      takeLine = lb[j]->ln_segment < sb[i]->sym_segment ||
                 (lb[j]->ln_segment == sb[i]->sym_segment && lb[j]->ln_low < sb[i]->sym_value);
    }
    if (takeLine) {
      const qvcv_line *l = lb[j++];
      moduleTo(l->ln_module);
      fprintf(out, "%ld %lX %X", long(l->ln_line), (unsigned long)l->ln_low, l->ln_segment);
      if (l->ln_segment) fprintf(out, " %s", segName(l->ln_segment));
      fputc('\n', out);
    } else {
      const qvcv_symbol *s = sb[i++];
      moduleTo(s->sym_module);
      if (s->sym_flags & SYM_ABS) {
        fprintf(out, "%s %lX\n", s->sym_name, (unsigned long)s->sym_value);
      } else {
        fprintf(out, "%s %lX %X", s->sym_name, (unsigned long)s->sym_value, s->sym_segment);
        if (s->sym_segment) fprintf(out, " %s", segName(s->sym_segment));
        fputc('\n', out);
      }
    }
  }
  return true;
}
