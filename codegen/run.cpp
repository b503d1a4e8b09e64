// The run order of qvgen (and of the test dump).
#include "run.h"
#include "alert.h"
#include "callstack.h"
#include "chipinfo.h"
#include "code.h"
#include "config.h"
#include "debug.h"
#include "dump.h"
#include "fileutils.h"
#include "func.h"
#include "html.h"
#include "inputs.h"
#include "install.h"
#include "intr.h"
#include "lex.h"
#include "metadata.h"
#include "node.h"
#include "optim/optim.h"
#include "optim/output.h"
#include "optim/ptrflags.h"
#include "options.h"
#include "osdep.h"
#include "outfile.h"
#include "psect.h"
#include "reader.h"
#include "sdb.h"
#include "setup.h"
#include "space.h"
#include "startup.h"
#include "storage.h"
#include "strcache.h"
#include "sym.h"
#include "target.h"
#include "types.h"
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#ifdef QV_KOR18
#include "errata18.h"
#endif

namespace {
// Carries one generator run from the argument list to the exit status in a fixed order: options,
// chip and metadata, then output files, then the tables that reading needs, then the inputs and
// the whole-program step. Open outputs sit in numbered slots shared by the normal path, the error
// exit and the SIGINT handler, so each of them can discard unfinished work. The slots are
// committed only once the status has come out as 0; otherwise they are abandoned. cg_signalsFirst
// has to run before cg_run, which relies on the SIGINT state recorded there.
bool sigint_ignored;
// The index is the slot number passed to open_output and commit; a null entry means nothing is
// open there.
OutFile *out_files[4]; // assembly, dump, metadata, function data
// Runs parallel to out_files and exists for intr_handler, which needs only the names. The pointers
// are volatile because the handler can interrupt the main code between any two updates.
const char *volatile temp_names[4];

// Also safe to call when nothing is open: empty slots are skipped, and clearing each entry keeps a
// second call from abandoning the same file twice.
void forget_outputs(void) {
  sdb_reset(); // a partly written SDB file goes too
  for (int i = 0; i < 4; i++) {
    if (out_files[i]) outfile_abandon(out_files[i]);
    out_files[i] = nullptr;
    temp_names[i] = nullptr;
  }
}

// Works from the bare names instead of calling forget_outputs, since the signal may land in the
// middle of stdio or heap work. It leaves through _exit, so no buffers are flushed and no exit
// handlers run.
void intr_handler(int) {
  for (int i = 0; i < 4; i++)
    if (temp_names[i]) unlink(temp_names[i]);
  osdep_removeTempsFromHandler(); // the catalogue copy's directory too
  _exit(151);
}

// Registers the file in both slot arrays, so from here on an error exit or an interrupt removes
// its temporary. Callers use a fixed slot per kind of output: 0 assembly, 1 dump, 2 metadata, 3
// function data.
OutFile *open_output(int slot, const char *path, const char *mode, const char *what) {
  OutFile *of = outfile_open(path, mode);
  if (!of) alert_num(378, what, path);
  out_files[slot] = of;
  temp_names[slot] = of->tmp;
  return of;
}

// The slot is emptied before the rename is tried, so a later forget_outputs cannot touch a file
// already handed to outfile_commit. An empty slot counts as success, which lets the caller walk
// all the slots whatever was opened.
bool commit(int slot) {
  OutFile *of = out_files[slot];
  out_files[slot] = nullptr;
  temp_names[slot] = nullptr;
  return !of || outfile_commit(of);
}

// Builds an argument vector from a command file, or, when name is null, from whatever read_args
// obtains with no text and the target's prompt. The words are copied into a new array, and the
// count goes back through argc.
char **read_arg_file(const char *name, int *argc) {
  char *text = nullptr;
  if (name) {
    FILE *f = fopen(name, "r");
    if (!f) alert_num(141, "command", name);
    Vector *chars = vec_newDefault();
    // The character is held in an int so that a byte of value 0xFF stays distinct from EOF.
    for (int c; (c = fgetc(f)) != EOF;)
      vec_add(chars, (void *)(uintptr_t)c);
    fclose(f);
    text = (char *)xmalloc(vec_size(chars) + 1);
    for (uint32_t i = 0; i < vec_size(chars); i++)
      text[i] = (char)(uintptr_t)vec_elementAt(chars, i);
    vec_destroy(chars);
  }
  char **words = read_args(text, cg_tgt->prompt);
  free(text);
  *argc = read_args_count();
  char **argv = (char **)xmalloc((uint32_t)(sizeof(char *) * (size_t)(*argc + 1)));
  for (int i = 0; i < *argc; i++)
    argv[i] = xstrdup(words[i]);
  return argv;
}

// Derives program-wide attributes from the symbol table, so it must run after the inputs are read
// and before the metadata is written.
void feature_scan(Metadata *md) {
  bool heap = false;
  static const char *const heapNames[] = {"_malloc", "_calloc", "_realloc", "_free"};
  for (const char *n : heapNames) {
    cg_symbol *s = symLookup(cache_string(n));
    // The name alone is not enough: a variable called _free does not count as heap use, only a
    // symbol of function type does.
    if (s && typeIsFtn(s->s_type)) heap = true;
  }
  Vector *all = symAll();
  bool reent = false;
  for (uint32_t i = 0; i < vec_size(all); i++) {
    cg_symbol *s = (cg_symbol *)vec_elementAt(all, i);
    if (typeIsFtn(s->s_type) && (typeQuals(s->s_type) & Q_REENTRANT)) reent = true;
    // Feature words of the formatted-output and -input symbols.
    if (s->s_class == C_VAR && !(s->s_track & TR_NOLATERUSE)) {
      // A symbol with both usage words set records only the first kind.
      if (s->s_pfusage)
        md_setPrfAttr(md, s->s_basename, s->s_pfusage);
      else if (s->s_sfusage)
        md_setScfAttr(md, s->s_basename, s->s_sfusage);
    }
  }
  md_setGenAttr(md, "any_reent___", reent);
  md_setGenAttr(md, "any_heap___", heap);
  md_setGenAttr(md, "any_minqcg___", cg_opt.minqcg ? 1 : 0);
  md_setGenAttr(md, "any_indir_calls___", cg_opt.indirCalls);
  md_setGenAttr(md, "any_duplicates___", 0);
  md_setGenAttr(md, "any_interrupts___", cg_opt.interruptMask);
  md_setGenAttr(md, "any_addrqual___", (uint64_t)cg_opt.addrqualMax);
  md_setGenAttr(md, "any_longlongs___", type_llUsed);
#ifdef QV_KOR18
  md_setGenAttr(md, "any_errata___", errata18_used()); // the errata the program names
#endif
}
} // namespace

