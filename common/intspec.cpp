// Interrupt specifications.
#include "intspec.h"
#include "alert.h"
#include "hash.h"
#include "strcache.h"
#include "vector.h"
#include <cstdlib>
#include <cstring>

namespace {
// The stored value is the request number plus one, so that request 0 does not look like the null
// that hash_get gives for a missing name.
HashTable *intsrcTab; // name -> request number + 1
NumSet *knownIrqs;
bool multiVector;
// Zero means no lower bound, since no unsigned base address compares below it.
uint64_t defaultVector;
uint32_t serial;

const char *const kWhere = "__interrupt";

enum kind {
  K_LOW,
  K_HIGH,
  K_IRQ,
  K_BASE,
  K_OPEN,
  K_CLOSE,
  K_DEFAULT,
  K_NUMBER,
  K_SOURCE,
  K_UNKNOWN
};

// Creates both tables on first use. isp_new, isp_parse and isp_addINTSRC call it first, because
// sources may be registered before or after the first specification exists.
void tables(void) {
  if (intsrcTab) return;
  intsrcTab = hash_new(149, hash_strHash, hash_strCmp);
  knownIrqs = numset_new();
}

// Classifies one token, testing for a number first, then the fixed words, then the registered
// source names. A source named like a keyword is therefore read as the keyword. *value is written
// only for K_NUMBER and K_SOURCE.
kind kindOf(const char *t, uint64_t *value) {
  static const struct {
    const char *word;
    kind k;
  } words[] = {{"low_priority", K_LOW},
               {"__low_priority", K_LOW},
               {"high_priority", K_HIGH},
               {"__high_priority", K_HIGH},
               {"irq", K_IRQ},
               {"__irq", K_IRQ},
               {"base", K_BASE},
               {"__base", K_BASE},
               {"(", K_OPEN},
               {")", K_CLOSE},
               {"default", K_DEFAULT},
               {"__default", K_DEFAULT}};
  // An empty token is not a number; without this test the loop would leave digits true and yield
  // 0.
  bool digits = *t != 0;
  for (const char *p = t; *p; p++)
    digits &= *p >= '0' && *p <= '9';
  if (digits) {
    *value = strtoull(t, nullptr, 10);
    return K_NUMBER;
  }
  for (auto &w : words)
    if (!strcmp(t, w.word)) return w.k;
  // Undoes the offset of isp_addINTSRC: a source registered as request 5 is stored as 6 and comes
  // back as 5.
  if (void *v = hash_get(intsrcTab, cache_string(t))) {
    *value = (uint64_t)(uintptr_t)v - 1;
    return K_SOURCE;
  }
  return K_UNKNOWN;
}

// True right after "irq" or "base", when "(" is the one token accepted. Callers test it before
// their own state checks, so that the missing parenthesis is what gets reported.
bool listExpected(const intspec *isp) {
  return isp->_state == ISP_STATE_BASE || isp->_state == ISP_STATE_IRQ;
}

int openMissing(void) {
  alert_num(317);
  return ISP_OPEN_MISSING;
}

// Handles both priority keywords, which are accepted outside the lists only. A failure leaves the
// specification unchanged.
int priority(intspec *isp, const char *t, bool low) {
  if (listExpected(isp)) return openMissing();
  if (isp->_state != ISP_STATE_START) {
    alert_num(2000, kWhere, t);
    return ISP_MISPLACED_KEYWORD;
  }
  // mine is a reference, so the assignment at the end sets the flag in the specification; other is
  // just a copy to test.
  uint8_t &mine = low ? isp->isp_loPriority : isp->isp_hiPriority;
  uint8_t other = low ? isp->isp_hiPriority : isp->isp_loPriority;
  if (other) {
    alert_num(2002);
    return ISP_PRIORITY_CONFLICT;
  }
  if (mine) {
    alert_num(2003, kWhere, t);
    return low ? ISP_DUP_LOW : ISP_DUP_HIGH;
  }
  mine = 1;
  return ISP_OK;
}

int list(intspec *isp, const char *t, bool irq) {
  // A keyword where a "(" belongs: "irq" after "base" and "base" after "irq".
  if (isp->_state == (irq ? ISP_STATE_BASE : ISP_STATE_IRQ)) return openMissing();
  if (isp->_state != ISP_STATE_START) {
    alert_num(2000, kWhere, t);
    return ISP_MISPLACED_KEYWORD;
  }
  if (!multiVector) alert_num(2013, irq ? "irq" : "base", kWhere);
  // The entry count restarts for each list while the sets keep growing, so the empty-list check at
  // ")" looks at the current list alone.
  isp->_state = irq ? ISP_STATE_IRQ : ISP_STATE_BASE;
  (irq ? isp->isp_irqCount : isp->isp_baseCount) = 0;
  return ISP_OK;
}

// A request number in an irq list; known: checked against the sources.
int request(intspec *isp, const char *t, uint64_t n, bool checkKnown) {
  // Membership is asked only for numbers the set can hold. The duplicate test covers earlier irq
  // lists of the same specification too.
  if (numset_canContain(n) && numset_contains(isp->isp_irqs, n)) {
    alert_num(2006, t);
    return ISP_DUP_IRQ;
  }
  // In single-vector mode the number is accepted but not recorded.
  if (!multiVector) return ISP_OK;
  if (checkKnown && !numset_contains(knownIrqs, n)) {
    alert_num(2008, t);
    return ISP_UNKNOWN_IRQ;
  }
  numset_add(isp->isp_irqs, n);
  isp->isp_irqCount++;
  return ISP_OK;
}
} // namespace

