// Checksums and digests over an address range of the image: additive sums,
// CRCs (plain and reflected), two Fletcher sums, SHA-256 and SHA-1, with
// word reversal and byte skipping, stored at a destination on request.
#pragma once
#include "ihex/hexmem.h"

// Computes the checksum that the ckspec describes; stores it when the ckspec
// has a destination; *result (when given) receives the raw result bytes in
// stored order, without trailing codes (the caller frees them).
bool hex_checksum(hex_mem *m, const ckspec *ck, codebytes **result);
bool hexdata_checksum(hex_data *d, const ckspec *ck, codebytes **result);
