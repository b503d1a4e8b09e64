// The legacy dialect over the shared program model: section records read
// at source positions, the sections symbols take from their declaration
// positions, section spaces, sizes, banks, the reserving symbols of
// absolute sections, the placement order, and the declaration checks.
// The run is set up as qvgen18 sets it up for K18BIG under --cmode=y18.
#include "../capture18.h"
#include "cg.h"
#include "chipinfo.h"
#include "compat18.h"
#include "hash.h"
#include "lex.h"
#include "options.h"
#include "psect.h"
#include "reader.h"
#include "setup.h"
#include "space.h"
#include "strcache.h"
#include "sym.h"
#include "types.h"
#include "vector.h"
#include "y18asm.h"
#include "y18check.h"
#include "y18qual.h"
#include "y18run.h"
#include "y18sect.h"
#include "y18start.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace y18test;

// Reads one record (its text after the pragma word) at line.
void record(uint32_t line, const char *letter, const char *rest) {
  lex_curLine = line;
  std::string text = std::string(rest) + "\n";
  pc_stream s{nullptr, text.c_str(), -1, false, nullptr, nullptr};
  ASSERT_TRUE(compat_parseRecord(letter[0], &s)) << rest;
  lexGetWord(&s); // the closing "]" the record reader hands back
}

cg_symbol *declared(const char *name, const char *type, uint32_t line) {
  cg_symbol *s = object(name, type, line);
  compat_sectionEvent(PE_DECLARE, s);
  return s;
}

std::string nameOf(const cg_symbol *s) {
  const char *n = compat_sectionName(s);
  return n ? n : "";
}

TEST(Y18Core, RecordsGiveSymbolsTheSectionsOfTheirDeclarationPositions) {
  Y18Run run;
  record(2, "S", "u 0 0 mysec = 96 ]");
  record(3, "S", "u 0 0 mysec = 96 ]");
  record(5, "S", "u 0 0 ]");
  record(7, "S", "u 0 1 fast ]");
  record(9, "S", "u 0 0 abs1 = 768 ]");
  record(11, "S", "i 0 0 tab ]");
  record(13, "S", "r 0 0 consts = 4096 ]");
  record(15, "S", "c 0 0 plain ]");
  record(17, "S", "c 0 0 boot ]");
  record(19, "S", "c 0 0 at512 = 512 ]");
  record(21, "S", "u 0 0 ud1 ]");
  struct {
    const char *name, *type;
    uint32_t line;
    const char *section; // "" none
    int kind;
  } rows[] = {
      {"_a", "uc", 2, "mysec", 'u'},
      {"_b", "uc", 4, "mysec", 'u'}, // the same directive again
      {"_c", "uc", 6, "", 0},        // a directive without a name
      {"_d", "uc", 8, "", 0},        // plain object, access section
      {"_nd", "Nuc", 8, "fast", 'u'},
      {"_nx", "Nuc", 10, "", 0}, // near object, section without access
      {"_e", "uc", 10, "abs1", 'u'},
      {"_f", "(v", 16, "", 0},        // code section of no class
      {"_g", "(v", 18, "boot", 'c'},  // named by -Psec=
      {"_h", "(v", 20, "at512", 'c'}, // absolute
      {"_u", "ui", 22, "ud1", 'u'},   // a class's space
      {"_bit", "b", 22, "", 0},       // bit objects take no section
      {"_p", "uc", 22, "", 0},        // a parameter takes none
  };
  for (const auto &r : rows) {
    cg_symbol *s = object(r.name, r.type, r.line, strcmp(r.name, "_p") ? ST_GLOBAL : ST_PARAM);
    compat_sectionEvent(PE_DECLARE, s);
    EXPECT_EQ(nameOf(s), r.section) << r.name;
    EXPECT_EQ(compat_symSectionKind(s), r.kind) << r.name;
  }
  EXPECT_EQ(compat_sectionKind("mysec"), 'u');
  EXPECT_EQ(compat_sectionKind("nosuch"), 0);

  // abs1 at 768: its own space and class.
  cg_symbol *e = declared("_e2", "uc", 10);
  varspace *v = compat_symSectionSpace(e);
  ASSERT_NE(v, nullptr);
  EXPECT_STREQ(v->v_name, "abs1_ABS");
  EXPECT_EQ(v->v_base, 768u);
  EXPECT_EQ(v->v_size, 4096u - 768u);
  EXPECT_STREQ(compat_sectionClass(e), "abs1_ABS");
  EXPECT_TRUE(compat_isSectionClass(cache_string("abs1_ABS")));
  // ud1 goes to its class's space.
  cg_symbol *u = declared("_u2", "ui", 22);
  ASSERT_NE(compat_symSectionSpace(u), nullptr);
  EXPECT_STREQ(compat_symSectionSpace(u)->v_name, "UDSEC");
  EXPECT_TRUE(compat_isSectionClass(cache_string("UDSEC")));
  EXPECT_FALSE(compat_isSectionClass(cache_string("BANK1")));
  // consts at 4096: a space under CODE without a class.
  const y18_section *c = y18sect_find("consts");
  ASSERT_NE(c, nullptr);
  ASSERT_NE(c->space, nullptr);
  EXPECT_STREQ(c->space->v_name, "consts_ABS");
  EXPECT_EQ(c->space->v_parent, spaceByName("CODE"));
  EXPECT_EQ(c->space->v_size, 0x20000u - 4096u);
  EXPECT_FALSE(compat_isSectionClass(cache_string("consts_ABS")));
  // The spaces of the data sections, each once.
  Vector *list = vec_newDefault();
  vec_add(list, compat_symSectionSpace(e));
  compat_appendSectionSpaces(list);
  compat_appendSectionSpaces(list);
  ASSERT_EQ(vec_size(list), 2u); // abs1_ABS and mysec_ABS
  vec_destroy(list);
}

