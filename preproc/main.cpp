// qvpre: command line and the run from start to exit.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "alert.h"
#include "cmode.h"
#include "debug.h"
#include "fileutils.h"
#include "install.h"
#include "osdep.h"
#include "outfile.h"
#include "pre.h"
#include "strcache.h"
#include "udf.h"

// Command words become settings in option and file names in fileArg; main then opens the streams,
// pushes the input as the first level, lets qvpre_processLines do the work and ends in cleanup,
// which closes the output and exits. The output state (outFile, openName, outputOpen) is shared by
// openWrite, closeOutput and cleanup, so a run that stops early still finishes or drops what is
// open. In print-macros mode the text goes to a temporary file and the macro list to the real
// output.
static const char *inName;   // input argument, or null for stdin
static const char *outName;  // output argument, or null for stdout
static const char *cmdName;  // the command file of "@file", or null
static OutFile *outFile;     // the output being written, null for stdout
static const char *tempName; // print-macros mode: the text goes here
static const char *openName; // the name of the open output, null for stdout
// Set on the first entry to cleanup, so that an error raised while finishing takes the short way
// out.
static bool cleaning;
static bool outputOpen;
static QvpreText preinclude;

const char *alert_appName(void) {
  return "preprocessor";
}

// Ends the open output: an output file is put in place when the run went
// well (committed) and dropped otherwise, so a failed or interrupted run
// never leaves a partial file where the old one stood.
static void closeOutput(bool keep) {
  if (!outputOpen) return;
  // Cleared before any work, so that a failure below cannot bring cleanup back to the same output.
  outputOpen = false;
  FILE *f = qvpre_out;
  if (outFile) {
    // The global is emptied before the commit, so a cleanup entered meanwhile has nothing to
    // abandon a second time.
    OutFile *of = outFile;
    outFile = nullptr;
    if (!keep) {
      outfile_abandon(of);
      return;
    }
    if (!outfile_commit(of)) qvpre_fatalWrite(openName);
    return;
  }
  // ferror also catches a write that failed earlier, even if this flush succeeds. In the next line
  // fclose stands before "|| bad" so that it runs in either case.
  bool bad = fflush(f) != 0 || ferror(f);
  if (f != stdout) bad = fclose(f) != 0 || bad;
  if (bad && keep) qvpre_fatalWrite(f != stdout && openName ? openName : "stdout");
}

[[noreturn]] void qvpre_fatalWrite(const char *name) {
  alert_num(413, name);
  exit(1);
}

void cleanup(int status) {
  // A second entry means that finishing itself failed: the output file is dropped and a status of
  // 0 becomes 1.
  if (cleaning) {
    if (outFile) outfile_abandon(outFile);
    outFile = nullptr;
    db_zipFinish();
    exit(status ? status : 1);
  }
  cleaning = true;
  qvpre_udfClose();
  // The dependencies go to the output, so they are written before it is closed.
  if (qvpre_set.depMode != DEP_OFF && qvpre_out) qvpre_writeDeps();
  if (qvpre_out) closeOutput(status == 0);
  db_zipFinish();
  exit(status);
}

static bool eqNoCase(const char *a, const char *b) {
  return strcasecmp(a, b) == 0;
}

static const char *afterNoCase(const char *s, const char *prefix) {
  size_t n = strlen(prefix);
  return strncasecmp(s, prefix, n) == 0 ? s + n : nullptr;
}

struct Options {
  int layoutMode;
  const char *msgFile;
  long emax;
  int warnLevel;
  bool warnLevelSet;
  int nFiles;
  bool tooMany;
};

