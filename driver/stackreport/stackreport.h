// Stack-usage reports from a program-metadata object: the guidance (an
// estimate of the stack the program needs, with the cautions that make it
// unsafe) and the estimates report (every function reachable from each
// root of each interrupt level). Used by the compiler driver and by dump.
// The writers only read the metadata; the effective stack model is worked
// out once per report from the object given.
#pragma once
#include <cstdio>

struct Metadata;
struct MdFunction;
struct MdRoot;
struct MdCallee;
struct PtrSet;
struct Vector;

// Stack models of the "stkopt" attribute.
enum {
  STACK_MODEL_UNKNOWN = 0,
  STACK_MODEL_COMPILED = 1,
  STACK_MODEL_HYBRID = 2,
  STACK_MODEL_SOFTWARE = 3,
};

// Both return 0 and write nothing when fp or m is null, else 1.
int stack_guidance_write(FILE *fp, Metadata *m);
int stack_estimates_write(FILE *fp, Metadata *m);

// "compiled", "hybrid", "software", or "unknown".
const char *stack_modelName(unsigned model);
// The "stkopt" model turned hybrid when a reachable callee does not match it.
unsigned stack_effectiveModel(Metadata *m);

// One estimate sentence for a root's call graph under the given model;
// with capacity it names the device's hardware stack depth.
void stack_estimate(FILE *fp, Metadata *m, MdRoot *root, bool capacity, unsigned model);

// Fills the four lists (the caller's, each possibly empty; software and
// compiled filtered by stack_filterSources) and tells whether any caution
// applies.
bool stack_cautions(Metadata *m, Vector **recursive, Vector **external, Vector **software,
                    Vector **compiled);

// A new list without interrupt-root functions (other than main's level)
// and without functions whose source lies in the installation's compiler
// tree; the input list is freed.
Vector *stack_filterSources(Metadata *m, Vector *functions);

struct StackPrintContext {
  FILE *fp;
  PtrSet *printed;
};
// Writes a function's block unless the context printed it already;
// always returns true ("go on").
bool stack_printFunction(MdFunction *f, StackPrintContext *ctx);
