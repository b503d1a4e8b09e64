// Copies the input objects and the chosen archive members into a private work directory, then
// repeats a pass over those copies until it returns an empty list or the run limit is exceeded.
// The constructor fills workFiles, and results refer to its entries by index. The global runNumber
// drives the loop, and NewPARun must see each increment before the next pass starts. With keep
// set, each run gets its own directory and nothing is removed; otherwise all runs share one
// directory, which the destructor removes.
#define PA_SRC "src/pa/FileManager"
#include "pa/FileManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include "osdep.h"
#include "pa/PAElf.h"
#include "pa/PAException.h"

namespace pa {

static std::string BaseName(const std::string &p) {
  size_t s = p.find_last_of("/\\");
  return s == std::string::npos ? p : p.substr(s + 1);
}

FileManager::FileManager(const ObjectList &objects, const std::string &outputName,
                         const std::string &tempTag, bool keep)
    : objects(objects), tempTag(tempTag), paRun(uint32_t(runNumber)), keep(keep) {
  parentDir = outputName.empty() ? "." : GetDirectory(outputName);
  try {
    workDir = MakeWorkDir("createTempFiles");
    createTempFiles();
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so a partly filled
    // directory has to be removed here.
    if (!keep) RemoveCreated();
    throw;
  }
}

FileManager::~FileManager() {
  if (!keep) RemoveCreated();
}

// Removes only what this run created: its copies, then its directories.
void FileManager::RemoveCreated() {
  for (const std::string &f : createdFiles)
    unlink(f.c_str());
  // rmdir succeeds only on an empty directory, so the copies are unlinked first and directories go
  // in reverse order of creation.
  for (auto it = createdDirs.rbegin(); it != createdDirs.rend(); ++it)
    rmdir(it->c_str());
  createdFiles.clear();
  createdDirs.clear();
}

std::string FileManager::GetDirectory(const std::string &name) {
  if (name.empty()) PA_RAISE("Empty filename given to find parent directory", "GetDirectory");
  size_t s = name.find_last_of("/\\");
  // A bare name gives "."; a name such as /out gives an empty string, which MakeTempName turns
  // into a path still in the root.
  return s == std::string::npos ? "." : name.substr(0, s);
}

std::string FileManager::GetTempPath(const std::string &name) const {
  return workDir + "/" + BaseName(name);
}

std::string FileManager::MakeTempName() const {
  std::string n = parentDir + "/__pa_temp_";
  // A tag replaces both run number and process id; without one, run 2 of process 77 gives
  // __pa_temp_2_77 with keep and __pa_temp_77 otherwise.
  if (!tempTag.empty()) return n + tempTag;
  if (keep) n += std::to_string(paRun) + "_";
  return n + std::to_string(getpid());
}

// A fresh private directory (mode 0700) named after MakeTempName, so that
// nothing planted beside the output can redirect the copies.
std::string FileManager::MakeWorkDir(const char *function) {
  std::string name = MakeTempName() + (keep ? "_out" : "") + "_XXXXXX";
  // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
  // buffer, and the final name is taken from buf, not name.
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data()))
    throw PAException("Could not create directory '" + name + "'", PA_SRC, __LINE__, function);
  createdDirs.push_back(buf.data());
  // A run ended by a signal removes it too (with the copies inside).
  if (!keep) osdep_registerTempDir(buf.data());
  return buf.data();
}

// Inputs with equal file names get distinct copies: the later one is
// prefixed with its object-list entry number.
std::string FileManager::UniquePath(const std::string &path, size_t entry) const {
  // For example, a second a.o at entry 3 becomes 3_a.o in the work directory.
  for (const WorkFile &w : workFiles)
    if (w.workPath == path) return workDir + "/" + std::to_string(entry) + "_" + BaseName(path);
  return path;
}

void FileManager::copyContents(std::istream &input, uint32_t size, const std::string &path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
  if (fd < 0) PA_RAISE("could not create temp file", "copyContents");
  // Recorded only once the exclusive open has succeeded, so cleanup never unlinks a file that
  // already existed.
  createdFiles.push_back(path);
  std::unique_ptr<char[]> buf(new char[size]);
  input.read(buf.get(), size);
  if (!input || uint32_t(input.gcount()) != size) {
    close(fd);
    PA_RAISE("read from object file failed", "copyContents");
  }
  size_t done = 0;
  while (done < size) {
    ssize_t n = write(fd, buf.get() + done, size - done);
    if (n <= 0) {
      close(fd);
      PA_RAISE("writing to temp object file failed", "copyContents");
    }
    done += size_t(n);
  }
  close(fd);
}