static void option(const char *a, Options *o) {
  const char *v;
  // Must be tested before the letters: "d" is folded to "D" below, and "-dM" would define a macro
  // M.
  if (!strcmp(a, "-dM")) {
    qvpre_set.printMacros = true;
    return;
  }
  if (a[1] == '-') {
    const char *l = a + 2;
    if ((v = afterNoCase(l, "edf="))) {
      if (!open_edf(v)) alert_raw("Could not open error description file %s", v);
    } else if ((v = afterNoCase(l, "msgdisable=")) || (v = afterNoCase(l, "disl="))) {
      alert_parseDisableList(v);
    } else if ((v = afterNoCase(l, "emax="))) {
      o->emax = strtol(v, nullptr, 10);
    } else if (eqNoCase(l, "ver")) {
      reg_printBanner();
      // This exit bypasses cleanup, so the flush and db_zipFinish are done here.
      fflush(stdout);
      db_zipFinish();
      exit(0);
    } else if ((v = afterNoCase(l, "cmode="))) {
      qvpre_set.vasmo = cmode_parse(v) == CMODE_VASMO;
    } else if (eqNoCase(l, "dep_nosys")) {
      qvpre_set.depNoSys = true;
    } else if ((v = afterNoCase(l, "include="))) {
      qvpre_textAddStr(&preinclude, "#include <");
      qvpre_textAddStr(&preinclude, v);
      qvpre_textAddStr(&preinclude, ">\n");
    } else if ((v = afterNoCase(l, "udf="))) {
      qvpre_udfName(v);
    } else if (afterNoCase(l, "qvdebug=")) {
      // applied before the options were read
    } else {
      alert_num(168, a);
    }
    return;
  }
  char letter = (char)(a[1] >= 'a' && a[1] <= 'z' ? a[1] - 32 : a[1]);
  v = a + 2;
  switch (letter) {
  case 'C':
    if (*v) break;
    qvpre_set.keepComments = true;
    return;
  case 'D':
    if (!*v) break;
    qvpre_defineOption(v);
    return;
  case 'U':
    if (!*v) break;
    qvpre_undefOption(v);
    return;
  case 'I':
    if (qvpre_set.nIncDirs == 255) alert_num(147);
    qvpre_set.incDirs[qvpre_set.nIncDirs++] = cache_string(v);
    return;
  case 'E':
    // One digit alone picks the message layout and other text names the message file, so "-E12"
    // means a file called "12".
    if (v[0] >= '0' && v[0] <= '9' && v[1] == 0)
      o->layoutMode = v[0] - '0';
    else if (*v)
      o->msgFile = v;
    return;
  case 'F':
    if (*v) qvpre_set.mainName = cache_string(v);
    return;
  case 'H':
    if (*v) break;
    qvpre_set.printIncluded = true;
    return;
  case 'L':
    if (qvpre_set.depMode != DEP_OFF) {
      alert_num(1447, v);
      return;
    }
    if (!*v) alert_num(1448);
    if (eqNoCase(v, "list"))
      qvpre_set.depMode = DEP_LIST;
    else if (eqNoCase(v, "gcc"))
      qvpre_set.depMode = DEP_GCC;
    else
      alert_num(1449, v);
    return;
  case 'N':
    if (*v >= '0' && *v <= '9') {
      long n = 0;
      while (*v >= '0' && *v <= '9') {
        // The count stops growing at six digits, so a long run of digits cannot overflow. The
        // result is then held between 31 and 255: "-N8" gives 31, "-N64" gives 64, "-N300" gives
        // 255.
        if (n < 100000) n = n * 10 + (*v - '0');
        v++;
      }
      qvpre_set.sigLen = n <= 30 ? 31 : n > 255 ? 255 : (int)n;
    }
    return;
  case 'S':
    if (*v == '*' || *v == 'P' || *v == 'p')
      qvpre_sizeOption(v + 1, true, a);
    else
      qvpre_sizeOption(v, false, a);
    return;
  case 'V':
    if (*v) break;
    qvpre_set.printSearch = true;
    return;
  case 'W': {
    // strtol stops at "!", so "-W2!" sets level 2 and turns warnings into errors. Without a number
    // the level from an earlier option stays.
    if ((*v >= '0' && *v <= '9') || *v == '-') {
      o->warnLevel = (int)strtol(v, nullptr, 10);
    }
    o->warnLevelSet = true;
    alert_setWarnLevel(o->warnLevel);
    if (strchr(v, '!')) alert_setWarningsAsErrors(1);
    return;
  }
  }
  alert_num(168, a);
}

static void fileArg(const char *a, Options *o) {
  o->nFiles++;
  // "-" takes up a position but leaves the name null, so "- out.i" reads stdin and writes out.i.
  // Further names are reported once, and main stops later.
  if (o->nFiles == 1)
    inName = strcmp(a, "-") ? cache_string(a) : nullptr;
  else if (o->nFiles == 2)
    outName = strcmp(a, "-") ? cache_string(a) : nullptr;
  else if (!o->tooMany) {
    o->tooMany = true;
    alert_num(110);
  }
}

static FILE *openWrite(const char *name, const char *kind) {
  outFile = outfile_open(name, "w");
  if (!outFile) alert_num(141, kind, name);
  openName = name;
  return outFile->fp;
}

