// The hex engine's data layer: error list, store and merge rules,
// deletion, search, code bytes and option-record checks, and the value
// operations (fill, mask, serial, string, checksums).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ihex/checksum.h"
#include "ihex/hexerr.h"
#include "ihex/hexmem.h"
#include "ihex/hexops.h"
#include "vector.h"

namespace {

// Only the addresses of these two count: they act as distinct note pointers.
int noteA, noteB;

// Gives the n bytes from a onwards, with -1 for an undefined address, so that one comparison
// checks both contents and gaps.
std::vector<int> bytesAt(hex_mem *m, uint64_t a, uint32_t n) {
  std::vector<int> v;
  for (uint32_t i = 0; i < n; i++)
    v.push_back(hex_hasByte(m, a + i) ? hex_getByte(m, a + i) : -1);
  return v;
}

// Reads the codes by index, oldest first, and leaves the error list as it was.
std::vector<uint32_t> errorCodes() {
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < hex_errorCount(); i++)
    v.push_back(hex_getError(i).code);
  return v;
}

// The error list is shared by all images rather than kept in one, so it is cleared before each
// test; otherwise errors of an earlier test would show up in the comparisons.
struct Image : ::testing::Test {
  hex_mem *m;
  void SetUp() override {
    hex_clearErrors();
    m = hex_memNew();
  }
  void TearDown() override { hex_memFree(m); }
};

} // namespace

TEST(HexErrors, ListAndCurrentCode) {
  hex_clearErrors();
  EXPECT_EQ(hex_errno(), 0u);
  // An index past the end gives a record with its own error code, so reading from an empty list is
  // allowed.
  EXPECT_EQ(hex_getError(0).code, (uint32_t)HEX_EBADINDEX);
  hex_setError(HEX_ECLASH, (uint64_t)0x10);
  hex_setError(HEX_EUNKNOWNREC, 3u, 6u);
  // hex_errno gives the latest error, while hex_popError takes the oldest off the list. After the
  // pop, index 0 is therefore the second error set above.
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EUNKNOWNREC);
  hex_error e = hex_popError();
  EXPECT_EQ(e.code, (uint32_t)HEX_ECLASH);
  EXPECT_EQ(e.address, 0x10u);
  EXPECT_STREQ(e.name, "ECLASH");
  e = hex_getError(0);
  EXPECT_EQ(e.arg1, 3u);
  EXPECT_EQ(e.arg2, 6u);
  EXPECT_STREQ(hex_errorName(36), "Unknown");
  hex_clearErrors();
  EXPECT_EQ(hex_errorCount(), 0u);
}

TEST_F(Image, StoreRules) {
  EXPECT_TRUE(hex_putByte(m, 5, 1));
  // Storing an equal value again succeeds and does not count twice; a different value is refused
  // and the old one stays.
  EXPECT_TRUE(hex_putByte(m, 5, 1));
  EXPECT_EQ(hex_countBytes(m), 1u);
  EXPECT_FALSE(hex_putByte(m, 5, 2));
  EXPECT_EQ(hex_getByte(m, 5), 1);
  EXPECT_TRUE(hex_forceByte(m, 5, 3)); // over unforced data: silent
  // The note is set before the next forced store so that the error it raises, at index 1 of the
  // list, carries this pointer.
  hex_setNoteRange(m, 5, 5, &noteA);
  EXPECT_TRUE(hex_forceByte(m, 5, 4)); // over forced data: reported
  ASSERT_EQ(errorCodes(), (std::vector<uint32_t>{HEX_ECLASH, HEX_ECLOBBERED}));
  EXPECT_EQ(hex_getError(1).note, &noteA);
  EXPECT_EQ(hex_getByte(m, 5), 4);

  hex_clearErrors();
  // Address 8 holds no data yet; the preserved mark alone is enough to refuse even a forced store.
  hex_markPreserved(m, 8, 8, true);
  EXPECT_FALSE(hex_forceByte(m, 8, 0));
  hex_preserveRange(m, 5, 5);
  EXPECT_FALSE(hex_putByte(m, 5, 4)); // even an equal value
  EXPECT_EQ(errorCodes(), (std::vector<uint32_t>{HEX_EPRESERVED, HEX_EPRESERVED}));
  // The refused store at 8 has not moved the bounds: 5 is still both the lowest and the highest
  // address.
  EXPECT_EQ(hex_getLoAddr(m), 5u);
  EXPECT_EQ(hex_getHiAddr(m), 5u);
}

