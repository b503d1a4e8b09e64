// Paged memory image with a swap file.
#include "image.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "alert.h"
#include "osdep.h"

// Keeps a sparse, byte-addressed memory image in pages made on first store, each byte paired with
// a written flag. Access to page data goes through page_fetch, which stamps the page with a new
// tick; when the memory limit is reached, make_room sends the resident page with the oldest tick
// to its slot in the swap file. The Page records themselves stay in memory, so any, lo and hi can
// be tested without reading a page back. The fill pattern has to be set first, because a page
// takes it when it is made.
struct Page {
  uint32_t num;
  uint32_t lo, hi; // lowest and highest written address in it
  bool any;        // some byte written
  bool resident, dirty, swapped;
  uint64_t used; // last touch, for the LRU choice
  uint8_t *data; // IMAGE_PAGE bytes then IMAGE_PAGE flags, while resident
};

static Page *pages[IMAGE_MAXPAGES];
static uint32_t resident_count;
static uint64_t clock_tick;
static uint32_t fill_value;
static ObjByteOrder fill_order;
static bool have_any;
// highest is one past the last written byte, while hi in a page is the last written byte itself.
static uint32_t lowest, highest;
static FILE *swap_fp;
static char *swap_name;

void image_setFill(uint32_t fill, const ObjByteOrder *order) {
  fill_value = fill;
  fill_order = *order;
}

uint8_t image_fillByte(uint32_t a) {
  // The low byte everywhere; a second byte at its place in every 16-bit
  // word, a third at its place in every 32-bit word.
  uint8_t b = (uint8_t)fill_value;
  // With fill 0x1234 and o16[1] equal to 0, even addresses get 0x12 and odd ones 0x34. A zero byte
  // in the fill value is not placed, so the low byte stays there.
  if ((fill_value >> 8) & 0xFF && fill_order.o16[1] == a % 2) b = (uint8_t)(fill_value >> 8);
  if ((fill_value >> 16) & 0xFF && fill_order.o32[2] == a % 4) b = (uint8_t)(fill_value >> 16);
  return b;
}

uint8_t image_gapByte(uint32_t a) {
  for (int i = 0; i < 4; i++)
    if (fill_order.o32[i] == a % 4 && (fill_value >> (8 * i) & 0xFF))
      return (uint8_t)(fill_value >> (8 * i));
  for (int i = 0; i < 2; i++)
    if (fill_order.o16[i] == a % 2 && (fill_value >> (8 * i) & 0xFF))
      return (uint8_t)(fill_value >> (8 * i));
  return (uint8_t)fill_value;
}

static void swap_open(void) {
  if (swap_fp) return;
  swap_name = osdep_tempFile();
  if (!swap_name) alert_num(2082);
  swap_fp = fopen(swap_name, "w+b");
  if (!swap_fp) alert_num(141, "swap", swap_name);
}

static void swap_out(Page *p) {
  // A page unchanged since it was read back still has a valid copy in its slot, so it is dropped
  // without a write.
  if (p->dirty || !p->swapped) {
    swap_open();
    // The slot is fixed by the page number and holds data and flags, 2048 bytes: page 3 sits at
    // offset 6144.
    if (fseek(swap_fp, (long)p->num * 2 * IMAGE_PAGE, SEEK_SET) != 0) alert_num(417, swap_name);
    if (fwrite(p->data, 1, 2 * IMAGE_PAGE, swap_fp) != 2 * IMAGE_PAGE) alert_num(413, swap_name);
    p->swapped = true;
  }
  free(p->data);
  p->data = nullptr;
  p->resident = p->dirty = false;
  resident_count--;
}

static void make_room(void) {
  if (resident_count < IMAGE_INMEMORY) return;
  Page *victim = nullptr;
  for (Page *p : pages)
    if (p && p->resident && (!victim || p->used < victim->used)) victim = p;
  swap_out(victim);
}

