// Code coverage.
#include "coverage.h"
#include "alert.h"
#include "cg.h"
#include "code.h"
#include "debug.h"
#include "install.h"
#include "node.h"
#include "osdep.h"
#include "psect.h"
#include "reader.h"
#include "reg.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include "xml.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

// Instruments functions so that a run records which basic blocks were reached. coverage_run writes
// the block graph as XML, runs the tool on it, marks the picked blocks from the answer, then
// labels the blocks and puts an assignment to a bit at the head of each picked one.
// emitCoverageTables later prints the returned points, so it relies on the labels and bits made
// there. A block's b_covstate carries the progress: 0 untouched, 1 picked by the answer, 2 given
// its point. The counters and the bit table persist between runs until coverage_reset.
void (*coverage_placeBits)(Vector *bits);

namespace {
// Both run on across functions, because block numbers repeat from one function to the next and
// could not keep the names distinct alone.
uint32_t labelCounter, bitCounter;
std::unordered_map<std::string, cg_symbol *> bitTable;

bool excluded(const cg_symbol *fn) {
  return (fn->s_flags & SF_UNDEFINED) || (fn->s_track & (0x20 | 0x800));
}
Vector *blocksOf(const cg_symbol *fn) {
  return fn->s_func ? fn->s_func->f_blocks : nullptr;
}
basic_block *blockAt(Vector *blocks, uint32_t i) {
  return (basic_block *)vec_elementAt(blocks, i);
}

// The block whose number (b_index) is n, or null.
basic_block *blockNumbered(Vector *blocks, uint32_t n) {
  for (uint32_t i = 0; blocks && i < vec_size(blocks); i++)
    if (blockAt(blocks, i)->b_index == n) return blockAt(blocks, i);
  return nullptr;
}

// The new element belongs to the parent's tree and is released with it by uxml_freeTree. A null
// text leaves the element without any.
XmlElement *child(XmlElement *parent, const char *name, const char *text) {
  XmlElement *e = uxml_newElement(name);
  if (text) uxml_setText(e, text);
  uxml_addChild(parent, e);
  return e;
}
void attr(XmlElement *e, const char *name, const char *value) {
  XmlAttribute *a = uxml_newAttr(name);
  uxml_setAttrValue(a, value);
  uxml_addAttr(e, a);
}

// Fills names with just the functions it describes, so an answer about another function finds no
// entry and is ignored.
XmlElement *describe(Vector *functions, std::unordered_map<std::string, cg_symbol *> &names) {
  XmlElement *root = uxml_newElement("qvccov");
  for (uint32_t f = 0; functions && f < vec_size(functions); f++) {
    cg_symbol *fn = (cg_symbol *)vec_elementAt(functions, f);
    Vector *blocks = blocksOf(fn);
    if (excluded(fn) || !blocks || !vec_size(blocks)) continue;
    XmlElement *fe = child(root, "fn", nullptr);
    attr(fe, "name", symGetName(fn));
    uint32_t n = vec_size(blocks);
    for (uint32_t i = 0; i < n; i++) {
      basic_block *b = blockAt(blocks, i);
      XmlElement *bb = child(fe, "bb", nullptr);
      if (i == 0) attr(bb, "type", "entry");
      child(bb, "idx", cache_sprintf("%u", b->b_index));
      if (b->b_succ && vec_size(b->b_succ)) {
        std::string s;
        // Successors are block numbers separated by single spaces, such as "2 3"; a block without
        // successors gets no succs element.
        for (uint32_t k = 0; k < vec_size(b->b_succ); k++)
          s += (k ? " " : "") +
               std::to_string(((basic_block *)vec_elementAt(b->b_succ, k))->b_index);
        child(bb, "succs", s.c_str());
      }
      if (i == n - 1) {
        // A single block is the entry and, on a second element, the exit.
        if (i == 0) {
          bb = child(fe, "bb", nullptr);
          child(bb, "idx", "0");
        }
        attr(bb, "type", "exit");
      }
    }
    names[symGetName(fn)] = fn;
  }
  return root;
}

// The caller owns the returned name and releases it with free.
char *tempName(void) {
  char *t = osdep_tempFile();
  if (!t) alert_num(2082);
  return t;
}

// The numbers of an answer line; false when a word is no decimal number.
bool numbers(const char *text, std::vector<uint32_t> &out) {
  out.clear();
  const char *p = text;
  while (*p) {
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
      p++;
    if (!*p) break;
    char *end;
    unsigned long v = strtoul(p, &end, 10);
    // Rejects a word with no digits at its start or with anything but white space after them: "3
    // 4" gives 3 and 4, while "3 4x" fails as a whole.
    if (end == p || (*end && !strchr(" \t\r\n", *end))) return false;
    out.push_back((uint32_t)v);
    p = end;
  }
  // Blank text counts as a failure, so a caller that gets true can use the first number without
  // testing.
  return !out.empty();
}

// Turns each usable answer line into a picked block and its covered list: "3 4 5" marks block 3
// and stores blocks 4 and 5 in its b_covered. Nothing but the blocks is changed; the points are
// built later.
void readAnswer(const char *path, const std::unordered_map<std::string, cg_symbol *> &names) {
  FILE *f = fopen(path, "r");
  if (!f) alert_num(141, "temp", path);
  XmlElement *root = uxml_read(f);
  fclose(f);
  // An answer that cannot be parsed picks nothing and raises no alert here.
  if (!root) return;
  Vector *fns = uxml_children(root);
  for (uint32_t i = 0; i < vec_size(fns); i++) {
    XmlElement *fe = (XmlElement *)vec_elementAt(fns, i);
    XmlAttribute *na = uxml_findAttr(fe, "name");
    if (strcmp(uxml_getName(fe), "fn") || !na) continue;
    auto it = names.find(uxml_getAttrValue(na));
    if (it == names.end()) continue;
    Vector *blocks = blocksOf(it->second);
    Vector *lines = uxml_children(fe);
    for (uint32_t k = 0; k < vec_size(lines); k++) {
      const char *text = uxml_getText((XmlElement *)vec_elementAt(lines, k));
      std::vector<uint32_t> nums;
      // The break leaves this function's lines but not the outer loop; blocks picked from earlier
      // lines stay picked.
      if (!text || !numbers(text, nums)) break;
      // The numbers are block numbers (the description's idx), which
      // need not be the blocks' positions once blocks were removed.
      std::vector<basic_block *> named;
      for (uint32_t n : nums)
        if (basic_block *b = blockNumbered(blocks, n)) named.push_back(b);
      // Unknown numbers were not added, so a shorter list reveals them: 3 and 9 with no block 9
      // gives one block for two numbers.
      if (named.size() != nums.size()) break;
      basic_block *b = named[0];
      // A block already picked, by an earlier line or an earlier run, must not have its covered
      // list replaced.
      if (b->b_covstate) break;
      b->b_covstate = 1;
      b->b_covered = vec_newDefault();
      for (size_t j = 1; j < named.size(); j++)
        vec_add(b->b_covered, named[j]);
    }
    vec_destroy(lines);
  }
  vec_destroy(fns);
  uxml_freeTree(root);
}

// Returns the bit already made for this function and block, or creates one. Only new bits are
// added to made, so an existing one is not placed a second time.
cg_symbol *bitFor(const cg_symbol *fn, basic_block *b, Vector *made) {
  std::string key = cache_sprintf("%s%u", symGetName(fn), b->b_index);
  auto it = bitTable.find(key);
  if (it != bitTable.end()) return it->second;
  cg_symbol *s = symFindOrAdd(cache_sprintf("__ccovbit%u_%u", b->b_index, ++bitCounter));
  s->s_class = C_VAR;
  s->s_storage = ST_GLOBAL;
  // The added code only stores to the bit, so the volatile type is needed to keep the store from
  // being seen as useless.
  s->s_type = typeQualify(typeBasic("b"), Q_VOLATILE);
  s->s_filename = b->b_file;
  s->s_line = b->b_line;
  s->s_track |= TR_VOLUSE;
  bitset_copy(&s->s_regs, reg_setOf(REG_ALLREG));
  symDefineGlobal(s);
  bitTable[key] = s;
  vec_add(made, s);
  return s;
}
} // namespace