TEST_F(Image, SparseHighAddressesDoNotAlias) {
  const uint64_t far = 0x123456789A00ull;
  hex_putByte(m, 0x00, 1);
  hex_putByte(m, far, 2);
  hex_putByte(m, hex_maxAddress(), 3);
  EXPECT_EQ(hex_getByte(m, 0), 1);
  EXPECT_EQ(hex_getByte(m, far), 2);
  // The low 32 bits of far are 0x56789A00. A store that cut addresses to 32 bits would wrongly
  // find a byte there.
  EXPECT_FALSE(hex_hasByte(m, far & 0xFFFFFFFF));
  EXPECT_EQ(hex_getHiAddr(m), hex_maxAddress());
  bool found;
  // Starting at 1 passes the byte at 0, so the next defined byte is the one at far, below the one
  // at the top address.
  EXPECT_EQ(hex_findByte(m, 1, hex_maxAddress(), &found), far);
  EXPECT_TRUE(found);
  hex_findByte(m, 1, 0xFFFF, &found);
  EXPECT_FALSE(found);
  // With no note set anywhere, nothing ends the range before the limit that was passed in.
  EXPECT_EQ(hex_findNoteRange(m, 0, hex_maxAddress()), hex_maxAddress());
}

TEST_F(Image, MergeRules) {
  hex_mem *s = hex_memNew();
  hex_putByte(m, 0x10, 1);
  hex_putByte(m, 0x11, 2);
  hex_putByte(s, 0x10, 1);  // same: no error
  hex_putByte(s, 0x11, 9);  // clash
  hex_putByte(s, 0x300, 7); // a page the destination lacks
  hex_setNoteRange(s, 0x300, 0x300, &noteB);
  // One clash makes the whole copy return false, yet the other bytes still arrive: 0x300 comes
  // over with its note, which makes three bytes in the destination.
  EXPECT_FALSE(copyRows(m, s, false));
  EXPECT_EQ(errorCodes(), (std::vector<uint32_t>{HEX_ECLASH}));
  EXPECT_EQ(bytesAt(m, 0x10, 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(hex_getByte(m, 0x300), 7);
  EXPECT_EQ(hex_getNote(m, 0x300), &noteB);
  EXPECT_EQ(hex_countBytes(m), 3u);
  EXPECT_EQ(hex_getHiAddr(m), 0x300u);

  // A refused byte must not widen the bounds: only stored bytes do.
  hex_mem *t = hex_memNew();
  hex_putByte(t, 0x11, 5);
  hex_mem *u = hex_memNew();
  hex_putByte(u, 0x11, 6);
  hex_putByte(u, 0x11 + 0x100000, 6);
  hex_markPreserved(t, 0x11 + 0x100000, 0x11 + 0x100000, true);
  hex_clearErrors();
  // With true as the last argument the clash at 0x11 is overwritten with 6. The preserved address
  // 0x100011 still refuses its byte, so the copy returns false and the upper bound stays at 0x11.
  EXPECT_FALSE(copyRows(t, u, true));
  EXPECT_EQ(hex_getHiAddr(t), 0x11u);
  EXPECT_EQ(hex_getByte(t, 0x11), 6);
  hex_memFree(s);
  hex_memFree(t);
  hex_memFree(u);
}

TEST_F(Image, DeleteTightensBounds) {
  for (uint64_t a : {0x10, 0x11, 0x12, 0x500})
    hex_putByte(m, a, 1);
  hex_forceByte(m, 0x20, 1);
  // The last argument is a count, not an end address, and a count of zero is refused. A count of
  // 0x11 from 0 deletes up to 0x10, which leaves 0x11 as the lowest address.
  EXPECT_FALSE(hex_deleteBytes(m, 0, 0));
  EXPECT_TRUE(hex_deleteBytes(m, 0, 0x11));
  EXPECT_EQ(hex_getLoAddr(m), 0x11u);
  // This covers 0x400 to 0x5FF and so takes the byte at 0x500; the highest one left is the forced
  // byte at 0x20.
  EXPECT_TRUE(hex_deleteBytes(m, 0x400, 0x200));
  EXPECT_EQ(hex_getHiAddr(m), 0x20u);
  hex_clearErrors();
  EXPECT_TRUE(hex_deleteBytes(m, 0x20, 1));
  EXPECT_EQ(errorCodes(), (std::vector<uint32_t>{HEX_ECLOBBERED}));
  // The deleted byte keeps its forced flag, but it holds no data any more:
  // a later forced store there is a store into an undefined byte, silent.
  EXPECT_EQ(hex_pageData(m, 0x20)[256 + 0x20], HEXF_FORCED);
  hex_clearErrors();
  EXPECT_TRUE(hex_forceByte(m, 0x20, 2));
  EXPECT_EQ(hex_errorCount(), 0u);
  EXPECT_TRUE(hex_deleteBytes(m, 0x20, 1));
  hex_clearErrors();
  hex_deleteBytes(m, 0, 0x1000);
  EXPECT_EQ(hex_countBytes(m), 0u);
  // An empty image gives 0 as its lowest address, just like one with data at 0, so only the byte
  // count tells the two apart.
  EXPECT_EQ(hex_getLoAddr(m), 0u);
}

TEST_F(Image, FindAlignmentOverlapAndEnd) {
  // Data from 0; the pattern BE EF at 6 and 8.
  const uint8_t data[] = {0, 1, 2, 3, 4, 5, 0xBE, 0xEF, 0xBE, 0xEF, 0xAA, 0xAA, 0xAA};
  hex_putBytes(m, 0, data, sizeof data);
  // Alignment counts from address 0, not from the start: with start 5 and alignment 4 the match at
  // 6 is passed over and 8 is found. With end 9 the match at 8 drops out because its second byte
  // lies at 9. The three AA bytes match at 10 and 11, or only at 10 without overlap, since a match
  // at 12 would lack its second byte.
  struct Case {
    std::vector<uint8_t> code;
    uint64_t start, end;
    uint32_t align;
    bool overlap;
    std::vector<uint64_t> want;
  } cases[] = {
      {{0xBE, 0xEF}, 5, 100, 4, true, {8}},
      {{0xBE, 0xEF}, 0, 100, 1, true, {6, 8}},
      {{0xBE, 0xEF}, 0, 9, 1, true, {6}}, // the end itself is never searched
      {{0xAA, 0xAA}, 0, 100, 1, true, {10, 11}},
      {{0xAA, 0xAA}, 0, 100, 1, false, {10}},
      {{0x12}, 0, 100, 1, true, {}},
  };
  for (const Case &c : cases) {
    findspec *fs = findspec_new();
    for (uint8_t b : c.code)
      findspec_addSearchCode(fs, b);
    findspec_setStart(fs, c.start);
    findspec_setEnd(fs, c.end);
    findspec_setAlignment(fs, c.align);
    fs->allowOverlap = c.overlap;
    Vector *v = hex_find(m, fs);
    std::vector<uint64_t> got;
    for (uint32_t i = 0; i < hex_countMatches(v); i++)
      got.push_back(hex_getMatch(v, i)->address);
    EXPECT_EQ(got, c.want) << "start " << c.start << " align " << c.align;
    hex_freeMatches(v);
    findspec_free(fs);
  }
}

TEST(HexCodeBytes, ValuesAndArithmetic) {
  hex_clearErrors();
  // The last argument puts the most significant byte first. Without it 0x1234 is held as 34 12,
  // and the text still reads 1234 because it starts from the last byte.
  codebytes *cb = cb_fromValue(0x1234, 2, false);
  EXPECT_EQ(cb->bytes[0], 0x34);
  EXPECT_STREQ(cb_toText(cb), "1234");
  cb_free(cb);
  cb = cb_fromValue(0x1234, 2, true);
  EXPECT_EQ(cb->bytes[0], 0x12);
  cb_free(cb);
  // Nine bytes are more than a 64-bit value can fill, so no object is made and the result is null.
  EXPECT_EQ(cb_fromValue(1, 9, false), nullptr);
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EARG);
  const uint8_t v[] = {0x00, 0xFF};
  cb = cb_fromBytes(v, 2, false);
  cb_add(cb, 1, true); // big-endian 00FF + 1
  EXPECT_EQ(cb->bytes[0], 0x01);
  EXPECT_EQ(cb->bytes[1], 0x00);
  cb_add(cb, -2, true); // 0100 - 2, borrowing across the bytes
  EXPECT_EQ(cb->bytes[0], 0x00);
  EXPECT_EQ(cb->bytes[1], 0xFE);
  cb_free(cb);
}

TEST(HexSpecs, Checks) {
  hex_clearErrors();
  fillspec *fs = fillspec_new();
  fillspec_setWidth(fs, 1);
  EXPECT_FALSE(fillspec_addValue(fs, 0x100));
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EWIDEVALUE);
  fillspec_addValue(fs, 1);
  // An increment goes with a single value: once it is set, a second value is refused.
  fillspec_setIncrement(fs, 1);
  EXPECT_FALSE(fillspec_addValue(fs, 2));
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EINC);
  fillspec_free(fs);

  ckspec *ck = ckspec_new(7);
  EXPECT_FALSE(ckspec_setResultWidth(ck, 1));
  EXPECT_FALSE(ckspec_setResultWidth(ck, 4));
  EXPECT_TRUE(ckspec_setResultWidth(ck, 2));
  ckspec_free(ck);
  EXPECT_EQ(ckspec_new(6), nullptr);

  ck = ckspec_new(1);
  ckspec_setRange(ck, 0, 0xFF);
  hex_clearErrors();
  // A result inside its own checksum range is reported but still accepted: the call returns true
  // and the destination is kept, so a code in hex_errno does not by itself mean that the call
  // failed.
  EXPECT_TRUE(ckspec_setResultDest(ck, 0x10));
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EOVERLAPS);
  EXPECT_EQ(ck->resultDest, 0x10u);
  ckspec_setResultWidth(ck, 3);
  EXPECT_FALSE(ckspec_setCodeBase(ck, 2));
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EBADCODEBASE);
  ckspec_setResultWidth(ck, 4);
  ckspec_setCodeBase(ck, 2);
  ckspec_addCodeByte(ck, 0x34);
  // The four result bytes are split into groups of two, each followed by the code byte 0x34, which
  // makes 4 + 2 = 6 bytes. From 0x10 the first code byte stands at 0x12, and 0x13 begins the
  // second group.
  EXPECT_EQ(ckspec_resultSize(ck), 6u);
  EXPECT_TRUE(ckspec_isCodeAddress(ck, 0x12));
  EXPECT_FALSE(ckspec_isCodeAddress(ck, 0x13));
  ckspec_free(ck);

  findspec *f = findspec_new();
  // The refused zero leaves the alignment at 1.
  EXPECT_FALSE(findspec_setAlignment(f, 0));
  EXPECT_EQ(f->alignment, 1u);
  findspec_free(f);
}

