// The AST walker: translates a parsed C file to p-code records
// (cstandin/PCODE.md), one top-level declaration after another. Integer C
// only; every other construct is refused by name with an error at its
// place.
#include <clang/AST/ASTContext.h>
#include <clang/AST/Decl.h>
#include <clang/AST/Expr.h>
#include <clang/AST/Stmt.h>
#include <clang/Basic/SourceManager.h>

#include <map>
#include <set>

#include "install.h"
#include "pcw.h"
#include "walk.h"

using namespace clang;

namespace {

class Walker {
public:
  Walker(ASTContext &ctx, const CfeOptions &o, FeResult &res)
      : ctx_(ctx), sm_(ctx.getSourceManager()), diags_(ctx.getDiagnostics()), o_(o), res_(res),
        w_(reg_version()) {
    refuseId_ =
        diags_.getCustomDiagID(DiagnosticsEngine::Error, "%0 is not supported by this front end");
    w_.setAnnotate(o.annotate && !o.shroud);
  }

  void run(TranslationUnitDecl *tu) {
    // A NUL byte in the source is refused even where warnings are off.
    FileID main = sm_.getMainFileID();
    llvm::StringRef text = sm_.getBufferData(main);
    size_t nul = text.find('\0');
    if (nul != llvm::StringRef::npos)
      refuse(sm_.getLocForStartOfFile(main).getLocWithOffset(nul), "a NUL byte");
    for (Decl *d : tu->decls())
      topDecl(d);
    if (!res_.ok) return;
    res_.pcode = w_.text();
  }

private:
  // ---- refusals ----
  void refuse(SourceLocation loc, const std::string &what) {
    if (!refused_.insert({loc.getRawEncoding(), what}).second) return;
    diags_.Report(loc, refuseId_) << what;
    res_.ok = false;
  }

  // ---- positions ----
  PcwRecord rec(SourceLocation loc, std::string text) {
    PcwRecord r{"", 0, std::move(text), ""};
    if (loc.isValid()) {
      SourceLocation e = sm_.getExpansionLoc(loc);
      PresumedLoc p = sm_.getPresumedLoc(e);
      if (p.isValid()) {
        r.file = p.getFilename();
        r.line = p.getLine();
        if (o_.annotate) r.source = lineText(e);
      }
    }
    return r;
  }

  std::string lineText(SourceLocation e) {
    bool bad = false;
    const char *p = sm_.getCharacterData(e, &bad);
    if (bad) return "";
    unsigned col = sm_.getExpansionColumnNumber(e);
    const char *s = p - (col - 1);
    const char *t = s;
    while (*t && *t != '\n' && *t != '\r')
      t++;
    return std::string(s, t);
  }

  void emit(SourceLocation loc, const std::string &text, const char *what = "expression") {
    if (text.empty()) {
      if (!res_.ok) return; // the cause was reported already
      refuse(loc, std::string("an ") + what + " nested deeper than 1000 levels or a word over " +
                      std::to_string(pcw_maxWord) + " characters");
      return;
    }
    recs_.push_back(rec(loc, text));
  }

  // ---- names ----
  std::string cname(const NamedDecl *d) {
    std::string n = d->getName().str();
    if (n.size() + 1 > pcw_maxWord) {
      refuse(d->getLocation(), "an identifier of " + std::to_string(n.size()) + " characters");
      return "x";
    }
    return n;
  }

