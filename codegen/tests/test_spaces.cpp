// Memory spaces: placement errors under the address-qualifier modes,
// sections, declared-only objects and the bit counters of bit spaces.
#include "cgunit.h"
#include "options.h"
#include "psect.h"
#include "space.h"
#include "sym.h"

namespace {
const std::vector<std::string> kClasses = {"-PMS1:RAM:1@BANK0=20h-6Fh",
                                           "-PMS1:RAM:1@BANK1=0A0h-0CFh"};

struct SpaceRow {
  const char *name;
  const char *body;
  const char *addrqual;
  int status;
  const char *message;
};

class Placement : public ::testing::TestWithParam<SpaceRow> {};

TEST_P(Placement, Row) {
  const SpaceRow &r = GetParam();
  CgDir d;
  std::vector<std::string> a = kClasses;
  a.push_back(std::string("--addrqual=") + r.addrqual);
  a.push_back(d.write("s.p", std::string("Version 4.0\n\"1 s.c\n") + r.body));
  RunResult res = d.dump(a);
  EXPECT_EQ(res.status, r.status) << res.err;
  if (*r.message) {
    EXPECT_NE(res.err.find(r.message), std::string::npos) << res.err;
  } else {
    EXPECT_EQ(res.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    ::testing::Values(
        SpaceRow{"requirefull", "[v _b1 `Xuc 40 E ]\n[v _b2 `Xuc 30 E ]\n", "require", 1,
                 "(1250) could not find space (30 bytes) for variable _b2"},
        SpaceRow{"requestfalls", "[v _b1 `Xuc 40 E ]\n[v _b2 `Xuc 30 E ]\n", "request", 0, ""},
        SpaceRow{"toolarge", "[v _big `uc 200 E ]\n", "request", 1,
                 "(1250) could not find space (200 bytes) for variable _big"},
        SpaceRow{"sectionkinds",
                 "[x X1 .sec ]\n[v _s1 `uc @X1 1 E ]\n[v _s2 `uc @X1 1 E ]\n[i _s2 -> 5 `uc ]\n",
                 "request", 1,
                 "(1435) variable \"_s2\" is incompatible with other objects in section \".sec\""},
        SpaceRow{"declonly", "[v _ext `uc 0 E ]\n", "request", 0,
                 "(2028) external declaration for identifier \"_ext\" doesn't indicate storage "
                 "location"}),
    [](const auto &info) { return std::string(info.param.name); });

// Special-function registers take only the objects declared at their
// addresses: an ordinary object that fits no other space is 1250 (at its
// declaration), never placed among the registers; an absolute object at
// a register address gets the SFR space.
TEST(Spaces, OrdinaryObjectsStayOutOfSfrSpace) {
  CgDir d;
  std::vector<std::string> a = {"-PMS1:RAM:1@SFR=00h-1Fh", "-PMS1:RAM:1@BANK0=20h-2Fh"};
  a.push_back(d.write("s.p", "Version 4.0\n\"1 s.c\n[v _port `uc 1 E@6 ]\n[v _fill `uc 16 E ]\n"
                             "\"7\n[v _extra `uc 1 E ]\n"));
  RunResult r = d.dump(a);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("s.c: 7: (1250) could not find space (1 byte) for variable _extra"),
            std::string::npos)
      << r.err;
  a.pop_back();
  a.push_back(d.write("t.p", "Version 4.0\n\"1 t.c\n[v _port `uc 1 E@6 ]\n[v _fill `uc 16 E ]\n"));
  std::string dump;
  r = d.dump(a, &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  size_t at = dump.find(" _port lex=");
  ASSERT_NE(at, std::string::npos) << dump;
  EXPECT_NE(dump.substr(at, dump.find('\n', at) - at).find("space=SFR"), std::string::npos) << dump;
}

// Under the "request" and "require" modes a near type fits every space,
// the common memory included even for a minimal-code-generation type;
// under "ignore" and "reject" that type stays out of the common memory.
TEST(Spaces, NearFitsEverySpaceUnderRequestAndRequire) {
  cgu_decls("[v _q `NAuc 1 E ]\n");
  cg_symbol *q = symLookup("_q");
  ASSERT_TRUE(q);
  varspace common{};
  common.v_name = "COMMON";
  common.v_bank = -1;
  const struct {
    int mode;
    bool fits;
  } rows[] = {{1, false}, {2, true}, {4, true}, {8, false}};
  int keep = cg_opt.addrqualMode;
  for (const auto &r : rows) {
    cg_opt.addrqualMode = r.mode;
    EXPECT_EQ(varFitsSpace(&common, q), r.fits) << "mode " << r.mode;
  }
  cg_opt.addrqualMode = keep;
}

// A bit fits a bit space with a started byte (9 bits used); at 16 bits it
// needs one more byte of room.
TEST(Spaces, BitCounters) {
  cgu_init();
  varspace v{};
  v.v_name = "BITX";
  v.v_unit = 1;
  v.v_flags = 0x2;
  v.v_size = 16; // two bytes of bits
  cg_symbol *bit = symNewBlank();
  bit->s_type = typeBasic("b");
  v.v_bits = 9;
  EXPECT_TRUE(varspaceCanHold(&v, bit));
  v.v_bits = 16;
  EXPECT_FALSE(varspaceCanHold(&v, bit));
  v.v_size = 24;
  EXPECT_TRUE(varspaceCanHold(&v, bit));
  cg_symbol *byte = symNewBlank();
  byte->s_type = typeBasic("uc");
  EXPECT_FALSE(varspaceCanHold(&v, byte)); // bytes need a byte space
}
} // namespace

// Object completion of absolute objects: the space holding them, 1262
// outside every data space or past the program memory, 2084 inside the
// compiler's temporaries.
struct AbsRow {
  const char *name;
  const char *body;
  const char *message;  // "" none
  const char *dumpText; // "" not checked
};

class AbsoluteObjects : public ::testing::TestWithParam<AbsRow> {};

TEST_P(AbsoluteObjects, Row) {
  const AbsRow &r = GetParam();
  CgDir d;
  std::vector<std::string> a = {"-PMS1:RAM:1@BANK0=20h-6Fh", "-PMS1:RAM:1@COMMON=70h-7Fh"};
  a.push_back(d.write("s.p", std::string("Version 4.0\n\"1 s.c\n") + r.body));
  std::string dump;
  RunResult res = d.dump(a, &dump, "16T494");
  EXPECT_EQ(res.status, 0) << res.err;
  if (*r.message) {
    EXPECT_NE(res.err.find(r.message), std::string::npos) << res.err;
    EXPECT_EQ(res.err.find(r.message), res.err.rfind(r.message)) << res.err; // once
  } else
    EXPECT_EQ(res.err, "");
  if (*r.dumpText) EXPECT_NE(dump.find(r.dumpText), std::string::npos) << dump;
}

INSTANTIATE_TEST_SUITE_P(
    Table, AbsoluteObjects,
    ::testing::Values(
        AbsRow{"inbank", "[v _ab `uc 1 E@48 ]\n", "", "_ab lex=_ab var extern"},
        AbsRow{"outside", "[v _ab `uc 1 E@1024 ]\n",
               "(1262) object \"_ab\" lies outside available data space", ""},
        AbsRow{"twice", "[v _ab `uc 1 E@1024 ]\n[v _ab `uc 1 E@1024 ]\n",
               "(1262) object \"_ab\" lies outside available data space", ""},
        AbsRow{"pastcode", "[v _ac `Cuc 1 E@65000 ]\n[i _ac -> 1 `uc ]\n",
               "(1262) object \"_ac\" lies outside available code space", ""},
        AbsRow{"incode", "[v _ac `Cuc 1 E@256 ]\n[i _ac -> 1 `uc ]\n", "", ""},
        AbsRow{"inbtemp", "[v _at `uc 1 E@127 ]\n",
               "(2084) absolute object \"_at\" has an address that lies within memory utilized by "
               "the compiler",
               ""}),
    [](const auto &info) { return std::string(info.param.name); });

// The near qualifier asks for the common memory: a near object goes there
// while the chip has it and room is left, else (addrqual=request) to the
// banked spaces; a
// declared-only near object names its storage (no 2028); where the
// common memory is all temporaries it is placed as any other object.
struct NearRow {
  const char *name;
  std::vector<std::string> classes;
  const char *body;
  const char *dumpText;
  const char *chip = "16T494";
};

class NearObjects : public ::testing::TestWithParam<NearRow> {};

TEST_P(NearObjects, Row) {
  const NearRow &r = GetParam();
  CgDir d;
  std::vector<std::string> a = r.classes;
  a.push_back(d.write("s.p", std::string("Version 4.0\n\"1 s.c\n") + r.body));
  std::string dump;
  RunResult res = d.dump(a, &dump, r.chip);
  EXPECT_EQ(res.status, 0) << res.err;
  EXPECT_EQ(res.err, "");
  EXPECT_NE(dump.find(r.dumpText), std::string::npos) << dump;
}

const std::vector<std::string> kBankAndCommon = {"-PMS1:RAM:1@BANK0=20h-6Fh",
                                                 "-PMS1:RAM:1@COMMON=70h-7Fh"};

INSTANTIATE_TEST_SUITE_P(
    Table, NearObjects,
    ::testing::Values(NearRow{"common", kBankAndCommon, "[v _a `uc 1 E ]\n[v _n `Nui 1 E ]\n",
                              "type=Nui size=2 space=COMMON"},
                      NearRow{"nocommon",
                              {"-PMS1:RAM:1@BANK0=20h-6Fh"},
                              "[v _n `Nuc 1 E ]\n",
                              "type=Nuc size=1 space=BANK0"},
                      NearRow{"commonfull",
                              {"-PMS1:RAM:1@BANK0=20h-6Fh", "-PMS1:RAM:1@COMMON=70h-7Fh",
                               "--addrqual=request"},
                              "[v _n `Nuc 20 E ]\n",
                              "space=BANK0"},
                      // The baseline core's 8 bytes of common memory are all temporaries.
                      NearRow{"baselinecommon",
                              {"-PMS1:RAM:1@BANK0=10h-1Fh", "-PMS1:RAM:1@COMMON=8h-0Fh"},
                              "[v _n `Nuc 1 E ]\n",
                              "type=Nuc size=1 space=BANK0",
                              "10T161"},
                      NearRow{"declonly", kBankAndCommon, "[v _n `Nuc 0 E ]\n", "type=Nuc"}),
    [](const auto &info) { return std::string(info.param.name); });

namespace {
// Linear memory on the enhanced core: the object larger than any bank is
// placed there by address once the spaces are cut (the banks it covers
// reserved), and stays out of the allocation passes; other objects never
// take linear memory as their space. Without a linear class the object
// cannot be placed: 1250, at the object's declaration.
TEST(Spaces, LinearObjectsPlacedWhenTheSpacesAreBuilt) {
  const std::vector<std::string> banks = {
      "-PMS1:RAM:1@BANK0=20h-6Fh", "-PMS1:RAM:1@BANK1=0A0h-0EFh", "-PMS1:RAM:1@BANK2=120h-16Fh",
      "-PMS1:RAM:1@BANK3=1A0h-1EFh", "-PMS1:RAM:1@COMMON=70h-7Fh"};
  const std::string prog = "Version 4.0\n\"1 s.c\n[v _big `uc -> 200 `i E ]\n[v _small `uc 1 E ]\n"
                           "[v _main `(v 1 E ]\n{\n[e :U _main ]\n[e :UE 1 ]\n}\n";
  CgDir d;
  std::vector<std::string> a = banks;
  a.push_back("-PMS1:data:0@BIGRAM=2000h-213Fh");
  a.push_back(d.write("s.p", prog));
  std::string dump;
  RunResult r = d.dump(a, &dump);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  auto line = [&dump](const std::string &name) {
    size_t at = dump.find(" " + name + " lex=");
    return at == std::string::npos ? std::string() : dump.substr(at, dump.find('\n', at) - at);
  };
  EXPECT_NE(line("_big").find("space=BIGRAM addr=8312 "), std::string::npos) << dump;
  EXPECT_NE(line("_big").find("flags=0x4010000080 "), std::string::npos) << dump;
  EXPECT_EQ(line("_small").find("BIGRAM"), std::string::npos) << dump;
  EXPECT_NE(dump.find("BANK3 number=1 parent=DATA base=0x1A0 size=0 "), std::string::npos) << dump;

  a = banks;
  a.push_back(d.path("s.p"));
  r = d.dump(a);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("s.c: 1: (1250) could not find space (200 bytes) for variable _big", 0), 0u)
      << r.err;
}
} // namespace
