// Process-wide settings of the outliner: the command line (TCLAP option
// objects), the settings record, the verbose flag, the run limit and the
// run number, and the object list with its ignore filter.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace pa {

extern bool verbose;      // -v or -d
extern uint32_t runLimit; // highest run number a pass may have
extern int32_t runNumber; // number of the current pass, from PA_RUN

struct PASettings {
  uint32_t mode = 0; // 1 linker mode, 0 standalone
  std::vector<std::string> inputs;
  std::vector<std::string> linkArgs;
  std::vector<std::string> ignoredFiles;
};
extern PASettings settings;

// Option values (read after parseCommandLine).
const std::vector<std::string> &OptIgnore();
const std::vector<std::string> &OptIgnoreFunction();
const std::vector<std::string> &OptArch();
bool OptKeep();

struct ObjectSpec {
  std::string archive;
  bool wholeArchive = false;
  std::set<std::string> members;
  std::set<std::string> excludedMembers;
  std::map<std::string, std::set<std::string>> memberRemovedSections;
  std::string path;
  std::set<std::string> removedSections;
};
using ObjectList = std::vector<ObjectSpec>;

void parseCommandLine(int argc, char **argv);
ObjectSpec parseObjectSpec(const std::string &text, const std::vector<std::string> &removed);
void addObjectSpec(ObjectList &list, const std::string &text,
                   const std::vector<std::string> &removed);
void applyIgnoreList(ObjectList &list, const std::vector<std::string> &ignores);

// Run limit from the -n values and run number from PA_RUN (may print the
// "Invalid value" lines); split out of parseCommandLine for the tests.
uint32_t ComputeRunLimit(const std::vector<unsigned> &counts);
int32_t ComputeRunNumber(const char *paRunEnv, uint32_t limit);
// First-link command from the user's linker command.
std::vector<std::string> BuildFirstLinkArgs(const std::vector<std::string> &inputs);

} // namespace pa