  // ---- types ----
  std::string typeCode(QualType qt, SourceLocation loc, bool quals = true) {
    std::string prefix;
    if (quals) {
      if (qt.isConstQualified()) prefix += 'C';
      if (qt.isVolatileQualified()) prefix += 'V';
    }
    const Type *t = qt.getCanonicalType().getTypePtr();
    if (const auto *bt = dyn_cast<BuiltinType>(t)) {
      static const struct {
        BuiltinType::Kind kind;
        const char *code, *code32; // code32: under --longlong=0
      } basics[] = {
          {BuiltinType::Char_U, "uc", nullptr}, {BuiltinType::UChar, "uc", nullptr},
          {BuiltinType::Char_S, "c", nullptr},  {BuiltinType::SChar, "c", nullptr},
          {BuiltinType::Short, "s", nullptr},   {BuiltinType::UShort, "us", nullptr},
          {BuiltinType::Int, "i", nullptr},     {BuiltinType::UInt, "ui", nullptr},
          {BuiltinType::Long, "l", nullptr},    {BuiltinType::ULong, "ul", nullptr},
          {BuiltinType::LongLong, "o", "l"},    {BuiltinType::ULongLong, "uo", "ul"},
          {BuiltinType::Bool, "a", nullptr},    {BuiltinType::Void, "v", nullptr},
      };
      for (const auto &b : basics)
        if (b.kind == bt->getKind())
          return prefix + (b.code32 && !o_.longlong64 ? b.code32 : b.code);
      if (bt->isFloatingPoint())
        refuse(loc, "a floating type");
      else
        refuse(loc, "the type '" + qt.getAsString() + "'");
      return "i";
    }
    if (const auto *et = dyn_cast<EnumType>(t)) {
      // The smallest of c, uc, i, ui, l, ul that holds every value.
      QualType it = et->getDecl()->getIntegerType();
      if (it.isNull()) it = ctx_.IntTy;
      std::string code = typeCode(it, loc, false);
      if (code == "s" || code == "us") code = code == "s" ? "i" : "ui";
      return prefix + code;
    }
    if (const auto *ft = dyn_cast<FunctionType>(t))
      return "(" + typeCode(ft->getReturnType(), loc, false);
    if (isa<PointerType>(t))
      refuse(loc, "a pointer type");
    else if (isa<VariableArrayType>(t))
      refuse(loc, "a variable-length array");
    else if (isa<ArrayType>(t))
      refuse(loc, "an array type");
    else if (t->isUnionType())
      refuse(loc, "a union type");
    else if (t->isStructureType())
      refuse(loc, "a struct type");
    else if (isa<ComplexType>(t))
      refuse(loc, "a _Complex type");
    else
      refuse(loc, "the type '" + qt.getAsString() + "'");
    return "i";
  }

  std::string valueType(const Expr *e) { return typeCode(e->getType(), e->getExprLoc(), false); }

  // ---- declarations written once per file ----
  // A function's class word is the same in every record: the prototype of
  // any of its declarations, or "?" when none has one.
  std::string funcClass(const FunctionDecl *fd) {
    char storage = fd->isExternallyVisible() ? 'E' : 'S';
    for (const FunctionDecl *r : fd->redecls())
      if (const auto *p = r->getType()->getAs<FunctionProtoType>(); p && r->hasWrittenPrototype()) {
        std::vector<std::string> params;
        for (QualType pt : p->getParamTypes())
          params.push_back(typeCode(pt, r->getLocation(), false));
        return pcw_funcClass(storage, true, p->isVariadic(), params);
      }
    return pcw_funcClass(storage, false, false, {});
  }

  std::string funcRecord(const FunctionDecl *fd, unsigned count) {
    return pcw_var("_" + cname(fd), typeCode(fd->getType(), fd->getLocation(), false), count,
                   funcClass(fd));
  }

  // A file-level object or function used here: declared before the
  // function that uses it when no record of it was written yet.
  void use(const NamedDecl *d) {
    const Decl *c = d->getCanonicalDecl();
    if (written_.count(c)) return;
    written_.insert(c);
    std::string text;
    if (const auto *fd = dyn_cast<FunctionDecl>(d)) {
      if (fd->getBuiltinID())
        refuse(fd->getLocation(), "the built-in function '" + cname(fd) + "'");
      text = funcRecord(fd, 0);
    } else if (const auto *vd = dyn_cast<VarDecl>(d)) {
      text = pcw_var("_" + cname(vd), typeCode(vd->getType(), vd->getLocation()), 0,
                     vd->isExternallyVisible() ? "E" : "S");
    }
    pending_.push_back(rec(d->getLocation(), text));
  }

  // Writes the records of one top-level item after the declarations it
  // needs.
  void flush() {
    w_.write(pending_);
    w_.write(recs_);
    pending_.clear();
    recs_.clear();
  }

