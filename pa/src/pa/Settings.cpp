// Command line, process-wide settings and the object list.
#define PA_SRC "src/pa/Application"
#include "pa/Settings.h"

#include <fcntl.h>
#include <tclap/CmdLine.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "pa/PARunner.h"
#include "pa/Version.h"

namespace pa {

bool verbose = false;
// Highest run number allowed, not the number of runs; ComputeRunLimit and ComputeRunNumber set the
// pair.
uint32_t runLimit = 1;
int32_t runNumber = 0;
PASettings settings;

namespace {

// TCLAP's standard output with the version text replaced.
class VersionOutput : public TCLAP::StdOutput {
public:
  void version(TCLAP::CmdLineInterface &) override {
    std::cout << "Torvane QV Procedural Abstraction Tool: "
              << "olm-fold"
              << " (v" << kVersion << ")" << std::endl;
    std::cout << "Build revision: " << kRevision << std::endl;
    std::cout << "Build Date: " << BuildDate() << std::endl;
  }
};

// The parser and the option objects live for the whole process, registered
// in this order.
TCLAP::CmdLine cmd("Torvane QV Procedural Abstraction Tool", ' ', kVersion, true);
TCLAP::MultiArg<std::string> ignoreArg("i", "pa-ignore",
                                       "Ignore the file from procedural abstraction", false,
                                       "ignored_file", cmd);
TCLAP::MultiArg<std::string> ignoreFuncArg("f", "pa-ignore-function",
                                           "Ignore the function symbol from procedural abstraction",
                                           false, "ignored_function_sym", cmd);
TCLAP::SwitchArg standaloneArg("s", "standalone",
                               "Run Procedural Abstraction as a standalone application", cmd,
                               false);
TCLAP::SwitchArg verboseArg("v", "verbose", "Enable diagnostic output", cmd, false);
TCLAP::MultiArg<std::string> debugArg("d", "debug", "Enable debugging output for given scope",
                                      false, "scope", cmd);
TCLAP::MultiArg<std::string> archArg("a", "arch-option", "Arch specific options", false, "option",
                                     cmd);
TCLAP::MultiArg<unsigned> iterationsArg("n", "iterations", "Number of PA iterations to run", false,
                                        "iterations", cmd);
TCLAP::SwitchArg keepArg("k", "keep", "Keep the temporary files generated", cmd, false);
VersionOutput versionOutput;

} // namespace

const std::vector<std::string> &OptIgnore() {
  return ignoreArg.getValue();
}
const std::vector<std::string> &OptIgnoreFunction() {
  return ignoreFuncArg.getValue();
}
const std::vector<std::string> &OptArch() {
  return archArg.getValue();
}
bool OptKeep() {
  return keepArg.getValue();
}

// Turns the number of iterations into the highest run number, counted from 0. The last option
// given wins, so 3 yields 2 and 1 yields 0. A count of 0, or one above 0x80000000, turns negative
// and falls back to 1, as does a missing option, though that one without a message.
uint32_t ComputeRunLimit(const std::vector<unsigned> &counts) {
  if (counts.empty()) return 1;
  int32_t limit = int32_t(uint32_t(counts.back()) - 1u);
  if (limit < 0) {
    std::cout << "Invalid value for PA_MAX_RUN; setting it to the default value (" << 1 << ")\n";
    return 1;
  }
  return uint32_t(limit);
}

// Accepts 0 up to and including limit: with limit 2, a value of 3 prints the message and gives 0.
// Text that is no number is read by atoi as 0 and passes silently.
int32_t ComputeRunNumber(const char *env, uint32_t limit) {
  if (!env) return 0;
  int32_t n = atoi(env);
  // The sign is tested first, since a negative number would turn into a huge one in the unsigned
  // comparison.
  if (n < 0 || uint32_t(n) > limit) {
    std::cout << "Invalid value for PA_RUN; setting it to the default value (0)\n";
    return 0;
  }
  return n;
}

std::vector<std::string> BuildFirstLinkArgs(const std::vector<std::string> &inputs) {
  std::vector<std::string> out;
  bool plugin = false, gc = false;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const std::string &a = inputs[i];
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (a.rfind("-Map=", 0) == 0 || a == "--trvn-stack-usage") continue;
    // The map goes to stdout with -M / --print-map, where it would be read
    // as cross-reference lines.
    if (a == "-M" || a == "--print-map") continue;
    if (a == "-Map") {
      ++i; // its file name goes with it (a trailing -Map is removed alone)
      continue;
    }
    if (a == "-plugin") plugin = true;
    if (a == "--gc-sections" || a == "-gc-sections") gc = true;
    out.push_back(a);
  }
  out.push_back("--cref");
  if (gc) out.push_back("--print-gc-sections");
  out.push_back("--print-output-filename");
  if (plugin) {
    out.push_back("-plugin-opt=-keep-output");
    out.push_back("-plugin-opt=-print-claimed-input");
  }
  out.push_back("--no-demangle");
  return out;
}

// Asks the program for its version and looks for the GNU ld mark on stdout; a non-zero exit status
// counts as no.
static bool IsGnuLd(const std::string &program) {
  PARunner runner;
  std::vector<char> out, err;
  int status = runner.Run({program, "--version"}, out, err);
  // Run ends the buffer with a NUL, so it can be read as a C string even if nothing was printed.
  return status == 0 && std::string(out.data()).find("GNU ld") != std::string::npos;
}