int main(int argc, char **argv) {
  osdep_installSignals();
  alert_setFormats("%f: %l: (%n) %s (error)", "%f: %l: (%n) %s (warning)", "%f: %l: %s");
  alert_setPreHook(nullptr);
  reg_set_c_stdlib("c90");
  qvpre_initLexer();
  cmode_parse("qrx");
  qvpre_set.sigLen = 31;
  qvpre_diagInit(0, stderr);

  // the argument words
  char **words = argv;
  int nwords = argc;
  // "@file" counts as a command file just when it is the sole argument; stdin is then reopened on
  // it before read_args runs.
  if (argc == 1 || (argc == 2 && argv[1][0] == '@')) {
    if (argc == 2) {
      cmdName = argv[1] + 1;
      if (!freopen(cmdName, "r", stdin)) alert_num(141, "command", cmdName);
    }
    words = read_args(nullptr, "qvpre");
    nwords = read_args_count();
    char **copy = (char **)xmalloc((uint32_t)(nwords + 1) * sizeof(char *));
    for (int i = 0; i < nwords; i++)
      copy[i] = (char *)cache_string(words[i]);
    words = copy;
  }
  for (int i = 1; i < nwords; i++)
    if (!strncmp(words[i], "--qvdebug", 9)) db_parseOption(words[i]);
  if (db_flags) db_argvVector(nwords, words);

  // Done ahead of the options, so that "-D" can replace a predefined macro and "-U" can remove it.
  qvpre_definePredefined();
  Options o = {};
  // Stands for "not given", which keeps "--emax=0" apart from the default of 10.
  o.emax = -1;
  // The message layout holds for every message, those about the options
  // too, wherever "-E<digit>" stands among them.
  for (int i = 1; i < nwords; i++) {
    const char *a = words[i];
    if (a[0] == '-' && (a[1] == 'E' || a[1] == 'e') && a[2] >= '0' && a[2] <= '9' && !a[3])
      o.layoutMode = a[2] - '0';
  }
  qvpre_diagInit(o.layoutMode, stderr);
  for (int i = 1; i < nwords; i++) {
    const char *a = words[i];
    if (!*a) continue;
    if (a[0] == '-' && a[1])
      option(a, &o);
    else
      fileArg(a, &o);
  }
  qvpre_allocIdent(qvpre_set.sigLen);
  // No output may replace one of the files this run reads.
  const char *inputs[] = {inName, cmdName};
  for (const char *out : {outName, o.msgFile}) {
    qvpre_diagFile(out);
    outfile_checkInputs(out, inputs, 2);
  }
  qvpre_diagFile(nullptr);
  qvpre_udfOpen(words, nwords, inputs, 2);
  FILE *msgStream = stderr;
  if (o.msgFile) {
    msgStream = fopen(o.msgFile, "a");
    if (!msgStream) {
      msgStream = stderr;
      qvpre_diagInit(o.layoutMode, msgStream);
      alert_num(141, "error", o.msgFile);
    }
    // The buffer is static because the stream is still in use when exit runs; outBuf below is
    // static for the same reason.
    static char msgBuf[1024];
    setvbuf(msgStream, msgBuf, _IOLBF, sizeof msgBuf);
  }
  qvpre_diagInit(o.layoutMode, msgStream);
  // qvpre_out is still null here, so cleanup leaves the output untouched.
  if (o.tooMany) cleanup(1);

  bool dep = qvpre_set.depMode != DEP_OFF;
  qvpre_out = stdout;
  if (qvpre_set.printMacros && !dep) {
    const char *t = osdep_tempFile();
    if (!t) alert_num(2082);
    tempName = cache_string(t);
  }
  if (outName && !(qvpre_set.printMacros && !dep))
    qvpre_out = openWrite(outName, "output");
  else if (tempName) {
    qvpre_out = fopen(tempName, "w");
    if (!qvpre_out) alert_num(141, "temp", tempName);
    openName = tempName;
  }
  outputOpen = true;
  static char outBuf[1 << 16];
  setvbuf(qvpre_out, outBuf, _IOFBF, sizeof outBuf);

  FILE *in = stdin;
  if (inName) {
    in = fopen(inName, "r");
    if (!in) alert_num(141, "input", inName);
  }
  if (dep) {
    set_maxerrors(1);
    // The order matters: everything is silenced first, and then the listed messages are let
    // through again.
    alert_override(0, ALERT_OV_ALL_MSGS);
    static const unsigned keep[] = {109, 110, 140, 141, 146, 147, 168, 1447, 1448, 1449};
    for (unsigned n : keep)
      alert_override(n, ALERT_OV_NONE);
    qvpre_set.depName = outName;
  } else {
    set_maxerrors(o.emax >= 0 ? (unsigned)o.emax : 10);
    if (qvpre_set.printSearch) qvpre_printSearchList();
  }
  qvpre_initIncluded();
  // "-F" changes the name the input goes by, while path keeps the one that was opened.
  if (!qvpre_set.mainName) qvpre_set.mainName = inName ? inName : "";
  qvpre_pushFile(qvpre_set.mainName, in);
  qvpre_top->path = inName ? inName : "";
  if (!dep) qvpre_writeMarker(1);
  // Pushed after the main file and so read before its first line.
  if (preinclude.len) qvpre_pushText(preinclude.s, preinclude.len, LV_PREINC);
  qvpre_udfStartTable();
  qvpre_processLines();
  int line;
  if (qvpre_condOpen(&line)) alert_num(100, line);
  if (qvpre_set.printMacros && !dep) {
    // The text output is closed first, which checks it for write errors; the list then goes to the
    // output the user asked for.
    closeOutput(true);
    openName = nullptr;
    qvpre_out = outName ? openWrite(outName, "output") : stdout;
    outputOpen = true;
    qvpre_listMacros(qvpre_out);
  }
  // Errors give status 1, on which closeOutput drops a new output file instead of putting it in
  // place.
  cleanup(alert_errorsOccurred() ? 1 : 0);
}