  // ---- file level ----
  void topDecl(Decl *d) {
    if (auto *fd = dyn_cast<FunctionDecl>(d)) {
      if (fd->doesThisDeclarationHaveABody())
        function(fd);
      else
        typeCode(fd->getType(), fd->getLocation());
    } else if (auto *vd = dyn_cast<VarDecl>(d)) {
      fileVar(vd);
    } else if (auto *rd = dyn_cast<RecordDecl>(d)) {
      refuse(rd->getLocation(), rd->isUnion() ? "a union" : "a struct");
    } else if (isa<FileScopeAsmDecl>(d)) {
      refuse(d->getLocation(), "in-line assembly");
    }
    flush();
  }

  // A constant value of a static-storage initialiser, folded.
  bool foldInit(const VarDecl *vd, const Expr *init, PcwExpr &out) {
    Expr::EvalResult r;
    if (!init->EvaluateAsInt(r, ctx_)) {
      refuse(init->getExprLoc(), "this initialiser");
      return false;
    }
    out = pcw_const(toInt(r.Val.getInt()), typeCode(vd->getType(), vd->getLocation(), false));
    return true;
  }

  void fileVar(VarDecl *vd) {
    std::string type = typeCode(vd->getType(), vd->getLocation());
    if (vd->isThisDeclarationADefinition() == VarDecl::DeclarationOnly) return;
    const Decl *c = vd->getCanonicalDecl();
    std::string name = "_" + cname(vd);
    if (!defined_.count(c)) {
      defined_.insert(c);
      written_.insert(c);
      emit(vd->getLocation(), pcw_var(name, type, 1, vd->isExternallyVisible() ? "E" : "S"));
    }
    PcwExpr v;
    if (vd->hasInit() && foldInit(vd, vd->getInit(), v))
      emit(vd->getInit()->getExprLoc(), pcw_init(name, v));
  }

  // ---- functions ----
  struct Loop {
    unsigned brk, cont;
  };

  void function(FunctionDecl *fd) {
    const Decl *c = fd->getCanonicalDecl();
    written_.insert(c);
    defined_.insert(c);
    fn_ = fd;
    labels_.clear();
    loops_.clear();
    statics_.clear();
    emit(fd->getLocation(), funcRecord(fd, 1));
    recs_.push_back({"", 0, "{", ""});
    unsigned n = 0;
    for (ParmVarDecl *p : fd->parameters()) {
      if (p->getName().empty()) refuse(p->getLocation(), "an unnamed parameter");
      emit(p->getLocation(), pcw_var("_" + cname(p), typeCode(p->getType(), p->getLocation()), 1,
                                     "P" + std::to_string(n++)));
    }
    end_ = w_.newLabel();
    auto *body = cast<CompoundStmt>(fd->getBody());
    PcwExpr self = pcw_name(cname(fd), "v");
    emit(body->getLBracLoc(), pcw_stmt(pcw_typed(":U", "v", {self})));
    for (Stmt *s : body->body())
      stmt(s);
    emit(body->getRBracLoc(), "[e :UE " + std::to_string(end_) + " ]");
    recs_.push_back({"", 0, "}", ""});
    if (!o_.protoFile.empty()) protoLine(fd);
    fn_ = nullptr;
  }

  // "extern <declaration>;" or "static <declaration>;" for the prototype
  // file.
  void protoLine(const FunctionDecl *fd) {
    PrintingPolicy pol(ctx_.getLangOpts());
    std::string line = fd->isExternallyVisible() ? "extern " : "static ";
    line += fd->getReturnType().getAsString(pol) + " " + fd->getName().str() + "(";
    if (fd->param_empty()) line += fd->hasPrototype() ? "void" : "";
    for (unsigned i = 0; i < fd->getNumParams(); i++) {
      const ParmVarDecl *p = fd->getParamDecl(i);
      if (i) line += ", ";
      line += p->getType().getAsString(pol);
      if (!p->getName().empty()) line += " " + p->getName().str();
    }
    if (const auto *p = fd->getType()->getAs<FunctionProtoType>())
      if (p->isVariadic()) line += ", ...";
    res_.protos += line + ");\n";
  }

  unsigned labelOf(const LabelDecl *l) {
    auto it = labels_.find(l);
    if (it != labels_.end()) return it->second;
    return labels_[l] = w_.newLabel();
  }

