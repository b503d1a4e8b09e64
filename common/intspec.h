// Interrupt specifications: the argument list of an __interrupt attribute
// or specifier (priority keywords, irq(...) request numbers or interrupt
// source names, base(...) vector-table addresses, "default"), parsed token
// by token with a small state machine, compared and merged. Built into
// both code generators.
//
// Single-vector mode (the initial one) accepts request numbers, source
// names and base addresses without recording them; "irq" and "base" draw
// error 2013. The first isp_addINTSRC switches multi-vector mode on for
// the whole run; then the lists are checked and recorded.
//
// Ownership: a specification belongs to its creator until it is attached
// to a function; isp_free releases it. The source table lives for the run.
#pragma once
#include "sets.h"
#include <cstdint>

enum : uint32_t {
  ISP_STATE_START = 0,
  ISP_STATE_BASE = 1,
  ISP_STATE_BASE_LIST = 2,
  ISP_STATE_IRQ = 3,
  ISP_STATE_IRQ_LIST = 4,
  ISP_STATE_FINISHED = 5,
};

struct intspec {
  uint8_t isp_loPriority, isp_hiPriority, isp_default;
  NumSet *isp_irqs;      // request numbers
  NumSet *isp_baseAddrs; // vector-table base addresses
  uint32_t isp_unique;   // creation serial, from 0
  uint32_t _state;
  uint32_t isp_irqCount, isp_baseCount; // entries of the current lists
};

// Result codes of isp_parse and isp_finish.
enum : int {
  ISP_OK = 0,
  ISP_NULL = 1,
  ISP_UNKNOWN = 2, // the caller reports fatal 1318
  ISP_UNKNOWN_IN_IRQS = 3,
  ISP_UNKNOWN_IRQ = 4,
  ISP_DUP_LOW = 5,
  ISP_DUP_HIGH = 6,
  ISP_DUP_DEFAULT = 7,
  ISP_MISPLACED_KEYWORD = 8,
  ISP_MISPLACED_OPEN = 9,
  ISP_MISPLACED_CLOSE = 10,
  ISP_MISPLACED_NAME = 11,
  ISP_MISPLACED_NUMBER = 12,
  ISP_EMPTY_IRQS = 13,
  ISP_DUP_IRQ = 14,
  ISP_DUP_BASE = 15,
  ISP_EMPTY_BASES = 16,
  ISP_PRIORITY_CONFLICT = 17,
  ISP_OPEN_MISSING = 18,
  ISP_CLOSE_MISSING = 19,
  ISP_BASE_TOO_LOW = 20,
};

// isp_compare bits (0: they agree).
enum : uint32_t {
  ISP_CMP_OK = 0,
  ISP_CMP_PRIORITY = 1,
  ISP_CMP_DEFAULT = 2,
  ISP_CMP_IRQS = 4,
  ISP_CMP_BASES = 8,
  ISP_CMP_IRQ_INTR = 16,
  ISP_CMP_BASE_INTR = 32,
};

intspec *isp_new(void);
void isp_free(intspec *isp);
int isp_parse(intspec *isp, const char *token);
int isp_finish(intspec *isp);
uint32_t isp_compare(const intspec *l, const intspec *r);
void isp_merge(intspec *l, const intspec *r);
// Registers an interrupt source (name and number both new) and switches
// multi-vector mode on.
void isp_addINTSRC(uint32_t irq, const char *name);
// The lowest base address allowed (non-zero).
void isp_setDefaultVector(uint64_t address);
bool isp_multiVector(void);
// Forgets the sources, the mode and the serial counter (a fresh run).
void isp_reset(void);