TEST(Y18Core, DeclarationsInitialValuesAndFiles) {
  Y18Run run;
  record(2, "S", "u 0 0 first ]");
  record(4, "S", "i 0 0 idat ]");
  record(6, "S", "u 0 0 second ]");
  // Declared only at line 3: no section; its definition at line 7 takes
  // the section current there.
  cg_symbol *x = object("_x", "uc", 3);
  x->s_flags |= SF_UNDEFINED;
  compat_sectionEvent(PE_DECLARE, x);
  EXPECT_EQ(nameOf(x), "");
  x->s_flags &= ~(uint64_t)SF_UNDEFINED;
  x->s_line = 7;
  compat_sectionEvent(PE_DECLARE, x);
  EXPECT_EQ(nameOf(x), "second");
  // An object given initial values moves to the idata section.
  cg_symbol *y = declared("_y", "uc", 5);
  EXPECT_EQ(nameOf(y), "first");
  y->s_init = (cg_node *)1;
  EXPECT_EQ(nameOf(y), "idat");
  y->s_init = nullptr;
  // A static keeps its state on the initialiser event; a global is
  // assigned again from its position.
  cg_symbol *st = declared("_st", "uc", 5);
  st->s_storage = ST_STATIC;
  st->s_line = 7;
  compat_sectionEvent(PE_INIT, st);
  EXPECT_EQ(nameOf(st), "first");
  cg_symbol *gl = declared("_gl", "uc", 5);
  gl->s_line = 7;
  compat_sectionEvent(PE_INIT, gl);
  EXPECT_EQ(nameOf(gl), "second");

  // A new file without records clears the current sections; entering the
  // first file again keeps them as its records left them.
  lex_curFile = cache_string("other.h");
  lex_curLine = 1;
  compat_sectionEvent(PE_FILESTART, nullptr);
  cg_symbol *h = object("_h", "uc", 2);
  h->s_filename = cache_string("other.h");
  compat_sectionEvent(PE_DECLARE, h);
  EXPECT_EQ(nameOf(h), "");
  lex_curFile = cache_string(kFile);
  lex_curLine = 8;
  compat_sectionEvent(PE_FILESTART, nullptr);
  EXPECT_EQ(nameOf(declared("_z", "uc", 9)), "second");
}