  // ---- statements ----
  // A branch to l when the condition is false (true with `when`); a
  // constant condition is a jump or nothing.
  void branch(const Expr *c, unsigned l, bool when) {
    Expr::EvalResult r;
    if (!c->HasSideEffects(ctx_) && c->EvaluateAsInt(r, ctx_)) {
      if ((r.Val.getInt() != 0) == when) emit(c->getExprLoc(), pcw_jump(l));
      return;
    }
    PcwExpr e = cond(c);
    if (!when) e = pcw_unary("!", std::move(e));
    emit(c->getExprLoc(), pcw_branch(e, l));
  }

  void localVar(VarDecl *vd) {
    if (vd->hasExternalStorage()) {
      typeCode(vd->getType(), vd->getLocation());
      return;
    }
    std::string type = typeCode(vd->getType(), vd->getLocation());
    if (vd->isStaticLocal()) {
      std::string name = w_.newStatic();
      statics_[vd] = name;
      emit(vd->getLocation(), pcw_var(name, type, 1, "S", cname(vd)));
      PcwExpr v;
      if (vd->hasInit() && foldInit(vd, vd->getInit(), v))
        emit(vd->getInit()->getExprLoc(), pcw_init(name, v));
      return;
    }
    std::string name = cname(vd);
    emit(vd->getLocation(), pcw_var("_" + name, type, 1, "A"));
    if (vd->hasInit()) {
      std::string vt = typeCode(vd->getType(), vd->getLocation(), false);
      PcwExpr v = pcw_convert(expr(vd->getInit()), vt);
      emit(vd->getInit()->getExprLoc(),
           pcw_stmt(pcw_binary("=", pcw_name(name, vt), std::move(v))));
    }
  }

  void block(CompoundStmt *cs) {
    recs_.push_back(rec(cs->getLBracLoc(), "{"));
    for (Stmt *s : cs->body())
      stmt(s);
    recs_.push_back({"", 0, "}", ""});
  }

  void loopBody(Stmt *body, unsigned brk, unsigned cont) {
    loops_.push_back({brk, cont});
    stmt(body);
    loops_.pop_back();
  }

