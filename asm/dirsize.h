// Sizes of the directives both assemblers place alike: data, ds, align and
// the directives and labels that take no room (org moves the address
// itself).
#pragma once
#include <cstdint>

struct asm_op;

// Bytes of a db/dw/ddw op: each datum its item size, at least delta.
uint32_t db_bytes(const asm_op *op, uint32_t delta);
// The bytes the directive op takes at byte address addr in a psect of
// delta bytes per unit, into *n; false when op is no such directive.
bool dir_size(const asm_op *op, uint32_t delta, uint64_t addr, uint64_t *n);