TEST(Y18Core, SizesBanksAbsoluteSymbolsAndOrder) {
  Y18Run run;
  record(2, "S", "u 0 0 sa = 768 ]");
  record(20, "S", "u 0 0 zz ]");
  record(30, "S", "u 0 0 sx = 511 ]");
  cg_symbol *late = declared("_late", "uc", 10);
  cg_symbol *early = declared("_early", "ui", 4);
  cg_symbol *wide = declared("_w", "ul", 5);
  (void)wide;
  cg_symbol *other = declared("_o", "uc", 21);
  declared("_across", "ui", 31);
  EXPECT_LT(compat_cmpSections(early, late), 0);
  EXPECT_GT(compat_cmpSections(late, early), 0);
  EXPECT_GT(compat_cmpSections(other, early), 0); // "zz" after "sa"
  EXPECT_EQ(compat_cmpSections(other, object("_none", "uc", 1)), 0);

  EXPECT_EQ(compat_sectionSize("sa"), 1u + 2u + 4u);
  EXPECT_EQ(compat_sectionSize("nosuch"), 0u);
  EXPECT_EQ(compat_checkSectionBank("sa"), 3);
  EXPECT_EQ(compat_checkSectionBank("sx"), -2); // 511..512
  EXPECT_EQ(compat_checkSectionBank("nosuch"), -3);
  // Noted after the first size query: not distributed any more.
  declared("_after", "uc", 11);
  EXPECT_EQ(compat_sectionSize("sa"), 7u);

  Vector *abs = compat_absSectionSymbols();
  ASSERT_NE(abs, nullptr);
  ASSERT_EQ(vec_size(abs), 2u);
  const cg_symbol *s = (const cg_symbol *)vec_elementAt(abs, 0);
  EXPECT_STREQ(s->s_basename, "y18abssec_sa");
  EXPECT_EQ(s->s_absaddr, 768u);
  EXPECT_TRUE(s->s_flags & SF_ABSADDR);
  EXPECT_EQ(typeSize(s->s_type), 7u);
  EXPECT_STREQ(typeString(s->s_type), typeString(typeArrayOf(typeParse("Vuc"), 7)));
  EXPECT_EQ(compat_absSectionSymbols(), abs); // made once
}

TEST(Y18Core, OutsideTheDialectNothingHasASection) {
  Y18Run run("jxi");
  lex_curLine = 2;
  std::string text = "u 0 0 mysec ]\n";
  pc_stream s{nullptr, text.c_str(), -1, false, nullptr, nullptr};
  EXPECT_FALSE(compat_parseRecord('S', &s));
  cg_symbol *a = declared("_a", "uc", 3);
  EXPECT_EQ(compat_sectionName(a), nullptr);
  EXPECT_EQ(compat_absSectionSymbols(), nullptr);
  // The -Psec= classes are known in every mode.
  EXPECT_TRUE(compat_isSectionClass(cache_string("UDSEC")));
}

