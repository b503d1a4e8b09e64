// Qualifier rows in clang's terms: see walk.h.
#include <set>

#include "walk.h"

namespace {

// Target address spaces of the rows begin here (0 is clang's default).
constexpr unsigned firstSpace = 100;
const char tagPrefix[] = "qvrow:";

} // namespace

bool fe_isFunctionRow(const std::string &keyword) {
  static const std::set<std::string> rows = {
      "interrupt", "__irq",        "__fiq",    "low_priority", "high_priority", "reentrant",
      "software",  "nonreentrant", "compiled", "inline",       "__minqcg"};
  return rows.count(keyword) != 0;
}

std::string fe_rowTag(size_t i) {
  return tagPrefix + std::to_string(i);
}

// Inverse of fe_rowOfSpace: row 0 becomes space 100 and row 3 becomes 103, so a type carries its
// row index through the parser.
unsigned fe_rowSpace(size_t i) {
  return firstSpace + (unsigned)i;
}

int fe_rowOfSpace(unsigned space) {
  return space >= firstSpace ? (int)(space - firstSpace) : -1;
}

int fe_rowOfTag(const std::string &tag) {
  if (tag.rfind(tagPrefix, 0) != 0) return -1;
  std::string n = tag.substr(sizeof tagPrefix - 1);
  // The cap of six digits keeps std::stoi within int; "qvrow:12" gives 12, while an empty or
  // non-numeric tail gives -1.
  if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stoi(n);
}
