// The clang host: a hand-built CompilerInstance on the KOR sizes, the
// stand-in's predefined macros, the -E and -S actions and the outputs.
#include <clang/Basic/Diagnostic.h>
#include <clang/Basic/DiagnosticOptions.h>
#include <clang/Basic/TargetInfo.h>
#include <clang/Frontend/CompilerInstance.h>
#include <clang/Frontend/CompilerInvocation.h>
#include <clang/Frontend/FrontendActions.h>
#include <clang/Frontend/TextDiagnosticPrinter.h>
#include <clang/Frontend/Utils.h>
#include <clang/Lex/PPCallbacks.h>
#include <clang/Lex/Pragma.h>
#include <clang/Lex/Preprocessor.h>
#include <clang/Lex/PreprocessorOptions.h>
#include <llvm/Support/raw_ostream.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>
#include <set>

#include "alert.h"
#include "fe.h"
#include "outfile.h"
#include "walk.h"

using namespace clang;

namespace {

// ---- outputs ----
// Every output of the run: opened (as a temp file beside its target)
// before clang runs, committed only when it went well.
struct Output {
  std::string path;
  OutFile *of = nullptr;
};
std::vector<Output> outputs;

bool isRegular(const std::string &p) {
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Drops every open output and removes a regular file at each output path,
// so no stale output passes as the result of this run.
void dropOutputs() {
  for (Output &o : outputs) {
    if (o.of) outfile_abandon(o.of);
    o.of = nullptr;
    if (isRegular(o.path)) unlink(o.path.c_str());
  }
}

Output *openOutput(const std::string &path) {
  OutFile *of = outfile_open(path.c_str(), "wb");
  if (!of) {
    dropOutputs();
    alert_num(141, "output", path.c_str()); // fatal
  }
  outputs.push_back({path, of});
  return &outputs.back();
}

std::string baseName(const std::string &p) {
  size_t s = p.rfind('/');
  return s == std::string::npos ? p : p.substr(s + 1);
}

std::string stemOf(const std::string &p) {
  std::string b = baseName(p);
  size_t d = b.rfind('.');
  return d == std::string::npos || d == 0 ? b : b.substr(0, d);
}

// ---- the instance ----
// The parser's own arguments: the KOR target without its macros, the
// stand-in's predefines, then the user's options in their order.
std::vector<std::string> parserArgs(const CfeOptions &o, const std::string &src, bool pre,
                                    const std::string &depPath, const std::string &depTarget) {
  std::vector<std::string> a = {"-triple",          "avr",           pre ? "-E" : "-fsyntax-only",
                                "-nostdsysteminc",  "-nobuiltininc", "-undef",
                                "-fno-signed-char", "-fshort-enums", "-ffreestanding"};
  if (!o.assembler) a.push_back(o.std == "c99" ? "-std=c99" : "-std=c89");
  a.push_back("-ferror-limit");
  a.push_back(std::to_string(o.emax >= 0 ? o.emax : 19));
  for (const std::string &d : fe_predefines(o))
    a.push_back("-D" + d);
  static const char *const ppFlags[] = {"-D", "-U", "-I", "-isystem", "-include"};
  static const char ppKinds[] = "DUISN";
  for (const CfePp &p : o.pp) {
    a.push_back(ppFlags[strchr(ppKinds, p.kind) - ppKinds]);
    a.push_back(p.arg);
  }
  if (o.pedanticErrors)
    a.push_back("-pedantic-errors");
  else if (o.pedantic)
    a.push_back("-pedantic");
  for (const std::string &w : o.clangWarnings)
    a.push_back(w);
  if (o.noWarn) a.push_back("-w");
  if (o.listHeaders) a.push_back("-H");
  if (o.dM) a.push_back("-dM");
  if (o.depMode && !depPath.empty()) {
    a.insert(a.end(), {"-dependency-file", depPath, "-MT", depTarget});
    if (o.depMode == 1) a.push_back("-sys-header-deps");
  }
  a.insert(a.end(), {"-x", o.assembler ? "assembler-with-cpp" : "c", src});
  return a;
}

// Sets the KOR sizes on the target clang made for the triple (a 16-bit
// target whose size_t and ptrdiff_t are already the 16-bit int types).
void korSizes(TargetInfo &t, bool longlong64) {
  TransferrableTargetInfo &s = t;
  s.PointerWidth = 16;
  s.IntWidth = 16;
  s.LongWidth = 32;
  s.LongLongWidth = longlong64 ? 64 : 32;
  s.BoolWidth = 8;
  s.PointerAlign = s.IntAlign = s.LongAlign = s.LongLongAlign = s.BoolAlign = 8;
  s.SuitableAlign = s.DefaultAlignForAttributeAligned = 8;
}

// ---- -E ----
class PrintAction : public PreprocessorFrontendAction {
public:
  explicit PrintAction(std::string &out) : out_(out) {}
  void ExecuteAction() override {
    CompilerInstance &ci = getCompilerInstance();
    llvm::raw_string_ostream os(out_);
    DoPrintPreprocessedInput(ci.getPreprocessor(), &os, ci.getPreprocessorOutputOpts());
    os.flush();
  }

private:
  std::string &out_;
};

// ---- -S ----
// The driver's extended keywords (qualifier rows) are macros: a storage
// row is a clang address space (kept at its C level in the type), a
// function row an annotation of the declaration, and a row flagged "0"
// nothing, with the row's message at each use. far and near on one line
// are 259.
class RowWatch : public PPCallbacks {
public:
  RowWatch(SourceManager &sm, const std::map<std::string, unsigned> &messages)
      : sm_(sm), messages_(messages) {}
  void MacroExpands(const Token &name, const MacroDefinition &, SourceRange,
                    const MacroArgs *) override {
    std::string n = name.getIdentifierInfo()->getName().str();
    auto it = messages_.find(n);
    if (it != messages_.end()) at(name.getLocation(), it->second);
    if (n == "far" || n == "near" || n == "__far" || n == "__near") {
      PresumedLoc p = sm_.getPresumedLoc(sm_.getExpansionLoc(name.getLocation()));
      bool isFar = n.find("far") != std::string::npos;
      if (p.isValid() && lastFile_ == p.getFilename() && lastLine_ == p.getLine() &&
          lastFar_ != isFar)
        at(name.getLocation(), 259);
      if (p.isValid()) lastFile_ = p.getFilename(), lastLine_ = p.getLine(), lastFar_ = isFar;
    }
  }

private:
  void at(SourceLocation loc, unsigned num) { diag_alertAt(sm_, loc, num); }
  SourceManager &sm_;
  const std::map<std::string, unsigned> &messages_;
  std::string lastFile_;
  unsigned lastLine_ = 0;
  bool lastFar_ = false;
};

// The toolchain's pragmas, read into items for the walker; an unknown
// pragma is warning 335 and gives nothing. The arguments are the
// pragma's tokens (macros expanded), spelled and joined without blanks
// within a setting.
class PragmaItems : public PragmaHandler {
public:
  explicit PragmaItems(FeResult &r) : PragmaHandler(""), r_(r) {}
  void HandlePragma(Preprocessor &pp, PragmaIntroducer, Token &first) override {
    std::string name = first.getIdentifierInfo() ? first.getIdentifierInfo()->getName().str()
                                                 : std::string(pp.getSpelling(first));
    SourceLocation loc = first.getLocation();
    // The rest of the line as words: blanks and commas separate.
    std::vector<std::string> words;
    std::string cur;
    Token t;
    pp.Lex(t);
    bool gap = false;
    while (t.isNot(tok::eod) && t.isNot(tok::eof)) {
      if (t.is(tok::comma)) {
        if (!cur.empty()) words.push_back(cur);
        cur.clear();
      } else {
        bool glue = t.is(tok::equal) || (!cur.empty() && cur.back() == '=');
        if ((t.hasLeadingSpace() || gap) && !cur.empty() && !glue)
          words.push_back(cur), cur.clear();
        cur += pp.getSpelling(t);
      }
      gap = false;
      pp.Lex(t);
    }
    if (!cur.empty()) words.push_back(cur);
    const SourceManager &sm = pp.getSourceManager();
    auto add = [&](char item, const std::string &args) { r_.pragmas.push_back({loc, item, args}); };
    auto missing = [&](unsigned num) {
      if (num == 1377 || num == 1378)
        diag_alertAt(sm, loc, num, name.c_str());
      else
        diag_alertAt(sm, loc, num);
    };
    auto number = [](const std::string &w) {
      return !w.empty() && w.find_first_not_of("0123456789") == std::string::npos;
    };
    // "(name)" as one word or as the words "(", "name", ")".
    auto parenName = [&](std::string &out) {
      std::string all;
      for (const std::string &w : words)
        all += w;
      if (all.size() < 3 || all.front() != '(' || all.back() != ')') return false;
      out = all.substr(1, all.size() - 2);
      return !out.empty() && (isalpha((unsigned char)out[0]) || out[0] == '_') &&
             out.find_first_not_of(
                 "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789") ==
                 std::string::npos;
    };
    std::string f;
    if (name == "config") {
      if (words.empty()) return missing(1377);
      std::string args;
      for (const std::string &w : words) {
        if (w.find('=') == std::string::npos || w.front() == '=' || w.back() == '=')
          return missing(1378);
        args += (args.empty() ? "" : " ") + w;
      }
      add('x', args);
    } else if (name == "psect") {
      if (words.empty()) return missing(216);
      std::string all;
      for (const std::string &w : words)
        all += w;
      if (all.find('=') == std::string::npos || all.front() == '=' || all.back() == '=')
        return missing(1378);
      add('s', all);
    } else if (name == "interrupt_level") {
      if (words.size() != 1 || !number(words[0])) return missing(214);
      add('l', words[0]);
    } else if (name == "inline" || name == "intrinsic") {
      if (!parenName(f)) return missing(name == "inline" ? 218 : 1434);
      add('i', "_" + f);
    } else if (name == "printf_check") {
      if (!parenName(f)) return missing(219);
      add('F', "_" + f);
    } else if (name == "stack_size") {
      if (words.empty()) return missing(217);
      std::string all;
      for (const std::string &w : words)
        all += w;
      add('b', all);
    } else if (name == "return_offset") {
      if (words.size() != 1 || !number(words[0])) return missing(213);
      add('r', words[0]);
    } else if (name == "warning") {
      if (words.empty() || words[0] != "disable") return missing(1378);
      if (words.size() < 2) return missing(1412);
      for (size_t i = 1; i < words.size(); i++) {
        if (!number(words[i])) return missing(1378);
        add('n', words[i]);
      }
    } else if (name == "switch") {
      if (words.size() != 1) return missing(215);
      add('w', words[0]);
    } else {
      diag_alertAt(sm, loc, 335, name.c_str());
    }
  }

private:
  FeResult &r_;
};

// "#pragma pack n" is read here: clang's own pack handler takes the line
// (and ignores this form).
class PackWatch : public PPCallbacks {
public:
  PackWatch(SourceManager &sm, FeResult &r) : sm_(sm), r_(r) {}
  void PragmaDirective(SourceLocation loc, PragmaIntroducerKind kind) override {
    if (kind != PIK_HashPragma) return;
    bool bad = false;
    const char *p = sm_.getCharacterData(loc, &bad);
    if (bad) return;
    std::string line;
    while (*p && *p != '\n' && *p != '\r')
      line += *p++;
    static const std::regex pack("^#?\\s*pragma\\s+pack\\b\\s*(\\S*)\\s*$");
    std::smatch m;
    if (!std::regex_match(line, m, pack)) return;
    std::string n = m[1];
    if (n.empty() || n.find_first_not_of("0123456789") != std::string::npos) {
      if (n.empty() || n[0] != '(') diag_alertAt(sm_, loc, 212);
      return;
    }
    r_.pragmas.push_back({loc, 'p', n});
  }

private:
  SourceManager &sm_;
  FeResult &r_;
};

class PcodeAction : public ASTFrontendAction {
public:
  PcodeAction(const CfeOptions &o, FeResult &r, const std::map<std::string, unsigned> &rows)
      : o_(o), r_(r), rows_(rows) {}
  bool BeginSourceFileAction(CompilerInstance &ci) override {
    Preprocessor &pp = ci.getPreprocessor();
    pp.addPPCallbacks(std::make_unique<RowWatch>(ci.getSourceManager(), rows_));
    pp.AddPragmaHandler(new PragmaItems(r_));
    pp.addPPCallbacks(std::make_unique<PackWatch>(ci.getSourceManager(), r_));
    return true;
  }
  std::unique_ptr<ASTConsumer> CreateASTConsumer(CompilerInstance &ci, StringRef) override {
    return walk_makeConsumer(ci, o_, r_);
  }

private:
  const CfeOptions &o_;
  FeResult &r_;
  const std::map<std::string, unsigned> &rows_;
};

// The macros of the row keywords (const, volatile and restrict are C's
// own), and the messages given at each use of a row flagged "0".
std::map<std::string, unsigned> rowKeywords(const CfeOptions &o, std::vector<std::string> &macros) {
  std::map<std::string, unsigned> messages;
  for (size_t i = 0; i < o.rows.size(); i++) {
    const CfeRow &r = o.rows[i];
    if (r.keyword == "const" || r.keyword == "volatile" || r.keyword == "restrict") continue;
    std::vector<std::string> spell = {r.keyword};
    // "__interrupt" is the interrupt attribute's own function-like macro
    // (written with its parentheses, also empty ones); the interrupt row's
    // "__" spelling would only redefine it.
    if (r.flags.find('_') != std::string::npos && r.keyword.rfind("__", 0) != 0 &&
        r.keyword != "interrupt")
      spell.push_back("__" + r.keyword);
    bool ignored = r.flags.find('0') != std::string::npos;
    std::string body;
    if (ignored)
      body = "";
    else if (fe_isFunctionRow(r.keyword))
      body = "__attribute__((annotate(\"" + fe_rowTag(i) + "\")))";
    else
      body = "__attribute__((address_space(" + std::to_string(fe_rowSpace(i)) + ")))";
    for (const std::string &s : spell) {
      macros.push_back(s + "=" + body);
      if (ignored && r.message) messages[s] = r.message;
    }
  }
  return messages;
}

bool writeAll(Output *out, const std::string &text) {
  if (!out) {
    fwrite(text.data(), 1, text.size(), stdout);
    return fflush(stdout) == 0 && !ferror(stdout);
  }
  bool ok = fwrite(text.data(), 1, text.size(), out->of->fp) == text.size();
  OutFile *of = out->of;
  out->of = nullptr;
  return outfile_commit(of) && ok;
}

} // namespace

std::vector<std::string> fe_predefines(const CfeOptions &o) {
  std::vector<std::string> d = {"__CHAR_UNSIGNED__=1"};
  if (o.assembler) {
    d.push_back("__ASSEMBLER__=1");
  } else {
    d.push_back("__STDC__=1");
    if (o.std == "c99") d.push_back("__STDC_VERSION__=199901L");
  }
  return d;
}

namespace {

int runJob(const CfeOptions &o, const std::string &progName);

struct Job {
  const CfeOptions *o;
  const std::string *progName;
  int status;
};

void *jobThread(void *p) {
  Job *j = static_cast<Job *>(p);
  j->status = runJob(*j->o, *j->progName);
  return nullptr;
}

} // namespace

// Parsing, the walk over the tree and clang's own checks recurse as deep
// as the source nests; the job runs on a thread with a large stack so that
// nesting up to the limits ends in a message, never in a crash.
int fe_run(const CfeOptions &o, const std::string &progName) {
  Job job{&o, &progName, 1};
  pthread_attr_t attr;
  pthread_t t;
  if (pthread_attr_init(&attr) == 0 && pthread_attr_setstacksize(&attr, 512u << 20) == 0 &&
      pthread_create(&t, &attr, jobThread, &job) == 0) {
    pthread_join(t, nullptr);
    pthread_attr_destroy(&attr);
    return job.status;
  }
  return runJob(o, progName);
}

namespace {

int runJob(const CfeOptions &o, const std::string &progName) {
  // The job: one source, and an action.
  unsigned errorsBefore = alert_errorCount();
  std::string src, pcodePath;
  if (o.persona == CFE_QVFRONT) {
    if (o.files.size() < 2) {
      alert_typeText("E", "qvfront needs an input and an output file");
      return 1;
    }
    src = o.files[0];
    pcodePath = o.files[1];
  } else {
    if (o.files.size() != 1) {
      alert_typeText("E", o.files.empty() ? "no source file given"
                                          : "only one source file may be given");
      return 1;
    }
    if (!o.doS && !o.doE) {
      alert_typeText("E", "qvcfe writes p-code (-S) or preprocessed text (-E) only");
      return 1;
    }
    src = o.files[0];
    if (o.doS && !o.doE) pcodePath = o.output.empty() ? stemOf(src) + ".p1" : o.output;
  }
  bool pre = o.persona == CFE_CLANG && o.doE;
  if (o.assembler && !pre) {
    alert_typeText("E", "assembly sources are preprocessed only (-E)");
    return 1;
  }

  // No output may name an input.
  std::string depPath = o.depMode ? (o.depFile.empty() ? stemOf(src) + ".d" : o.depFile) : "";
  std::string textPath = pre ? o.output : "";
  const char *inputs[] = {src.c_str(), o.cmdFile.empty() ? nullptr : o.cmdFile.c_str()};
  const std::string *outNames[] = {&pcodePath, &textPath, &depPath, &o.protoFile, &o.xrefFile};
  for (const std::string *p : outNames)
    if (!p->empty() && *p != "-") outfile_checkInputs(p->c_str(), inputs, 2);
  if (FILE *f = fopen(src.c_str(), "rb"))
    fclose(f);
  else
    alert_num(141, "input", src.c_str()); // fatal

  outputs.reserve(5);
  bool pcodeStdout = pcodePath == "-";
  Output *pcodeOut = pcodePath.empty() || pcodeStdout ? nullptr : openOutput(pcodePath);
  Output *textOut = textPath.empty() || textPath == "-" ? nullptr : openOutput(textPath);
  Output *depOut = depPath.empty() ? nullptr : openOutput(depPath);
  Output *protoOut = o.protoFile.empty() ? nullptr : openOutput(o.protoFile);
  Output *xrefOut = o.xrefFile.empty() ? nullptr : openOutput(o.xrefFile);
  if (xrefOut)
    alert_typeText("1", "no cross-reference information is written to \"%s\"", o.xrefFile.c_str());

  // The dependency target is clang's: the -o name, else <stem>.o.
  std::string depTarget = !o.output.empty() ? o.output : stemOf(src) + ".o";
  std::string depWrite = depOut ? (depOut->of->tmp ? depOut->of->tmp : depPath) : "";
  std::vector<std::string> args = parserArgs(o, src, pre, depWrite, depTarget);
  std::vector<std::string> rowMacros;
  std::map<std::string, unsigned> rows = rowKeywords(o, rowMacros);
  if (!pre) {
    // The translation also knows GNU's asm keyword, and takes NUL bytes
    // in the source as errors.
    std::vector<std::string> more = {"-fgnu-keywords", "-Werror=null-character",
                                     "-Wno-ignored-pragmas"};
    for (const std::string &m : rowMacros)
      more.push_back("-D" + m);
    for (const std::string &m : fe_asmPredefines())
      more.push_back("-D" + m);
    // Placement, sections and interrupt attributes (the C90 road takes one
    // argument: variadic macros are C99's).
    more.push_back("-D__at(a)=__attribute__((annotate(\"qvat\", a)))");
    // The bit type: the typedef __qv_bit (declared with the built-ins),
    // which the walker writes as "b".
    more.push_back("-Dbit=__qv_bit");
    more.push_back("-D__bit=__qv_bit");
    more.push_back("-D__qvat(a)=__attribute__((annotate(\"qvat@\", a)))");
    more.push_back("-D__section(s)=__attribute__((annotate(\"qvsection\", s)))");
    more.push_back(o.std == "c99"
                       ? "-D__interrupt(...)=__attribute__((annotate(\"qvattr:__interrupt \" "
                         "#__VA_ARGS__)))"
                       : "-D__interrupt(x)=__attribute__((annotate(\"qvattr:__interrupt \" #x)))");
    args.insert(args.end() - 3, more.begin(), more.end());
  }
  std::vector<const char *> argv;
  for (const std::string &s : args)
    argv.push_back(s.c_str());

  // The arguments are read with diagnostics of their own; the instance's
  // diagnostics then take the warning options they set.
  CompilerInstance ci;
  IntrusiveRefCntPtr<DiagnosticOptions> argOpts = new DiagnosticOptions();
  DiagnosticsEngine argDiags(new DiagnosticIDs(), argOpts,
                             new TextDiagnosticPrinter(llvm::errs(), argOpts.get()), true);
  bool parsed =
      CompilerInvocation::CreateFromArgs(ci.getInvocation(), argv, argDiags, progName.c_str());
  ci.getDiagnosticOpts().ShowColors = false;
  diag_setup(ci, o);
  if (!parsed || argDiags.hasErrorOccurred() || !ci.createTarget()) {
    dropOutputs();
    return 1;
  }
  korSizes(ci.getTarget(), o.longlong64);
  if (!pre) {
    // #asm blocks are rewritten in place; the parser reads the new text.
    std::string orig, rewritten;
    if (FILE *f = fopen(src.c_str(), "rb")) {
      char buf[65536];
      for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
        orig.append(buf, n);
      fclose(f);
    }
    if (fe_rewriteAsm(orig, src, rewritten)) orig.swap(rewritten);
    if (fe_rewriteAt(orig, rewritten)) orig.swap(rewritten);
    ci.getPreprocessorOpts().addRemappedFile(
        src, llvm::MemoryBuffer::getMemBufferCopy(fe_builtinDecls() + orig, src).release());
  }

  std::string text;
  FeResult result;
  std::unique_ptr<FrontendAction> action;
  if (pre)
    action = std::make_unique<PrintAction>(text);
  else
    action = std::make_unique<PcodeAction>(o, result, rows);
  const FrontendInputFile &in = ci.getFrontendOpts().Inputs[0];
  if (action->BeginSourceFile(ci, in)) {
    if (llvm::Error e = action->Execute()) llvm::consumeError(std::move(e));
    action->EndSourceFile();
  }
  diag_finish(ci);
  if (ci.getDiagnostics().hasErrorOccurred() || (!pre && !result.ok) ||
      alert_errorCount() > errorsBefore) {
    dropOutputs();
    return 1;
  }

  // Everything went well: the outputs are put in place.
  bool ok = true;
  const char *failed = nullptr;
  if (pre && !writeAll(textOut, text)) failed = textPath.empty() ? "stdout" : textPath.c_str();
  if (!failed && (pcodeOut || pcodeStdout) && !writeAll(pcodeOut, result.pcode))
    failed = pcodeStdout ? "stdout" : pcodePath.c_str();
  if (!failed && protoOut && !writeAll(protoOut, result.protos)) failed = o.protoFile.c_str();
  if (!failed && xrefOut && !writeAll(xrefOut, "")) failed = o.xrefFile.c_str();
  if (!failed && depOut && !writeAll(depOut, "")) failed = depPath.c_str();
  if (failed) {
    ok = false;
    dropOutputs();
    alert_num(413, failed); // fatal
  }
  return ok ? 0 : 1;
}

} // namespace

void fe_abandonOutputs() {
  dropOutputs();
}
