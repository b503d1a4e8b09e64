// The project's own chip database: every device loads without a message,
// its facts are self-consistent, and its configuration-bit data loads.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "alert.h"
#include "cfgdata.h"
#include "chipinfo.h"
#include "install.h"
#include "strcache.h"
#include "vector.h"

namespace {

// One string collects the output for all devices, and the check after the loop requires that it
// stayed empty.
std::string captured;
void capture(const char *line) {
  captured += line;
}

// The lookup functions are given the parent directory, QV_SOURCE_DIR, and return paths that must
// equal strings built from this one.
const std::string dat = std::string(QV_SOURCE_DIR) + "/dat";

bool exists(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// The strings are copies, so the list does not depend on the records handed to the callback.
struct Listed {
  std::string name;
  std::string file;
};

// The cookie is the vector given to chipinfo_foreach. Returning 0 lets the enumeration go on to
// the next device.
int collect(void *cookie, chipinfo_t *ci) {
  static_cast<std::vector<Listed> *>(cookie)->push_back({ci->c_name, ci->c_file});
  return 0;
}

// Family files lie in dat and files for single devices in dat/ini, so both directories are walked.
std::vector<Listed> allChips() {
  std::vector<Listed> chips;
  chipinfo_foreach(dat.c_str(), &chips, collect);
  chipinfo_foreach((dat + "/ini").c_str(), &chips, collect);
  return chips;
}

// Both ends of a range belong to it: 0x20 to 0x7F counts 0x60 bytes.
uint32_t pairSum(Vector *v) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < vec_size(v); i++) {
    auto *r = static_cast<chip_range *>(vec_elementAt(v, i));
    n += r->hi + 1 - r->lo;
  }
  return n;
}

// Returns a copy; the index must be below the size of the vector.
chip_range pairAt(Vector *v, uint32_t i) {
  return *static_cast<chip_range *>(vec_elementAt(v, i));
}

void checkBaselineMidrange(chipinfo_t *ci) {
  SCOPED_TRACE(ci->c_name);
  uint32_t maxPc = isAnyKOR12(ci) ? 11 : 15;
  uint32_t bank = isAnyKOR12(ci) ? 0x20 : 0x80;
  EXPECT_LE(ci->pcbits, maxPc);
  EXPECT_GT(ci->romsize, 0u);
  // Every program address must fit the program counter: 11 bits allow a romsize of up to 0x800.
  EXPECT_LE(ci->romsize, 1ull << ci->pcbits);
  EXPECT_EQ(ci->banksize, bank);
  EXPECT_GT(ci->pagesize, 0u);
  // A power of two shares no bit with its predecessor, as in 0x200 & 0x1FF. Zero would pass too,
  // hence the check before it.
  EXPECT_EQ(ci->pagesize & (ci->pagesize - 1), 0u);
  EXPECT_GE(ci->banks, 1);
  // Two select bits, for example, can reach at most four banks.
  EXPECT_LE(ci->banks, 1u << ci->bankselbits);
  EXPECT_GE(ci->stackdepth, 2u);
  for (Vector *l : {ci->rambank, ci->common})
    for (uint32_t i = 0; i < vec_size(l); i++) {
      chip_range r = pairAt(l, i);
      EXPECT_LE(r.lo, r.hi);
      // Equal quotients mean that both ends share a bank. With a bank of 0x80, 0x20 to 0x7F gives
      // 0 and 0, while 0x70 to 0x8F would give 0 and 1.
      EXPECT_EQ(r.lo / bank, r.hi / bank) << "a range of one bank";
      EXPECT_LT(r.hi / bank, ci->banks) << std::hex << r.lo;
    }
  // Banked RAM and common RAM do not overlap; every bank with RAM has its
  // common block above it.
  for (uint32_t i = 0; i < vec_size(ci->rambank); i++) {
    chip_range r = pairAt(ci->rambank, i);
    for (uint32_t j = 0; j < vec_size(ci->common); j++) {
      chip_range c = pairAt(ci->common, j);
      // Two inclusive ranges are disjoint exactly when one ends before the other begins.
      EXPECT_TRUE(r.hi < c.lo || c.hi < r.lo);
    }
    // The end of a bank's general RAM must be that of the banked range, without the common block.
    // This is compared only where the common list has an entry at the same index.
    if (vec_size(ci->common) > i && !isAnyKOR12(ci)) {
      EXPECT_EQ(chip_getBankGPREnd(ci, i), r.hi);
    }
  }
  if (chip_hasEEPROM(ci)) {
    EXPECT_LE(chip_getEEPROMSize(ci), 1u << ci->eeadrbits);
  }
  EXPECT_TRUE(chip_hasCONFIG(ci) && chip_hasIDLOC(ci));
  // Configuration and ID memory must start at or beyond the end of program memory.
  EXPECT_GE(chip_getCONFIGStart(ci), ci->romsize);
  EXPECT_GE(chip_getIDLOCStart(ci), ci->romsize);
  EXPECT_TRUE(ci->config.programming.defined && ci->idloc.programming.defined);
  EXPECT_NE(ci->flashtype, 240u);
  if (isEnhancedKOR14(ci)) {
    EXPECT_EQ(ci->linearbase, 0x2000u);
    uint32_t chunk = chip_getGPRChunkSize(ci);
    EXPECT_GT(chunk, 0u);
    for (uint32_t i = 0; i < vec_size(ci->rambank); i++) {
      uint32_t start = chip_getBankStart(ci, i);
      EXPECT_EQ(chip_linearToBanked(ci, chip_bankedToLinear(ci, start)), start);
      // The linear view places the ranges one after another from 0x2000. With a chunk of 0x50,
      // range 2 starts at 0x20A0.
      EXPECT_EQ(chip_bankedToLinear(ci, start), 0x2000 + i * chunk);
    }
    EXPECT_NE(chip_findSFR(ci, "FSR1L"), nullptr);
    EXPECT_NE(chip_findSFR(ci, "BSR"), nullptr);
  } else {
    EXPECT_NE(chip_findSFR(ci, "FSR"), nullptr);
  }
  for (const char *name : {"INDF", "STATUS", "PCL"})
    EXPECT_TRUE(chip_findSFR(ci, name) || chip_findSFR(ci, "INDF0")) << name;
  if (isAnyKOR14(ci)) {
    EXPECT_NE(chip_findSFR(ci, "PCLATH"), nullptr);
    EXPECT_NE(chip_findSFR(ci, "INTCON"), nullptr);
  }
}

