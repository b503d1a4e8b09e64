// The writer's test driver (see writer_driver.h). Compiled into one test
// file of the code generator's test program.
#include "writer_driver.h"
#include "alert.h"
#include "cacheconst.h"
#include "callstack.h"
#include "chipinfo.h"
#include "code.h"
#include "coverage.h"
#include "func.h"
#include "intr.h"
#include "lex.h"
#include "node.h"
#include "options.h"
#include "psect.h"
#include "ptrgraph.h"
#include "reader.h"
#include "sdb.h"
#include "setup.h"
#include "space.h"
#include "startup.h"
#include "storage.h"
#include "strcache.h"
#include "switch.h"
#include "sym.h"
#include "types.h"
#include <cstring>
#include <functional>

// Runs the code generator inside a test process, from option words and p-code to assembly text,
// with a simple whole-program pass in place of the real one. wd_compile is the full path: wd_setup
// resets the tables and opens the sink, wd_read parses the p-code into rd, then the pass places
// objects, splits bodies into blocks, counts references, and writes the functions before the data.
// The steps share rd, cg_opt, the assembly sink and the interrupt level mask, so wd_setup must
// come before the rest. Apart from bit assignments inside blocks, a statement goes to wd_statement
// when a test has set it.
void (*wd_statement)(cg_node *tree, cg_symbol *fn);

