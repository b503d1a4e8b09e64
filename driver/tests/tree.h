// A test's own installation tree: <tmp>/qv8/v2.40/kor/{bin,lib,include,
// dat,sources} with copies of the staged drivers, the staged chip database,
// empty libraries under every run-time library name, stub headers, and the
// stand-in pass under every tool name (or a real staged program where a
// test asks for it).  Runs happen in <tmp>/work and their stand-in log is
// read back as a list of runs.
#pragma once
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../../common/tests/run_program.h"

struct PassRun {
  std::string tool;
  std::vector<std::string> argv, args;
  bool has(const std::string &a) const {
    for (const std::string &s : args)
      if (s == a) return true;
    return false;
  }
  // The first argument beginning with prefix, without it; "" for none.
  std::string after(const std::string &prefix) const {
    for (const std::string &s : args)
      if (s.compare(0, prefix.size(), prefix) == 0) return s.substr(prefix.size());
    return "";
  }
  int indexOf(const std::string &a) const {
    for (size_t i = 0; i < args.size(); i++)
      if (args[i] == a) return static_cast<int>(i);
    return -1;
  }
};

struct DriverResult {
  std::string out, err;
  int status = -1, signal = 0;
  std::vector<PassRun> runs;
  std::string all() const { return out + err; }
  std::vector<std::string> tools() const {
    std::vector<std::string> t;
    for (const PassRun &r : runs)
      t.push_back(r.tool);
    return t;
  }
  const PassRun *find(const std::string &tool, int nth = 1) const {
    for (const PassRun &r : runs)
      if (r.tool == tool && --nth == 0) return &r;
    return nullptr;
  }
};

static const char *const kToolNames[] = {"qvannot", "qvpre", "qvfront", "qvgen18", "qvasm18",
                                         "qvgen",   "qvasm", "qvbind",  "qvimage", "qvmerge",
                                         "qvconv",  "qvarc", "qvxref",  "dump",    "clang"};

inline void tree_copy(const std::string &from, const std::string &to, mode_t mode = 0755) {
  if (link(from.c_str(), to.c_str()) == 0) return;
  std::string data = qvtest_readFile(from);
  qvtest_writeFile(to, data);
  chmod(to.c_str(), mode);
}

inline void tree_mkdirs(const std::string &p) {
  std::string cmd = "mkdir -p '" + p + "'";
  if (system(cmd.c_str()) != 0) perror("mkdir");
}

class Tree {
public:
  std::string root, kor, bin, work;
  std::vector<std::string> env;

  explicit Tree(const std::vector<std::string> &realTools = {}) {
    root = qvtest_tempDir();
    kor = root + "/qv8/v2.40/kor";
    bin = kor + "/bin";
    work = root + "/work";
    for (const char *d : {"bin", "lib/c90", "lib/c99", "include/proc", "include/c90", "include/c99",
                          "sources", "dat"})
      tree_mkdirs(kor + "/" + d);
    tree_mkdirs(work);
    std::string stage = QV_STAGE_DIR "/kor";
    for (const char *p : {"korc18", "korc"})
      tree_copy(stage + "/bin/" + p, bin + "/" + p);
    std::string cp = "cp -r '" + stage + "/dat/.' '" + kor + "/dat/'";
    if (system(cp.c_str()) != 0) perror("cp");
    for (const char *t : kToolNames) {
      bool real = false;
      for (const std::string &r : realTools)
        real = real || r == t;
      tree_copy(real ? stage + "/bin/" + t : std::string(QV_PASSFAKE), bin + "/" + t);
    }
    // Empty libraries (no members) under every run-time library name.
    for (const char *std : {"c90", "c99"})
      for (const char *base : {"kor18-intlib", "kor18-stdlib", "kor-intlib", "kor-stdlib",
                               "kor1x-intlib", "kor1x-stdlib"})
        for (const char *d : {"-d24", "-d32"})
          for (const char *f : {"-f24", "-f32"})
            for (const char *o : {"-sp", "-sz"})
              qvtest_writeFile(kor + "/lib/" + std + "/" + base + "-qrx" + d + f + o + ".lpp",
                               std::string("\0\0\0\0", 4));
    qvtest_writeFile(kor + "/include/language_support.h", "/* language support */\n");
    qvtest_writeFile(work + "/main.c", "int main(void) { return 0; }\n");
    env = {"FAKE_LOG=" + root + "/fake.log", "FAKE_REPLY=" + root + "/reply.txt"};
  }
  ~Tree() { qvtest_removeTree(root); }

  // Installs fixture devices of a chips directory as chip files of their
  // own, with their configuration-bit files.
  void installChips(const std::string &dir, std::initializer_list<const char *> chips) {
    tree_mkdirs(kor + "/dat/ini");
    tree_mkdirs(kor + "/dat/cfgdata");
    for (const char *c : chips) {
      tree_copy(dir + "/" + c + ".ini", kor + "/dat/ini/" + c + ".ini", 0644);
      tree_copy(dir + "/" + c + ".cfgdata", kor + "/dat/cfgdata/" + c + ".cfgdata", 0644);
    }
  }