void check18(chipinfo_t *ci) {
  SCOPED_TRACE(ci->c_name);
  EXPECT_EQ(ci->stackdepth, 31u);
  EXPECT_LE(ci->bsrbits, 6u);
  // A bank has 256 bytes, so four bank bits allow at most 4096 bytes of RAM.
  EXPECT_LE(ci->ramsize, 256u << ci->bsrbits);
  uint32_t access = ci->accessram.hi + 1 - ci->accessram.lo;
  // Access RAM and access registers together fill one bank: 0x00 to 0x5F with 0xF60 to 0xFFF, for
  // example, is 0x60 + 0xA0 = 0x100.
  EXPECT_EQ(access + ci->accesssfr.hi + 1 - ci->accesssfr.lo, 0x100u) << "one access bank";
  // The bank list leaves out access RAM, so its size is added to reach the total, and the loop
  // below requires that no listed range starts in the access bank.
  EXPECT_EQ(pairSum(ci->gprbanks) + access, ci->ramsize);
  for (uint32_t i = 0; i < vec_size(ci->gprbanks); i++) {
    chip_range r = pairAt(ci->gprbanks, i);
    // The bits above the low eight are the bank number, so equal values keep a range within one
    // bank.
    EXPECT_EQ(r.lo >> 8, r.hi >> 8);
    EXPECT_LT(r.hi, 256u << ci->bsrbits);
    EXPECT_FALSE(chip_inAccessBank(ci, r.lo));
  }
  // The limit is twice 1 << pcbits: with 15 bits the top must lie below 0x10000.
  EXPECT_LT(chip_getROMTop(ci), 2ull << ci->pcbits);
  EXPECT_TRUE(chip_hasCONFIG(ci));
  EXPECT_TRUE(ci->config.programming.defined);
  if (chip_hasEEPROM(ci)) {
    EXPECT_LE(chip_getEEPROMSize(ci), 1u << ci->eeadrbits);
  }
  for (const char *name :
       {"TOSU",    "TOSH",    "TOSL",   "STKPTR", "PCLATU", "PCLATH", "PCL",      "TBLPTRU",
        "TBLPTRH", "TBLPTRL", "TABLAT", "PRODH",  "PRODL",  "INDF0",  "POSTINC0", "POSTDEC0",
        "PREINC0", "PLUSW0",  "FSR0H",  "FSR0L",  "WREG",   "INDF1",  "POSTINC1", "POSTDEC1",
        "PREINC1", "PLUSW1",  "FSR1H",  "FSR1L",  "BSR",    "INDF2",  "POSTINC2", "POSTDEC2",
        "PREINC2", "PLUSW2",  "FSR2H",  "FSR2L",  "STATUS"}) {
    sfr_rec *s = chip_findSFR(ci, name);
    // A fatal failure leaves only this helper, and the caller goes on with the device. It is
    // needed because the next line dereferences the result.
    ASSERT_NE(s, nullptr) << name;
    EXPECT_TRUE(chip_inAccessSFR(ci, s->sfr_address)) << name;
  }
  EXPECT_TRUE(sfr_isJoined(chip_findSFR(ci, "TBLPTR")));
  EXPECT_NE(sfr_findField(chip_findSFR(ci, "STATUS"), "Z"), nullptr);
  if (chip_supportsIVT(ci)) {
    // All four tables are needed before the indexed reads below. Entry 0 of ivtbase is the address
    // of IVTBASEL and entry 2 that of IVTBASEU.
    ASSERT_TRUE(ci->intsrcs && ci->intstat && ci->ivtbase && ci->ivtenable);
    EXPECT_EQ(chip_findSFR(ci, "IVTBASEL")->sfr_address, ci->ivtbase[0]);
    EXPECT_EQ(chip_findSFR(ci, "IVTBASEU")->sfr_address, ci->ivtbase[2]);
    EXPECT_NE(chip_findSFR(ci, "INTCON1"), nullptr);
    EXPECT_EQ(chip_findSFR(ci, "INTCON1")->sfr_address, ci->intstat[0]);
    EXPECT_NE(chip_getIntVector(ci), 0u);
  }
}

