// The data EEPROM model (runtime/EEPROM.md), by hand-written words on a
// four-bank chip with a 128-byte EEPROM: EEDATA 0x10C, EEADR 0x10D (bank
// 2), EECON1 0x18C, EECON2 0x18D (bank 3), EEIF in PIR2 (0x0D) bit 4.
#include "ksim_test.h"

enum { ST = 3, INTCON = 11, PIR2 = 0x0D, EEDATA = 0x10C, EEADR = 0x10D, EECON1 = 0x18C };
enum { RD = 1, WR = 2, WREN = 4, EEIF = 0x10, BANK2 = 0x40 | 0x18, BANK3 = 0x60 | 0x18 };
// words (file fields are the offset in the bank)
enum : uint32_t {
  MOVLW55 = 0x3055,
  MOVLWAA = 0x30AA,
  MOVWF_EECON2 = 0x008D,
  BSF_WR = 0x148C,
  BSF_RD = 0x140C,
  BTFSC_WR = 0x188C,
  NOP = 0,
  SLEEP = 0x0063
};
static uint32_t goto_(uint32_t a) {
  return 0x2800 | a;
}

// The state of an enabled write: EEADR 5, EEDATA 0x3C, WREN, bank 3.
static const KState WRITE5 = {{EEADR, 5},  {EEDATA, 0x3C},  {EECON1, WREN},
                              {ST, BANK3}, {KEE + 5, 0xFF}, {PIR2, 0}};
static KState with(KState s, const KState &more) {
  s.insert(s.end(), more.begin(), more.end());
  return s;
}

TEST(KsimEeprom, ReadsAndTimedWrites) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14EE");
  ASSERT_TRUE(m.ee.present);
  ASSERT_EQ(m.ee.mem.size(), 0x80u);
  ksim_cases(m,
             {
                 // bsf RD; bcf STATUS,5 (bank 2); movf EEDATA,w
                 {"read",
                  {{KEE + 5, 0x77}, {KEE + 0x7F, 0x12}, {EEADR, 5}, {ST, BANK3}},
                  {BSF_RD, 0x1283, 0x080C},
                  3,
                  {{KW, 0x77}, {EECON1, 0}, {KEEBAD, 0}}},
                 {"read of the last byte",
                  {{KEE + 0x7F, 0x12}, {EEADR, 0x7F}, {ST, BANK3}},
                  {BSF_RD, 0x1283, 0x080C},
                  3,
                  {{KW, 0x12}}},
                 {"EECON2 reads as 0",
                  {{ST, BANK3}, {KW, 9}},
                  {MOVLW55, MOVWF_EECON2, 0x080D},
                  3,
                  {{KW, 0}}},
                 {"an enabled write is busy: WR set, the byte not written yet",
                  WRITE5,
                  {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR},
                  5,
                  {{EECON1, WREN | WR}, {KEE + 5, 0xFF}, {KEEW, 0}, {KEEBAD, 0}, {PIR2, 0}}},
                 {"bcf WR while busy does not clear it",
                  WRITE5,
                  {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR, 0x108C},
                  6,
                  {{EECON1, WREN | WR}, {KEEBAD, 0}}},
                 // the write, then a wait: btfsc WR; goto $-1 (3 cycles a turn)
                 {"the byte is written after the write time, WR cleared, EEIF set",
                  WRITE5,
                  {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR, BTFSC_WR, goto_(5), NOP},
                  5 + 2 * 334 + 1,
                  {{EECON1, WREN}, {KEE + 5, 0x3C}, {KEEW, 1}, {PIR2, EEIF}, {KPC, 7}}},
                 // bank 2, EEDATA = 0x99, bank 3, wait, then NOPs
                 {"the data is taken when WR is set",
                  WRITE5,
                  {MOVLW55, MOVWF_EECON2, MOVLWAA,  MOVWF_EECON2, BSF_WR, 0x1283, 0x3099, 0x008C,
                   0x1683,  BTFSC_WR,     goto_(9), NOP,          NOP,    NOP,    NOP,    NOP,
                   NOP,     NOP,          NOP,      NOP,          NOP,    NOP,    NOP},
                  9 + 2 * 334,
                  {{KEE + 5, 0x3C}, {KEEW, 1}, {EEDATA, 0x99}}},
             });
}

// A program that ends (sleep, or a jump to itself) right after starting a
// write: the write completes before the run stops.
TEST(KsimEeprom, EndingProgramCompletesTheWrite) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14EE");
  const std::vector<uint32_t> start = {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR};
  for (uint32_t end : {(uint32_t)SLEEP, goto_(5)}) {
    std::vector<uint32_t> w = start;
    w.push_back(end);
    KCase c{"write, then the end",
            WRITE5,
            w,
            6,
            {{KEE + 5, 0x3C}, {KEEW, 1}, {EECON1, WREN}, {PIR2, EEIF}}};
    EXPECT_EQ(ksim_case(m, c), KSIM_SLEEP) << std::hex << end;
  }
  // no write in progress: the end changes nothing
  KCase idle{"idle end", WRITE5, {SLEEP}, 1, {{KEE + 5, 0xFF}, {KEEW, 0}, {EECON1, WREN}}};
  EXPECT_EQ(ksim_case(m, idle), KSIM_SLEEP);
}