  void stmt(Stmt *s) {
    if (!s) return;
    if (auto *e = dyn_cast<Expr>(s)) return stmtExpr(e);
    switch (s->getStmtClass()) {
    case Stmt::CompoundStmtClass:
      return block(cast<CompoundStmt>(s));
    case Stmt::NullStmtClass:
      return;
    case Stmt::DeclStmtClass:
      for (Decl *d : cast<DeclStmt>(s)->decls()) {
        if (auto *vd = dyn_cast<VarDecl>(d))
          localVar(vd);
        else if (auto *rd = dyn_cast<RecordDecl>(d))
          refuse(rd->getLocation(), rd->isUnion() ? "a union" : "a struct");
      }
      return;
    case Stmt::ReturnStmtClass: {
      auto *r = cast<ReturnStmt>(s);
      if (const Expr *v = r->getRetValue()) {
        std::string rt = typeCode(fn_->getReturnType(), r->getReturnLoc(), false);
        if (rt == "v")
          stmtExpr(v);
        else
          emit(r->getReturnLoc(), pcw_stmt(pcw_typed(")", rt, {pcw_convert(expr(v), rt)})));
      }
      emit(r->getReturnLoc(), "[e $UE " + std::to_string(end_) + " ]");
      return;
    }
    case Stmt::IfStmtClass: {
      auto *i = cast<IfStmt>(s);
      if (i->getInit() || i->getConditionVariable()) refuse(i->getIfLoc(), "this if statement");
      unsigned l1 = w_.newLabel();
      branch(i->getCond(), l1, false);
      stmt(i->getThen());
      if (Stmt *e = i->getElse()) {
        unsigned l2 = w_.newLabel();
        emit(i->getElseLoc(), pcw_jump(l2));
        emit(i->getElseLoc(), pcw_label(l1));
        stmt(e);
        emit(e->getEndLoc(), pcw_label(l2));
      } else {
        emit(i->getEndLoc(), pcw_label(l1));
      }
      return;
    }
    case Stmt::WhileStmtClass: {
      auto *wh = cast<WhileStmt>(s);
      unsigned lc = w_.newLabel(), lb = w_.newLabel();
      emit(wh->getWhileLoc(), pcw_label(lc));
      branch(wh->getCond(), lb, false);
      loopBody(wh->getBody(), lb, lc);
      emit(wh->getEndLoc(), pcw_jump(lc));
      emit(wh->getEndLoc(), pcw_label(lb));
      return;
    }
    case Stmt::DoStmtClass: {
      auto *d = cast<DoStmt>(s);
      unsigned lt = w_.newLabel(), lc = w_.newLabel(), lb = w_.newLabel();
      emit(d->getDoLoc(), pcw_label(lt));
      loopBody(d->getBody(), lb, lc);
      emit(d->getWhileLoc(), pcw_label(lc));
      branch(d->getCond(), lt, true);
      emit(d->getEndLoc(), pcw_label(lb));
      return;
    }
    case Stmt::ForStmtClass: {
      auto *f = cast<ForStmt>(s);
      bool scope = f->getInit() && isa<DeclStmt>(f->getInit());
      if (scope) recs_.push_back(rec(f->getForLoc(), "{"));
      stmt(f->getInit());
      unsigned lt = w_.newLabel(), lc = w_.newLabel(), lb = w_.newLabel();
      emit(f->getForLoc(), pcw_label(lt));
      if (f->getCond()) branch(f->getCond(), lb, false);
      loopBody(f->getBody(), lb, lc);
      emit(f->getEndLoc(), pcw_label(lc));
      if (f->getInc()) stmtExpr(f->getInc());
      emit(f->getEndLoc(), pcw_jump(lt));
      emit(f->getEndLoc(), pcw_label(lb));
      if (scope) recs_.push_back({"", 0, "}", ""});
      return;
    }
    case Stmt::BreakStmtClass:
      if (!loops_.empty()) emit(s->getBeginLoc(), pcw_jump(loops_.back().brk));
      return;
    case Stmt::ContinueStmtClass:
      if (!loops_.empty()) emit(s->getBeginLoc(), pcw_jump(loops_.back().cont));
      return;
    case Stmt::GotoStmtClass:
      emit(s->getBeginLoc(), pcw_jump(labelOf(cast<GotoStmt>(s)->getLabel())));
      return;
    case Stmt::LabelStmtClass: {
      auto *l = cast<LabelStmt>(s);
      emit(l->getIdentLoc(), pcw_label(labelOf(l->getDecl())));
      return stmt(l->getSubStmt());
    }
    case Stmt::IndirectGotoStmtClass:
      return refuse(s->getBeginLoc(), "a computed goto");
    case Stmt::SwitchStmtClass:
      return refuse(s->getBeginLoc(), "a switch statement");
    case Stmt::GCCAsmStmtClass:
    case Stmt::MSAsmStmtClass: {
      auto *a = cast<AsmStmt>(s);
      return refuse(s->getBeginLoc(), a->getNumOutputs() || a->getNumInputs() || a->getNumClobbers()
                                          ? "an asm statement with operands"
                                          : "in-line assembly");
    }
    default:
      return refuse(s->getBeginLoc(), std::string("the statement ") + s->getStmtClassName());
    }
  }

  // An expression whose value is not used.
  void stmtExpr(const Expr *e) {
    e = e->IgnoreParens();
    if (const auto *b = dyn_cast<BinaryOperator>(e); b && b->getOpcode() == BO_Comma) {
      stmtExpr(b->getLHS());
      return stmtExpr(b->getRHS());
    }
    if (const auto *c = dyn_cast<CStyleCastExpr>(e); c && c->getCastKind() == CK_ToVoid)
      return stmtExpr(c->getSubExpr());
    emit(e->getExprLoc(), pcw_stmt(expr(e, false)));
  }

  // ---- expressions ----
  static int64_t toInt(const llvm::APSInt &v) {
    return v.isSigned() ? v.getSExtValue() : (int64_t)v.getZExtValue();
  }

  // A condition: a relation or logical operator as it is, any other scalar
  // compared with 0.
  PcwExpr cond(const Expr *e) { return pcw_cond(expr(e, true, true)); }

  // The lvalue of an assignment or increment.
  PcwExpr lvalue(const Expr *e) {
    e = e->IgnoreParens();
    if (const auto *d = dyn_cast<DeclRefExpr>(e))
      if (const auto *vd = dyn_cast<VarDecl>(d->getDecl())) return varRef(vd, e);
    refuse(e->getExprLoc(), isa<MemberExpr>(e)           ? "a struct member"
                            : isa<ArraySubscriptExpr>(e) ? "an array subscript"
                                                         : "an indirection");
    return pcw_leaf("_x", valueType(e));
  }

