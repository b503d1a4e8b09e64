// cgtest: code selection of p-code statements on a test chip, as a test
// tool (never staged).
//
//   cgtest --db FILE --chip NAME [--pms FILE] [--inc DIR] [-O1|-O9] [--raw]
//          [--rewrite] [--harness | --mute] [--ptrgraph] [--data] [-Mword]... [-RD]
//          CASEFILE
//
// Reads the case file's p-code (declarations, function bodies) with the
// string-stream reader, places the objects (the program's placement, then
// fixed addresses in the chosen space's bank), rewrites and lowers every
// statement unless --raw (with --rewrite each lowered statement then goes
// through the rules' tree rewrites as in code generation, so products,
// quotients and remainders become helper calls), and covers each one with
// the rules. Without --harness it prints per statement a "; cover:" line (the rule names of
// the nodes, pre-order, chain rules after a node's operator rule joined
// by "+") after a "; tree:" line with the statement, and the emitted text, or "; no cover (status)"
// for a statement the rules do not cover (nothing emitted for it). With --harness it writes a
// complete program for qvasm: the processor and register include, the macros, the objects and btemp
// at fixed addresses, the statements of each function in an absolute code psect and "sleep" at the
// end of main; _done labels the sleep. With --ptrgraph the pointer graph
// is completed over the placed program first, so data pointers take the
// widths and kinds their targets give (otherwise every one is two bytes).
// With --data the strings psect follows the statements (without --harness),
// as the program data writer writes it: the string-table header and the
// strings, tails of other strings shared.
#include "../../cg.h"
#include "../../../common/tests/run_program.h"
#include "../../bank.h"
#include "../../cgen.h"
#include "../../code.h"
#include "../../data.h"
#include "../../dump.h"
#include "../../fold.h"
#include "../../func.h"
#include "../../inputs.h"
#include "../../intr.h"
#include "../../match.h"
#include "../../node.h"
#include "../../options.h"
#include "../../psect.h"
#include "../../ptrgraph.h"
#include "../../reader.h"
#include "../../reg.h"
#include "../../setup.h"
#include "../../space.h"
#include "../../stream.h"
#include "../../sym.h"
#include "../../types.h"
#include "alert.h"
#include "chipinfo.h"
#include "optim/optim.h"
#include "optim/ptrflags.h"
#include "osdep.h"
#include "strcache.h"
#ifdef QV_KOR18
#include "psect18.h"
#endif
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

const char *alert_appName(void) {
  return "cgtest";
}
void cleanup(int status) {
  exit(status);
}

namespace {

std::string readFile(const char *path) {
  if (access(path, R_OK) != 0) {
    fprintf(stderr, "cgtest: can't open %s\n", path);
    exit(2);
  }
  return qvtest_readFile(path);
}

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p < text.size()) {
    size_t e = text.find('\n', p);
    if (e == std::string::npos) e = text.size();
    if (e > p) out.push_back(text.substr(p, e - p));
    p = e + 1;
  }
  return out;
}

// The cover of a tree: rule names of each node, pre-order.
void cover(const cg_node *n, std::string &out) {
  if (!n) return;
  if (!out.empty()) out += " ";
  if (!n->t_nrules) out += "-";
  for (uint32_t k = 0; k < n->t_nrules; k++)
    out += std::string(k ? "+" : "") + cgen_ruleName(n->t_rules[k]);
  if (n->t_args)
    for (uint32_t i = 0; i < vec_size(n->t_args); i++)
      cover((const cg_node *)vec_elementAt(n->t_args, i), out);
  cover(n->t_left, out);
  cover(n->t_right, out);
}

// Fixed addresses: each placed object gets the next free byte of its
// space's bank (the common space from the bottom of COMMON).
// Objects of a space without a bank of this chip (the compiled stack's)
// go to the top bank.
struct Placer {
  std::map<int32_t, uint32_t> next;
  uint32_t commonNext = 0x70;
  int32_t banks = 1;
  uint32_t place(const cg_symbol *s, uint32_t size) {
    int32_t bank = s->s_space ? s->s_space->v_bank : 0;
    if (bank == -1) {
      uint32_t a = commonNext;
      commonNext += size;
      return a;
    }
    if (bank < 0 || bank >= banks) bank = banks - 1;
    uint32_t &n = next[bank];
    if (!n) n = (uint32_t)bank * 0x80 + 0x20;
    uint32_t a = n;
    n += size;
    return a;
  }
};