// The page of number n in memory, made when create is set; null when it
// does not exist and create is not set.
static Page *page_fetch(uint32_t n, bool create) {
  Page *p = pages[n];
  if (!p && !create) return nullptr;
  if (!p) {
    // Room is made before the new page is entered in the table, so the page being made cannot be
    // the victim.
    make_room();
    p = pages[n] = (Page *)xmalloc(sizeof(Page));
    p->num = n;
    p->data = (uint8_t *)xmalloc(2 * IMAGE_PAGE);
    for (uint32_t i = 0; i < IMAGE_PAGE; i++)
      p->data[i] = image_fillByte(n * IMAGE_PAGE + i);
    p->resident = true;
    resident_count++;
  } else if (!p->resident) {
    make_room();
    p->data = (uint8_t *)xmalloc(2 * IMAGE_PAGE);
    if (fseek(swap_fp, (long)n * 2 * IMAGE_PAGE, SEEK_SET) != 0) alert_num(417, swap_name);
    if (fread(p->data, 1, 2 * IMAGE_PAGE, swap_fp) != 2 * IMAGE_PAGE) alert_num(414, swap_name);
    p->resident = true;
    resident_count++;
  }
  p->used = ++clock_tick;
  return p;
}

void image_store(uint32_t addr, const uint8_t *bytes, uint32_t count) {
  if (!count) return;
  // Subtracting from the limit avoids the wrap that addr + count could have.
  if (addr >= IMAGE_LIMIT || count > IMAGE_LIMIT - addr) alert_num(418);
  while (count) {
    uint32_t n = addr / IMAGE_PAGE, off = addr % IMAGE_PAGE;
    // A piece ends at the page end: 10 bytes at address 1020 become 4 on page 0 and 6 on page 1.
    uint32_t k = IMAGE_PAGE - off < count ? IMAGE_PAGE - off : count;
    Page *p = page_fetch(n, true);
    uint8_t *flags = p->data + IMAGE_PAGE;
    for (uint32_t i = 0; i < k; i++)
      if (flags[off + i] && p->data[off + i] != bytes[i]) {
        alert_num(1343, (unsigned long)(addr + i), p->data[off + i], bytes[i]);
        break;
      }
    memcpy(p->data + off, bytes, k);
    memset(flags + off, 1, k);
    // Both range tests need the old value of any, so it is set after lo and hi.
    if (!p->any || addr < p->lo) p->lo = addr;
    if (!p->any || addr + k - 1 > p->hi) p->hi = addr + k - 1;
    p->any = p->dirty = true;
    if (!have_any || addr < lowest) lowest = addr;
    if (!have_any || addr + k > highest) highest = addr + k;
    have_any = true;
    addr += k;
    bytes += k;
    count -= k;
  }
}

uint8_t image_get(uint32_t a, bool *written) {
  *written = false;
  if (a >= IMAGE_LIMIT || !pages[a / IMAGE_PAGE]) return image_fillByte(a);
  Page *p = page_fetch(a / IMAGE_PAGE, false);
  *written = p->data[IMAGE_PAGE + a % IMAGE_PAGE] != 0;
  return p->data[a % IMAGE_PAGE];
}

bool image_empty(void) {
  return !have_any;
}
uint32_t image_lowest(void) {
  return lowest;
}
uint32_t image_highest(void) {
  return highest;
}

bool image_nextWritten(uint32_t a, uint32_t *found) {
  while (a < IMAGE_LIMIT) {
    uint32_t n = a / IMAGE_PAGE;
    Page *p = pages[n];
    if (!p || !p->any || a > p->hi) {
      a = (n + 1) * IMAGE_PAGE;
      continue;
    }
    if (a < p->lo) a = p->lo;
    // Gaps may lie between lo and hi, so the flags decide. The byte at hi is a written one, which
    // ends the scan at the latest.
    p = page_fetch(n, false);
    for (; a <= p->hi; a++)
      if (p->data[IMAGE_PAGE + a % IMAGE_PAGE]) {
        *found = a;
        return true;
      }
  }
  return false;
}

// Gives back a itself when that byte is unwritten, and IMAGE_LIMIT when the run reaches the end of
// the image.
uint32_t image_runEnd(uint32_t a) {
  bool written = true;
  while (a < IMAGE_LIMIT) {
    image_get(a, &written);
    if (!written) break;
    a++;
  }
  return a;
}