// The table and the counters are cleared together; restarting the numbers alone could hand out
// names that bits in the table still hold.
void coverage_reset(void) {
  labelCounter = bitCounter = 0;
  bitTable.clear();
}

Vector *coverage_run(Vector *functions) {
  std::unordered_map<std::string, cg_symbol *> names;
  XmlElement *root = describe(functions, names);
  char *desc = tempName(), *answer = tempName();
  FILE *f = fopen(desc, "w");
  if (!f) alert_num(141, "temp", desc);
  uxml_write(root, f);
  // Closing completes the description on disk before the tool opens it.
  fclose(f);
  uxml_freeTree(root);
  const char *tool = cache_pathJoin(qvinstdir(2), "qv-ccov");
  if (!osdep_exists(tool)) alert_num(2045, tool);
  Vector *args = vec_newDefault();
  // The tool's path comes first as its own argument zero, then the description, then the answer's
  // name after -o.
  for (const char *a : {tool, (const char *)desc, "-o", (const char *)answer})
    vec_add(args, a);
  int status = db_runDebugger(tool, args, 0);
  vec_destroy(args);
  if (status != 0) {
    alert_raw("error (%d)  executing %s", status, tool);
    cleanup(status);
  }
  // Must precede the loop below, which makes points from the blocks marked here.
  readAnswer(answer, names);
  free(desc);
  free(answer);
  Vector *points = vec_newDefault(), *made = vec_newDefault();
  for (uint32_t i = 0; functions && i < vec_size(functions); i++) {
    cg_symbol *fn = (cg_symbol *)vec_elementAt(functions, i);
    Vector *blocks = blocksOf(fn);
    // Only undefined functions and those without blocks are passed over, so a function left out of
    // the description for its s_track flags still gets block labels.
    if ((fn->s_flags & SF_UNDEFINED) || !blocks) continue;
    for (uint32_t k = 0; k < vec_size(blocks); k++) {
      basic_block *b = blockAt(blocks, k);
      // One number serves both labels of a block: number 7 and block 3 give "__ccov7_start_blk3"
      // and "__ccov7_end_blk3".
      uint32_t n = ++labelCounter;
      b->b_startlabel = cache_sprintf("__ccov%u_%s_blk%u", n, "start", b->b_index);
      b->b_endlabel = cache_sprintf("__ccov%u_%s_blk%u", n, "end", b->b_index);
      // State 2 is skipped as well as 0, so a further run gives the block new labels but no second
      // assignment.
      if (b->b_covstate != 1) continue;
      coverage_point *p = (coverage_point *)xmalloc(sizeof(coverage_point));
      p->fn = fn;
      p->bit = bitFor(fn, b, made);
      p->blocks = vec_newDefault();
      vec_add(p->blocks, b);
      for (uint32_t j = 0; b->b_covered && j < vec_size(b->b_covered); j++)
        vec_add(p->blocks, vec_elementAt(b->b_covered, j));
      vec_add(points, p);
      cg_node *set = buildtree(ASSIGN, nodeId(p->bit), nodeConst(1));
      set->t_file = b->b_file;
      set->t_line = b->b_line;
      if (!b->b_stmts) b->b_stmts = vec_newDefault();
      // Position 0 makes the bit record that the block was entered, whatever its other statements
      // do. The assignment takes the block's own file and line.
      vec_insert(b->b_stmts, set, 0);
      b->b_covstate = 2;
    }
  }
  if (vec_size(made)) {
    if (coverage_placeBits)
      coverage_placeBits(made);
    else
      for (uint32_t i = 0; i < vec_size(made); i++) {
        // Placed, and cleared at start-up with the other cleared objects.
        cg_symbol *bit = (cg_symbol *)vec_elementAt(made, i);
        placeSymbol(bit);
        symSetInitList(bit, IL_BSS);
      }
  }
  vec_destroy(made);
  // An empty result becomes null, which emitCoverageTables accepts and answers with no output, not
  // even the header.
  if (!vec_size(points)) {
    vec_destroy(points);
    return nullptr;
  }
  return points;
}

