// Self-tests of the documentation directory: some entry names a readme,
// some a user guide.
#include <cstring>
#include <dirent.h>

#include "install.h"
#include "stUtil.h"
#include "strcache.h"
#include "tsuite.h"

namespace {

struct DocCheck {
  const char *word;    // looked for in the lower-case entry names
  const char *message; // failure message
  const char *output;  // failure text
};
const DocCheck kReadme = {"readme", "failed README check",
                          "Could not find and README documentation"};
const DocCheck kUserGuide = {"user_guide", "failed user guide check",
                             "Could not find and user guide documentation"};

bool docsHave(const char *word) {
  const char *docs = qvinstdir(3);
  DIR *d = docs ? opendir(docs) : nullptr;
  if (!d) return false;
  bool found = false;
  while (struct dirent *e = readdir(d))
    if (strstr(cache_toLower(e->d_name), word)) found = true;
  closedir(d);
  return found;
}

void runDocCheck(TsuiteCase *tc) {
  const DocCheck *c = (const DocCheck *)tc->data;
  if (!docsHave(c->word)) tsuite_addTestFail(tc, "documentation test", c->message, c->output);
}

} // namespace

void stDocs_readme(Tsuite *suite) {
  st_add(suite, "docs", "check if readme file exists", runDocCheck, (void *)&kReadme);
}

void stDocs_userguide(Tsuite *suite) {
  st_add(suite, "docs", "check if user guide exists", runDocCheck, (void *)&kUserGuide);
}
