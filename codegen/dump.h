// The program dump of the test tool cgdump: a stable text form of what the
// reader built (codegen/DUMP.md describes it).  Every walk goes by serial
// number, never by hash order.
#pragma once
#include <cstdio>

void dumpProgram(FILE *out);

struct cg_node;
// One tree in the dump's prefix notation (interned).
const char *dumpTreeText(const cg_node *t);
