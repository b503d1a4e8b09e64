// Diagnostics of the front end: clang's own printer, or the toolchain's
// message layouts (the common alert formats) when the driver asks for
// them.
#include <clang/Basic/SourceManager.h>
#include <clang/Frontend/TextDiagnosticPrinter.h>
#include <llvm/ADT/SmallString.h>
#include <llvm/Support/raw_ostream.h>

#include <cstdarg>
#include <cstdlib>

#include "alert.h"
#include "walk.h"

using namespace clang;

namespace {

// Each diagnostic becomes one message in the layout of its kind, placed
// by the input's line markers; notes are left out.
class AlertConsumer : public DiagnosticConsumer {
public:
  void HandleDiagnostic(DiagnosticsEngine::Level level, const Diagnostic &info) override {
    DiagnosticConsumer::HandleDiagnostic(level, info);
    if (level == DiagnosticsEngine::Note || level == DiagnosticsEngine::Ignored) return;
    llvm::SmallString<256> text;
    info.FormatDiagnostic(text);
    file_.clear();
    line_ = 0;
    if (info.getLocation().isValid() && info.hasSourceManager()) {
      const SourceManager &sm = info.getSourceManager();
      PresumedLoc p = sm.getPresumedLoc(sm.getExpansionLoc(info.getLocation()));
      if (p.isValid()) {
        file_ = p.getFilename();
        line_ = p.getLine();
      }
    }
    alert_setLocation(file_.c_str(), line_ ? &line_ : nullptr, nullptr, nullptr);
    alert_typeText(level >= DiagnosticsEngine::Error ? "E" : "0", "%s", text.c_str());
    alert_setLocation(nullptr, nullptr, nullptr, nullptr);
  }

private:
  std::string file_;
  unsigned line_ = 0;
};

bool formatWanted(const CfeOptions &o) {
  if (o.formatMode) return true;
  if (o.persona != CFE_CLANG) return false;
  for (const char *v : {"QRX_ERR_FORMAT", "QRX_WARN_FORMAT", "QRX_MSG_FORMAT"})
    if (getenv(v)) return true;
  return false;
}

// The message layouts of the toolchain, with no message number: clang's
// diagnostics have none, so "%n" is left out.
std::string withoutNumber(const char *layout) {
  std::string s = layout ? layout : "";
  for (size_t at; (at = s.find("%n")) != std::string::npos;)
    s.erase(at, 2);
  return s;
}

} // namespace

void diag_setup(CompilerInstance &ci, const CfeOptions &o) {
  DiagnosticConsumer *c;
  if (formatWanted(o)) {
    alert_setFormats(nullptr, nullptr, nullptr);
    std::string e = withoutNumber(alert_getErrFormat()), w = withoutNumber(alert_getWarnFormat()),
                m = withoutNumber(alert_getMsgFormat());
    alert_setFormatsArgs(e.c_str(), w.c_str(), m.c_str());
    alert_setFormatMode(1);
    c = new AlertConsumer();
  } else {
    c = new TextDiagnosticPrinter(llvm::errs(), &ci.getDiagnosticOpts());
  }
  ci.createDiagnostics(c, true);
}

void diag_finish(CompilerInstance &ci) {
  ci.getDiagnostics().getClient()->finish();
  llvm::errs().flush();
}

bool diag_alertAt(const SourceManager &sm, SourceLocation loc, unsigned num, ...) {
  PresumedLoc p = loc.isValid() ? sm.getPresumedLoc(sm.getExpansionLoc(loc)) : PresumedLoc();
  unsigned line = p.isValid() ? p.getLine() : 0;
  std::string file = p.isValid() ? p.getFilename() : "";
  alert_setLocation(file.empty() ? nullptr : file.c_str(), line ? &line : nullptr, nullptr,
                    nullptr);
  unsigned before = alert_errorCount();
  va_list ap;
  va_start(ap, num);
  alert_vnum(num, ap);
  va_end(ap);
  alert_setLocation(nullptr, nullptr, nullptr, nullptr);
  return alert_errorCount() > before;
}