  PcwExpr varRef(const VarDecl *vd, const Expr *at) {
    std::string t = typeCode(vd->getType(), at->getExprLoc(), false);
    if (vd->isLocalVarDeclOrParm() && !vd->hasExternalStorage()) {
      auto it = statics_.find(vd);
      if (it != statics_.end()) return pcw_leaf(it->second, t);
      return pcw_name(cname(vd), t);
    }
    use(vd);
    return pcw_name(cname(vd), t);
  }

  static const char *binaryWord(BinaryOperatorKind k) {
    switch (k) {
    case BO_Mul:
    case BO_MulAssign:
      return "*";
    case BO_Div:
    case BO_DivAssign:
      return "/";
    case BO_Rem:
    case BO_RemAssign:
      return "%";
    case BO_Add:
    case BO_AddAssign:
      return "+";
    case BO_Sub:
    case BO_SubAssign:
      return "-";
    case BO_Shl:
    case BO_ShlAssign:
      return "<<";
    case BO_Shr:
    case BO_ShrAssign:
      return ">>";
    case BO_And:
    case BO_AndAssign:
      return "&";
    case BO_Xor:
    case BO_XorAssign:
      return "^";
    case BO_Or:
    case BO_OrAssign:
      return "|";
    case BO_LT:
      return "<";
    case BO_GT:
      return ">";
    case BO_LE:
      return "<=";
    case BO_GE:
      return ">=";
    case BO_EQ:
      return "==";
    case BO_NE:
      return "!=";
    case BO_LAnd:
      return "&&";
    case BO_LOr:
      return "||";
    default:
      return nullptr;
    }
  }

  PcwExpr compoundAssign(const CompoundAssignOperator *ca) {
    PcwExpr x = lvalue(ca->getLHS());
    std::string xt = x.type;
    std::string op = binaryWord(ca->getOpcode());
    PcwExpr y = expr(ca->getRHS());
    std::string ct = typeCode(ca->getComputationResultType(), ca->getExprLoc(), false);
    bool general = xt == "a" || ((op == "/" || op == "%") && ct != xt);
    if (general) {
      PcwExpr v = pcw_binary(op, pcw_convert(x, ct), pcw_convert(std::move(y), ct));
      return pcw_binary("=", std::move(x), pcw_convert(std::move(v), xt));
    }
    return pcw_binary("=" + op, std::move(x), pcw_convert(std::move(y), xt));
  }

  PcwExpr incDec(const UnaryOperator *u, bool used) {
    PcwExpr x = lvalue(u->getSubExpr());
    bool inc = u->isIncrementOp();
    PcwExpr step = pcw_const(1, x.type);
    if (u->isPostfix() && used) return pcw_binary(inc ? "++" : "--", std::move(x), std::move(step));
    return pcw_binary(inc ? "=+" : "=-", std::move(x), std::move(step));
  }

  PcwExpr call(const CallExpr *c) {
    const Expr *callee = c->getCallee()->IgnoreParenImpCasts();
    const auto *d = dyn_cast<DeclRefExpr>(callee);
    const auto *fd = d ? dyn_cast<FunctionDecl>(d->getDecl()) : nullptr;
    if (!fd) {
      refuse(c->getExprLoc(), "a call through a pointer");
      return pcw_leaf("0", "i");
    }
    use(fd);
    std::vector<PcwExpr> args;
    for (const Expr *a : c->arguments())
      args.push_back(expr(a));
    return pcw_call(pcw_name(cname(fd), "v"), std::move(args), valueType(c));
  }

  PcwExpr cast_(const CastExpr *c) {
    const Expr *sub = c->getSubExpr();
    switch (c->getCastKind()) {
    case CK_LValueToRValue:
    case CK_NoOp:
    case CK_ToVoid:
      return expr(sub);
    case CK_IntegralCast:
      return pcw_convert(expr(sub), valueType(c));
    case CK_IntegralToBoolean:
      return pcw_convert(expr(sub), "a");
    case CK_ArrayToPointerDecay:
      refuse(c->getExprLoc(),
             isa<StringLiteral>(sub->IgnoreParens()) ? "a string literal" : "an array");
      break;
    case CK_FunctionToPointerDecay:
      refuse(c->getExprLoc(), "a function pointer");
      break;
    case CK_IntegralToFloating:
    case CK_FloatingToIntegral:
    case CK_FloatingCast:
    case CK_FloatingToBoolean:
      refuse(c->getExprLoc(), "a floating type");
      break;
    default:
      refuse(c->getExprLoc(), "a pointer conversion");
      break;
    }
    return pcw_leaf("0", "i");
  }

