// The named pointer classes of the 18-series build: what a pointer of a
// size may point to, read off its pointer-target record's flags (the
// 18-series ids of flags18.h).  A data-RAM flag is any bank flag, ACCESS
// or ANYBANK.  The predicates and the pointer conversions ask these; the
// record is only read.
#pragma once
#include <cstdint>

struct ptr_target;

enum ptrkind18_class : uint8_t {
  PK18_NULL,       // any size: no flag other than NULL
  PK18_BANK0_BYTE, // 1: apart from NULL, exactly the flag of bank 0
  PK18_CODE_BYTE,  // 1: CODEM, no data-RAM flag, none of INSTRINVAR,
                   //    STACKVAR, SECCONST, WARNED, FAR
  PK18_DATA_WORD,  // 2: neither CODEM nor FAR
  PK18_CODE_WORD,  // 2: as the code byte pointer
  PK18_MIXED_WORD, // 2: CODEM and a data-RAM flag
  PK18_CODE_TRI,   // 3: no data-RAM flag; CODEM, ABSCONST or SECCONST
  PK18_MIXED_TRI,  // 3: no record, no flag or only NULL; else CODEM, FAR,
                   //    ABSCONST or SECCONST with a data-RAM flag
};

// Any bank flag, ACCESS or ANYBANK.
bool ptrkind18_mayTargetRam(const ptr_target *p);
// Whether a pointer of size bytes with record p (null: none) is of the
// class; every class but the mixed 24-bit one needs a record.
bool ptrkind18_is(const ptr_target *p, uint32_t size, ptrkind18_class c);

// ---- pointer sizes and kinds --------------------------------------------------
// What the sizes depend on besides the record: the dialect, the -P
// settings, the optimisation level, the chip and the const data noted so
// far.  ptrkind18_envNow() reads the run's.
struct ptrkind18_env {
  bool legacy;          // the legacy dialect modes (y18, y18e)
  uint32_t cpSize;      // -Pcp=: the legacy code-pointer size
  bool fullPointers;    // -Pptr
  int32_t globopt;      // the global optimisation level
  bool minqcg;          // --minqcg in either form
  uint32_t romTop;      // the last program-memory address
  uint32_t accessBank;  // the bank of the access RAM
  bool graphComplete;   // the pointer graph is complete
  uint32_t constSize;   // the const data's size (largest noted)
  uint32_t constLowest; // its lowest address
  bool constMedium;     // it fits the medium const area
  uint32_t act;         // the table-pointer bytes the code keeps variable
  bool farCodePointer;  // a far code pointer was sized
};
ptrkind18_env ptrkind18_envNow(void);

// The flag id of the access-RAM bank, which stands for every object a
// pointer reaches in the access bank.
uint32_t ptrkind18_accessFlag(const ptrkind18_env &e);

// What the pointer variable's type says of its target: a __ram or __rom
// target, a far or near target (function pointers), or none.
struct ptrkind18_var {
  bool known; // the record belongs to a pointer variable
  bool ram, rom, far, near, toVoid;
};

// Code pointers: qrx/jxi/iar modes 3 above 64 KB of program memory, else
// 2; the legacy modes the -Pcp= size, or 3 for a far target (which sets
// e.farCodePointer), 2 for a near one.
uint32_t ptrkind18_funcPtrSize(ptrkind18_env &e, const ptrkind18_var &s);
uint32_t ptrkind18_codePtrSize(const ptrkind18_env &e);
// A data pointer without a record: the legacy -Pcp= size, else 3 until
// the pointer graph is complete and 2 after.
uint32_t ptrkind18_dataPtrSize(const ptrkind18_env &e);

// The size (1, 2 or 3) of a pointer whose record p holds the flags the
// target walk gave it, with c the size its function targets ask for (0
// none).
uint32_t ptrkind18_sizeOfFlags(ptrkind18_env &e, const ptr_target *p, const ptrkind18_var &s,
                               uint32_t c);
// The kind id (the pointer-kind table's row) of such a pointer of n bytes.
uint32_t ptrkind18_kindOfFlags(const ptrkind18_env &e, const ptr_target *p, const ptrkind18_var &s,
                               uint32_t n);

// The whole sizing of a record: its flags recomputed from its targets,
// then the size by the rules above (null: ptrkind18_dataPtrSize).
uint32_t ptrkind18_pointSize(ptr_target *rec);
uint32_t ptrkind18_pointerKindId(ptr_target *rec);
// Only the first part of the sizing: the record's flags recomputed from
// its targets (nothing for null).
void ptrkind18_classify(ptr_target *rec);
// After completion, in the qrx/jxi/iar modes: error 1513 for each target
// of a __ram pointer that is in program memory and of a __rom pointer
// that is in RAM (a far target for either).
void ptrkind18_checkSpaceQual(ptr_target *rec);
