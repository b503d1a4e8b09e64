// A small program linked with the common library, for the tests that need
// a process of their own: exit statuses through the program's cleanup,
// temp files at exit and on signals, the installation tree seen from the
// program's own path, and the argument vector a child receives.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "alert.h"
#include "cmdline.h"
#include "debug.h"
#include "install.h"
#include "msgcat.h"
#include "osdep.h"
#include "vector.h"

// The program's own exit function: says that it ran, then exits.
void cleanup(int status) {
  fprintf(stderr, "cleanup(%d)\n", status);
  db_zipFinish();
  exit(status);
}

const char *alert_appName(void) {
  return "probe";
}

static const char *orNull(const char *s) {
  return s ? s : "(null)";
}

int main(int argc, char **argv) {
  const char *mode = argc > 1 ? argv[1] : "";
  if (!strcmp(mode, "install")) {
    // Installation tree as this copy of the program sees it.
    for (unsigned n = 0; n <= 1; n++)
      printf("tree%u=%s\n", n, orNull(qvinstdir(n)));
    printf("dat=%s\n", orNull(reg_path_mods(REG_DAT)));
    return 0;
  }
  if (!strcmp(mode, "errors")) {
    // N errors, then the status the program would end with.
    int n = argc > 2 ? atoi(argv[2]) : 0;
    unsigned line = 7;
    alert_setLocation("main.c", &line, nullptr, nullptr);
    for (int i = 0; i < n; i++)
      alert_num(908, i);
    cleanup(alert_errorsOccurred() ? 1 : 0);
  }
  if (!strcmp(mode, "fatal")) {
    alert_num(141, "input", "x.c");
    puts("not reached");
    return 0;
  }
  if (!strcmp(mode, "temps")) {
    // Makes a temp file and a temp directory with a file in it, prints
    // their names, then ends as the second argument says.
    const char *how = argc > 2 ? argv[2] : "exit";
    osdep_installSignals();
    if (!strcmp(how, "keep")) osdep_keepTemps(1);
    char *f = osdep_tempFile();
    char *d = osdep_tempDir();
    char *inner = osdep_pathJoin(d, "inner.txt");
    FILE *fp = fopen(inner, "w");
    if (fp) fclose(fp);
    printf("%s\n%s\n", f, d);
    fflush(stdout);
    if (!strcmp(how, "fatal")) alert_num(141, "input", "x.c");
    if (!strncmp(how, "signal:", 7)) raise(atoi(how + 7));
    cleanup(0);
  }
  if (!strcmp(mode, "args") || mode[0] == '@') {
    // The expanded arguments, one a line between brackets (also when the
    // whole command line comes from an argument file).
    Vector *v = cmdline_args(argc, argv);
    for (uint32_t i = 0; i < vec_size(v); i++)
      printf("[%s]\n", static_cast<const char *>(vec_elementAt(v, i)));
    return 0;
  }
  if (!strcmp(mode, "msgfile")) {
    // The message file loaded at first use; removed at exit when built in.
    alert_init();
    printf("%s\n", orNull(alert_msgFileName()));
    cleanup(0);
  }
  if (!strcmp(mode, "noisy")) {
    fputs("to stdout\n", stdout);
    fputs("to stderr\n", stderr);
    return 5;
  }
  fprintf(stderr, "usage: probe install|errors N|fatal|temps HOW|msgfile|args ...|noisy\n");
  return 2;
}