  // The value of e in its C type (truth values keep the bit type when
  // `logical` asks for a condition). `used` is false for an expression
  // statement's outer operator.
  PcwExpr expr(const Expr *e, bool used = true, bool logical = false) {
    if (++depth_ > pcw_maxDepth) {
      --depth_;
      refuse(e->getExprLoc(), "an expression nested deeper than 1000 levels");
      return pcw_leaf("0", "i");
    }
    PcwExpr r = exprAt(e, used, logical);
    --depth_;
    return r;
  }

  PcwExpr exprAt(const Expr *e, bool used, bool logical) {
    e = e->IgnoreParens();
    // Integer constant expressions are folded, unless they hold something
    // this front end does not translate.
    if (refusedInside(e)) return pcw_leaf("0", "i");
    if (!e->isValueDependent() && e->getType()->isIntegralOrEnumerationType() &&
        !e->HasSideEffects(ctx_)) {
      Expr::EvalResult r;
      if (e->EvaluateAsInt(r, ctx_)) return pcw_const(toInt(r.Val.getInt()), valueType(e));
    }
    if (const auto *d = dyn_cast<DeclRefExpr>(e)) {
      if (const auto *vd = dyn_cast<VarDecl>(d->getDecl())) return varRef(vd, e);
      refuse(e->getExprLoc(), isa<FunctionDecl>(d->getDecl()) ? "a function pointer" : "this name");
      return pcw_leaf("0", "i");
    }
    if (const auto *c = dyn_cast<CastExpr>(e)) return cast_(c);
    if (const auto *u = dyn_cast<UnaryOperator>(e)) {
      switch (u->getOpcode()) {
      case UO_Minus:
        return pcw_unary("-U", expr(u->getSubExpr()));
      case UO_Not:
        return pcw_unary("~", expr(u->getSubExpr()));
      case UO_Plus:
      case UO_Extension:
        return expr(u->getSubExpr());
      case UO_LNot:
        return truth(pcw_unary("!", cond(u->getSubExpr())), e, logical);
      case UO_PreInc:
      case UO_PreDec:
      case UO_PostInc:
      case UO_PostDec:
        return incDec(u, used);
      case UO_AddrOf:
      case UO_Deref:
        refuse(e->getExprLoc(), "a pointer operation");
        break;
      default:
        refuse(e->getExprLoc(), "a _Complex type");
        break;
      }
      return pcw_leaf("0", "i");
    }
    if (const auto *ca = dyn_cast<CompoundAssignOperator>(e)) return compoundAssign(ca);
    if (const auto *b = dyn_cast<BinaryOperator>(e)) {
      BinaryOperatorKind k = b->getOpcode();
      if (k == BO_Assign) {
        PcwExpr x = lvalue(b->getLHS());
        std::string xt = x.type;
        return pcw_binary("=", std::move(x), pcw_convert(expr(b->getRHS()), xt));
      }
      if (k == BO_Comma) {
        PcwExpr l = expr(b->getLHS(), false);
        PcwExpr r = expr(b->getRHS(), used);
        std::string t = r.type;
        return pcw_typed(";", t, {std::move(l), std::move(r)});
      }
      const char *w = binaryWord(k);
      if (!w) {
        refuse(e->getExprLoc(), "a pointer-to-member operator");
        return pcw_leaf("0", "i");
      }
      if (k == BO_LAnd || k == BO_LOr)
        return truth(pcw_binary(w, cond(b->getLHS()), cond(b->getRHS())), e, logical);
      PcwExpr l = expr(b->getLHS());
      std::string lt = l.type;
      PcwExpr r = pcw_convert(expr(b->getRHS()), lt);
      if (b->isComparisonOp()) return truth(pcw_binary(w, std::move(l), std::move(r)), e, logical);
      return pcw_binary(w, std::move(l), std::move(r));
    }
    if (const auto *c = dyn_cast<ConditionalOperator>(e)) {
      std::string t = valueType(c);
      PcwExpr a = expr(c->getTrueExpr(), used), b = expr(c->getFalseExpr(), used);
      if (t != "v") {
        a = pcw_convert(std::move(a), t);
        b = pcw_convert(std::move(b), t);
      }
      return pcw_typed("?", t,
                       {cond(c->getCond()), pcw_typed(":", t, {std::move(a), std::move(b)})});
    }
    if (const auto *c = dyn_cast<CallExpr>(e)) return call(c);
    if (const auto *ch = dyn_cast<ChooseExpr>(e))
      return expr(ch->getChosenSubExpr(), used, logical);
    if (isa<StringLiteral>(e))
      refuse(e->getExprLoc(), "a string literal");
    else if (isa<FloatingLiteral>(e))
      refuse(e->getExprLoc(), "a floating type");
    else if (isa<StmtExpr>(e))
      refuse(e->getExprLoc(), "a statement expression");
    else if (isa<AddrLabelExpr>(e))
      refuse(e->getExprLoc(), "a computed goto");
    else if (isa<MemberExpr>(e))
      refuse(e->getExprLoc(), "a struct member");
    else if (isa<ArraySubscriptExpr>(e))
      refuse(e->getExprLoc(), "an array subscript");
    else if (isa<CompoundLiteralExpr>(e))
      refuse(e->getExprLoc(), "a compound literal");
    else if (isa<InitListExpr>(e))
      refuse(e->getExprLoc(), "an initialiser list");
    else
      refuse(e->getExprLoc(), std::string("the expression ") + e->getStmtClassName());
    return pcw_leaf("0", "i");
  }