TEST_F(Image, FillModesAndAnchoring) {
  fillspec *fs = fillspec_new();
  fillspec_addValue(fs, 0x1234);
  // The pattern is tied to absolute addresses, low byte first: even addresses take 0x34 and odd
  // ones 0x12. A fill from 0x101 therefore begins with 0x12.
  fillspec_setStart(fs, 0x101);
  fillspec_setEnd(fs, 0x104);
  EXPECT_TRUE(hex_fill(m, fs));
  EXPECT_EQ(bytesAt(m, 0x101, 4), (std::vector<int>{0x12, 0x34, 0x12, 0x34}));
  fillspec_free(fs);

  // The increment counts every address passed, written or not.
  hex_memClear(m);
  hex_putByte(m, 0, 0xEE);
  hex_putByte(m, 1, 0xEE);
  fs = fillspec_new();
  // The value grows by one for each two-byte word. 0x0010 belongs to addresses 0 and 1, which
  // already hold 0xEE and are kept, so address 2 begins with 0x0011, stored as 11 00.
  fillspec_addValue(fs, 0x0010);
  fillspec_setIncrement(fs, 1);
  fillspec_setStart(fs, 0);
  fillspec_setEnd(fs, 5);
  EXPECT_TRUE(hex_fill(m, fs));
  EXPECT_EQ(bytesAt(m, 0, 6), (std::vector<int>{0xEE, 0xEE, 0x11, 0x00, 0x12, 0x00}));
  fillspec_free(fs);

  // Mode 3: only blocks that hold data, and only inside start..end.
  hex_memClear(m);
  hex_putByte(m, 0x05, 0xAA);
  hex_putByte(m, 0x25, 0xAA);
  fs = fillspec_new();
  fillspec_setWidth(fs, 1);
  fillspec_addValue(fs, 0xFF);
  // The byte at 0x05 lies before the start, yet it still makes 0x00 to 0x0F a block with data, so
  // the part from 0x08 on is filled.
  fillspec_setStart(fs, 0x08);
  fillspec_setEnd(fs, 0x2F);
  fillspec_setMode(fs, 3);
  fillspec_setAlign(fs, 16);
  EXPECT_TRUE(hex_fill(m, fs));
  EXPECT_EQ(bytesAt(m, 0x00, 1), (std::vector<int>{-1})); // before the start
  EXPECT_EQ(bytesAt(m, 0x08, 1), (std::vector<int>{0xFF}));
  EXPECT_EQ(bytesAt(m, 0x10, 1), (std::vector<int>{-1})); // a block without data
  EXPECT_EQ(bytesAt(m, 0x2F, 1), (std::vector<int>{0xFF}));
  // Two bytes were there before; the fill adds 0x08 to 0x0F, which is 8, and 0x20 to 0x2F without
  // the occupied 0x25, which is 15.
  EXPECT_EQ(hex_countBytes(m), 2u + 8u + 15u);
  fillspec_free(fs);

  // Mode 3 over the whole address space passes the empty blocks in one
  // step; the counting pattern still advances with every address.
  const uint64_t far = 0x1000000000020ull;
  hex_memClear(m);
  hex_putByte(m, 0x05, 0xAA);
  hex_putByte(m, far + 5, 0xAA);
  fs = fillspec_new();
  fillspec_addValue(fs, 0x0100);
  fillspec_setIncrement(fs, 1);
  fillspec_setStart(fs, 0);
  fillspec_setEnd(fs, hex_maxAddress());
  fillspec_setMode(fs, 3);
  EXPECT_TRUE(hex_fill(m, fs));
  EXPECT_EQ(bytesAt(m, 0, 4), (std::vector<int>{0x00, 0x01, 0x01, 0x01}));
  // By this address far / 2 = 0x800000000010 words have gone by. Only the low 16 bits stay in a
  // two-byte value, so it is 0x0100 + 0x10 = 0x0110, stored as 10 01.
  EXPECT_EQ(bytesAt(m, far, 2), (std::vector<int>{0x10, 0x01}));
  EXPECT_EQ(bytesAt(m, far + 0xE, 2), (std::vector<int>{0x17, 0x01}));
  EXPECT_EQ(hex_countBytes(m), 32u);
  fillspec_free(fs);
}