// Clearing the pointers after destroying the tables lets tables() build new ones on next use.
void isp_reset(void) {
  if (intsrcTab) hash_destroy(intsrcTab);
  if (knownIrqs) numset_destroy(knownIrqs);
  intsrcTab = nullptr;
  knownIrqs = nullptr;
  multiVector = false;
  defaultVector = 0;
  serial = 0;
}

intspec *isp_new(void) {
  tables();
  intspec *isp = (intspec *)xmalloc(sizeof(intspec));
  isp->isp_irqs = numset_new();
  isp->isp_baseAddrs = numset_new();
  isp->isp_unique = serial++;
  isp->_state = ISP_STATE_START;
  return isp;
}

void isp_free(intspec *isp) {
  if (!isp) return;
  numset_destroy(isp->isp_irqs);
  numset_destroy(isp->isp_baseAddrs);
  free(isp);
}

// Feeds one token to the state machine. "irq ( 3 )" goes START, IRQ, IRQ_LIST, stays there for the
// number, and returns to START, where another list or a priority keyword may follow. Most errors
// raise an alert here; ISP_NULL and ISP_UNKNOWN are left to the caller.
int isp_parse(intspec *isp, const char *t) {
  if (!isp || !t) return ISP_NULL;
  tables();
  uint64_t n = 0;
  kind k = kindOf(t, &n);
  uint32_t st = isp->_state;
  switch (k) {
  case K_LOW:
  case K_HIGH:
    return priority(isp, t, k == K_LOW);
  case K_IRQ:
  case K_BASE:
    return list(isp, t, k == K_IRQ);
  case K_OPEN:
    if (st == ISP_STATE_BASE || st == ISP_STATE_IRQ) {
      // Relies on each list state being numbered one above its keyword state: BASE 1 to BASE_LIST
      // 2, IRQ 3 to IRQ_LIST 4.
      isp->_state = st + 1;
      return ISP_OK;
    }
    alert_num(2001, kWhere);
    return ISP_MISPLACED_OPEN;
  case K_CLOSE:
    if (st == ISP_STATE_BASE_LIST) {
      // The list is closed before the emptiness check, so parsing can continue after that error.
      isp->_state = ISP_STATE_START;
      if (!isp->isp_baseCount && multiVector) {
        alert_num(2005);
        return ISP_EMPTY_BASES;
      }
      return ISP_OK;
    }
    if (st == ISP_STATE_IRQ_LIST) {
      isp->_state = ISP_STATE_START;
      // "default" counts as content although it adds no number; the flag also persists from an
      // earlier irq list.
      if (!isp->isp_irqCount && !isp->isp_default && multiVector) {
        alert_num(2004);
        return ISP_EMPTY_IRQS;
      }
      return ISP_OK;
    }
    alert_num(2001, kWhere);
    return ISP_MISPLACED_CLOSE;
  case K_DEFAULT:
    if (listExpected(isp)) return openMissing();
    if (st != ISP_STATE_IRQ_LIST) {
      alert_num(2000, kWhere, t);
      return ISP_MISPLACED_KEYWORD;
    }
    if (!multiVector) return ISP_OK;
    if (isp->isp_default) {
      alert_num(2003, kWhere, t);
      return ISP_DUP_DEFAULT;
    }
    isp->isp_default = 1;
    return ISP_OK;
  case K_NUMBER:
    if (listExpected(isp)) return openMissing();
    if (st == ISP_STATE_BASE_LIST) {
      // The lower bound applies in single-vector mode as well, so it is tested before the early
      // return.
      if (n < defaultVector) {
        alert_num(2011, t);
        return ISP_BASE_TOO_LOW;
      }
      if (!multiVector) return ISP_OK;
      if (numset_canContain(n) && numset_contains(isp->isp_baseAddrs, n)) {
        alert_num(2007, t);
        return ISP_DUP_BASE;
      }
      numset_add(isp->isp_baseAddrs, n);
      isp->isp_baseCount++;
      return ISP_OK;
    }
    if (st == ISP_STATE_IRQ_LIST) return request(isp, t, n, true);
    alert_num(2009, kWhere, t);
    return ISP_MISPLACED_NUMBER;
  case K_SOURCE:
    if (listExpected(isp)) return openMissing();
    if (st != ISP_STATE_IRQ_LIST) {
      alert_num(2010, t);
      return ISP_MISPLACED_NAME;
    }
    if (!multiVector) return ISP_OK;
    // A source name needs no check against knownIrqs, because isp_addINTSRC enters name and number
    // together.
    return request(isp, t, n, false);
  case K_UNKNOWN:
  default:
    if (listExpected(isp)) return openMissing();
    if (st == ISP_STATE_IRQ_LIST && multiVector) {
      alert_num(2008, t);
      return ISP_UNKNOWN_IN_IRQS;
    }
    return ISP_UNKNOWN;
  }
}

