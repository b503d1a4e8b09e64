// passfake: the stand-in for every pass of the driver's tool table.  It is
// copied under each tool's name into a test's installation tree.
//
// Each run appends one block to the file named by FAKE_LOG:
//   === <tool name>
//   argv: <each argument of the command line, argv[0] included>
//   arg: <each word of the "@" command file, as read_args reads it>
// (a line feed or a carriage return inside a word is written as \n or \r).
//
// FAKE_REPLY names a table that says how a run ends, one rule a line:
//   <tool> <run number|*> <action> ...
// with the actions
//   exit=<status>            the exit status (default 0)
//   signal=<n>               die by that signal
//   delay=<ms>               sleep first
//   copy<option>=<file>      copy the fixture file to the path given to the
//                            option: copy-o=, copy-A=, copy-M=, copy-h+=,
//                            copy--cmf==, copy--md==, copy-p= (the -p...pro
//                            argument), copy-last= (the last argument);
//                            the file follows the last "="
//   md=<name>:<value>        set a general attribute in the --md= file
//   say=<word>               write the word and a line feed to the standard
//                            error
//   save=<dir>               copy every argument that names an existing file
//                            under /tmp into <dir> under its own base name
//                            (so a test reads the driver's temp inputs
//                            without keeping them with --nodel)
// An assembler (qvasm, qvasm18) that ends with status 0 and was given no
// object leaves an empty one (its end record only) at its -o path, as a
// real assembler always writes its object.
// The run number counts this tool's blocks in the log, from 1.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fileid.h"
#include "fileutils.h"
#include "metadata.h"
#include "osdep.h"
#include "strcache.h"

static std::string escaped(const char *w) {
  std::string s;
  for (const char *p = w; *p; p++) {
    if (*p == '\n')
      s += "\\n";
    else if (*p == '\r')
      s += "\\r";
    else
      s += *p;
  }
  return s;
}

static int runNumber(const char *log, const std::string &tool) {
  int n = 0;
  if (FILE *f = fopen(log, "r")) {
    char *line = nullptr;
    size_t cap = 0;
    std::string want = "=== " + tool + "\n";
    while (getline(&line, &cap, f) > 0)
      if (want == line) n++;
    free(line);
    fclose(f);
  }
  return n + 1;
}

// The argument that follows prefix (and, for "-p", ends in "pro").
static std::string optionPath(const std::vector<std::string> &words, const std::string &prefix) {
  for (const std::string &w : words) {
    if (w.size() <= prefix.size() || w.compare(0, prefix.size(), prefix)) continue;
    if (prefix == "-p" && (w.size() < 5 || w.compare(w.size() - 3, 3, "pro"))) continue;
    return w.substr(prefix.size());
  }
  return "";
}

int main(int argc, char **argv) {
  const char *slash = strrchr(argv[0], '/');
  std::string tool = slash ? slash + 1 : argv[0];
  std::vector<std::string> words;
  if (argc > 1 && argv[1][0] == '@' && freopen(argv[1] + 1, "r", stdin)) {
    char **w = read_args(nullptr, tool.c_str());
    for (int i = 1; w[i]; i++)
      words.push_back(w[i]);
  }
  const char *log = getenv("FAKE_LOG");
  int run = log ? runNumber(log, tool) : 1;
  if (log) {
    if (FILE *f = fopen(log, "a")) {
      fprintf(f, "=== %s\n", tool.c_str());
      for (int i = 0; i < argc; i++)
        fprintf(f, "argv: %s\n", escaped(argv[i]).c_str());
      for (const std::string &w : words)
        fprintf(f, "arg: %s\n", escaped(w.c_str()).c_str());
      fclose(f);
    }
  }
  int status = 0, sig = 0, delay = 0;
  const char *reply = getenv("FAKE_REPLY");
  FILE *rf = reply ? fopen(reply, "r") : nullptr;
  char *line = nullptr;
  size_t cap = 0;
  while (rf && getline(&line, &cap, rf) > 0) {
    char name[256], which[32];
    int used = 0;
    if (sscanf(line, "%255s %31s %n", name, which, &used) < 2 || tool != name) continue;
    if (strcmp(which, "*") && atoi(which) != run) continue;
    char *rest = line + used;
    for (char *tok = strtok(rest, " \t\n"); tok; tok = strtok(nullptr, " \t\n")) {
      std::string t = tok;
      size_t eq = t.rfind('=');
      std::string key = t.substr(0, eq), val = eq == std::string::npos ? "" : t.substr(eq + 1);
      if (key == "exit")
        status = atoi(val.c_str());
      else if (key == "signal")
        sig = atoi(val.c_str());
      else if (key == "delay")
        delay = atoi(val.c_str());
      else if (key == "say")
        fprintf(stderr, "%s\n", val.c_str());
      else if (key == "save") {
        for (const std::string &w : words)
          if (w.compare(0, 5, "/tmp/") == 0 && access(w.c_str(), R_OK) == 0)
            copyfile(w.c_str(), (val + "/" + osdep_basename(w.c_str())).c_str());
      } else if (key.compare(0, 4, "copy") == 0) {
        std::string dest = key == "copy-last" ? (words.empty() ? "" : words.back())
                                              : optionPath(words, key.substr(4));
        if (!dest.empty()) copyfile(val.c_str(), dest.c_str());
      } else if (key == "md") {
        std::string file = optionPath(words, "--md=");
        size_t colon = val.find(':');
        Metadata *md = md_new();
        if (FILE *m = fopen(file.c_str(), "r")) {
          md_read(md, m);
          fclose(m);
        }
        md_setGenAttr(md, cache_string(val.substr(0, colon).c_str()),
                      strtoull(val.c_str() + colon + 1, nullptr, 0));
        md_writeFile(md, file.c_str());
        md_destroy(md);
      }
    }
  }
  free(line);
  if (rf) fclose(rf);
  if (delay) usleep(static_cast<useconds_t>(delay) * 1000);
  if (!sig && status == 0 && (tool == "qvasm" || tool == "qvasm18")) {
    std::string obj = optionPath(words, "-o");
    if (!obj.empty() && access(obj.c_str(), F_OK) != 0)
      if (FILE *f = fopen(obj.c_str(), "wb")) {
        fwrite("\0\0\6", 1, 3, f);
        fclose(f);
      }
  }
  if (sig) {
    signal(sig, SIG_DFL);
    raise(sig);
  }
  return status;
}