TEST_F(Image, MaskSerialString) {
  // Data of all ones makes each masked byte equal to the mask applied to it.
  const uint8_t d[] = {0xFF, 0xFF, 0xFF};
  hex_putBytes(m, 0, d, 3);
  maskspec *ms = maskspec_new();
  maskspec_addMask(ms, 0x3F);
  maskspec_addMask(ms, 0xF0);
  // Address 0 lies before the start and stays untouched. The mask index is the address modulo 2,
  // so address 1 takes the second mask and address 2 the first.
  maskspec_setStart(ms, 1);
  EXPECT_TRUE(hex_mask(m, ms));
  EXPECT_EQ(bytesAt(m, 0, 3), (std::vector<int>{0xFF, 0xF0, 0x3F})); // by absolute address
  maskspec_free(ms);

  serialspec *ss = serialspec_new();
  cb_append(ss->codes, 0x12);
  cb_append(ss->codes, 0x34);
  ss->addrInc = -2;
  serialspec_setRepts(ss, 3);
  serialspec_setStart(ss, 2);
  // Three copies going down by 2 from address 2 would lie at 2, 0 and -2. From address 4 they lie
  // at 4, 2 and 0, which fits.
  EXPECT_FALSE(hex_serial(m, ss));
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EBELOWZERO);
  hex_memClear(m);
  serialspec_setStart(ss, 4);
  EXPECT_TRUE(hex_serial(m, ss));
  EXPECT_EQ(bytesAt(m, 0, 6), (std::vector<int>{0x12, 0x34, 0x12, 0x34, 0x12, 0x34}));
  // |step| x (repetitions - 1) wraps past 2^64: still below zero, nothing stored.
  hex_memClear(m);
  hex_clearErrors();
  // The full product is 2^66 - 2^36 + 16, which leaves 0xFFFFFFF000000010 in 64 bits. That is less
  // than the start address, so a check on the wrapped product would let this case through.
  ss->addrInc = -(int64_t)0x3FFFFFFF8;
  serialspec_setRepts(ss, 0xFFFFFFFFu);
  serialspec_setStart(ss, 0xFFFFFFFFFFFFFFF0ull);
  EXPECT_FALSE(hex_serial(m, ss));
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EBELOWZERO);
  EXPECT_EQ(hex_countBytes(m), 0u);
  serialspec_setRepts(ss, 3);
  ss->addrInc = 1;
  hex_clearErrors();
  // A step of 1 is shorter than the two code bytes, so each copy would land on the last byte of
  // the copy before it.
  EXPECT_FALSE(hex_serial(m, ss));
  EXPECT_EQ(hex_errno(), (uint32_t)HEX_EOVERLAPS);
  serialspec_free(ss);

  hex_memClear(m);
  stringspec *st = stringspec_new();
  stringspec_setString(st, "AB");
  stringspec_setPacked(st, true);
  stringspec_setStart(st, 0x20);
  hex_clearErrors();
  EXPECT_TRUE(hex_string(m, st));
  // Packing puts two 7-bit characters in one word: 0x41 << 7 | 0x42 = 0x20C2, stored low byte
  // first as C2 20. A zero word ends the string.
  EXPECT_EQ(bytesAt(m, 0x20, 4), (std::vector<int>{0xC2, 0x20, 0x00, 0x00}));
  // A packed string takes no code bytes, so this is refused.
  EXPECT_FALSE(stringspec_addCode(st, 0));
  stringspec_free(st);
}