namespace {
// The value of a constant initialiser (conversions of a CONST).
bool constValue(cg_node *n, int64_t *v) {
  // Conversions are peeled off without changing the value; cutting to size is left to the caller.
  // On false, *v keeps its old content.
  while (n && n->t_op == CONV)
    n = n->t_left;
  if (!n || n->t_op != CONST) return false;
  *v = n->t_val;
  return true;
}

// The initial value bytes of an object, little-endian, zero-filled.
std::vector<uint8_t> initBytes(cg_symbol *s) {
  uint32_t size = typeIsBit(s->s_type) ? 1 : typeSize(s->s_type);
  std::vector<uint8_t> out;
  int64_t v;
  auto put = [&out](int64_t value, uint32_t n) {
    // Low byte first: 0x1234 in two bytes gives 0x34, 0x12. The unsigned cast makes the shift
    // plain for negative values, so -2 gives 0xFE, 0xFF.
    for (uint32_t i = 0; i < n; i++)
      out.push_back((uint8_t)((uint64_t)value >> (8 * i)));
  };
  if (s->s_init && constValue(s->s_init, &v)) {
    put(v, size);
  } else if (s->s_initlist) {
    cg_type *elem = typeSub(typeNoQual(s->s_type));
    uint32_t esize = elem ? typeSize(elem) : 1;
    for (uint32_t i = 0; i < vec_size(s->s_initlist); i++) {
      Vector *seq = (Vector *)vec_elementAt(s->s_initlist, i);
      cg_node *first = (cg_node *)vec_elementAt(seq, 0);
      // Labels and empty entries in the list carry no value, so they must not take up bytes.
      if (first->t_op == LABEL || first->t_op == EMPTY) continue;
      cg_node *t = treeFromSeq(seq);
      if (constValue(t, &v)) put(v, esize ? esize : 1);
    }
  }
  // Pads a short list and cuts a long one, so the result has exactly the object's size: four
  // one-byte elements with the list 1, 2 give 1, 2, 0, 0.
  out.resize(size, 0);
  return out;
}

// The data-address mask of the core's file-register operands.
const char *fileMask(void) {
  // The mask strips the bank bits, which banksel has already dealt with: with 07Fh, address 0xA5
  // becomes operand 0x25.
  return isBaselineCore() ? "01Fh" : "07Fh";
}

uint32_t labelNumber(const cg_node *t) {
  // The number sits in a constant left operand if there is one, otherwise in the node itself.
  // Labels and jumps both go through here, so the two forms match.
  return (uint32_t)(t->t_left && t->t_left->t_op == CONST ? t->t_left->t_val : t->t_val);
}

// A byte of an object selector into W, its bank selected.
void loadSelectorByte(cg_node *node, uint32_t offset, uint32_t base) {
  cg_node *sel = node->t_left;
  if (sel->t_op != ID || !sel->t_sym) return;
  // base divides the selector into parts and offset counts parts: for a four-byte selector with
  // base 2, offset 1 gives byte 2. A base of zero takes the whole size as one part and avoids the
  // division.
  uint32_t whole = typeSize(sel->t_type), part = base ? whole / base : whole;
  const char *n = symGetName(sel->t_sym);
  asm_printf("\tbanksel\t%s\n\tmovf\t(%s+%u)&%s,w\n", n, n, offset * part, fileMask());
}

void writeStatement(cg_node *t, cg_symbol *fn) {
  if (wd_statement) {
    wd_statement(t, fn);
    return;
  }
  if (t->t_op == OP_SWITCH) {
    syncPsect(false);
    // The hook must be set before switchCollect, so that selector bytes can be asked for from
    // there on. A one-byte selector is loaded into W here beforehand.
    switch_hook.loadByte = loadSelectorByte;
    if (typeSize(t->t_left->t_type) == 1) loadSelectorByte(t, 0, 1);
    switchCollect(t);
  } else if ((t->t_op == LABEL || t->t_op == OP_ENDLABEL) &&
             !(t->t_left && t->t_left->t_sym == fn) && t->t_sym != fn) {
    syncPsect(false);
    // The prefix comes from the current level mask, and jumps build their target the same way. The
    // mask must therefore stay the same for a whole function, or a jump would name a label that is
    // not written.
    asm_printf("%sl%u:\n", int_levelPrefix(int_getLevelMask()), labelNumber(t));
  } else if (t->t_op == OP_JUMP) {
    syncPsect(false);
    asm_printf("\tljmp\t%sl%u\n", int_levelPrefix(int_getLevelMask()), labelNumber(t));
  } else if (t->t_op == OP_ASM && t->t_text) {
    syncPsect(false);
    // Passing the text through %s keeps percent signs in it intact; no newline is added after it.
    asm_printf("\t%s", t->t_text);
  } else if (t->t_op == LABEL && (t->t_sym == fn || (t->t_left && t->t_left->t_sym == fn))) {
    // A label that stands for the function itself becomes its global entry name instead of a
    // numbered label.
    syncPsect(false);
    asm_printf("\tglobal\t%s\n%s:\n", symGetName(fn), symGetName(fn));
  }
}

// The compiled stack without overlay: each function's locals block lives
// in the common space (a space every bank reaches, as interrupt context
// saves need), sized once the function is written; bank 0 where the common
// space is all btemp.
varspace *frameSpace(void) {
  varspace *c = spaceByName("COMMON");
  return c && c->v_size ? c : spaceByName("BANK0");
}

void writeFrame(cg_symbol *fn) {
  cg_symbol *block = paramBlockSym(fn);
  uint32_t size = fn->s_autosize + fn->s_tempsize + fn->s_savesize;
  // Nothing is reserved for a function without a block or with an empty frame, nor when neither
  // COMMON nor BANK0 can be used.
  if (!block || !size || !frameSpace()) return;
  usePsect(nullptr, psect_forSpace(frameSpace(), PSK_CSTACK), 0);
  syncPsect(false);
  asm_printf("\tglobal\t%s\n%s:\n\tds\t%u\n", symGetName(block), symGetName(block), size);
}

// Basic blocks split at labels and after jumps; a block falls through to
// the next unless it ends in a jump, and a jump leads to its label's block.
void splitBlocks(cg_symbol *fn) {
  func_rec *f = fn->s_func;
  // Blocks that already exist are kept, so a second call changes nothing.
  if (!f || f->f_blocks) return;
  f->f_blocks = vec_newDefault();
  std::vector<std::pair<uint32_t, basic_block *>> labels;
  std::vector<std::pair<basic_block *, uint32_t>> jumps;
  basic_block *cur = nullptr;
  auto fresh = [&]() {
    cur = (basic_block *)xmalloc(sizeof(basic_block));
    cur->b_index = vec_size(f->f_blocks);
    cur->b_succ = vec_newDefault();
    cur->b_stmts = vec_newDefault();
    cur->b_file = fn->s_filename;
    cur->b_line = fn->s_line;
    vec_add(f->f_blocks, cur);
  };
  // Sequence 0 is left out because writeFunction writes it itself, ahead of the blocks.
  for (uint32_t i = 1; i < vec_size(f->f_seqs); i++) {
    Vector *seq = (Vector *)vec_elementAt(f->f_seqs, i);
    cg_node *t = treeFromSeq(seq);
    if (!t) continue;
    if (t->t_op == OP_SWITCH) t->t_val = ((cg_node *)vec_elementAt(seq, 0))->t_val;
    // A current block always holds a statement, so two labels in a row make two blocks, the first
    // falling through to the second.
    if (t->t_op == LABEL && cur && vec_size(cur->b_stmts)) cur = nullptr;
    if (!cur) fresh();
    if (t->t_op == LABEL) labels.emplace_back(labelNumber(t), cur);
    vec_add(cur->b_stmts, t);
    if (t->t_op == OP_JUMP) {
      jumps.emplace_back(cur, labelNumber(t));
      // The next statement opens a new block even when it is not a label.
      cur = nullptr;
    }
  }
  // Needed when the body ends in a jump or has nothing after sequence 0; it also means the block
  // list is never empty.
  if (!cur) fresh(); // the exit block
  // Edges wait until all blocks exist, so that forward jumps find their label. For "a; jump 5; b;
  // label 5" the blocks are 0 (a, jump), 1 (b) and 2 (label): block 1 falls through to 2, and the
  // jump leads from 0 to 2.
  for (uint32_t i = 0; i < vec_size(f->f_blocks); i++) {
    basic_block *b = (basic_block *)vec_elementAt(f->f_blocks, i);
    cg_node *last = vec_size(b->b_stmts) ? (cg_node *)vec_top(b->b_stmts) : nullptr;
    if (!(last && last->t_op == OP_JUMP) && i + 1 < vec_size(f->f_blocks))
      vec_add(b->b_succ, vec_elementAt(f->f_blocks, i + 1));
  }
  for (auto &j : jumps)
    for (auto &l : labels)
      if (l.first == j.second) vec_addNotPresent(j.first->b_succ, l.second);
}

// The reference counts the output reads: every object a statement or an
// initial value names, and what assembly names.
cg_node *countUse(void *, cg_node *n, bool, bool, bool) {
  // Each appearance counts, functions excepted: a tree for a = a + b adds two to a and one to b.
  if (n->t_op == ID && n->t_sym && !typeIsFtn(n->t_sym->s_type)) n->t_sym->s_refcount++;
  return n;
}

// Statements are found through the blocks, so splitBlocks must have run. Counts are added to what
// the symbols already hold, not reset.
void countReferences(void) {
  for (uint32_t i = 0; i < vec_size(rd.functions); i++) {
    func_rec *f = ((cg_symbol *)vec_elementAt(rd.functions, i))->s_func;
    for (uint32_t k = 0; f && f->f_blocks && k < vec_size(f->f_blocks); k++) {
      basic_block *b = (basic_block *)vec_elementAt(f->f_blocks, k);
      for (uint32_t j = 0; j < vec_size(b->b_stmts); j++)
        treeWalk(WALK_PRE_RL, nullptr, (cg_node *)vec_elementAt(b->b_stmts, j), countUse, false,
                 false, false);
    }
  }
  Vector *all = symAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (s->s_init) treeWalk(WALK_PRE_RL, nullptr, s->s_init, countUse, false, false, false);
  }
  asmNamesAddCounts();
}

