// The hex engine's process-wide error list: records from a small free
// cache, kept in order in a vector, and the current error code.
#include "ihex/hexerr.h"

#include <cstdarg>
#include <cstring>

#include "freecache.h"
#include "vector.h"

// Collects the engine's problems as an ordered list of records plus the code of the latest one.
// hex_setError takes a record from the cache, fills the fields its code calls for, appends it and
// makes that code current; readers copy records out by index or pop the oldest. Popped and cleared
// records go back to the cache for reuse. Popping leaves the current code alone, while
// hex_clearErrors sets it back to EOK. All this state is process-wide and has no lock.
static Vector *errList;
static FreeCache *errCache;
static uint32_t errCurrent;

// Indexed directly by error code, so the order must follow the enum and a new code needs its name
// at the same place.
static const char *const errNames[] = {
    "EOK",          "ENODATA",     "ECLASH",       "ENULL",        "EMEMORY",    "EARG",
    "EPRESERVED",   "ECLOBBERED",  "EIO",          "ECHECKSUM",    "EHEX",       "ENOEOF",
    "EIPCONFLICT",  "ECSCONFLICT", "EEIPCONFLICT", "EUNKNOWNREC",  "EBADCHAR",   "EREADHEX",
    "EWIDEVALUE",   "ENOVALUE",    "EBADWIDTH",    "EBADADDR",     "EINC",       "EBADMODE",
    "ENOSTART",     "ENOCODE",     "EBADALIGN",    "ENOMASK",      "EBELOWZERO", "EOVERLAPS",
    "EUNKNOWNTYPE", "EBADPOLY",    "EBADSKIP",     "EBADCODEBASE", "EUNDEFADDR", "EBADINDEX",
};

static void errInit(void) {
  if (!errList) {
    errList = vec_new_func(16, __FILE__, __LINE__);
    errCache = freecache_new(sizeof(hex_error), 10);
  }
}

const char *hex_errorName(uint32_t code) {
  return code <= HEX_EBADINDEX ? errNames[code] : "Unknown";
}

void hex_setError(uint32_t code, ...) {
  errInit();
  // A full list drops the record and leaves the current code unchanged.
  if (vec_size(errList) >= 0xFFFFFFFEu) return;
  hex_error *e = (hex_error *)freecache_get(errCache);
  e->code = code;
  e->name = hex_errorName(code);
  va_list ap;
  va_start(ap, code);
  switch (code) {
  case HEX_ECLASH:
  case HEX_EPRESERVED:
    e->address = va_arg(ap, uint64_t);
    break;
  case HEX_ECLOBBERED:
    e->address = va_arg(ap, uint64_t);
    e->note = va_arg(ap, void *);
    break;
  case HEX_ECHECKSUM:
  case HEX_EHEX:
  case HEX_EIPCONFLICT:
  case HEX_ECSCONFLICT:
  case HEX_EBADCHAR:
  case HEX_EREADHEX:
    e->arg1 = va_arg(ap, unsigned);
    break;
  case HEX_EUNKNOWNREC:
    e->arg1 = va_arg(ap, unsigned);
    e->arg2 = va_arg(ap, unsigned);
    break;
  // The value is read only when the flag is 0, so callers pass either 1 alone or 0 and a value.
  case HEX_EUNDEFADDR:
    e->address = va_arg(ap, uint64_t);
    e->skipped = (uint8_t)va_arg(ap, int);
    if (!e->skipped) e->value = (uint8_t)va_arg(ap, int);
    break;
  default:
    break;
  }
  va_end(ap);
  vec_add(errList, e);
  errCurrent = code;
}

uint32_t hex_errno(void) {
  return errCurrent;
}

uint32_t hex_errorCount(void) {
  return vec_size(errList);
}

hex_error hex_getError(uint32_t index) {
  hex_error r;
  memset(&r, 0, sizeof r);
  hex_error *e = index < vec_size(errList) ? (hex_error *)vec_elementAt(errList, index) : nullptr;
  if (e) return *e;
  r.code = HEX_EBADINDEX;
  return r;
}

hex_error hex_popError(void) {
  hex_error r;
  memset(&r, 0, sizeof r);
  if (vec_size(errList) == 0) return r;
  hex_error *e = (hex_error *)vec_elementAt(errList, 0);
  // Copied out before the record returns to the cache, where the next hex_setError may reuse it.
  r = *e;
  vec_removeAt(errList, 0);
  freecache_add(errCache, e);
  return r;
}

void hex_clearErrors(void) {
  errInit();
  for (uint32_t i = 0, n = vec_size(errList); i < n; i++)
    freecache_add(errCache, vec_elementAt(errList, i));
  vec_removeAll(errList);
  errCurrent = HEX_EOK;
}