// The declaration checks: messages, resulting qualifiers and spaces.
TEST(Y18Core, DeclarationChecks) {
  Y18Run run;
  Capture18 cap;
  uint64_t far = y18qual_bit("far"), nearq = y18qual_bit("near"), vol = y18qual_bit("volatile");
  uint64_t ee = y18qual_bit("eeprom"), ov = y18qual_bit("overlay"), cst = y18qual_bit("const");
  // A row whose qualifier the build's table has no bit for is left out.
  const uint64_t missing = ~0ull;
  auto need = [&](uint64_t bit) { return bit ? bit : missing; };
  struct {
    const char *what;
    uint32_t storage, level;
    uint64_t quals;
    uint64_t absaddr; // 0 with abs: at 0
    bool abs, addressAttr;
    const char *type, *messages; // messages: the lines expected, in order
    uint64_t qualsAfter;
    const char *space; // "" unchanged
  } rows[] = {
      {"far near local static", ST_STATIC, 2, need(far) | need(nearq), 0, false, false, "uc",
       "(1324) qualifier \"far\" ignored|(1324) qualifier \"near\" ignored", 0, ""},
      {"near global", ST_GLOBAL, 0, need(nearq), 0, false, false, "uc", "", nearq, ""},
      {"overlay", ST_GLOBAL, 0, need(ov), 0, false, false, "uc",
       "(1324) qualifier \"overlay\" ignored", 0, ""},
      {"eeprom", ST_GLOBAL, 0, need(ee), 0, false, false, "uc",
       "(2026) variables qualified \"eeprom\" are not supported for this device", ee & vol, ""},
      {"const global", ST_GLOBAL, 0, need(cst), 0, false, false, "uc", "", cst, "CODE"},
      // 1457 and 1262 come from the shared completion of the declaration
      // (Y18Sections.DeclarationChecksThroughTheProgram), not a second time
      // from here. A bit auto's 698 is this check's own: the shared
      // completion places a compiled-stack function's bit auto.
      {"absolute local", ST_AUTO, 2, 0, 0, false, true, "uc", "", 0, ""},
      {"bit auto", ST_AUTO, 2, 0, 0, false, false, "b",
       "(698) bit variables must be global or static", 0, ""},
      {"absolute above RAM", ST_GLOBAL, 0, 0, 0x1000, true, false, "uc", "", 0, "DATA"},
      {"absolute in RAM", ST_GLOBAL, 0, 0, 0x180, true, false, "uc", "", 0, "DATA"},
      {"absolute at 0", ST_GLOBAL, 0, 0, 0, true, false, "uc",
       "(2084) absolute object \"_v\" has an address that lies within memory utilized by the "
       "compiler and will likely lead to code failure",
       0, "DATA"},
      {"in an absolute section", ST_GLOBAL, 0, 0, 0, false, false, "uc", "", vol, ""},
  };
  uint32_t line = 3;
  for (const auto &r : rows) {
    if ((r.quals & missing) == missing) continue;
    if (&r == &rows[sizeof rows / sizeof rows[0] - 1]) record(line++, "S", "u 0 0 absu = 768 ]");
    cg_symbol *s = object("_v", r.type, line, r.storage);
    s->s_level = r.level;
    if (r.quals) s->s_type = typeQualify(s->s_type, r.quals);
    if (r.abs) {
      s->s_flags |= SF_ABSADDR;
      s->s_absaddr = r.absaddr;
      s->s_space = spaceAbs();
    }
    if (r.addressAttr) {
      s->s_attrs = hash_new(7, hash_strHash, hash_strCmp);
      hash_insert(s->s_attrs, (void *)cache_string("__address__"), (void *)1);
    }
    compat_sectionEvent(PE_DECLARE, s);
    lex_curLine = line++;
    checkVarAttrs(s);
    std::string got = cap.take(), want = r.messages;
    size_t from = 0;
    for (size_t bar; !want.empty(); want = bar == std::string::npos ? "" : want.substr(bar + 1)) {
      bar = want.find('|');
      std::string one = want.substr(0, bar);
      size_t at = got.find(one, from);
      EXPECT_NE(at, std::string::npos) << r.what << ": " << one << "\n" << got;
      if (at != std::string::npos) from = at + one.size();
    }
    if (!*r.messages) {
      EXPECT_EQ(got, "") << r.what;
    }
    EXPECT_EQ(typeQuals(s->s_type), r.qualsAfter) << r.what;
    if (*r.space) {
      ASSERT_NE(s->s_space, nullptr) << r.what;
      EXPECT_STREQ(s->s_space->v_name, r.space) << r.what;
    }
  }
}

} // namespace