void writeBlockStatement(cg_node *t, cg_symbol *fn) {
  // The coverage bit's assignment: the bit set in its bank.
  if (t->t_op == ASSIGN && t->t_left && t->t_left->t_op == ID && typeIsBit(t->t_left->t_type)) {
    // The symbol's address counts bits: 0x105 divided by 8 is byte 0x20, and its low three bits
    // give bit 5. This comes before writeStatement, so a test's wd_statement does not see these
    // assignments.
    const char *b = symGetName(t->t_left->t_sym);
    asm_printf("\tbanksel\t(%s/8)\n\tbsf\t(%s/8)&%s,(%s)&7\n", b, b, fileMask(), b);
    return;
  }
  writeStatement(t, fn);
}

void writeFunction(cg_symbol *fn) {
  // Mask 2 stands for an interrupt function and 1 for the main line. It has to be set before any
  // output, because label prefixes are taken from it.
  int_setLevelMask(int_isISR(fn) ? 2 : 1);
  // The block gets its space before any code is written, and writeFrame later reserves the storage
  // in that same space.
  if (cg_symbol *block = paramBlockSym(fn)) block->s_space = frameSpace();
  usePsect(fn, psect_row(PSK_TEXT), 0);
  emitFunctionProlog(fn);
  func_rec *f = fn->s_func;
  if (f && vec_size(f->f_seqs))
    writeStatement(treeFromSeq((Vector *)vec_elementAt(f->f_seqs, 0)), fn);
  for (uint32_t i = 0; f && f->f_blocks && i < vec_size(f->f_blocks); i++) {
    basic_block *b = (basic_block *)vec_elementAt(f->f_blocks, i);
    if (b->b_startlabel) asm_printf("%s:\n", b->b_startlabel);
    for (uint32_t k = 0; k < vec_size(b->b_stmts); k++)
      writeBlockStatement((cg_node *)vec_elementAt(b->b_stmts, k), fn);
    if (b->b_endlabel) asm_printf("%s:\n", b->b_endlabel);
  }
  emitFunctionExit(fn);
  writeFrame(fn);
  // Back to the main line, so an interrupt function's level does not leak into what is written
  // next.
  int_setLevelMask(1);
}