const char *alert_appName(void) {
  return "code generator";
}

// A non-zero status discards the open outputs before exiting; with status 0 the slots are left as
// they are.
void cleanup(int status) {
  if (status) forget_outputs();
  db_zipFinish();
  exit(status);
}

// The old SIGINT disposition is read before the common handlers go in, because afterwards it could
// no longer be told apart. A run started with SIGINT ignored, as under some shells for background
// jobs, therefore keeps ignoring it, and cg_run then leaves out its own handler.
void cg_signalsFirst(void) {
  struct sigaction old;
  sigaction(SIGINT, nullptr, &old);
  sigint_ignored = old.sa_handler == SIG_IGN;
  osdep_installSignals();
  if (sigint_ignored) signal(SIGINT, SIG_IGN);
}

int cg_run(int argc, char **argv, const char *dumpPath) {
  alert_init();
  // With no arguments the words come from read_args; a sole argument such as @opts reads them from
  // the file opts. An @ word beside other arguments is left to optParse.
  if (argc == 1 || (argc == 2 && argv[1][0] == '@'))
    argv = read_arg_file(argc == 2 ? argv[1] + 1 : nullptr, &argc);
  optInit();
  int first = optParse(argc, argv);
  // 1. the chip
  if (!cg_opt.chipName) alert_typeText("F", "no chip specified, use -P<chip> option");
  chipinfo_t *chip = chipinfo_require(cg_opt.chipDb, cg_opt.chipName);
  if (cg_opt.maxikor) chip_init_banks(chip);
  ptrflags_init(chip);
  configSelect(cg_opt.cfgdataFile, cg_opt.cfgDisabled, cg_opt.chipDb, cg_opt.chipName);
  // 2. the C library
  if (!cg_opt.stdlibGiven) reg_set_c_stdlib(cg_opt.c90Mode ? "c90" : "c99");
  // 4. metadata
  if (!cg_opt.mdFile) alert_typeText("F", "no metadata file specified, use --md=<file> option");
  Metadata *md = md_new();
  {
    FILE *f = fopen(cg_opt.mdFile, "rb");
    if (!f) alert_num(141, "metadata", cg_opt.mdFile);
    if (!md_read(md, f)) {
      fclose(f);
      alert_num(414, cache_sprintf("metadata file (%s): %s", cg_opt.mdFile,
                                   md_strerror(md_getError(md))));
    }
    fclose(f);
  }
  if (cg_opt.featureScan) cg_opt.asmComments = false;
  // 6. inputs and output
  Vector *inputs = nullptr;
  const char *inputName = nullptr, *outName = cg_opt.outputName;
  if (first < argc) {
    if (cg_opt.fileListMode) {
      inputs = vec_newDefault();
      for (int i = first; i < argc; i++)
        vec_add(inputs, cache_string(argv[i]));
    } else {
      inputName = cache_string(argv[first]);
      if (first + 1 < argc) outName = cache_string(argv[first + 1]);
    }
  }
  // Collects the names that no output may overwrite. The checks run before any output is opened.
  Vector *checked = vec_newDefault();
  if (inputName) vec_add(checked, inputName);
  for (uint32_t i = 0; inputs && i < vec_size(inputs); i++)
    vec_add(checked, vec_elementAt(inputs, i));
  // The metadata file is protected as well, although the run itself rewrites it at the end through
  // slot 2.
  vec_add(checked, cg_opt.mdFile);
  const char *const *in = (const char *const *)checked->data;
  if (outName && !dumpPath) outfile_checkInputs(outName, in, vec_size(checked));
  if (dumpPath) outfile_checkInputs(dumpPath, in, vec_size(checked));
  if (cg_opt.funcdatFile && !dumpPath)
    outfile_checkInputs(cg_opt.funcdatFile, in, vec_size(checked));
  if (cg_opt.sdbEnabled && cg_opt.sdbFile && !dumpPath)
    outfile_checkInputs(cg_opt.sdbFile, in, vec_size(checked));
  if (cg_opt.udfFile && !dumpPath) outfile_checkInputs(cg_opt.udfFile, in, vec_size(checked));
  FILE *stdinFile = stdin;
  if (inputName) {
    stdinFile = fopen(inputName, "rb");
    if (!stdinFile) alert_num(141, "input", inputName);
  }
  // 8. optimisation level: only 1 and 9 reach the passes.
  bool fast = cg_opt.condWord & (COND_SPEEDOPT | COND_SPACEOPT);
  // Levels 0 and 1 become 9 when a speed or space bit is set and 1 otherwise; any other value
  // becomes 9. For example, level 2 ends as 9 even with neither bit set.
  if (cg_opt.optLevel == 0 || cg_opt.optLevel == 1)
    cg_opt.optLevel = fast ? 9 : 1;
  else
    cg_opt.optLevel = 9;
  // 9. the assembly header
  FILE *asmOut = nullptr;
  if (!dumpPath && !cg_opt.featureScan) {
    // Standard output gets no slot, so it is never renamed or abandoned; its errors are caught by
    // the flush at the end.
    asmOut = outName ? open_output(0, outName, "w", "output")->fp : stdout;
    writeAsmHeader(asmOut, chip);
  }
  // The HTML report (--udf): its page goes in place once the run succeeded;
  // a failed run leaves the previous report's page.
  bool html = cg_opt.udfFile && asmOut &&
              HTML_open(cg_opt.udfFile, "Code generator information for ", cg_opt.udfFile,
                        "udf_styles.css");
  if (html) {
    HTML_useTOC(3);
    HTML_anchor("CGEN");
    HTML_commandLine(argv, argc, "Code generator");
  }
  // Everything after the header goes through the assembly stream (muted
  // when no assembly is written).
  asm_setSink(asmOut, outName ? outName : "standard output");
  asm_setMuted(!asmOut);
  // 10. symbol tables and spaces, then the writer's target set-up
  uint64_t size = inputsTotalSize(inputs);
  if (inputName) size += inputsTotalSize(checked);
  vec_destroy(checked);
  cg_initTables(chip, cg_opt.spaces, size);
  storage_reset();
  startup_reset();
  func_reset();
  callstack_reset();
  int_setLevelMask(1);
  initChipTarget(chip);
  code_init();
  applyChipOptions((const char *const *)cg_opt.chipOptions->data, vec_size(cg_opt.chipOptions));
  emitAsmMacros(); // also the core condition bits of the rules
  // The symbolic-debug file (-D) starts with its header records; absolute
  // functions are recorded in the metadata.
  sdb_reset();
  if (cg_opt.sdbEnabled && asmOut) {
    // The reset just above matters here, because sdb_open returns at once while a file from an
    // earlier run is still open.
    sdb_open(cg_opt.sdbFile);
    sdb_header();
  }
  func_setMetadata(md);
  if (cg_opt.funcdatFile && asmOut)
    output_setFuncdat(open_output(3, cg_opt.funcdatFile, "w", "function data")->fp,
                      cg_opt.funcdatFile);
  // 11. SIGINT
  if (!sigint_ignored) signal(SIGINT, intr_handler);
  // 12. inputs
  readInputs(inputs, stdinFile);
  if (inputName) fclose(stdinFile);
  // 13. whole program
  bool ok = !alert_errorsOccurred();
  if (ok) {
    if (dumpPath) {
      OutFile *of = open_output(1, dumpPath, "w", "dump");
      dumpProgram(of->fp);
    }
    // The whole-program step writes the functions and the program data,
    // then the writer the program's tail; after an error nothing more is
    // written and the run ends with status 1.
    if (!dumpPath && optimProgram(md) && !cg_opt.featureScan) outputProgram();
    if (cg_opt.featureScan) feature_scan(md);
    asm_flush();
    // Opened only now, after the old contents were read and the whole-program step has updated md.
    // The old file stays in place until the slot is committed.
    OutFile *mf = open_output(2, cg_opt.mdFile, "wb", "metadata");
    if (!md_write(md, mf->fp))
      alert_num(413, cache_sprintf("metadata file (%s): %s", cg_opt.mdFile,
                                   md_strerror(md_getError(md))));
  }
  // 14, 15: status, then the outputs appear only on success.
  int status = alert_errorsOccurred() || (cg_opt.warningsAsErrors && alert_warningCount()) ? 1 : 0;
  // With warningsAsErrors set, a run with no errors and one warning still has status 1 and loses
  // its outputs.
  if (status) {
    forget_outputs();
  } else {
    if (!sdb_finish()) status = 1;
    if (html) HTML_close();
    for (int i = 0; i < 4; i++)
      if (!commit(i)) {
        alert_num(739);
        status = 1;
      }
    // Output to stdout may still be buffered, so a full disk or closed pipe can first show up in
    // this flush.
    if (asmOut == stdout && fflush(stdout) != 0) {
      alert_num(739);
      status = 1;
    }
  }
  db_zipFinish();
  return status;
}
