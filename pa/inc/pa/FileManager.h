// Work copies of the program's objects, their run directories and the run
// loop of the outlining passes.
#pragma once
#include <cstdint>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "pa/Settings.h"

namespace pa {

struct WorkFile {
  std::string workPath;
  std::string inputPath; // empty for an archive member
  std::set<std::string> removedSections;
};

// One rewritten object: its path and its entry in workFiles.
struct PAResult {
  std::string path;
  size_t workFile;
};

class FileManager {
public:
  FileManager(const ObjectList &objects, const std::string &outputName, const std::string &tempTag,
              bool keep);
  ~FileManager();
  FileManager(const FileManager &) = delete;
  FileManager &operator=(const FileManager &) = delete;

  void NewPARun();
  static std::string GetDirectory(const std::string &name);
  std::string GetTempPath(const std::string &name) const;
  std::string MakeTempName() const;

  const ObjectList &objects;
  std::string tempTag;
  std::string parentDir;
  std::string workDir;
  std::vector<WorkFile> workFiles;
  uint32_t paRun;
  bool keep;

private:
  void createTempFiles();
  std::string MakeWorkDir(const char *function);
  std::string UniquePath(const std::string &path, size_t entry) const;
  void copyContents(std::istream &input, uint32_t size, const std::string &path);
  void RemoveCreated();
  std::vector<std::string> createdFiles;
  std::vector<std::string> createdDirs;
};

void IteratePA(FileManager &fm, std::vector<PAResult> &result);
// One outlining pass; `out` receives the paths of the objects it rewrote.
void runPAPass(FileManager &fm, std::vector<std::string> &out);

} // namespace pa
