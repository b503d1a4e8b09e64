// The table-pointer width.
#include "tblptr18.h"
#include "alert.h"
#include "debug.h"

namespace {
// Works out how many table-pointer bytes const reads must load themselves, from evidence gathered
// during the run. The note functions record facts in one shared state, and computed derives the
// width from them on demand, so their order does not matter before the freeze. tblptr18_freeze
// fixes the width; later notes are still recorded, but needing more raises 1283. tblptr18_reset
// must come first, since it supplies the chip and drops all earlier evidence.
struct State {
  tblptr18_chip chip;
  bool pmRead, twoBytes, threeBytes, farObject, farCodePtr, absConst;
  uint32_t absConstTop;
  uint32_t constSize; // never shrinks
  uint32_t constLow;  // lowest const address (0xFFFFFFFF: none)
  bool constNoted;
  bool frozen;
  uint32_t frozenWidth;
  uint32_t reported; // the widest width 1283 was raised for
};
State st;

uint32_t maxu(uint32_t a, uint32_t b) {
  return a > b ? a : b;
}

// The width the evidence asks for.
uint32_t computed(void) {
  uint32_t k = 0;
  if (st.pmRead) {
    if (!st.chip.legacy) {
      if (st.chip.romTop > 0xFFFF) return 3;
      k = 2;
    } else {
      // A far code pointer counts only on a legacy chip and once program memory is read, whichever
      // was noted first.
      if (st.farCodePtr) return 3;
      DB_ASSERT(st.chip.cpSize != 0);
      k = st.chip.cpSize;
      if (k == 3) return 3;
    }
  }
  if (st.threeBytes) return 3;
  if (st.twoBytes) k = maxu(k, 2);
  if (st.farObject) return 3;
  if (st.absConst) {
    if (st.absConstTop > 0xFFFF) return 3;
    k = maxu(k, 2);
  }
  // Without const data the other evidence alone decides, and the width may be 0.
  if (st.constSize == 0) return k;
  if (st.absConst) return st.chip.romTop < 0xFFFF ? 2 : 3;
  // From const data alone, 200 bytes starting below 0x10000 give 1 and 300 bytes give 2 if the
  // medium limit allows.
  if (constFitsSmall()) return maxu(k, 1);
  if (constFitsMedium()) return maxu(k, 2);
  return 3;
}

// After the freeze, evidence that asks for more is an error.
void check(void) {
  if (!st.frozen) return;
  uint32_t w = computed();
  // Frozen at 1, evidence for 2 is reported once; more evidence for 2 is silent, and evidence for
  // 3 is reported again.
  if (w > st.frozenWidth && w > st.reported) {
    st.reported = w;
    alert_num(1283, (unsigned long)w);
  }
}
} // namespace

void tblptr18_reset(const tblptr18_chip &chip) {
  st = State();
  st.chip = chip;
  st.constLow = 0xFFFFFFFFu;
}

void tblptr18_noteProgramRead(void) {
  st.pmRead = true;
  check();
}
void tblptr18_noteTwoBytes(void) {
  st.twoBytes = true;
  check();
}
void tblptr18_noteThreeBytes(void) {
  st.threeBytes = st.twoBytes = true;
  check();
}
void tblptr18_noteFarObject(void) {
  st.farObject = true;
  check();
}
void tblptr18_noteFarCodePointer(void) {
  st.farCodePtr = true;
  check();
}
bool tblptr18_farCodePointer(void) {
  return st.farCodePtr;
}
void tblptr18_noteAbsConst(uint32_t lastAddress) {
  st.absConst = true;
  st.absConstTop = maxu(st.absConstTop, lastAddress);
  check();
}
void tblptr18_noteConstData(uint32_t size, uint32_t lowestAddress) {
  // Set even for size 0, so "noted" differs from having const data.
  st.constNoted = true;
  st.constSize = maxu(st.constSize, size);
  if (lowestAddress < st.constLow) st.constLow = lowestAddress;
  check();
}

bool tblptr18_constNoted(void) {
  return st.constNoted;
}
uint32_t tblptr18_constSize(void) {
  return st.constSize;
}
uint32_t tblptr18_constLowest(void) {
  return st.constLow;
}

bool constFitsSmall(void) {
  return st.constSize > 0 && st.constSize < 254 && st.constLow < 0x10000;
}
bool constFitsMedium(void) {
  // The limit is 65535 less the RAM size: with 4096 bytes of RAM, const data must stay below 61439
  // bytes.
  return st.constSize > 0 && st.constSize < 65535u - st.chip.ramSize && st.constLow < 0x10000;
}

uint32_t activeTblptrBytes(void) {
  // Before the freeze the answer can still change with the next note.
  return st.frozen ? st.frozenWidth : computed();
}

uint32_t activeTblptrBytesForPredicates(bool minqcg) {
  return minqcg ? 3 : activeTblptrBytes();
}

void tblptr18_freeze(void) {
  // A second freeze keeps the first width.
  if (st.frozen) return;
  st.frozenWidth = computed();
  st.frozen = true;
}

bool tblptr18_frozen(void) {
  return st.frozen;
}