namespace {

// On a chip without the vector table one interrupt function per priority
// is recorded; a second high-priority one is 1506 naming both, and the
// first stays.  With the vector table nothing is recorded.
TEST(Y18Core, InterruptFunctionsByPriority) {
  for (const char *chip : {"K18BIG", "K18V"}) {
    Y18Run run("y18", chip);
    Capture18 cap;
    cg_symbol *h1 = object("_h1", "I(v", 3), *h2 = object("_h2", "I(v", 4);
    cg_symbol *lo = object("_lo", "IL(v", 5);
    for (cg_symbol *f : {h1, lo, h2})
      checkVarAttrs(f);
    std::string msgs = cap.take();
    bool table = strcmp(chip, "K18V") == 0;
    EXPECT_EQ(y18check_interruptFunction(false), table ? nullptr : h1) << chip;
    EXPECT_EQ(y18check_interruptFunction(true), table ? nullptr : lo) << chip;
    EXPECT_EQ(msgs.find("(1506) multiple interrupt functions (h1 and h2) defined at interrupt "
                        "level 2") != std::string::npos,
              !table)
        << chip << "\n"
        << msgs;
    EXPECT_EQ(msgs.find("(1506)", msgs.find("(1506)") + 1), std::string::npos) << msgs;
  }
}

} // namespace

namespace {

// A class holding the udata sections s1 (2 bytes, bank 1) and s2 (300
// bytes) and the idata section s3 (3 bytes): cleared and copied section by
// section under the sections' names; a space of no sections is left to
// the writer.
TEST(Y18Core, StartUpCodeSectionBySection) {
  Y18Run run("y18", "K18BIG", {"-Psec=s1,BANK1", "-Psec=s2,BANK1", "-Psec=s3,BANK1"});
  record(2, "S", "u 0 0 s1 ]");
  declared("_one", "ui", 3);
  record(4, "S", "u 0 0 s2 ]");
  cg_symbol *big = object("_big", "uc", 5);
  big->s_type = typeArrayOf(typeParse("uc"), 300);
  compat_sectionEvent(PE_DECLARE, big);
  record(6, "S", "i 0 0 s3 ]");
  cg_symbol *init = object("_ini", "uc", 7);
  init->s_type = typeArrayOf(typeParse("uc"), 3);
  cg_node value{};
  init->s_init = &value;
  compat_sectionEvent(PE_DECLARE, init);

  std::vector<y18start_block> clear, copy;
  ASSERT_TRUE(y18start_clearBlocks("BANK1", 1, clear));
  ASSERT_EQ(clear.size(), 2u);
  EXPECT_EQ(clear[0].psect, "s1");
  EXPECT_EQ(clear[0].text, "; Clear objects allocated to Y18 Section: s1 (2 bytes)\n"
                           "\tglobal __ps1\nmovlb\t1\nclrf\t(__ps1+1)&0xffh,b\n"
                           "clrf\t(__ps1+0)&0xffh,b\n");
  EXPECT_EQ(clear[1].psect, "s2");
  EXPECT_EQ(clear[1].text.rfind("; Clear objects allocated to Y18 Section: s2 (300 bytes)\n"
                                "\tglobal __ps2\nlfsr\t0,__ps2\nlfsr\t1,300\nclear_",
                                0),
            0u)
      << clear[1].text;
  EXPECT_NE(clear[1].text.find("movf\tfsr1h,w"), std::string::npos) << clear[1].text;

  ASSERT_TRUE(y18start_copyBlocks("BANK1", 1, copy));
  ASSERT_EQ(copy.size(), 1u);
  EXPECT_EQ(copy[0].psect, "s3");
  EXPECT_EQ(copy[0].idata, "s3_i");
  const std::string &t = copy[0].text;
  EXPECT_EQ(
      t.rfind("; Initialize objects allocated to Y18 Section: s3 (3 bytes)\n\tglobal __ps3_i\n", 0),
      0u)
      << t;
  size_t reads = 0;
  for (size_t at = t.find("tblrd*+"); at != std::string::npos; at = t.find("tblrd*+", at + 1))
    reads++;
  EXPECT_EQ(reads, 3u) << t;
  EXPECT_NE(t.find("movff\ttablat, __ps3+2"), std::string::npos) << t;

  // A space of no sections: the writer's own block.
  std::vector<y18start_block> none;
  EXPECT_FALSE(y18start_clearBlocks("BANK0", 1, none));
  EXPECT_FALSE(y18start_copyBlocks("BANK0", 1, none));
  EXPECT_TRUE(none.empty());
  init->s_init = nullptr;
}

} // namespace