void emitCoverageTables(Vector *points) {
  if (!points || !vec_size(points)) return;
  asm_printf(";\n; Code-coverage Info Header\n;\n");
  usePsect(nullptr, psect_row(PSK_CODECOV_HDR), 0);
  writePsectDirective(false);
  // SIZE covers the whole header, itself included: four one-byte fields and three ddw fields of
  // four bytes make 16. Adding a field means changing it.
  asm_printf(
      "\tdb  16 ; SIZE\n\tddw 1  ; VERSION\n\tdb  1  ; POINTSIZE\n\tdb  8  ; UNITSIZE\n\tdb  "
      "1  ; FLAGS=SET\n\tddw 0  ; Reserved\n\tddw 0  ; Reserved\n");
  asm_printf(";\n; Code-coverage Info\n;\n");
  usePsect(nullptr, psect_row(PSK_CODECOV), 0);
  writePsectDirective(false);
  for (uint32_t i = 0; i < vec_size(points); i++) {
    coverage_point *p = (coverage_point *)vec_elementAt(points, i);
    if (excluded(p->fn)) continue;
    std::string list;
    for (uint32_t k = 0; k < vec_size(p->blocks); k++)
      list +=
          (k ? "," : "") + std::to_string(((basic_block *)vec_elementAt(p->blocks, k))->b_index);
    const char *bit = symGetName(p->bit);
    asm_printf("\t; Function: %s, coverage: %s\n", symCName(p->fn), list.c_str());
    // A bit symbol's value is a bit address, split into byte and position: 0x123 gives byte 0x24
    // and bit 3.
    asm_printf("\tddw 0 \t; CC_ADDR_SPACE=Data\n\tddw (%s)/8 \t; CC_ADDR\n\tddw 1 \t; "
               "NUM_POINTS\n\tddw (%s)&7 \t; OFFSET\n\tddw 0 \t; Reserved\n\tddw 1 \t; "
               "RANGE_SPACE=Program\n",
               bit, bit);
    // The ranges are collected before printing because their count comes ahead of them in the
    // table.
    std::vector<basic_block *> ranges;
    for (uint32_t k = 0; k < vec_size(p->blocks); k++) {
      basic_block *b = (basic_block *)vec_elementAt(p->blocks, k);
      if (b->b_flags & B_REMOVED) continue;
      // An empty block gets no range unless it is flagged to be kept, though the coverage comment
      // printed above still lists it, as it does removed blocks.
      if ((!b->b_stmts || !vec_size(b->b_stmts)) && !(b->b_flags & B_KEEPEMPTY)) continue;
      ranges.push_back(b);
    }
    asm_printf("\tddw %u \t; NUM_RANGES\n", (unsigned)ranges.size());
    for (basic_block *b : ranges)
      asm_printf("\tddw %s \t; block %u START_ADDR\n\tddw %s \t; block %u END_ADDR\n",
                 b->b_startlabel, b->b_index, b->b_endlabel, b->b_index);
  }
}
