// Exceptions of the outliner: every own check raises PAException with the
// place of the raising statement; a failing libelf call raises ElfErrorExn,
// which also keeps libelf's pending error code.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace pa {

class PAException : public std::runtime_error {
public:
  PAException(const std::string &message, const char *file, uint32_t line, const char *function)
      : std::runtime_error(message), file(file), line(line), function(function) {}
  ~PAException() override = default;
  const char *file;
  uint32_t line;
  const char *function;
};

class ElfErrorExn : public PAException {
public:
  // Reads (and so clears) libelf's pending error.
  ElfErrorExn(const std::string &message, uint32_t line, const char *function);
  ~ElfErrorExn() override = default;
  uint32_t code;
};

// The one line the run's top-level handler prints for an exception.
std::string FormatException(const PAException &e);
std::string FormatException(const ElfErrorExn &e);

} // namespace pa

// Each source file defines PA_SRC as its own name before using these.
#define PA_RAISE(msg, func) throw ::pa::PAException((msg), PA_SRC, __LINE__, (func))
#define PA_ELF_RAISE(msg, func) throw ::pa::ElfErrorExn((msg), __LINE__, (func))
