// Target chip and psect predicates: everything that depends on the chip
// asks here.  Without a selected chip every query reports 814 once per
// source position and answers false, 0 or "none".
#pragma once
#include <cstdint>

struct chipinfo_t;
struct mem_class;
struct asm_symbol;

// Settings from the driver.
struct chip_settings {
  uint64_t min_rom;          // "-R" minimum (words), 0 when not given
  bool tulo;                 // "-tulo"
  mem_class *program_memory; // "--prog=" class, or null
  bool xident;               // "--xident"
  bool xinst;                // "--xinst": the extended instruction set
  const char *ident_name;    // chip name of the IDENT text, or null (the chip's)
};
extern chip_settings chip_opts;

void chip_select(chipinfo_t *ci); // null: no chip
chipinfo_t *chip_selected(void);

bool isKOR12(void);
bool isKOR12E(void);
bool isKOR12IE(void);
bool isAnyKOR12(void);
bool isKOR14(void);
bool isKOR14E(void);
bool isEnhancedKOR14(void);
bool isAnyKOR14(void);
bool chip_archIs(uint32_t mask);

uint32_t chip_archcode(void);
const char *chip_name(void);
const char *machine_ident(void);
uint32_t chip_pagebits(void);
uint32_t page_limit(void);
uint32_t chip_pagemask(void);
uint32_t chip_wordmask(void);
uint32_t chip_bankbits(void);
uint32_t chip_banks(void);
uint32_t chip_bankselbits(void);
bool is_useridmem(uint64_t addr);
bool is_configmem(uint64_t addr);
bool chip_idlocprog(uint32_t *numcregs, uint32_t *delta, uint32_t *alignment);
bool chip_configprog(uint32_t *numcregs, uint32_t *delta, uint32_t *alignment);

// A code psect, the kind the optimiser works on (each target has its own
// rule, asm/target.h).
bool is_code_psect(asm_symbol *p);
bool is_codecov_psect(asm_symbol *p);
bool codecov_in_use(void);
// The banked pieces (chip_range records, the caller's: chip_free_ranges)
// of size bytes of linear data memory at linear (a banked address is
// taken as it stands), and in *name_at the linear address a DLABS name
// takes; null after 849 when the chip has no linear data memory.
struct Vector *chip_dlabs_ranges(uint64_t linear, uint64_t size, uint64_t *name_at);
void chip_free_ranges(struct Vector *ranges);
