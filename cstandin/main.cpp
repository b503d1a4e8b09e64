// qvcfe: the C front-end stand-in. One program with two personas, chosen
// by the name it runs under ("qvfront", the C90 parser pass; "clang", the
// C99 pass) or by --persona= under its build name.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "alert.h"
#include "debug.h"
#include "fe.h"
#include "install.h"
#include "opts.h"
#include "osdep.h"

static std::string persona = "qvcfe";

const char *alert_appName(void) {
  return persona.c_str();
}

void cleanup(int status) {
  if (status) fe_abandonOutputs();
  db_zipFinish();
  exit(status);
}

int main(int argc, char **argv) {
  osdep_installSignals();
  std::string prog = argv[0];
  if (size_t s = prog.rfind('/'); s != std::string::npos) prog = prog.substr(s + 1);

  CfeOptions o;
  o.persona = opts_personaOf(prog);
  std::vector<std::string> words = opts_expand(argc, argv, o.cmdFile);
  std::vector<char *> av;
  for (std::string &w : words) {
    if (w.rfind("--persona=", 0) == 0) {
      o.persona = opts_personaOf(w.substr(10));
      if (o.persona == CFE_NONE) {
        alert_num(168, w.c_str());
        return 1;
      }
      continue;
    }
    if (w.rfind("--qvdebug", 0) == 0) db_parseOption(w.c_str());
    av.push_back(w.data());
  }
  bool version = false;
  for (size_t i = 1; i < av.size(); i++)
    if (!strcmp(av[i], "--version") || !strcmp(av[i], "--ver")) version = true;
  if (version) {
    printf("qvcfe %s: p-code front-end stand-in\n", reg_version());
    return 0;
  }
  if (o.persona == CFE_NONE) {
    alert_typeText("E", "qvcfe needs --persona=qvfront or --persona=clang");
    return 1;
  }
  persona = o.persona == CFE_QVFRONT ? "qvfront" : "clang";
  if (!opts_parse((int)av.size(), av.data(), o)) return 1;
  return fe_run(o, prog);
}
