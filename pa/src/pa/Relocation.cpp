/*
 * Formats addresses as text and looks up relocations by place, using the order of the model's map
 * to gather those between two addresses.
 */
#include "pa/Relocation.h"

namespace pa {

std::string AddressToString(const Address &a) {
  return "Address(file: " + std::to_string(a.file) + ", obj: " + std::to_string(a.obj) +
         ", sec: " + std::to_string(a.sec) + ", off: " + std::to_string(a.off) + ")";
}

std::vector<Relocation *> ProgramModel::RelocsIn(const Address &from, const Address &to) const {
  std::vector<Relocation *> out;
  // Both ends are included: the walk starts at the first key not below from and stops at the first
  // key above to.
  for (auto it = relocsByPlace.lower_bound(from); it != relocsByPlace.end() && !(to < it->first);
       ++it)
    out.push_back(it->second);
  return out;
}

} // namespace pa