// The configuration-bit data of a device: it loads without a message, and
// every register lies in the chip's configuration or ID memory.
void checkConfigBits(chipinfo_t *ci) {
  SCOPED_TRACE(ci->c_name);
  // An alias has no data files of its own and uses those of the device it stands for, under the
  // lower-case name.
  const char *owner = ci->c_alias ? ci->c_alias : ci->c_name;
  std::string cfg = dat + "/cfgdata/" + cache_toLower(owner) + ".cfgdata";
  // Must stop here if the file is absent, because cfg_is_ready ends the whole process when it
  // cannot open the database.
  ASSERT_TRUE(exists(cfg)) << cfg;
  EXPECT_TRUE(exists(dat + "/cfgmap/" + cache_toLower(owner) + ".cfgmap"));
  cfg_init(cfg.c_str());
  ASSERT_TRUE(cfg_is_ready());
  EXPECT_GT(cfg_num_regs(), 0u);
  cfg_rewind();
  while (cfg_reg *r = cfg_next_reg()) {
    EXPECT_TRUE(chip_inCONFIG(ci, static_cast<uint32_t>(r->address)) ||
                chip_inIDLOC(ci, static_cast<uint32_t>(r->address)))
        << std::hex << r->address;
    // No default bit may lie outside the mask. The loops below apply the same rule downwards, from
    // register to setting to value, with all masks and values in register position.
    EXPECT_EQ(r->defvalue & ~r->mask, 0u);
    for (uint32_t i = 0; i < cfg_num_settings(r); i++) {
      auto *s = static_cast<cfg_setting *>(vec_elementAt(cfg_get_settings(r), i));
      EXPECT_EQ(s->mask & ~r->mask, 0u) << cfg_get_setting_name(s);
      EXPECT_GT(cfg_num_values(s), 0u) << cfg_get_setting_name(s);
      for (uint32_t j = 0; j < cfg_num_values(s); j++) {
        auto *v = static_cast<cfg_value *>(vec_elementAt(s->values, j));
        EXPECT_EQ(v->value & ~s->mask, 0u)
            << cfg_get_setting_name(s) << "=" << cfg_get_value_name(v);
      }
    }
  }
  if (ci->ivtenable) {
    cfg_setting *s = cfg_find_setting(ci->ivtenable->name);
    ASSERT_NE(s, nullptr);
    // The enabling value is a field value, not one in register position, so it is looked up by
    // field.
    EXPECT_NE(cfg_find_value_by_field(s, ci->ivtenable->value), nullptr);
  }
}

} // namespace

