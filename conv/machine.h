// The two processor descriptions (18-series; baseline and mid-range) and
// the once-per-run choice between them, from the -p processor name or the
// prefix words of the symbolic-debug files.
#pragma once
#include <cstdint>

struct sdb_sym;
struct sdb_location;
struct qvcv_type_elem;

struct qvcv_qualifier {
  const char *name;
  char letter;
  uint64_t mask;
};

struct qvcv_basic_type {
  const char *letters;
  uint32_t size, cls;
};

struct qvcv_machine {
  const char *const *m_registers;
  unsigned m_register_count;
  const char *const *m_words;
  bool (*m_accepts)(const char *processor);
  const qvcv_basic_type *m_basic_types;
  bool (*m_check_location)(const sdb_sym *var, sdb_location *loc, const sdb_sym *block);
  const qvcv_qualifier *m_qualifiers; // ended by letter 0
  uint32_t m_code_align;
  bool m_kor18;
};

// Chooses the machine once per run from the processor name or the words
// (count of them; an empty list chooses nothing and reports nothing).
// True when a machine is chosen.
bool machine_setup(const char *const *words, unsigned count);
const qvcv_machine *machine_chosen(void);
bool machine_word_known(const char *word);
bool machine_has_word(const char *word);
int register_index(const char *name);
// The mask of a qualifier letter, 0 when the machine has none.
uint64_t qualifier_mask(char letter);
// Type size of the type whose outermost element is given.
uint64_t machine_type_size(const qvcv_type_elem *top);
// Sets the size and signedness of an enumeration record.
void machine_enum_representation(sdb_sym *e);
void machine_reset(void);
