// Version, source revision and build date of olm-fold.
#pragma once
#include <string>

namespace pa {

constexpr const char *kVersion = "1.0.666";
extern const char *const kRevision;

// The build date as "Mon d yyyy" (day not padded).
inline std::string BuildDate() {
  std::string d = __DATE__; // "Mmm dd yyyy", the day padded with a blank
  if (d.size() > 4 && d[4] == ' ') d.erase(4, 1);
  return d;
}

} // namespace pa
