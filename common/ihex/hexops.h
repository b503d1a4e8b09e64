// Fill, mask, serial numbers and strings: the image operations that write
// values described on the command line, under the store rules of hexmem.h.
#pragma once
#include "ihex/hexmem.h"

bool hex_fill(hex_mem *m, const fillspec *fs);
bool hex_mask(hex_mem *m, const maskspec *ms);
bool hex_serial(hex_mem *m, const serialspec *ss);
bool hex_string(hex_mem *m, const stringspec *ss);

bool hexdata_fill(hex_data *d, const fillspec *fs);
bool hexdata_mask(hex_data *d, const maskspec *ms);
bool hexdata_serial(hex_data *d, const serialspec *ss);
bool hexdata_string(hex_data *d, const stringspec *ss);
