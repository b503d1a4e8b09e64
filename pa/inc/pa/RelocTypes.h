// Names of the OLM relocation types.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace pa {
const std::map<uint8_t, std::string> &RelocTypeTable();
}