// Ends parsing. The state becomes FINISHED even on error, so a second call returns ISP_OK and
// later keywords are rejected as misplaced.
int isp_finish(intspec *isp) {
  if (!isp) return ISP_NULL;
  uint32_t st = isp->_state;
  isp->_state = ISP_STATE_FINISHED;
  if (st == ISP_STATE_BASE_LIST || st == ISP_STATE_IRQ_LIST) {
    alert_num(194);
    return ISP_CLOSE_MISSING;
  }
  if (st == ISP_STATE_BASE || st == ISP_STATE_IRQ) {
    alert_num(317);
    return ISP_OPEN_MISSING;
  }
  return ISP_OK;
}

namespace {
bool empty(const intspec *s) {
  return !s->isp_loPriority && !s->isp_hiPriority && !s->isp_default &&
         numset_queryEmpty(s->isp_irqs) && numset_queryEmpty(s->isp_baseAddrs);
}
} // namespace

// An empty or null side agrees with anything. Otherwise the bits add up: request sets {1,2} and
// {2,3} differ and overlap, giving ISP_CMP_IRQS | ISP_CMP_IRQ_INTR = 4 + 16 = 20.
uint32_t isp_compare(const intspec *l, const intspec *r) {
  if (l == r || !l || !r || empty(l) || empty(r)) return ISP_CMP_OK;
  uint32_t c = 0;
  if ((l->isp_loPriority && r->isp_hiPriority) || (l->isp_hiPriority && r->isp_loPriority))
    c |= ISP_CMP_PRIORITY;
  if (!l->isp_default != !r->isp_default) c |= ISP_CMP_DEFAULT;
  if (!numset_queryEqual(l->isp_irqs, r->isp_irqs)) c |= ISP_CMP_IRQS;
  if (!numset_queryEqual(l->isp_baseAddrs, r->isp_baseAddrs)) c |= ISP_CMP_BASES;
  if (numset_queryIntersect(l->isp_irqs, r->isp_irqs)) c |= ISP_CMP_IRQ_INTR;
  if (numset_queryIntersect(l->isp_baseAddrs, r->isp_baseAddrs)) c |= ISP_CMP_BASE_INTR;
  return c;
}

// Adds the flags and sets of r to l and leaves r unchanged. Conflicts are not checked, so l can
// end up with both priorities; isp_compare is what detects that.
void isp_merge(intspec *l, const intspec *r) {
  if (!l || !r) return;
  l->isp_loPriority |= r->isp_loPriority;
  l->isp_hiPriority |= r->isp_hiPriority;
  l->isp_default |= r->isp_default;
  numset_union(l->isp_irqs, r->isp_irqs);
  numset_union(l->isp_baseAddrs, r->isp_baseAddrs);
}

// The first registration wins: if either the name or the number is already known, the call changes
// nothing.
void isp_addINTSRC(uint32_t irq, const char *name) {
  tables();
  const char *key = cache_string(name);
  if (hash_get(intsrcTab, key) || numset_contains(knownIrqs, irq)) return;
  hash_insert(intsrcTab, key, (void *)(uintptr_t)(irq + 1));
  numset_add(knownIrqs, irq);
  multiVector = true;
}

void isp_setDefaultVector(uint64_t address) {
  if (address) defaultVector = address;
}

bool isp_multiVector(void) {
  return multiVector;
}