// The program-data stand-in: per space list, the objects' storage, the
// initial values in the idata psects, const objects and strings in the
// strings psect, then the start-up code.
void writeProgramData(void) {
  Vector *all = symAll();
  asm_printf("\tfile\t\"%s\"\n\tline\t#\n",
             rd.files && vec_size(rd.files) ? (const char *)vec_elementAt(rd.files, 0) : "");
  emitInitStart();
  Vector *spaces = spaceAll();
  for (uint32_t i = 0; i < vec_size(spaces); i++) {
    varspace *v = (varspace *)vec_elementAt(spaces, i);
    std::vector<cg_symbol *> data;
    for (uint32_t j = 0; j < vec_size(all); j++) {
      cg_symbol *s = (cg_symbol *)vec_elementAt(all, j);
      if (s->s_space != v || typeIsFtn(s->s_type) || !notBtempSymbol(s)) continue;
      uint8_t il = symInitList(s);
      bool coverageBit = !strncmp(symGetName(s), "__ccovbit", 9);
      // Coverage bits belong to no initialisation list but still need storage, hence the
      // exception. Const objects are passed over here and written to the strings psect further
      // down.
      if ((il == IL_NONE && !coverageBit) || il == IL_CONST) continue;
      emitAbsSymbol(s);
      sdb_global(s);
      emitVariables(s);
      // Objects are collected in the order their storage is written, so the idata bytes follow the
      // same order. Those at absolute addresses get no idata bytes.
      if (il == IL_DATA && !(s->s_flags & SF_ABSADDR)) data.push_back(s);
    }
    if (!data.empty()) {
      usePsect(nullptr, psect_forSpace(v, PSK_IDATA), 0);
      syncPsect(false);
      for (cg_symbol *s : data)
        for (uint8_t b : initBytes(s))
          asm_printf("\tretlw\t%u\n", b);
    }
  }
  // Const objects and string literals in program memory: label and values.
  for (uint32_t j = 0; j < vec_size(all); j++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, j);
    if (typeIsFtn(s->s_type) || symInitList(s) != IL_CONST || (s->s_flags & SF_ABSADDR)) continue;
    usePsect(s, psect_stringsRow(), 0);
    syncPsect(false);
    emitAbsSymbol(s);
    emitVarLabel(s);
    // Program memory on these cores yields a byte through retlw, which returns it in W; a two-byte
    // 0x1234 becomes retlw 52, then retlw 18.
    for (uint8_t b : initBytes(s))
      asm_printf("\tretlw\t%u\n", b);
  }
  for (uint32_t i = 0; rd.strings && i < vec_size(rd.strings); i++) {
    cg_strlit *l = (cg_strlit *)vec_elementAt(rd.strings, i);
    usePsect(nullptr, psect_stringsRow(), 0);
    syncPsect(false);
    asm_printf("%s:\n", symGetName(l->sym));
    emitStringData(l->bytes, l->length);
  }
  // Bank knowledge left from the code written before does not hold where the start-up code begins,
  // so it is dropped first.
  writer_bank.forget(TRACK_ALL_BUT_LEVELS);
  // Copying and clearing are written only when asked for; wd_chip asks for both with its --runtime
  // words.
  if (cg_opt.runtimeFlags & RT_INIT) emitCopyIdata(spaces);
  if (cg_opt.runtimeFlags & RT_CLEAR) emitClearBss(spaces);
  emitInitEnd();
}