void parseCommandLine(int argc, char **argv) {
  // Static because cmd keeps a pointer to the argument and outlives this function.
  static TCLAP::UnlabeledMultiArg<std::string> linkerCommand(
      "linker_command",
      "The object/archive files to process (in standalone mode) or the full linker command line",
      true, "files or \"-- linker command\"", false);
  cmd.add(linkerCommand);
  cmd.setOutput(&versionOutput);
  cmd.parse(argc, argv);

  // Asking for any debug scope turns on the general diagnostics too.
  verbose = verboseArg.getValue() || !debugArg.getValue().empty();
  runLimit = ComputeRunLimit(iterationsArg.getValue());
  // The limit has to be set before this line, which checks PA_RUN against it.
  runNumber = ComputeRunNumber(getenv("PA_RUN"), runLimit);

  PASettings s;
  s.inputs = linkerCommand.getValue();
  s.ignoredFiles = ignoreArg.getValue();
  if (standaloneArg.getValue()) {
    s.mode = 0;
  } else {
    // The argument is required, so after a successful parse there is a first input to test.
    if (!IsGnuLd(s.inputs[0]))
      throw TCLAP::ArgException("Invalid linker command line", s.inputs[0], "Generic ArgException");
    s.linkArgs = BuildFirstLinkArgs(s.inputs);
    s.mode = 1;
  }
  // Assigned only when everything has succeeded; a throw above leaves the earlier settings in
  // place.
  settings = std::move(s);
}

static bool EndsWith(const std::string &s, const std::string &suffix) {
  // The length test comes first because the subtraction would wrap for a suffix longer than the
  // text.
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Reads three forms: "lib.a(member)" for one member, a name ending in ".a" for a whole archive,
// and anything else as a plain object path. The removed sections are recorded for a member or a
// plain object, but not for a whole archive.
ObjectSpec parseObjectSpec(const std::string &text, const std::vector<std::string> &removed) {
  ObjectSpec spec;
  size_t open = text.rfind('(');
  if (open != std::string::npos && !text.empty() && text.back() == ')') {
    spec.archive = text.substr(0, open);
    // For "libx.a(foo.o)" the bracket is at 6 and the length is 13, so 5 characters from position
    // 7 give "foo.o".
    std::string member = text.substr(open + 1, text.size() - open - 2);
    spec.members.insert(member);
    if (!removed.empty()) spec.memberRemovedSections[member] = {removed.begin(), removed.end()};
  } else if (EndsWith(text, ".a")) {
    spec.archive = text;
    spec.wholeArchive = true;
  } else {
    spec.path = text;
    spec.removedSections = {removed.begin(), removed.end()};
  }
  return spec;
}

// Keeps one entry per archive and per plain object path, merging what is added later into the
// archive's entry.
void addObjectSpec(ObjectList &list, const std::string &text,
                   const std::vector<std::string> &removed) {
  ObjectSpec spec = parseObjectSpec(text, removed);
  if (spec.archive.empty()) {
    // A plain object that cannot be opened is left out silently. Archives are not tested here.
    int fd = open(spec.path.c_str(), O_RDONLY);
    if (fd < 0) return;
    close(fd);
    for (const ObjectSpec &e : list)
      if (e.archive.empty() && e.path == spec.path) return;
    list.push_back(std::move(spec));
    return;
  }
  for (ObjectSpec &e : list) {
    if (e.archive != spec.archive) continue;
    // emplace does not overwrite, so the sections first recorded for a member stay.
    for (auto &[member, sections] : spec.memberRemovedSections)
      e.memberRemovedSections.emplace(member, sections);
    // An entry for the whole archive already covers each member, so it never shrinks back to a
    // list.
    if (!e.wholeArchive) {
      if (spec.wholeArchive)
        e.wholeArchive = true;
      else
        e.members.insert(spec.members.begin(), spec.members.end());
    }
    return;
  }
  list.push_back(std::move(spec));
}

// Names are matched by their ending, so "foo.o" removes "dir/foo.o" and also "barfoo.o".
void applyIgnoreList(ObjectList &list, const std::vector<std::string> &ignores) {
  for (const std::string &text : ignores) {
    ObjectSpec ig = parseObjectSpec(text, {});
    if (ig.archive.empty()) {
      std::erase_if(list, [&](const ObjectSpec &e) {
        return e.archive.empty() && EndsWith(e.path, ig.path);
      });
    } else if (!ig.wholeArchive) {
      const std::string &member = *ig.members.begin();
      for (ObjectSpec &e : list) {
        if (e.archive.empty() || !EndsWith(e.archive, ig.archive)) continue;
        // A whole-archive entry has no complete member list to erase from, so the member is noted
        // as excluded instead.
        if (e.wholeArchive)
          e.excludedMembers.insert(member);
        else
          e.members.erase(member);
        // Only the first archive that matches is changed, whereas ignoring a whole archive below
        // removes each matching entry.
        break;
      }
    } else {
      std::erase_if(list, [&](const ObjectSpec &e) {
        return !e.archive.empty() && EndsWith(e.archive, ig.archive);
      });
    }
  }
}

} // namespace pa

namespace pa {
const char *const kRevision = PA_REVISION;
}