void FileManager::createTempFiles() {
  size_t entry = 0;
  for (const ObjectSpec &spec : objects) {
    ++entry;
    if (!spec.archive.empty()) {
      std::string prefixName = BaseName(spec.archive);
      // Member x.o of libm.a is copied to libm_a_x.o.
      if (prefixName.size() >= 2 && prefixName.compare(prefixName.size() - 2, 2, ".a") == 0)
        prefixName.replace(prefixName.size() - 2, 2, "_a");
      std::string prefix = GetTempPath(prefixName);
      std::ifstream in(spec.archive, std::ios::binary);
      ElfFile ef(spec.archive.c_str(), uint32_t(entry));
      for (; ef.object.name; ef.NextObject()) {
        std::string member = ef.object.name;
        bool take = spec.wholeArchive ? !spec.excludedMembers.count(member)
                                      : spec.members.count(member) != 0;
        if (!take) continue;
        std::string path = UniquePath(prefix + "_" + member, entry);
        uint32_t off = ef.currentObjectOffset();
        uint32_t size = ef.currentObjectSize();
        in.clear();
        in.seekg(off);
        if (size == 0) PA_RAISE("encountered the zero size file", "createTempFiles");
        copyContents(in, size, path);
        auto rs = spec.memberRemovedSections.find(member);
        workFiles.push_back(
            {path, "",
             rs == spec.memberRemovedSections.end() ? std::set<std::string>{} : rs->second});
      }
    } else {
      std::string path = UniquePath(GetTempPath(spec.path), entry);
      // A directory opens as a stream too, with a meaningless size.
      struct stat st;
      if (stat(spec.path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        PA_RAISE("read from object file failed", "createTempFiles");
      std::ifstream in(spec.path, std::ios::binary | std::ios::ate);
      if (!in) PA_RAISE("read from object file failed", "createTempFiles");
      std::streamoff size = in.tellg();
      if (size < 0) PA_RAISE("read from object file failed", "createTempFiles");
      if (size == 0) PA_RAISE("encountered the zero size file", "createTempFiles");
      // copyContents takes a 32-bit size, so 0x100000001 would be cut to 1 byte.
      if (size > 0xFFFFFFFFll) PA_RAISE("object file of 4 GiB or more", "createTempFiles");
      in.seekg(0);
      copyContents(in, uint32_t(size), path);
      workFiles.push_back({path, spec.path, spec.removedSections});
    }
  }
}

void FileManager::NewPARun() {
  if (paRun == uint32_t(runNumber)) return;
  // Runs may advance only one at a time, as each kept run copies from the directory of the one
  // before.
  if (paRun + 1 != uint32_t(runNumber)) PA_RAISE("Bad paRun value", "NewPARun");
  paRun = uint32_t(runNumber);
  if (!keep) return;
  std::string old = workDir;
  workDir = MakeWorkDir("NewPARun");
  for (WorkFile &w : workFiles) {
    // Swaps the directory part and keeps the file name, so prefixes added by UniquePath survive
    // and names stay distinct.
    std::string path = workDir + w.workPath.substr(std::min(old.size(), w.workPath.size()));
    std::ifstream in(w.workPath, std::ios::binary | std::ios::ate);
    std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size <= 0) PA_RAISE("encountered the zero size file", "NewPARun");
    in.seekg(0);
    copyContents(in, uint32_t(size), path);
    w.workPath = path;
  }
}

void IteratePA(FileManager &fm, std::vector<PAResult> &result) {
  std::vector<std::string> list;
  // Keyed by file name and work file, so same-named objects stay apart.
  std::map<std::pair<std::string, size_t>, std::string> byName;
  for (;;) {
    fm.NewPARun();
    runPAPass(fm, list);
    // A later pass overwrites the entry of the same work file, even when keep has moved it to a
    // new directory, so the map ends with the newest path listed for each file.
    for (const std::string &p : list)
      for (size_t i = 0; i < fm.workFiles.size(); ++i)
        if (fm.workFiles[i].workPath == p) byName[{BaseName(p), i}] = p;
    if (list.empty()) break;
    ++runNumber;
    // With runLimit 3, run 3 is the last: the increment to 4 ends the loop before NewPARun could
    // make another directory.
    if (uint32_t(runNumber) > runLimit) break;
  }
  result.clear();
  for (auto &[key, path] : byName)
    result.push_back({path, key.second});
}

} // namespace pa