TEST(ChipDatabase, EveryDeviceLoadsAndIsConsistent) {
  captured.clear();
  alert_setOutputHook(capture);
  // Must come before the lookups by name, which receive no path of their own.
  ASSERT_EQ(reg_set_path(REG_DAT, QV_SOURCE_DIR), 1);
  std::vector<Listed> chips = allChips();
  // Adding or removing a device in the database means changing this count.
  EXPECT_EQ(chips.size(), 17u);
  // Both sets record what the loop met, so the checks at the end show that each architecture and
  // special kind is represented.
  std::set<uint32_t> archs;
  std::set<std::string> kinds;
  for (const auto &c : chips) {
    // Found again by name alone, in the file that lists it.
    chipinfo_t *ci = chipinfo_require(nullptr, c.name.c_str());
    EXPECT_EQ(c.name, ci->c_name);
    EXPECT_EQ(c.file, ci->c_file);
    EXPECT_EQ(std::string(chip_INI_path(c.name.c_str())), c.file);
    archs.insert(ci->arch->code);
    // Only devices of the test make count here, so the kinds must be covered by them even if
    // another device has the same feature.
    if (chip_isTestMake(ci)) {
      if (ci->c_alias) kinds.insert("alias");
      if (isKOR18J(ci)) kinds.insert("J");
      if (chip_hasExtMem(ci)) kinds.insert("extmem");
    }
    if (isKOR(ci))
      checkBaselineMidrange(ci);
    else
      check18(ci);
    checkConfigBits(ci);
    // The maximal device still holds the real one.
    uint64_t top = chip_getROMTop(ci);
    chip_init_banks(ci);
    EXPECT_GE(chip_getROMTop(ci), top) << ci->c_name;
    chipinfo_free(ci);
  }
  EXPECT_EQ(captured, "");
  EXPECT_EQ(archs, (std::set<uint32_t>{0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x80, 0x100, 0x200, 0x300}));
  EXPECT_EQ(kinds, (std::set<std::string>{"alias", "J", "extmem"}));
  std::ifstream version(dat + "/parts.version");
  std::string word;
  EXPECT_TRUE(version >> word);
  EXPECT_FALSE(word.empty());
  // The hook and the path are global, so both are reset for the tests that follow.
  alert_setOutputHook(nullptr);
  reg_set_path(REG_DAT, nullptr);
}

// Device names resolve through the family files and the chip files of their own.
TEST(ChipDatabase, FamilyFilesByName) {
  ASSERT_EQ(reg_set_path(REG_DAT, QV_SOURCE_DIR), 1);
  // The KOR prefix and the letter case do not affect the result. 12T1383 has a file of its own,
  // named in lower case, and so does not resolve to a family file.
  EXPECT_EQ(std::string(chip_INI_path("KOR18T4520")), dat + "/korc-18.ini");
  EXPECT_EQ(std::string(chip_INI_path("16t1234")), dat + "/korc.ini");
  EXPECT_EQ(std::string(chip_INI_path("12T1383")), dat + "/ini/12t1383.ini");
  // The devices that the drivers' self-tests compile for.
  for (const char *name : {"18t4520", "16t101", "16t202", "16t303", "18t404"}) {
    chipinfo_t *ci = chipinfo_get(nullptr, name);
    ASSERT_NE(ci, nullptr) << name;
    EXPECT_FALSE(chip_isTestMake(ci)) << name;
    // The second character tells the families apart in this list: 18t4520 must be a KOR18 device
    // and 16t101 must not.
    EXPECT_EQ(isKOR18(ci), name[1] == '8') << name;
    chipinfo_free(ci);
  }
  EXPECT_EQ(chipinfo_get(nullptr, "18T9999"), nullptr);
  reg_set_path(REG_DAT, nullptr);
}