// The placement's space for an object may name a bank this chip lacks (a
// space name ending in a digit is read as that bank: ABS1 on the one-bank
// chip). Such an object goes to the byte space of the top bank, where the
// fixed addresses put it, so that its pointers take the bank flags of a
// bank the chip has. (The 18-series runs keep the placement's spaces.)
void keepInChipBanks(cg_symbol *s, int32_t banks) {
#ifndef QV_KOR18
  varspace *v = s->s_space;
  if (!v || v->v_space != 1 || v->v_bank < banks) return;
  Vector *all = spaceAll();
  for (uint32_t i = 0; i < vec_size(all); i++) {
    varspace *b = (varspace *)vec_elementAt(all, i);
    if (b->v_space == 1 && b->v_unit == 8 && b->v_bank == banks - 1) {
      s->s_space = b;
      return;
    }
  }
#else
  (void)s;
  (void)banks;
#endif
}

bool isObject(const cg_symbol *s) {
  return s->s_class == C_VAR && s->s_type && !typeIsFtn(s->s_type) && s->s_basename &&
         s->s_basename[0] != '?';
}

} // namespace

int main(int argc, char **argv) {
  osdep_installSignals();
  const char *db = nullptr, *chipName = "K14M1", *pms = nullptr, *inc = nullptr, *file = nullptr;
  bool raw = false, harness = false, mute = false, rules = false, ptrgraph = false, data = false;
  std::vector<std::string> extra;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    if (a == "--db" && i + 1 < argc)
      db = argv[++i];
    else if (a == "--chip" && i + 1 < argc)
      chipName = argv[++i];
    else if (a == "--pms" && i + 1 < argc)
      pms = argv[++i];
    else if (a == "--inc" && i + 1 < argc)
      inc = argv[++i];
    else if (a == "--raw")
      raw = true;
    else if (a == "--rewrite")
      rules = true;
    else if (a == "--harness")
      harness = true;
    else if (a == "--mute")
      mute = true;
    else if (a == "--ptrgraph")
      ptrgraph = true;
    else if (a == "--data")
      data = true;
    else if (a.size() > 1 && a[0] == '-')
      extra.push_back(a);
    else
      file = argv[i];
  }
  if (!db || !file) {
    fprintf(stderr, "usage: cgtest --db FILE --chip NAME [--pms FILE] [--inc DIR] [-O1|-O9] "
                    "[--raw] [--rewrite] [--harness | --mute] [--ptrgraph] [--data] [-Mword]... "
                    "CASEFILE\n");
    return 2;
  }
  alert_init();
  std::vector<std::string> args = {"qvgen", std::string("-C") + db,
                                   std::string("-PKOR") + chipName};
  if (pms)
    for (const std::string &l : lines(readFile(pms)))
      if (l.rfind("-PMS", 0) == 0) args.push_back(l);
  bool level9 = false;
  for (const std::string &e : extra) {
    if (e == "-O9")
      level9 = true;
    else if (e != "-O1")
      args.push_back(e);
  }
  std::vector<char *> av;
  for (std::string &s : args)
    av.push_back(s.data());
  av.push_back(nullptr);
  optInit();
  optParse((int)args.size(), av.data());
  cg_opt.optLevel = level9 ? 9 : 1;
  chipinfo_t *chip = chipinfo_require(cg_opt.chipDb, cg_opt.chipName);
  if (ptrgraph) ptrflags_init(chip);
  cg_initTables(chip, cg_opt.spaces, 0);
  pushLine(); // the file level
  initChipTarget(chip);
  // The writer's psect rows, which the strings psect is written from.
  if (data) code_init();
#ifdef QV_KOR18
  // The chip's -P entries; the table-pointer evidence starts over the
  // chip's memory sizes, as in a run of qvgen18.
  applyChipOptions((const char *const *)cg_opt.chipOptions->data, vec_size(cg_opt.chipOptions));
