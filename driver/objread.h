// The object reader: global symbols defined and referenced, psect bounds,
// call pairs and function sizes of the objects and libraries the driver is
// given, and the order of library members that range-checked references
// join.
//
// Ownership: every record is module state, process-wide, and is never
// freed; names are interned.  Vectors returned by obj_get_symbols and
// obj_get_bounds are new (the caller destroys them, never the elements);
// the call-pair and function-size lists belong to the module.
//
// Every read of a record body is bounded by the body: a body that ends
// inside an entry is error 502 with the file as location, and the rest of
// that object is skipped.  A library whose directory or members pass the
// end of the file is fatal 300.
#pragma once
#include <cstdint>
#include <cstdio>

struct Vector;
struct DagNode;
struct arglist_t;

struct obj_file_rec {
  const char *name;   // file name, or member name
  Vector *defined;    // obj_symbol * defined here first; null for a library
  Vector *references; // object: obj_symbol * of range-checked relocations;
                      // library: the chosen member order (names)
  DagNode *node;
  obj_file_rec *library; // the library a member was read from
  uint8_t isLibrary;
};

struct obj_symbol {
  const char *name;
  const char *psect; // "" for a DABS definition, null while undefined
  uint32_t flags;    // 0x16 while only referenced, 0x10 once defined
  uint64_t value;
  obj_file_rec *object; // the defining object, null while undefined
};

struct obj_bound {
  const char *psect;
  const char *cls; // null when none
  uint32_t flags;  // 0x40 overlaid, 0x80 absolute, 0x100000 high part
                   // named, 0x200000 named in an expression
  uint64_t start, size;
};

struct obj_fncall {
  const char *caller, *callee;
};

struct obj_fnsize {
  const char *name;
  uint32_t n1, n2;
};

obj_file_rec *obj_read(FILE *fp, const char *name);
obj_file_rec *obj_read_library(FILE *fp, const char *name);
// Opens the file (fatal 141 "object"), reads it as a library (appended to
// libraries) or as an object.
void obj_read_file(const char *name, Vector *libraries);
void obj_bound_add(const char *psect, const char *cls, uint32_t flags, uint64_t start,
                   uint64_t size);

// Reads every input, enters the bounds as used memory of driver_spaces and
// chooses the member orders.  Returns the library records (new vector) in
// input order; each one's references hold its member order.
Vector *obj_plan_order(Vector *inputs);
// obj_plan_order, then the librarian ("o", library, members) for every
// library whose member order is not empty.
void obj_read_inputs(Vector *inputs);

Vector *obj_get_symbols(void);
Vector *obj_get_bounds(void);
Vector *obj_get_fncalls(void); // of obj_fncall *
Vector *obj_get_fnsizes(void); // of obj_fnsize *

// The code generator's rows from the objects: -B<name> for each symbol
// still undefined whose name begins with "_" and is not "_main", then
// -N<name>:<n1>:<n2> per function size and -Q<caller>:<callee> per pair.
void obj_codegen_rows(arglist_t *l);
// The -B rows alone (the assembler's).
void obj_B_rows(arglist_t *l);
