// The chips of the build's family, as the chip-list and information
// options list them: the per-chip files of <dat>/ini, then the build's
// family file (korc-18.ini for the 18-series build, korc.ini otherwise),
// each chip once (a per-chip file wins), keeping only chips of the build's
// architecture family or of any architecture.
#pragma once

struct chipinfo_t;

// The record handed to the callback is the reader's and is overwritten by
// the next chip.
void chiplist_foreach(void *cookie, void (*cb)(void *cookie, const chipinfo_t *ci));
// True for the 18-series build.
bool chiplist_is18(void);