#endif
  cg_mode = cg_opt.condWord;
  bool muted = asm_muted();
  asm_setMuted(!harness);
  if (harness) {
    asm_printf("\tprocessor\t%s\n", chipName);
    std::string lc = chipName;
    for (char &c : lc)
      c = (char)tolower((unsigned char)c);
    if (inc) asm_printf("\tinclude \"%s/%s.cgen.inc\"\n", inc, lc.c_str());
  }
  emitAsmMacros();
  asm_setMuted(muted);
  // btemp as the assembly writer cuts it for the compiled-stack model: the
  // top two bytes of common memory, so the selected code may name no byte
  // temporary beyond them.
  btemp.size = 2;
  btemp.base = 0x7E;
  btemp.haveCommon = true;
  initRegSets(0, false, nullptr);
  bank_installWriterHooks();
  tmpl_installDelayHooks();
  tmpl_setTempArea("__cgtemps");

  std::string text = readFile(file);
  pc_stream s{};
  s.text = text.c_str();
  s.remaining = -1;
  rd.moduleNo = 1; // labels are numbered per module
  parsePcode(&s, false);
  if (alert_errorsOccurred()) return 1;
  // Strings ending in another string's tail share its bytes, as in a run.
  if (data) shareStringTails();

  // Placement, then fixed addresses.
  placeVariables(rd.allocList);
#ifdef QV_KOR18
  // The const data counts towards the table-pointer width from the start,
  // as qvgen18's start-up code measures it before any function.
  psect18_measure();
#endif
  Vector *all = symAll();
  int32_t chipBanks = chip->banks ? (int32_t)chip->banks : 1;
  if (ptrgraph) {
    // The objects' spaces decide the pointers' targets; the trees record
    // the edges; the completed graph gives the widths before any address
    // is laid out.
    for (uint32_t i = 0; i < vec_size(all); i++) {
      cg_symbol *sym = (cg_symbol *)vec_elementAt(all, i);
      if (!isObject(sym) || (sym->s_storage == ST_PARAM && sym->s_paroff >= 0)) continue;
      if (!sym->s_space) placeSymbol(sym);
      keepInChipBanks(sym, chipBanks);
    }
    for (uint32_t f = 0; rd.functions && f < vec_size(rd.functions); f++) {
      func_rec *rec = ((cg_symbol *)vec_elementAt(rd.functions, f))->s_func;
      for (uint32_t i = 0; rec && rec->f_seqs && i < vec_size(rec->f_seqs); i++)
        treeFree(treeFromSeq((Vector *)vec_elementAt(rec->f_seqs, i)));
    }
    pointGlobalAddProgram();
    for (int round = 0; round < 99 && pointGraphComplete(); round++) {
    }
    pointGraphCompleted = true;
    vec_destroy(updatePointerSizes());
    all = symAll();
  }
  Placer placer;
  placer.banks = chipBanks;
  std::vector<std::pair<const cg_symbol *, uint32_t>> addrs;
  // Parameter areas first: a parameter passed in memory lies at its offset
  // in its function's area.
  std::vector<std::pair<const cg_symbol *, uint32_t>> areas;
  for (uint32_t f = 0; rd.functions && f < vec_size(rd.functions); f++) {
    cg_symbol *fn = (cg_symbol *)vec_elementAt(rd.functions, f);
    cg_symbol *area = paramAreaSym(fn);
    if (!area || !fn->s_parbytes) continue;
    if (!area->s_space)
      area->s_space = fn->s_paramlist && vec_size(fn->s_paramlist)
                          ? ((cg_symbol *)vec_elementAt(fn->s_paramlist, 0))->s_space
                          : nullptr;
    uint32_t base = placer.place(area, fn->s_parbytes);
    areas.push_back({area, base});
    for (uint32_t i = 0; fn->s_paramlist && i < vec_size(fn->s_paramlist); i++) {
      cg_symbol *p = (cg_symbol *)vec_elementAt(fn->s_paramlist, i);
      if (p->s_paroff >= 0) addrs.push_back({p, base + (uint32_t)p->s_paroff});
    }
  }
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *sym = (cg_symbol *)vec_elementAt(all, i);
    if (!isObject(sym) || (sym->s_storage == ST_PARAM && sym->s_paroff >= 0)) continue;
    if (!sym->s_space) placeSymbol(sym);
    keepInChipBanks(sym, chipBanks);
    uint32_t size = typeSize(sym->s_type);
    if (!size) continue;
    uint32_t a = (sym->s_flags & SF_ABSADDR) ? (uint32_t)sym->s_absaddr : placer.place(sym, size);
    addrs.push_back({sym, a});
  }
  // The frame temporaries lie at the top of the top bank (on the 18-series
  // cores in the access RAM, where qvgen18 places every frame).
  uint32_t topBank = chip->banks ? chip->banks - 1u : 0u;
  func_saveBank = (int32_t)topBank;