  void write(const std::string &rel, const std::string &text) {
    qvtest_writeFile(work + "/" + rel, text);
  }
  std::string read(const std::string &rel) const { return qvtest_readFile(work + "/" + rel); }
  bool exists(const std::string &rel) const {
    return access((work + "/" + rel).c_str(), F_OK) == 0;
  }
  void reply(const std::string &table) { qvtest_writeFile(root + "/reply.txt", table); }

  // Runs a driver of the tree (korc18 by default) in the work directory.
  // stdinText: the standard input's content (a pipe), or /dev/null when empty.
  DriverResult run(const std::vector<std::string> &args,
                   const std::vector<std::string> &extraEnv = {},
                   const std::string &prog = "korc18", const std::string &stdinText = "") {
    unlink((root + "/fake.log").c_str());
    std::string in = root + "/stdin.txt";
    qvtest_writeFile(in, stdinText);
    std::vector<std::string> argv = {bin + "/" + prog};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> e = env;
    e.insert(e.end(), extraEnv.begin(), extraEnv.end());
    e.push_back("QRX_KEEP_UNSET=1");
    RunSpec spec;
    spec.argv = argv;
    spec.cwd = work;
    spec.env = e;
    spec.unset = {"QV8_OPTIONS", "QRX_ERR_FORMAT", "QRX_WARN_FORMAT", "QRX_MSG_FORMAT"};
    spec.stdinPath = in;
    spec.onStart = [this](pid_t pid) {
      lastPid = pid;
      if (onStart) onStart(pid);
    };
    RunResult run = qvtest_runSpec(spec);
    DriverResult r;
    r.out = run.out;
    r.err = run.err;
    r.status = run.status;
    r.signal = run.signal;
    r.runs = readLog();
    return r;
  }

  std::vector<PassRun> readLog() const {
    std::vector<PassRun> runs;
    std::string log = qvtest_readFile(root + "/fake.log");
    size_t pos = 0;
    while (pos < log.size()) {
      size_t nl = log.find('\n', pos);
      if (nl == std::string::npos) nl = log.size();
      std::string line = log.substr(pos, nl - pos);
      pos = nl + 1;
      if (line.compare(0, 4, "=== ") == 0)
        runs.push_back(PassRun{line.substr(4), {}, {}});
      else if (!runs.empty() && line.compare(0, 6, "argv: ") == 0)
        runs.back().argv.push_back(line.substr(6));
      else if (!runs.empty() && line.compare(0, 5, "arg: ") == 0)
        runs.back().args.push_back(line.substr(5));
    }
    return runs;
  }

  // Replaces the tree, the work directory and temp names by placeholders.
  std::string normalise(std::string s) const {
    auto replaceAll = [&](const std::string &from, const std::string &to) {
      for (size_t p; (p = s.find(from)) != std::string::npos;)
        s.replace(p, from.size(), to);
    };
    replaceAll(work, "$WORK");
    replaceAll(kor, "$KOR");
    s = std::regex_replace(s, std::regex("/tmp/qv[A-Za-z0-9]{7}/[A-Za-z0-9_.]+"), "$$TMPFILE");
    s = std::regex_replace(s, std::regex("/tmp/([a-z0-9]+_)?qv[A-Za-z0-9]{7}(\\.[a-z]+)?"),
                           "$$TMP$2");
    return s;
  }

  pid_t lastPid = 0;
  std::function<void(pid_t)> onStart;
};

// Files a pass run names that the driver made: its command file and the
// temp files among its arguments (outputs named by -A and -o too).
inline std::vector<std::string> tempFilesOf(const PassRun &p) {
  std::vector<std::string> files = {p.argv[1].substr(1)};
  std::regex temp("(?:--md=|--funcdat=|-A|-o)?(/tmp/qv[A-Za-z0-9]{7}(?:\\.[a-z]+)?)");
  for (const std::string &a : p.args) {
    std::smatch m;
    if (std::regex_match(a, m, temp)) files.push_back(m[1]);
  }
  return files;
}

// After a run under --nodel: removes the kept files the log names, the temp
// names they were derived from, and the message-file directory.
inline void removeKept(const std::vector<PassRun> &runs) {
  std::regex derived("/tmp/(?:[a-z0-9]+_)?(qv[A-Za-z0-9]{7})(?:\\.[a-z]+)?");
  for (const PassRun &p : runs) {
    std::vector<std::string> files = tempFilesOf(p);
    std::string edf = p.after("--edf=");
    for (const std::string &f : files) {
      unlink(f.c_str());
      std::smatch m;
      if (std::regex_match(f, m, derived)) unlink(("/tmp/" + m[1].str()).c_str());
    }
    if (!edf.empty()) qvtest_removeTree(edf.substr(0, edf.rfind('/')));
  }
}