// The stand-in whole-program pass.
void optimProgramStandIn(void) {
  wd_place();
  // Before minimal mode or the data sizes: const objects to RAM on request.
  if (!cg_opt.minqcg) cacheconst_alloc(nullptr, rd.functions, nullptr);
  // Interrupt functions are all registered in a loop of their own, so that call-stack planning
  // starts with every one known, wherever it stands in the list.
  for (uint32_t i = 0; i < vec_size(rd.functions); i++) {
    cg_symbol *fn = (cg_symbol *)vec_elementAt(rd.functions, i);
    setupInterruptFunc(fn);
    if (int_isISR(fn)) {
      int_setLevelMask(1);
      int_registerISR(fn);
    }
  }
  int_setLevelMask(1);
  for (uint32_t i = 0; i < vec_size(rd.functions); i++) {
    cg_symbol *fn = (cg_symbol *)vec_elementAt(rd.functions, i);
    int_setLevelMask(int_isISR(fn) ? 2 : 1);
    planCallStack(fn);
  }
  int_setLevelMask(1);
  // Both the reference count and the writing of functions read the blocks, so splitting comes
  // first.
  for (uint32_t i = 0; i < vec_size(rd.functions); i++)
    splitBlocks((cg_symbol *)vec_elementAt(rd.functions, i));
  countReferences();
  // Without codecovRam the points stay null, and emitCoverageTables is still called with that.
  Vector *points = cg_opt.codecovRam ? coverage_run(rd.functions) : nullptr;
  for (uint32_t i = 0; i < vec_size(rd.functions); i++)
    writeFunction((cg_symbol *)vec_elementAt(rd.functions, i));
  emitCoverageTables(points);
  writeProgramData();
}
} // namespace

chipinfo_t *wd_setup(const wd_options &o, FILE *out) {
  std::vector<char *> argv;
  // The copies are not freed, so an option that keeps a pointer into its word stays valid after
  // this function returns.
  argv.push_back(xstrdup("qvgen"));
  for (const std::string &a : o.args)
    argv.push_back(xstrdup(a.c_str()));
  alert_init();
  int_reset();
  optInit();
  optParse((int)argv.size(), argv.data());
  chipinfo_t *chip = chipinfo_require(cg_opt.chipDb, cg_opt.chipName);
  // The tests run at level 1 or above; a lower level is raised to 1.
  if (cg_opt.optLevel <= 1) cg_opt.optLevel = 1;
  asm_setSink(out, "assembly");
  asm_setMuted(false);
  // With a null out no header is written; the tables are still set up.
  if (out) writeAsmHeader(out, chip);
  pointReset(); // the graph of an earlier program in this process
  cg_initTables(chip, cg_opt.spaces, 0);
  storage_reset();
  startup_reset();
  coverage_reset();
  func_reset();
  callstack_reset();
  int_setLevelMask(1);
  initChipTarget(chip);
  code_init();
  applyChipOptions((const char *const *)cg_opt.chipOptions->data, vec_size(cg_opt.chipOptions));
  sdb_reset();
  if (cg_opt.sdbEnabled) sdb_open(cg_opt.sdbFile);
  pushLine();
  return chip;
}