namespace {

std::string joined(Vector *v) {
  std::string s;
  for (uint32_t i = 0; v && i < vec_size(v); i++)
    s += std::string(i ? " " : "") + (const char *)vec_elementAt(v, i);
  if (v) vec_destroy(v);
  return s;
}

TEST(Y18Core, InlineAssemblyKeywords) {
  struct {
    const char *word;
    int number;
  } rows[] = {{"movwf", 102}, {"MOVFF", 11}, {"lfsr", 16},   {"goto", 68}, {"ljmp", 68},
              {"clrf", 103},  {"subfwb", 1}, {"tstfsz", 30}, {"call", 0},  {"movlw", 0},
              {"w", 0},       {"a", 0},      {"count", -1},  {"_x", -1},   {"movwff", -1}};
  for (const auto &r : rows)
    EXPECT_EQ(y18asm_keyword(r.word), r.number) << r.word;
}

// References of in-line assembly lines, the forward declarations and the
// tail's equates; outside the dialect neither is written.
TEST(Y18Core, InlineAssemblyReferences) {
  Y18Run run;
  y18asm_reset();
  for (const char *c : {"_count", "_src", "_dst", "_buf", "_x", "_y", "_func"})
    symFindOrAdd(c);
  struct {
    const char *line, *refs;
  } rows[] = {
      {"movwf count, a", "_count"},
      {"movff src, dst", "_src _dst"},
      {"lfsr 0, buf", "_buf"},
      {"movlw 5", ""},
      {"call func", ""},
      {"goto main", ""},
      {"goto loop", "_loop"},
      {"movf 0x1F, w", ""},
      {"movwf x ; y", "_x"},
      {"\tMOVWF\tcount,b\r\n", "_count"},
      {"movwf w", ""},
      {"", ""},
  };
  for (const auto &r : rows) {
    Vector *v = compat_scanInlineAsm(r.line);
    for (uint32_t i = 0; v && i < vec_size(v); i++)
      noteAsmName((const char *)vec_elementAt(v, i));
    EXPECT_EQ(joined(v), r.refs) << r.line;
  }
  EXPECT_STREQ(compat_inlineAsmName("_count"), "count");
  EXPECT_EQ(compat_inlineAsmName("_loop"), nullptr); // no such C symbol
  EXPECT_EQ(compat_forwardDecls(),
            ";;\n;; Y18 inline assembly external references (forward declarations)\n;;\n"
            "global count, _count\nglobal src, _src\nglobal dst, _dst\nglobal buf, _buf\n"
            "global x, _x\n");
  EXPECT_EQ(compat_tailEquates(), ";;\n;; Y18 inline assembly external references\n;;\n"
                                  "count equ _count\nsrc equ _src\ndst equ _dst\nbuf equ _buf\n"
                                  "x equ _x\n");
  y18asm_reset();
  EXPECT_EQ(compat_tailEquates(), ";;\n;; Y18 inline assembly external references\n;;\n;; None.\n");
  Y18Run other("qrx");
  EXPECT_EQ(compat_forwardDecls(), "");
  EXPECT_EQ(compat_tailEquates(), "");
}

} // namespace

#include "../core/asmtext18.h"

