// Fixture installations for the front drivers' program tests: a fresh
// tree built by mkinst.py from the staged programs and the stand-in, runs
// of its programs, and the stand-in's log (one JSON object a line).
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "../../common/tests/run_program.h"

// ---- the log ----------------------------------------------------------------

struct AtFile {
  std::string arg, bytes;
  std::vector<std::string> words;
};

struct StandinRun {
  std::string name;
  std::vector<std::string> argv, words;
  std::vector<AtFile> atfiles;
  std::map<std::string, std::optional<std::string>> env;
};

// A reader for the subset of JSON the stand-in writes: objects, arrays,
// strings (whose \u escapes up to 0xFF are bytes), numbers, null.
class JsonReader {
public:
  struct Value {
    enum Kind { NUL, STR, NUM, ARR, OBJ } kind = NUL;
    std::string str;
    std::vector<Value> items;
    std::map<std::string, Value> fields;
  };
  explicit JsonReader(const std::string &s) : s_(s) {}
  Value parse() {
    ws();
    Value v;
    char c = s_[p_];
    if (c == '{') {
      v.kind = Value::OBJ;
      p_++;
      for (ws(); s_[p_] != '}'; ws()) {
        std::string key = parse().str;
        ws();
        p_++; // ':'
        v.fields[key] = parse();
        ws();
        if (s_[p_] == ',') p_++;
      }
      p_++;
    } else if (c == '[') {
      v.kind = Value::ARR;
      p_++;
      for (ws(); s_[p_] != ']'; ws()) {
        v.items.push_back(parse());
        ws();
        if (s_[p_] == ',') p_++;
      }
      p_++;
    } else if (c == '"') {
      v.kind = Value::STR;
      for (p_++; s_[p_] != '"'; p_++) {
        if (s_[p_] != '\\') {
          v.str += s_[p_];
          continue;
        }
        char e = s_[++p_];
        static const std::string from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
        if (e == 'u') {
          v.str += static_cast<char>(std::stoi(s_.substr(p_ + 1, 4), nullptr, 16));
          p_ += 4;
        } else {
          v.str += to[from.find(e)];
        }
      }
      p_++;
    } else if (c == 'n') {
      p_ += 4;
    } else {
      v.kind = Value::NUM;
      while (p_ < s_.size() && strchr("-0123456789.eE+", s_[p_]))
        v.str += s_[p_++];
    }
    return v;
  }

private:
  void ws() {
    while (p_ < s_.size() && strchr(" \t\r\n", s_[p_]))
      p_++;
  }
  const std::string &s_;
  size_t p_ = 0;
};

inline std::vector<std::string> jsonStrings(const JsonReader::Value &v) {
  std::vector<std::string> r;
  for (const auto &i : v.items)
    r.push_back(i.str);
  return r;
}

inline std::vector<StandinRun> readStandinLog(const std::string &path) {
  std::vector<StandinRun> runs;
  std::string all = qvtest_readFile(path);
  size_t at = 0;
  while (at < all.size()) {
    size_t nl = all.find('\n', at);
    std::string line = all.substr(at, nl - at);
    at = nl == std::string::npos ? all.size() : nl + 1;
    if (line.empty()) continue;
    JsonReader::Value v = JsonReader(line).parse();
    StandinRun r;
    r.name = v.fields["name"].str;
    r.argv = jsonStrings(v.fields["argv"]);
    r.words = jsonStrings(v.fields["words"]);
    for (auto &f : v.fields["atfiles"].items)
      r.atfiles.push_back(
          {f.fields["arg"].str, f.fields["bytes"].str, jsonStrings(f.fields["words"])});
    for (auto &[k, e] : v.fields["env"].fields)
      r.env[k] =
          e.kind == JsonReader::Value::STR ? std::optional<std::string>(e.str) : std::nullopt;
    runs.push_back(r);
  }
  return runs;
}

// ---- the installation --------------------------------------------------------

using Words = std::vector<std::string>;

inline std::string joinWords(const Words &w) {
  std::string s;
  for (const std::string &x : w)
    s += (s.empty() ? "" : " ") + x;
  return s;
}

inline Words splitWords(const std::string &s) {
  Words w;
  size_t at = 0;
  while (at < s.size()) {
    size_t sp = s.find(' ', at);
    if (sp == std::string::npos) sp = s.size();
    if (sp > at) w.push_back(s.substr(at, sp - at));
    at = sp + 1;
  }
  return w;
}

inline bool pathExists(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0;
}

// One fixture installation <root>/qv8/v2.40, a working directory
// <root>/work and the stand-in's log <root>/log.
class Inst {
public:
  explicit Inst(const Words &mkinstOptions = {}) {
    root = qvtest_tempDir();
    ver = root + "/qv8/v2.40";
    work = root + "/work";
    log = root + "/log";
    mkdir(work.c_str(), 0777);
    Words cmd = {QV_PYTHON, QV_SOURCE_DIR "/front/tests/mkinst.py", root, "--stage", QV_STAGE_DIR};
    cmd.insert(cmd.end(), mkinstOptions.begin(), mkinstOptions.end());
    RunResult r = qvtest_run(cmd);
    EXPECT_EQ(r.status, 0) << r.err;
  }
  ~Inst() { qvtest_removeTree(root); }
  Inst(const Inst &) = delete;
  Inst &operator=(const Inst &) = delete;

  // The stand-in's replies, as JSON text keyed by program name.
  void script(const std::string &json) {
    qvtest_writeFile(root + "/script.json", json);
    env.push_back("QV_STANDIN_SCRIPT=" + root + "/script.json");
  }
  void file(const std::string &name, const std::string &text) {
    qvtest_writeFile(work + "/" + name, text);
  }

  // Runs a program of the installation ("bin/qv8-cc", "kor/bin/qv8") in
  // the working directory.
  RunResult run(const std::string &program, const Words &args, const Words &extraEnv = {}) {
    Words argv = {ver + "/" + program};
    argv.insert(argv.end(), args.begin(), args.end());
    Words e = env;
    e.push_back("QV_STANDIN_LOG=" + log);
    e.insert(e.end(), extraEnv.begin(), extraEnv.end());
    return qvtest_run(argv, work, e);
  }
  std::vector<StandinRun> runs() { return readStandinLog(log); }
  // The only run of the stand-in (a test failure when there is not
  // exactly one).
  StandinRun only() {
    std::vector<StandinRun> r = runs();
    EXPECT_EQ(r.size(), 1u);
    return r.empty() ? StandinRun{} : r[0];
  }

  std::string root, ver, work, log;
  Words env;
};

// p-code and archive contents for inputs.
inline const char *pcodeText() {
  return "Version 4.0 TAL-ZEN Software Intermediate Code\n\"1 x.c\n";
}
inline const char *gnuArchive() {
  return "!<arch>\n";
}

// The three message layouts every KOR child gets.
inline Words formatWords() {
  return {"--errformat=%f:%l:%c: error: (%n) %s", "--warnformat=%f:%l:%c: warning: (%n) %s",
          "--msgformat=%f:%l:%c: advisory: (%n) %s"};
}

// Test processes pass no caller's layouts on unless a test sets them.
inline void clearFormatsEnv() {
  for (const char *n : {"QRX_ERR_FORMAT", "QRX_WARN_FORMAT", "QRX_MSG_FORMAT"})
    unsetenv(n);
}