bool wd_read(const std::string &pcode) {
  // One module: its labels map to the program's label numbers.
  rd.moduleNo++;
  pc_stream s{};
  // The stream points into pcode rather than copying it, so the string must outlive the parse.
  s.text = pcode.c_str();
  s.remaining = -1;
  parsePcode(&s, false);
  return !alert_errorsOccurred();
}

void wd_place(void) {
  placeVariables(rd.allocList);
  allocGlobals(true);
  allocGlobals(false);
}

bool wd_compile(const wd_options &o, FILE *out) {
  wd_setup(o, out);
  emitAsmMacros();
  sdb_header();
  if (!wd_read(o.pcode)) return false;
  optimProgramStandIn();
  outputProgram();
  sdb_finish();
  // Pending text has to reach out before the sink is let go. The file itself stays open and
  // belongs to the caller.
  asm_flush();
  asm_setSink(nullptr, nullptr);
  return !alert_errorsOccurred();
}

// One list serves the whole process and is not emptied here or in wd_listen; a test that wants
// only its own messages clears it through the reference.
std::vector<std::string> &wd_messages(void) {
  static std::vector<std::string> m;
  return m;
}

void wd_listen(void) {
  alert_setWarnLevel(-9);
  alert_setOutputHook([](const char *line) { wd_messages().push_back(line); });
}

bool wd_saw(int num) {
  // The parentheses keep 12 from matching a message numbered 312.
  std::string tag = "(" + std::to_string(num) + ")";
  for (const std::string &m : wd_messages())
    if (m.find(tag) != std::string::npos) return true;
  return false;
}

std::string wd_capture(const std::function<void()> &write) {
  char *buf = nullptr;
  size_t len = 0;
  FILE *mem = open_memstream(&buf, &len);
  // A sink of stdout is remembered as null, the same value wd_compile passes when it lets go of
  // its file.
  FILE *keep = asm_sink() == stdout ? nullptr : asm_sink();
  asm_setSink(mem, "capture");
  write();
  asm_flush();
  asm_setSink(keep, "assembly");
  // The memory stream's buffer and length are final only after the close, so the string is built
  // afterwards and the buffer freed last.
  fclose(mem);
  std::string text(buf, len);
  free(buf);
  return text;
}

std::string wd_chipsDir(void) {
  return std::string(QV_SOURCE_DIR) + "/codegen/tests/chips";
}

wd_options wd_chip(const std::string &chip, const std::vector<std::string> &extra) {
  wd_options o;
  // The .pms files have lower-case names: chip K14M4 reads k14m4.pms. If the file can't be opened,
  // its options are simply left out.
  std::string lower = chip;
  for (char &c : lower)
    c = (char)tolower((unsigned char)c);
  o.args = {"-C" + wd_chipsDir() + "/k14m.ini", "--runtime=init", "--runtime=clear",
            "--cgen_inc=" + wd_chipsDir()};
  std::string words;
  if (FILE *f = fopen((wd_chipsDir() + "/" + lower + ".pms").c_str(), "r")) {
    char line[512];
    while (fgets(line, sizeof line, f)) {
      // Cuts at the first carriage return or newline, so files with either line ending work; a
      // line left empty adds no option.
      line[strcspn(line, "\r\n")] = 0;
      if (*line) o.args.push_back(line);
    }
    fclose(f);
  }
  // The test's own words go last, after the defaults and the chip's options.
  for (const std::string &w : extra)
    o.args.push_back(w);
  return o;
}