#ifdef QV_KOR18
  func_saveBank = -1;
#endif
  if (harness) {
    asm_printf("btemp\tequ\t0%Xh\n", btemp.base);
    asm_printf("__cgtemps\tequ\t0%Xh\n", topBank * 0x80 + 0x60);
    for (auto &[sym, a] : areas)
      asm_printf("%s\tequ\t0%Xh\n", symGetName(sym), a);
    for (auto &[sym, a] : addrs)
      asm_printf("%s\tequ\t0%Xh\n", symGetName(sym), a);
    asm_printf("\tpsect\ttext,class=CODE,delta=2\n");
    asm_printf("\tglobal\t_main\n\tgoto\t_main\n");
  }

  int status = 0;
  uint64_t covered = 0;
  for (uint32_t f = 0; rd.functions && f < vec_size(rd.functions); f++) {
    cg_symbol *fn = (cg_symbol *)vec_elementAt(rd.functions, f);
    func_rec *rec = fn->s_func;
    if (!rec || !rec->f_seqs) continue;
    cg_curFunction = fn;
    // An interrupt function's statements are selected at interrupt level 1
    // (calls through its own table, i1fptable), every other one's at the
    // main line, as the whole program's level walk sets them.
    int_setLevelMask(int_isISR(fn) ? 2 : 1);
    bankTrackStart();
    bankTrackSet(TRK_RP0 | TRK_RP1 | TRK_IRP, 0);
    bank_reset();
    bool isMain = strcmp(fn->s_basename, "_main") == 0;
    for (uint32_t i = 0; i < vec_size(rec->f_seqs); i++) {
      cg_node *t = treeFromSeq((Vector *)vec_elementAt(rec->f_seqs, i));
      if (!t) continue;
      Vector *list = vec_newDefault();
      if (raw) {
        vec_add(list, t);
      } else {
        t = treeRewrite(t);
        treeLowerInto(t, list);
      }
      for (uint32_t j = 0; j < vec_size(list); j++) {
        cg_node *st = (cg_node *)vec_elementAt(list, j);
        if (rules && st->t_op != LABEL) st = rewriteTree(st);
        if (!st) continue;
        bool end = st->t_op == OP_ENDLABEL;
        if (end && isMain && harness) {
          genStatement(st);
          asm_printf("_done:\n\tsleep\n");
          continue;
        }
        if (harness) {
          genStatement(st);
          if (end) asm_printf("\treturn\n");
          continue;
        }
        if (mute) {
          asm_setMuted(true);
          if (matchTree(st, cgrules::kStmtGoal, reg_freeSet()))
            status = 1;
          else
            emitMatchedTree(st);
          covered++;
          continue;
        }
        printf("; tree: %s\n", dumpTreeText(st));
        uint32_t ms = matchTree(st, cgrules::kStmtGoal, reg_freeSet());
        if (ms) {
          printf("; no cover (%u)\n", ms);
          status = 1;
          continue;
        }
        std::string c;
        cover(st, c);
        printf("; cover: %s\n", c.c_str());
        fflush(stdout);
        emitMatchedTree(st);
        asm_flush();
      }
      vec_destroy(list);
    }
  }
  int_setLevelMask(1);
  if (data && !harness && !mute) {
    emitStrings();
  }
  if (harness) asm_printf("\tend\t_main\n");
  if (mute) printf("%lu statements\n", (unsigned long)covered);
  asm_flush();
  return status || alert_errorsOccurred() ? 1 : 0;
}