namespace {

// The psect directive a symbol's storage (or code) is written under, with
// whatever the writer publishes before it.
std::string directiveFor(cg_symbol *s, uint32_t kind) {
  return asmText18([&] {
    psect_desc *d = kind == PSK_TEXT ? psect_row(PSK_TEXT) : psect_forSpace(s->s_space, kind);
    usePsect(s, d, 0);
    writePsectDirective(true);
  });
}

// The psects of the sections: udata and idata sections of a class and
// absolute ones, their initial values, an absolute romdata section and
// code sections, each with its exact directive; the absolute sections'
// addresses are published once before their first directive.
TEST(Y18Core, SectionPsects) {
  Y18Run run("y18", "K18BIG", {"-Psec=id1,UDSEC"});
  code_init();
  record(2, "S", "u 0 0 ud1 ]");
  record(4, "S", "i 0 0 id1 ]");
  record(6, "S", "u 0 0 au = 768 ]");
  record(8, "S", "r 0 0 ar = 4096 ]");
  record(10, "S", "c 0 0 boot ]");
  record(12, "S", "c 0 0 at512 = 512 ]");
  cg_node value{};
  struct {
    const char *name, *type;
    uint32_t line, kind;
    bool init;
    const char *text;
  } rows[] = {
      {"_u", "uc", 3, PSK_BSS, false,
       "psect\tud1,class=UDSEC,space=1,delta=1,noexec\nglobal __pud1\n__pud1:\n"},
      {"_d", "uc", 5, PSK_DATA, true,
       "psect\tid1,class=UDSEC,space=1,delta=1,noexec\nglobal __pid1\n__pid1:\n"},
      {"_d2", "uc", 5, PSK_IDATA, true,
       "psect\tid1_i,class=CODE,space=0,delta=1,noexec\nglobal __pid1_i\n__pid1_i:\n"},
      {"_a", "uc", 7, PSK_BSS, false,
       "psect\tau,class=ABS1,space=1,delta=1,noexec\nglobal __pau\n__pau:\n"},
      {"_r", "Puc", 9, PSK_IDATA, true,
       "global y18abssec_ar\ny18abssec_ar equ 4096\n"
       "psect\tar,class=CONST,space=0,delta=1,reloc=2,noexec\nglobal __par\n__par:\n"},
      {"_r2", "Puc", 9, PSK_IDATA, true, "psect\tar\n"},
      {"_f", "(v", 11, PSK_TEXT, false,
       "psect\tboot,class=CODE,space=0,delta=1,reloc=2,group=0\nglobal __pboot\n"
       "__pboot:\t;psect for function _f\n"},
      {"_g", "(v", 13, PSK_TEXT, false,
       "global y18abssec_at512\ny18abssec_at512 equ 512\n"
       "psect\tat512,class=CODE,space=0,delta=1,reloc=2,group=0\nglobal __pat512\n"
       "__pat512:\t;psect for function _g\n"},
  };
  for (const auto &r : rows) {
    cg_symbol *s = object(r.name, r.type, r.line);
    if (r.init) s->s_init = &value;
    compat_sectionEvent(PE_DECLARE, s);
    if (r.type[0] == 'P') {
      s->s_type = typeQualify(typeParse("uc"), y18qual_bit("rom"));
      checkVarAttrs(s);
    }
    s->s_space = compat_symSectionSpace(s);
    if (r.kind != PSK_TEXT) ASSERT_NE(s->s_space, nullptr) << r.name;
    std::string text = directiveFor(s, r.kind);
    EXPECT_EQ(text.substr(0, strlen(r.text)), r.text) << r.name << "\n" << text;
    s->s_init = nullptr;
  }
  // Outside the dialect's objects the spaces' own psects stay.
  cg_symbol *plain = object("_p", "uc", 20);
  plain->s_space = spaceByName("BANK0");
  EXPECT_EQ(directiveFor(plain, PSK_BSS).rfind("psect\tbssBANK0,", 0), 0u);
}

} // namespace
