// The symbolic-debug (SDB) file.
#include "sdb.h"
#include "alert.h"
#include "cg.h"
#include "cgen.h"
#include "chipinfo.h"
#include "intr.h"
#include "lex.h"
#include "options.h"
#include "outfile.h"
#include "psect.h"
#include "reg.h"
#include "strcache.h"
#include "sym.h"
#include "target.h"
#include "types.h"
#include <cstdarg>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unordered_map>

// Writes the debug records for line positions, variables, structures, enumerations and function
// ends as text into one output file. The exported calls gather facts from symbols and trees and
// pass them through a shared formatter that drops everything while the file is closed. Remembered
// state keeps the output small and ordered: the last line written, the structure tags already
// defined and the position in the current function body. A run resets this state, opens the file,
// writes the header, then the records, and finishes with the commit; sdb_curFunc and sdb_curDepth
// must match the scope being written, because they decide whether a structure definition can be
// reused.
cg_symbol *sdb_curFunc;
uint32_t sdb_curDepth;
uint32_t (*sdb_pointerKind)(const cg_symbol *sym, uint32_t size);

namespace {
// Null means closed, and the writers test it, so callers need not check whether debug output was
// requested.
OutFile *out;
const char *outName;
// File and line of the last line record, used to drop repeats and to choose the short form.
const char *lastFile;
int16_t lastLine;
bool headerDone;
struct tag_place {
  cg_symbol *func;
  uint32_t depth;
};
// Keyed by the tag's serial number. A null func marks a definition written outside any function,
// which stays valid for the whole file.
std::unordered_map<uint32_t, tag_place> tagsWritten;
// The position within the body of the function being written: its label,
// then each statement's.
struct body_pos {
  const cg_symbol *fn;
  const char *file;
  uint32_t line;
} body;

// The pointer is cleared before the alert because an error exit goes through cleanup and
// sdb_reset, which would otherwise abandon the same file again.
void failWrite(void) {
  OutFile *of = out;
  out = nullptr;
  if (of) outfile_abandon(of);
  alert_num(413, outName);
}

void put(const char *fmt, va_list ap) {
  if (!out) return;
  if (vfprintf(out->fp, fmt, ap) < 0 || ferror(out->fp)) failWrite();
}

void w(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
void w(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  put(fmt, ap);
  va_end(ap);
}

// A line record for file and line: the short form within one file.
void lineRecord(const char *file, uint32_t line) {
  if (!out || !file || !*file) return;
  int16_t l = (int16_t)line;
  if (lastFile && !strcmp(lastFile, file)) {
    if (l == lastLine) return;
    w("\"%d\n", l);
  } else {
    struct stat st;
    // The full path is used only when the file can be found; a name that does not exist on disk is
    // written as it stands.
    const char *shown = stat(file, &st) == 0 ? cache_fullPath(file) : file;
    w("\"%d %s\n", l, shown);
  }
  // Stores the name as given, not the path shown, since the next comparison is made against the
  // name as given.
  lastFile = cache_string(file);
  lastLine = l;
}

// The first statement tree of a function's body (its label), or null.
const cg_node *firstTree(const cg_symbol *fn) {
  if (!fn || !fn->s_func || !fn->s_func->f_trees || !vec_size(fn->s_func->f_trees)) return nullptr;
  return (const cg_node *)vec_elementAt(fn->s_func->f_trees, 0);
}

// The line record of the current position. In a function body the
// reading position is long past (the end of the last input): the body's
// own position stands for it.
void currentRecord(void) {
  if (const cg_symbol *fn = sdb_curFunc) {
    // On the first use within a function the position starts at the body's first tree, or at the
    // symbol's own declaration when there is no tree. Later statements move it forward through
    // sdb_statement.
    if (body.fn != fn) {
      const cg_node *head = firstTree(fn);
      body = {fn, head && head->t_file ? head->t_file : fn->s_filename,
              head ? head->t_line : fn->s_line};
    }
    if (body.file && *body.file && body.line) {
      lineRecord(body.file, body.line);
      return;
    }
  }
  lineRecord(lex_curFile, lex_curLine);
}

// The storage class indexes the letter string, so class 2 gives 'a' and class 5 gives 's'; values
// of 6 and above fall back to 't'. An automatic variable flagged as a memory parameter is reported
// as 'p'.
char storageLetter(const cg_symbol *s) {
  static const char letters[] = "tpares";
  if (s->s_storage == ST_AUTO && (s->s_flags & SF_MEMPARAM)) return 'p';
  return s->s_storage < 6 ? letters[s->s_storage] : 't';
}

// Walks from the outermost type inwards, adding one mark per level, and ends with the base type's
// code and a space. A two-byte pointer to a type with code i, with no sdb_pointerKind set, gives
// `*.2i. The guard ends the walk after 64 levels, so a cyclic chain cannot hang it.
std::string typeText(const cg_symbol *sym, cg_type *t) {
  std::string s = "`";
  uint32_t arch = coreArch();
  for (int guard = 0; t && guard < 64; guard++) {
    switch (t->t_item) {
    case T_PTR: {
      uint32_t size = typeSize(t);
      uint32_t kind =
          sdb_pointerKind ? sdb_pointerKind(sym, size) : (size >= 1 && size <= 3 ? size : 2);
      s += cache_sprintf("*.%u", kind);
      t = t->t_sub;
      continue;
    }
    case T_FTN:
      if (sym && (sym->s_track & TR_STACK) && !(typeQuals(t) & Q_REENTRANT)) s += "R";
      s += "(";
      t = t->t_sub;
      continue;
    case T_ARRAY:
      s += cache_sprintf("[%u]", t->t_dim);
      t = t->t_sub;
      continue;
    case T_QUAL: {
      uint64_t q = t->t_quals, seen = 0;
      for (unsigned i = 0; i < cg_tgt->nquals; i++) {
        const qual_entry &e = cg_tgt->quals[i];
        // Several table rows may share one qualifier bit; seen makes sure that only the first
        // suitable row adds its letter.
        if (!e.bit || e.letter == '-' || !(q & e.bit) || (seen & e.bit)) continue;
        // An arch word of zero turns the filter off, so rows for every core are accepted.
        if (arch && !(e.arch & arch)) continue;
        seen |= e.bit;
        s += e.letter;
      }
      t = t->t_sub;
      continue;
    }
    default:
      s += cache_sprintf("%s ", t->t_code ? t->t_code : "");
      return s;
    }
  }
  return s;
}

cg_type *baseOf(cg_type *t) {
  for (int guard = 0; t && guard < 64; guard++) {
    if (t->t_item == T_PTR || t->t_item == T_FTN || t->t_item == T_ARRAY || t->t_item == T_QUAL)
      t = t->t_sub;
    else
      break;
  }
  return t;
}

// The line record of a symbol's own declaration, else of the current
// position (at output time the reading position is the end of the last
// input, often a library's).
void declRecord(const cg_symbol *s) {
  if (s->s_filename && *s->s_filename && s->s_line)
    lineRecord(s->s_filename, s->s_line);
  else
    currentRecord();
}

// The definitions a variable's type needs; then the line record of the
// variable's declaration (atDecl) or of the current position.
void structDefs(cg_symbol *var, cg_type *type, bool atDecl) {
  cg_type *b = baseOf(type);
  if (!b || b->t_item != T_STRUCT || !b->t_tag) return;
  cg_symbol *tag = b->t_tag;
  auto it = tagsWritten.find(tag->s_serial);
  // A definition is reused if it was written outside any function, or in this same function at the
  // same or a shallower depth. One written at depth 1 serves depth 2, but one written at depth 2
  // is written again for depth 1.
  if (it != tagsWritten.end() &&
      (!it->second.func || (it->second.func == sdb_curFunc && it->second.depth <= sdb_curDepth))) {
    atDecl ? declRecord(var) : currentRecord();
    return;
  }
  // Recorded before the members are visited, so a structure holding a pointer to itself finds its
  // own entry and the recursion ends.
  tagsWritten[tag->s_serial] = {sdb_curFunc, sdb_curDepth};
  if (var == sdb_curFunc || !sdb_curFunc) lineRecord(tag->s_filename, tag->s_line);
  for (uint32_t i = 0; b->t_members && i < vec_size(b->t_members); i++) {
    cg_symbol *m = (cg_symbol *)vec_elementAt(b->t_members, i);
    // Nested structures are defined first, because their records must not land inside the brackets
    // of this one.
    cg_type *mb = baseOf(m->s_type);
    if (mb && mb->t_item == T_STRUCT) structDefs(var, m->s_type, atDecl);
  }
  w("[%c S%u %s %u ", (b->t_flags & TF_UNION) ? 'u' : 's', tag->s_serial,
    tag->s_realname ? tag->s_realname : "", typeSize(b));
  for (uint32_t i = 0; b->t_members && i < vec_size(b->t_members); i++) {
    cg_symbol *m = (cg_symbol *)vec_elementAt(b->t_members, i);
    w("%s1 %s %u %ld ", typeText(m, m->s_type).c_str(), m->s_realname ? m->s_realname : "",
      typeSize(m->s_type), (long)m->s_offset);
    if (m->s_bitfield) w(":%d:%d ", (int)m->s_bitwidth, (int)m->s_bitpos);
    w("\n");
  }
  w("]\n");
  atDecl ? declRecord(var) : currentRecord();
}

bool inRegister(const cg_symbol *s) {
  // Both bits of 0x6 must be set, and the bits of 0x9 must not both be: 0x6, 0x7 and 0xe pass, 0xf
  // does not.
  return (s->s_track & 0x6) == 0x6 && (s->s_track & 0x9) != 0x9;
}

// Writes one variable record, preceded by the structure definitions and line record it needs.
// Internal symbols and those symNeedsGlobal rejects are skipped, as are symbols below ST_GLOBAL
// with neither of the low two track bits set.
void variable(cg_symbol *s, bool withLine) {
  if (!out) return;
  if (!((s->s_track & 0x3) || s->s_storage >= ST_GLOBAL) || (s->s_flags & SF_INTERNAL) ||
      !symNeedsGlobal(s))
    return;
  // The record of a static ends with its real name, so a missing one is filled in on the symbol
  // itself and stays there.
  if (s->s_storage == ST_STATIC && !s->s_realname) s->s_realname = symGetName(s);
  structDefs(s, s->s_type, withLine);
  s->s_flags |= 0x1000;
  // The record's line is the symbol's own declaration.
  if (withLine) declRecord(s);
  const char *name = typeIsFtn(s->s_type) && s->s_callname ? s->s_callname : symGetName(s);
  w("[v %s %s %s 1 %c %u ", name, symCName(s), typeText(s, s->s_type).c_str(), storageLetter(s),
    typeSize(s->s_type));
  switch (s->s_storage) {
  case 0:
    w("]\n");
    break;
  case ST_PARAM:
  case ST_AUTO:
    if (inRegister(s))
      w("%s ]\n", reg_name(s->s_trackval));
    else
      w("%ld ]\n", (long)(int16_t)s->s_offset);
    break;
  case 3:
    w("%s ]\n", reg_name(s->s_trackval));
    break;
  case ST_GLOBAL:
    if (s->s_flags & SF_ABSADDR)
      w("@%lu ]\n", (unsigned long)s->s_absaddr);
    else if (inRegister(s))
      w("%s ]\n", reg_name(s->s_trackval));
    else
      w("0 ]\n");
    break;
  case ST_STATIC: {
    const char *r = s->s_realname;
    // One leading underscore is dropped: _buf is written as buf, and a name with nothing left
    // becomes 0.
    if (r && *r == '_') r++;
    w("%s ]\n", r && *r ? r : "0");
    break;
  }
  default:
    w("]\n");
  }
}
} // namespace

// Returns the state to that of a fresh start; sdb_pointerKind is a hook and keeps its value.
void sdb_reset(void) {
  if (out) outfile_abandon(out);
  out = nullptr;
  outName = nullptr;
  lastFile = nullptr;
  lastLine = 0;
  headerDone = false;
  tagsWritten.clear();
  sdb_curFunc = nullptr;
  sdb_curDepth = 0;
  body = {};
}

void sdb_open(const char *name) {
  if (out || cg_opt.featureScan || !name || !*name) return;
  out = outfile_open(name, "w");
  if (!out) {
    alert_num(461, "symbol (SDB)", name);
    return;
  }
  outName = cache_string(name);
}

bool sdb_enabled(void) {
  return out != nullptr;
}

void sdb_printf(const char *fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  put(fmt, ap);
  va_end(ap);
}

// Writes its records once per opened file. The mode bits and writer_chip must already be set up,
// which is why cg_run calls it after the target is initialised.
void sdb_header(void) {
  if (!out || headerDone) return;
  headerDone = true;
  w("[p ");
  uint32_t word = cg_mode | cg_opt.condWord;
  for (unsigned i = 0; i < cond_word_count; i++)
    if (word & cond_words[i].bit) w("%s ", cond_words[i].name);
  w("]\n");
  w("[d version %u.%u ]\n", 1u, 1u);
  w("[d chip %s ]\n", writer_chip && writer_chip->c_name ? writer_chip->c_name : "");
  w("[d frameptr %d ]\n", (int)framePtrAddress());
}

void sdb_line(void) {
  currentRecord();
}

void sdb_statement(const cg_node *tree) {
  if (!out || !tree || !tree->t_line || !tree->t_file) return;
  // Only lines of the function's own body: a statement the optimiser built
  // carries the position current when it was made (often another file's).
  const cg_symbol *fn = sdb_curFunc;
  const cg_node *head = firstTree(fn);
  if (fn && head) {
    if (!head->t_file || strcmp(head->t_file, tree->t_file) != 0) return;
    if (tree->t_line < head->t_line || (fn->s_endline && tree->t_line > fn->s_endline)) return;
  }
  lineRecord(tree->t_file, tree->t_line);
  // Updated even when the line record was a repeat, so that later records without a position of
  // their own use this statement's.
  body = {fn, tree->t_file, tree->t_line};
}

void sdb_functionEnd(const cg_symbol *fn, uint32_t autosize) {
  if (!out || !fn) return;
  // The body's file is its first tree's (the declaration may be in a
  // header).
  const cg_node *head = firstTree(fn);
  const char *file = head && head->t_file && *head->t_file ? head->t_file : fn->s_filename;
  if (file && fn->s_endline)
    lineRecord(file, fn->s_endline);
  else
    currentRecord();
  w("} %u\n", autosize);
  // Clearing the function puts the following records back at file scope, where currentRecord uses
  // the reader's position.
  sdb_curFunc = nullptr;
  sdb_curDepth = 0;
  body = {};
}

void sdb_symbol(cg_symbol *sym, int kind, uint32_t reg) {
  if (!out || !sym) return;
  uint64_t track = sym->s_track;
  uint32_t trackval = sym->s_trackval;
  // For a frame variable held in a register, the low four track bits are replaced by 0x6 so that
  // inRegister accepts it. The override lasts for this one record, and both fields are restored
  // below.
  if (kind == 0 && reg) {
    sym->s_track = (sym->s_track & ~0xfull) | 0x6;
    sym->s_trackval = reg;
  }
  variable(sym, kind == 0);
  sym->s_track = track;
  sym->s_trackval = trackval;
}

void sdb_global(cg_symbol *sym) {
  if (sym) variable(sym, true);
}

void sdb_enum(cg_symbol *tag) {
  if (!out || !tag) return;
  currentRecord();
  cg_type *t = typeNoQual(tag->s_type);
  if (!t || t->t_item != T_ENUM) return;
  w("[e %s %s", symGetName(tag), symCName(tag));
  if (cg_type *b = typeForSizeArith(typeSize(t), typeArith(t)))
    if (b->t_code) w(" `%s", b->t_code);
  w("\n");
  for (uint32_t i = 0; t->t_members && i < vec_size(t->t_members); i++) {
    cg_symbol *m = (cg_symbol *)vec_elementAt(t->t_members, i);
    // Enumerator values are cut to signed 16 bits, so 65535 is written as -1.
    w("%s %ld\n", m->s_realname ? m->s_realname : symGetName(m), (long)(int16_t)m->s_offset);
  }
  w("]\n");
}

// Returns the reader's line so that the caller can put it back, and may move lex_curLine back by
// one: with the last record at 41 and the reader at 42, it sets 41 and returns 42.
uint32_t lineForDecl(void) {
  uint32_t prev = lex_curLine;
  if (lastFile && (uint32_t)(uint16_t)lastLine == lex_curLine - 1) lex_curLine = (uint32_t)lastLine;
  return prev;
}

bool sdb_finish(void) {
  if (!out) return true;
  // Flushing first brings out errors in data still buffered, before the file is renamed into
  // place.
  if (fflush(out->fp) != 0 || ferror(out->fp)) {
    failWrite();
    return false;
  }
  OutFile *of = out;
  // Closed before the commit, for the same reason as in failWrite: an error exit must not abandon
  // a file already handed over.
  out = nullptr;
  if (!outfile_commit(of)) {
    alert_num(413, outName);
    return false;
  }
  return true;
}