TEST(KsimEeprom, RefusedAccessesAreCounted) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14EE");
  struct {
    const char *what;
    KState before;
    std::vector<uint32_t> words;
  } rows[] = {
      {"no WREN",
       with(WRITE5, {{EECON1, 0}}),
       {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR}},
      {"no unlock", WRITE5, {BSF_WR}},
      {"0x55 twice", WRITE5, {MOVLW55, MOVWF_EECON2, MOVLW55, MOVWF_EECON2, BSF_WR}},
      {"0xAA alone", WRITE5, {NOP, NOP, MOVLWAA, MOVWF_EECON2, BSF_WR}},
      {"a cycle between 0x55 and 0xAA",
       WRITE5,
       {MOVLW55, MOVWF_EECON2, NOP, MOVLWAA, MOVWF_EECON2, BSF_WR}},
      {"a cycle between 0xAA and WR",
       WRITE5,
       {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, NOP, BSF_WR}},
      {"program-memory write (EEPGD)",
       with(WRITE5, {{EECON1, WREN | 0x80}}),
       {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR}},
  };
  for (const auto &r : rows) {
    KCase c{r.what, r.before, r.words, (unsigned)r.words.size(), {}};
    EXPECT_EQ(ksim_case(m, c), KSIM_RUNNING) << r.what;
    EXPECT_EQ(m.ee.bad, 1u) << r.what;
    EXPECT_FALSE(m.ee.busy) << r.what;
    EXPECT_EQ(ksim_peek(m, EECON1) & WR, 0) << r.what;
    EXPECT_EQ(m.ee.mem[5], 0xFF) << r.what;
  }
  // a read and a second write while the first is busy are refused; the
  // first completes
  KCase busy{"busy",
             WRITE5,
             {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR, BSF_RD, MOVLW55, MOVWF_EECON2,
              MOVLWAA, MOVWF_EECON2, BSF_WR},
             11,
             {{KEEBAD, 1}, {EECON1, WREN | WR}}};
  ksim_cases(m, {busy});
  // the same words with the poke of a new EEDATA: a read during the write
  // does not overwrite EEDATA
  KCase rd{"read during write",
           with(WRITE5, {{0x10C, 0x11}}),
           {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR, BSF_RD},
           6,
           {{KEEBAD, 1}, {EEDATA, 0x11}}};
  ksim_cases(m, {rd});
}

// An interrupt taken inside the unlock voids it; with GIE cleared around
// the sequence the same interrupt waits and the write goes through.
TEST(KsimEeprom, InterruptInsideTheUnlock) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14EE");
  KsimIrqSrc src;
  std::string err;
  ASSERT_TRUE(ksim_irq_source(m, "", src, err)) << err;
  m.irqs.push_back({4, "", false}); // after the 0x55 write
  m.irq_src.push_back(src);
  // 0: goto 0x10; 4: bcf INTCON,2; retfie; 0x10: movlw 0x55 ... bsf WR
  std::vector<uint32_t> w(0x20, NOP);
  w[0] = goto_(0x10);
  w[4] = 0x110B;
  w[5] = 0x0009;
  std::vector<uint32_t> seq = {MOVLW55, MOVWF_EECON2, MOVLWAA, MOVWF_EECON2, BSF_WR};
  std::copy(seq.begin(), seq.end(), w.begin() + 0x10);
  KCase open{"interrupt in the sequence",
             with(WRITE5, {{INTCON, 0xA0}}),
             w,
             10,
             {{KEEBAD, 1}, {EECON1, WREN}}};
  ksim_cases(m, {open});
  KCase shut{
      "interrupts off", with(WRITE5, {{INTCON, 0x20}}), w, 10, {{KEEBAD, 0}, {EECON1, WREN | WR}}};
  ksim_cases(m, {shut});
}

// The image comes from the hex's EEPROM range: one byte a word, low byte.
TEST(KsimEeprom, LoadedFromTheHex) {
  KsimMachine m = ksim_make(KSIM_M14, "m14.ini", "KM14EE");
  std::string err;
  // words 0x2100, 0x2101 = 0xAB, 0xCD; word 0x217F = 0x42; word 0x2180
  // (past the range) = 0x99; program: sleep
  std::string hex = ":020000040000FA\n"
                    ":0200000063009B\n"
                    ":04420000AB00CD0042\n"
                    ":0242FE0042007C\n"
                    ":02430000990022\n"
                    ":00000001FF\n";
  ASSERT_TRUE(ksim_load_hex_text(m, hex, err)) << err;
  EXPECT_EQ(m.ee.mem[0], 0xAB);
  EXPECT_EQ(m.ee.mem[1], 0xCD);
  EXPECT_EQ(m.ee.mem[2], 0xFF);
  EXPECT_EQ(m.ee.mem[0x7F], 0x42);
  uint32_t b;
  EXPECT_TRUE(ksim_ee_addr(m, 0x2101, b));
  EXPECT_EQ(b, 1u);
  EXPECT_TRUE(ksim_ee_addr(m, 0x7F, b));
  EXPECT_FALSE(ksim_ee_addr(m, 0x80, b));
  // power-on with RAM filled: RD, WR and WREN start clear, so setting
  // EEPGD back to 0 (a read-modify-write of EECON1) starts no read
  m.ram_fill = 0xA5;
  ksim_power_on(m);
  EXPECT_EQ(ksim_peek(m, EECON1) & (RD | WR | WREN), 0);
  // a chip without the EEPROM registers has no model
  KsimMachine n = ksim_make(KSIM_M14, "m14.ini", "KM14D");
  EXPECT_FALSE(n.ee.present);
}