  // Refuses the string literals, floating constants and statement
  // expressions anywhere in e (also where clang could fold them away);
  // each subtree is looked at once.
  bool refusedInside(const Stmt *s) {
    auto it = inside_.find(s);
    if (it != inside_.end()) return it->second;
    bool bad = false;
    if (isa<StringLiteral>(s))
      refuse(s->getBeginLoc(), "a string literal"), bad = true;
    else if (isa<FloatingLiteral>(s))
      refuse(s->getBeginLoc(), "a floating type"), bad = true;
    else if (isa<StmtExpr>(s))
      refuse(s->getBeginLoc(), "a statement expression"), bad = true;
    else
      for (const Stmt *c : s->children())
        if (c && refusedInside(c)) bad = true;
    inside_[s] = bad;
    return bad;
  }

  // A relation or logical operator: as it is in a condition, else
  // converted to its C type.
  PcwExpr truth(PcwExpr t, const Expr *e, bool logical) {
    if (logical) return t;
    return pcw_convert(std::move(t), valueType(e));
  }

  ASTContext &ctx_;
  SourceManager &sm_;
  DiagnosticsEngine &diags_;
  const CfeOptions &o_;
  FeResult &res_;
  PcwWriter w_;
  unsigned refuseId_;
  std::set<std::pair<unsigned, std::string>> refused_;
  std::vector<PcwRecord> pending_, recs_;
  std::set<const Decl *> written_, defined_;
  const FunctionDecl *fn_ = nullptr;
  unsigned end_ = 0;
  unsigned depth_ = 0;
  std::map<const LabelDecl *, unsigned> labels_;
  std::map<const VarDecl *, std::string> statics_;
  std::vector<Loop> loops_;
  std::map<const Stmt *, bool> inside_;
};

class PcodeConsumer : public ASTConsumer {
public:
  PcodeConsumer(const CfeOptions &o, FeResult &res) : o_(o), res_(res) {}
  void HandleTranslationUnit(ASTContext &ctx) override {
    if (ctx.getDiagnostics().hasErrorOccurred()) return;
    Walker(ctx, o_, res_).run(ctx.getTranslationUnitDecl());
  }

private:
  const CfeOptions &o_;
  FeResult &res_;
};

} // namespace

std::unique_ptr<ASTConsumer> walk_makeConsumer(CompilerInstance &, const CfeOptions &o,
                                               FeResult &res) {
  return std::make_unique<PcodeConsumer>(o, res);
}