TEST_F(Image, ChecksumEdgeCases) {
  const uint8_t d[] = {0x01, 0x02, 0x03, 0x04};
  hex_putBytes(m, 0, d, 4);
  // Type 1 adds bytes and type 2 adds 16-bit words, low byte first: 0x0201 + 0x0403 = 0x0604. The
  // negative type subtracts instead, giving 0x10000 - 0x0604 = 0xF9FC. For the CRC types the
  // offset is the starting value of the register, and -5 processes bits in reflected order.
  struct Case {
    int32_t type;
    uint64_t lo, hi, offset, poly, xorv;
    uint32_t width, rev, skipW;
    uint64_t want;
  } cases[] = {
      {2, 0, 3, 0, 0, 0, 8, 0, 0, 0x0604},
      {-2, 0, 3, 0, 0, 0, 2, 0, 0, 0xF9FC},
      {2, 1, 3, 0, 0, 0, 2, 0, 0, 0x0200 + 0x0403},  // weight by absolute address
      {1, 0, 3, 0, 0, 0, 1, 0, 2, 0x01 + 0x03},      // skip the odd bytes
      {5, 0, 3, 0xFFFF, 0x1021, 0, 2, 0, 0, 0x89C3}, // CRC-16/CCITT-FALSE of 01 02 03 04
      {5, 0, 3, 0xFFFF, 0x1021, 0, 2, 2, 0, 0},      // 02 01 04 03, filled in below
      {-5, 0, 3, 0xFFFFFFFF, 0x04C11DB7, 0xFFFFFFFF, 4, 0, 0, 0xB63CFBCD},
  };
  // The word-reversed CRC equals the plain CRC of the reversed bytes.
  hex_mem *r = hex_memNew();
  const uint8_t rd[] = {0x02, 0x01, 0x04, 0x03};
  hex_putBytes(r, 0, rd, 4);
  for (Case &c : cases) {
    ckspec *ck = ckspec_new(c.type);
    ckspec_setRange(ck, c.lo, c.hi);
    ckspec_setResultWidth(ck, c.width);
    ck->offset = c.offset;
    ck->poly = c.poly;
    ck->xorValue = c.xorv;
    ck->revWordWidth = c.rev;
    ck->skipWordWidth = c.skipW;
    codebytes *res = nullptr;
    if (c.rev) {
      ckspec *plain = ckspec_new(c.type);
      *plain = *ck;
      // The image r already holds the bytes swapped within each word, so reversal is switched off
      // for this reference run.
      plain->revWordWidth = 0;
      codebytes *pr = nullptr;
      ASSERT_TRUE(hex_checksum(r, plain, &pr));
      c.want = pr->bytes[0] | pr->bytes[1] << 8;
      cb_free(pr);
      // The structure copy shares with ck whatever ck points to, so only the structure itself is
      // released here; ckspec_free on it would release things that ck still uses.
      free(plain);
    }
    ASSERT_TRUE(hex_checksum(m, ck, &res));
    uint64_t got = 0;
    // The result bytes lie low byte first, so the value is put together from the last byte down,
    // whatever the width.
    for (uint32_t i = res->count; i-- > 0;)
      got = got << 8 | res->bytes[i];
    EXPECT_EQ(got, c.want) << "type " << c.type;
    cb_free(res);
    ckspec_free(ck);
  }
  hex_memFree(r);

  // Empty Fletcher ranges are impossible (ranges are inclusive); a result
  // over equal existing bytes needs no store.
  ckspec *ck = ckspec_new(1);
  ckspec_setRange(ck, 0, 3);
  ckspec_setResultWidth(ck, 1);
  ckspec_setResultDest(ck, 0x10);
  // 0x0A is the sum 1 + 2 + 3 + 4, so the result equals the byte already at its destination.
  hex_putByte(m, 0x10, 0x0A);
  hex_clearErrors();
  EXPECT_TRUE(hex_checksum(m, ck, nullptr));
  ckspec_setRange(ck, 0, 0x20); // now covers undefined bytes too
  hex_clearErrors();
  codebytes *res = nullptr;
  EXPECT_FALSE(hex_checksum(m, ck, &res)); // 0x0A + 0x0A differs from the byte at 0x10
  EXPECT_EQ(hex_getError(0).code, (uint32_t)HEX_EUNDEFADDR);
  EXPECT_EQ(hex_getError(0).address, 4u);
  ckspec_free(ck);

  // A sum over the whole address space reads only the pages that exist;
  // the undefined stretch is still reported from its lowest to its highest.
  hex_putByte(m, 0x1000000000001ull, 0x80);
  ck = ckspec_new(2);
  ckspec_setRange(ck, 0, hex_maxAddress());
  hex_clearErrors();
  ASSERT_TRUE(hex_checksum(m, ck, &res));
  // The byte 0x80 stands at an odd address and counts as the high half of its word, 0x8000, while
  // the 0x0A at the even address 0x10 counts as it is.
  EXPECT_EQ(res->bytes[0] | res->bytes[1] << 8, 0x0604 + 0x0A + 0x8000);
  EXPECT_EQ(hex_getError(0).address, 4u);
  EXPECT_TRUE(hex_getError(0).skipped);
  EXPECT_EQ(hex_getError(hex_errorCount() - 1).address, hex_maxAddress());
  cb_free(res);
  ckspec_free(ck);
}
