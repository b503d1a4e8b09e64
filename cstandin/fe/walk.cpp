// The AST walker: translates a parsed C file to p-code records
// (cstandin/PCODE.md), one top-level declaration after another: integer
// and floating C, pointers, arrays, strings, structs and unions, switch and
// static aggregate initialisers. What is not translated is refused by name
// with an error at its place.
#include <clang/AST/ASTContext.h>
#include <clang/AST/Attr.h>
#include <clang/AST/Decl.h>
#include <clang/AST/Expr.h>
#include <clang/AST/Stmt.h>
#include <clang/AST/TypeLoc.h>
#include <clang/Basic/Builtins.h>
#include <clang/Basic/SourceManager.h>
#include <clang/Sema/ParsedAttr.h>
#include <clang/Sema/Sema.h>

#include <cmath>
#include <cstdarg>
#include <cstring>
#include <map>
#include <set>

#include "alert.h"
#include "install.h"
#include "pcw.h"
#include "walk.h"

using namespace clang;

namespace {

// The attributes the driver declares with -T rows ("-Taddress,i",
// "-Tunsupported,s"; the clang persona has them always). The parser turns
// each into an annotation "qvattr:<p-code name> <argument>", which the
// walker writes as an attribute entry like __interrupt's.
std::set<std::string> attrRowsOn;

// K picks the attribute at compile time: 0 is address, which wants an integer constant, and 1 is
// unsupported, which wants a narrow string literal. Each instantiation is registered below as a
// plugin attribute of clang's parser.
template <int K> struct RowAttr : ParsedAttrInfo {
  static constexpr const char *kRow = K == 0 ? "address" : "unsupported";
  RowAttr() {
    static constexpr Spelling spellings[] = {{ParsedAttr::AS_GNU, kRow}};
    Spellings = spellings;
    NumArgs = 1;
  }
  AttrHandling handleDeclAttribute(Sema &sema, Decl *d, const ParsedAttr &a) const override {
    // The registration is static and knows nothing of the options, so the set filled by
    // walk_makeConsumer is asked at each use. NotHandled leaves the attribute to clang as if this
    // class were absent.
    if (!attrRowsOn.count(kRow)) return NotHandled;
    Expr *arg = a.getNumArgs() == 1 && a.isArgExpr(0) ? a.getArgAsExpr(0) : nullptr;
    std::string text;
    Expr::EvalResult v;
    const auto *sl = arg ? dyn_cast<StringLiteral>(arg->IgnoreParenImpCasts()) : nullptr;
    // address(0x20) gives the text "__address__ 32": the value is written in decimal however the
    // source spelled it.
    if (K == 0 && arg && arg->EvaluateAsInt(v, sema.Context))
      text = "__address__ " + std::to_string(v.Val.getInt().getExtValue());
    else if (K == 1 && sl && sl->getCharByteWidth() == 1)
      text = "__unsupported__ " + sl->getString().str();
    DiagnosticsEngine &de = sema.getDiagnostics();
    unsigned id =
        K == 0 ? de.getCustomDiagID(DiagnosticsEngine::Error, "'%0' needs a constant address")
               : de.getCustomDiagID(DiagnosticsEngine::Error, "'%0' needs a string literal");
    // The text is still empty when the argument is missing, not a constant for address, or not a
    // narrow string literal for unsupported; the one test covers these cases and reports the
    // message chosen by K.
    if (text.empty()) {
      sema.Diag(a.getLoc(), id) << kRow;
      return AttributeNotApplied;
    }
    // The annotation is the only trace the attribute leaves in the tree. extras() later turns it
    // into an attribute entry, and checkUnsupported() looks for the unsupported form at uses of
    // the name.
    d->addAttr(AnnotateAttr::Create(sema.Context, "qvattr:" + text, nullptr, 0, a));
    return AttributeApplied;
  }
};
ParsedAttrInfoRegistry::Add<RowAttr<0>> addressAttr("address", "absolute address");
ParsedAttrInfoRegistry::Add<RowAttr<1>> unsupportedAttr("unsupported", "use is an error");

// Walks the parsed tree once and builds records in two lists: recs_ for the item being translated
// and pending_ for the declarations it turns out to need. flush() writes pending_ first, which
// lets a type or string be discovered in the middle of an expression and still stand ahead of it.
// Errors clear res_.ok and the walk goes on, so that one run reports several of them.
class Walker {
public:
  // The references are kept, not copied: the context, the options and the result must outlive the
  // walker.
  Walker(ASTContext &ctx, const CfeOptions &o, FeResult &res)
      : ctx_(ctx), sm_(ctx.getSourceManager()), diags_(ctx.getDiagnostics()), o_(o), res_(res),
        w_(reg_version()) {
    refuseId_ =
        diags_.getCustomDiagID(DiagnosticsEngine::Error, "%0 is not supported by this front end");
    assumedId_ = diags_.getCustomDiagID(
        DiagnosticsEngine::Warning,
        "the size of '%0' is taken as %1 here; the code generator may lay it out otherwise");
    w_.setAnnotate(o.annotate && !o.shroud);
  }

  void run(TranslationUnitDecl *tu) {
    // A NUL byte in the source is refused even where warnings are off.
    FileID main = sm_.getMainFileID();
    // This is the buffer the parser read, with the built-in declarations in front and the asm
    // blocks rewritten, so offsets into it match clang's source locations.
    llvm::StringRef text = sm_.getBufferData(main);
    size_t nul = text.find('\0');
    if (nul != llvm::StringRef::npos)
      refuse(sm_.getLocForStartOfFile(main).getLocWithOffset(nul), "a NUL byte");
    for (const FePragma &p : res_.pragmas)
      if (p.item == 'F') printfChecked_.insert(p.args);
    for (Decl *d : tu->decls()) {
      if (d->getBeginLoc().isValid()) pragmasBefore(d->getBeginLoc());
      topDecl(d);
    }
    // Items after the last declaration have no topDecl() call left to write them, hence the flush
    // that follows.
    pragmasBefore(SourceLocation());
    flush();
    // On failure res_.pcode is left as it was; the writer's text is handed over only when nothing
    // was refused.
    if (!res_.ok) return;
    res_.pcode = w_.text();
  }

private:
  // ---- refusals ----
  void refuse(SourceLocation loc, const std::string &what) {
    // The same construct can be reached several times, for instance a type whose code is asked for
    // at each use. Place and wording together form the key, so a repeat is silent, and res_.ok is
    // already false from the first report.
    if (!refused_.insert({loc.getRawEncoding(), what}).second) return;
    diags_.Report(loc, refuseId_) << what;
    res_.ok = false;
  }

  // A catalogue message at loc; an error makes the translation fail.
  template <typename... Args>
  void catalogue(SourceLocation loc, bool error, unsigned num, Args... args) {
    // Each message is given once per place.
    if (error) res_.ok = false;
    // The failure flag is set ahead of this test, so an error still fails the translation when the
    // same number was given at this place before.
    if (!given_.insert({loc.getRawEncoding(), num}).second) return;
    // diag_alertAt() is true when the error count rose, so a message passed here as a warning but
    // counted as an error also fails the translation.
    if (diag_alertAt(sm_, loc, num, args...)) res_.ok = false;
  }

  // ---- positions ----
  PcwRecord rec(SourceLocation loc, std::string text) {
    PcwRecord r{"", 0, std::move(text), ""};
    if (loc.isValid()) {
      SourceLocation e = sm_.getExpansionLoc(loc);
      // The front end's own declarations (the built-ins) stand on the
      // main file's first physical line, ahead of the input's own lines:
      // they keep the current position, which would otherwise name the
      // parser pass's input file (the driver's temporary .pre).
      if (sm_.isWrittenInMainFile(e) && sm_.getSpellingLineNumber(e) == 1) return r;
      // The presumed location follows the line markers of the preprocessed input, so records name
      // the user's file and line instead of the temporary one.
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
    // Columns count from 1: for a token in column 5 the line starts 4 characters back. The loop
    // below stops at a line end or at the buffer's terminating NUL.
    const char *s = p - (col - 1);
    const char *t = s;
    while (*t && *t != '\n' && *t != '\r')
      t++;
    return std::string(s, t);
  }

  // Empty text is how a record that could not be built arrives here. If nothing was reported yet
  // this becomes the error, worded with `what`; otherwise the record is dropped quietly, since the
  // output is lost anyway.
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
    // Prefix letters come in a fixed order: the row's letter, then C for const, then V for
    // volatile. A pointer's own qualifiers stand before its "*" and the pointee's after it: `const
    // char *` is "*Cuc" and `char *const` is "C*uc". With quals false only the outermost level
    // loses its letters.
    std::string prefix;
    // The bit type and va_list are known by their typedef names, which the canonical type used
    // further down no longer has; both tests have to come first.
    if (isBit(qt)) return "b";
    if (isVaList(qt)) return std::string(quals && qt.isConstQualified() ? "C" : "") + "*uc";
    if (quals) {
      if (qt.hasAddressSpace() && isTargetAddressSpace(qt.getAddressSpace())) {
        int r = fe_rowOfSpace(toTargetAddressSpace(qt.getAddressSpace()));
        // The bounds check skips an address space the source wrote itself, which has no row behind
        // it and so no letter.
        if (r >= 0 && (size_t)r < o_.rows.size()) prefix += o_.rows[r].letter;
      }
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
      // The second code applies when long long is 32 bits wide: `long long` is then written "l"
      // and its unsigned form "ul", the same as long.
      for (const auto &b : basics)
        if (b.kind == bt->getKind())
          return prefix + (b.code32 && !o_.longlong64 ? b.code32 : b.code);
      if (bt->getKind() == BuiltinType::Float) return prefix + "f";
      if (bt->getKind() == BuiltinType::Double || bt->getKind() == BuiltinType::LongDouble)
        return prefix + "d";
      refuse(loc, "the type '" + qt.getAsString() + "'");
      return "i";
    }
    // The enumeration's records are queued before its code is returned, so the names are known to
    // the reader by the time an object of the type is declared.
    if (const auto *et = dyn_cast<EnumType>(t)) {
      // The smallest of c, uc, i, ui, l, ul that holds every value.
      enumRecords(et->getDecl(), loc);
      QualType it = et->getDecl()->getIntegerType();
      if (it.isNull()) it = ctx_.IntTy;
      std::string code = typeCode(it, loc, false);
      // With -fshort-enums clang may pick short as the underlying type. Short and int are both 16
      // bits here, so writing "i" or "ui" changes neither size nor range.
      if (code == "s" || code == "us") code = code == "s" ? "i" : "ui";
      return prefix + code;
    }
    // A function type is written as "(" and its return type: `long f(int)` is "(l". The parameters
    // are not part of the code; funcClass() puts them in the class word.
    if (const auto *ft = dyn_cast<FunctionType>(t))
      return "(" + typeCode(ft->getReturnType(), loc, false);
    // The pointer is taken from the type as written, not from the canonical one: its pointee may
    // be the bit typedef, and a pointer to bit is error 287.
    if (const auto *pt = isa<PointerType>(t) ? qt->getAs<PointerType>() : nullptr) {
      if (isBit(pt->getPointeeType())) catalogue(loc, true, 287);
      return prefix + "*" + typeCode(pt->getPointeeType(), loc);
    }
    if (isa<BitIntType>(t)) {
      refuse(loc, "a _BitInt type");
      return "i";
    }
    // The array and record branches return a name from arrayName() or recordName(), which queues
    // the records behind it. A refused type falls through to the "i" at the end, a valid code the
    // callers can go on with.
    if (isa<VariableArrayType>(t))
      refuse(loc, "a variable-length array");
    else if (const auto *at = dyn_cast<ConstantArrayType>(t))
      return isBit(innermost(qt)) ? (catalogue(loc, true, 287), "b") : prefix + arrayName(at, loc);
    else if (isa<ArrayType>(t))
      refuse(loc, "an array of unknown size inside a type");
    else if (const auto *rt = dyn_cast<RecordType>(t))
      return prefix + recordName(rt->getDecl(), loc);
    else if (isa<ComplexType>(t))
      refuse(loc, "a _Complex type");
    else
      refuse(loc, "the type '" + qt.getAsString() + "'");
    return "i";
  }

  // Drops the qualifiers of the value itself, which mean nothing once it is read, but keeps those
  // behind a pointer, as typeCode() does for pointees.
  std::string valueType(const Expr *e) { return typeCode(e->getType(), e->getExprLoc(), false); }

  // What a declaration's annotations add to its record: attribute and
  // section words after the type ("~T1", "@X1") and the address for the
  // class word ("@32").
  struct Extras {
    std::string words, at;
  };

  // The bit type: "bit" is the typedef __qv_bit (an unsigned char) to the
  // parser, found in the type's sugar.
  bool isBit(QualType qt) {
    // Peels one layer of typedef or other sugar per turn. A `typedef bit flag_t;` is recognised on
    // the second turn; a type that no longer changes has nothing left to peel, which ends the
    // loop.
    for (;;) {
      if (const auto *td = dyn_cast<TypedefType>(qt.getTypePtr()))
        if (td->getDecl()->getName() == "__qv_bit") return true;
      QualType next = qt.getSingleStepDesugaredType(ctx_);
      if (next == qt) return false;
      qt = next;
    }
  }

  // The variadic-argument pointer: a char pointer, whatever clang's
  // target makes of it.
  bool isVaList(QualType qt) {
    // Walks the sugar as isBit() does, so a va_list typedef built on clang's own is found a turn
    // or more later. It has to work on names, as the type underneath is ordinary.
    for (;;) {
      if (const auto *td = dyn_cast<TypedefType>(qt.getTypePtr()))
        if (td->getDecl()->getName() == "__builtin_va_list") return true;
      QualType next = qt.getSingleStepDesugaredType(ctx_);
      if (next == qt) return false;
      qt = next;
    }
  }

  // The element type under every array level.
  QualType innermost(QualType qt) {
    // getAsArrayType() moves qualifiers on the array down to its elements, so `const int a[2][3]`
    // yields const int. A type that is no array comes back unchanged.
    while (const ArrayType *at = ctx_.getAsArrayType(qt))
      qt = at->getElementType();
    return qt;
  }

  // The value type of an object of type qt as an operand: an array's is
  // its innermost element's (arrays are used only through their address).
  std::string exprType(QualType qt, SourceLocation loc) {
    // An operand of type `int[2][3]` is therefore typed "i", not "A1"; its array shape lives on in
    // the clang type that is passed alongside.
    return typeCode(innermost(qt), loc, false);
  }

  // The pointer type "&U" gives an array object: to the innermost element.
  std::string decayType(QualType arrayType, SourceLocation loc) {
    // The element's qualifiers are kept, unlike in exprType(): a `const char[5]` decays to "*Cuc".
    return "*" + typeCode(innermost(arrayType), loc);
  }

  // Integer and enumeration types and arrays of them: their sizes are the
  // same for the code generator and are folded.
  bool intLike(QualType qt) {
    // void counts as integer-like, so sizeOf() folds its size. The bit type is an unsigned char to
    // clang and is excluded, because asking for its size is an error.
    qt = innermost(qt);
    return (qt->isIntegralOrEnumerationType() && !isBit(qt)) || qt->isVoidType();
  }

  // An enumeration's debug records "[c E<n> <values> .. ]" and
  // "[n E<n> <C tag or .> <names> ]", once, before its first use.
  void enumRecords(const EnumDecl *ed, SourceLocation loc) {
    ed = ed->getCanonicalDecl();
    if (enums_.count(ed)) return;
    std::string name = "E" + std::to_string(enums_.size() + 1);
    // Registered before the definition is looked up, so an enumeration that was merely declared
    // also keeps one name, though it gets no records.
    enums_[ed] = name;
    const EnumDecl *def = ed->getDefinition();
    if (!def) return;
    // `enum c { RED, GREEN = 4 }` as the first enumeration gives "[c E1 0 4 .. ]" and "[n E1 c RED
    // GREEN ]". Both lists are filled in the one loop, so value and name stay in step.
    std::string values = "[c " + name, names = "[n " + name + " ";
    names += def->getName().empty() ? "." : cname(def);
    for (const EnumConstantDecl *c : def->enumerators()) {
      values += " " + std::to_string(toInt(c->getInitVal()));
      names += " " + cname(c);
    }
    pending_.push_back(rec(def->getLocation(), values + " .. ]"));
    pending_.push_back(rec(def->getLocation(), names + " ]"));
  }

  // An inner dimension: a typedef name "A<n>" written at file level before
  // its first use.
  std::string arrayName(const ConstantArrayType *at, SourceLocation loc) {
    // Keyed by canonical type, so two spellings of the same array type share one name and one
    // record.
    const Type *key = at->getCanonicalTypeInternal().getTypePtr();
    auto it = arrays_.find(key);
    if (it != arrays_.end()) return it->second;
    // The element type goes first: it may itself be an array that needs a name. For `int
    // m[2][3][4]` the inner [4] becomes A1 and the [3] around it A2, in this order in pending_;
    // the outer 2 is the count in m's own record.
    std::string elem = typeCode(at->getElementType(), loc);
    std::string name = "A" + std::to_string(++arrayCount_);
    arrays_[key] = name;
    pending_.push_back(
        rec(loc, pcw_varWord(name, elem, pcw_countWord(at->getSize().getZExtValue()), "T")));
    return name;
  }

  // A struct or union tag "S<n>": its "[s"/"[u" and "[n" records are
  // written at file level before its first use, once it is complete.
  std::string recordName(const RecordDecl *rd, SourceLocation loc) {
    rd = cast<RecordDecl>(rd->getCanonicalDecl());
    auto it = records_.find(rd);
    if (it != records_.end()) return it->second;
    std::string name = "S" + std::to_string(++recordCount_);
    // The name is entered before the members are visited. A structure holding a pointer to itself
    // then finds its name in the map instead of recursing without end.
    records_[rd] = name;
    const RecordDecl *def = rd->getDefinition();
    // The file has been parsed in full, so a definition further down is found here too. Without
    // one, the name alone serves for pointers to the type.
    if (!def) return name;
    // `struct p { int x; long y; }` gives "[s S1 `i 1 `l 1 ]" and "[n S1 p x y ]". Members are
    // referred to by position in expressions, so both records must keep the order of declaration.
    std::string body = (def->isUnion() ? "[u " : "[s ") + name;
    std::string names = "[n " + name + " " + (def->getName().empty() ? "." : cname(def));
    for (const FieldDecl *f : def->fields()) {
      if (f->getName().empty()) {
        refuse(f->getLocation(), "an unnamed member");
        continue;
      }
      boundsAssumed(f);
      QualType ft = f->getType();
      std::string code;
      std::string count = "1";
      // The outer dimension becomes the member's count, while further dimensions go into the type
      // through arrayName(), the same split objRecordOf() makes for objects.
      if (const auto *cat = dyn_cast_or_null<ConstantArrayType>(ctx_.getAsArrayType(ft))) {
        code = typeCode(cat->getElementType(), f->getLocation());
        count = pcw_countWord(cat->getSize().getZExtValue());
      } else if (ft->isArrayType()) {
        refuse(f->getLocation(), "a flexible array member");
      } else {
        code = typeCode(ft, f->getLocation());
      }
      body += " ";
      if (f->isBitField()) {
        unsigned width = f->getBitWidthValue(ctx_);
        // A bit-field wider than 8 bits is error 741 and is left out of the records, which will
        // not be written after an error.
        if (width > 8) {
          catalogue(f->getLocation(), true, 741, (int)width);
          continue;
        }
        // Signed bit-fields get message 369 and are described as unsigned: `int f:3` is written
        // ":3 `ui 1".
        if (ft->isSignedIntegerType()) {
          catalogue(f->getLocation(), false, 369);
          code = typeCode(ctx_.getCorrespondingUnsignedType(ft), f->getLocation());
        }
        body += ":" + std::to_string(width) + " ";
      }
      body += "`" + code + " " + count;
      names += " " + cname(f);
    }
    // Pushed after the loop, so records queued by typeCode() for the member types already stand in
    // front of this one.
    pending_.push_back(rec(def->getLocation(), body + " ]"));
    pending_.push_back(rec(def->getLocation(), names + " ]"));
    return name;
  }

  // The size of an object of type t as a constant of type code: folded
  // for integer types, else the code generator's "# `T".
  PcwExpr sizeOf(QualType t, const std::string &code, SourceLocation loc) {
    if (isBit(t)) {
      catalogue(loc, true, 211);
      return pcw_const(0, code);
    }
    if (intLike(t)) {
      // A void object counts as one byte, which makes arithmetic on `void *` step by bytes.
      int64_t n = t->isVoidType() ? 1 : ctx_.getTypeSizeInChars(t).getQuantity();
      return pcw_const(n, code);
    }
    // The size of a pointer, floating type, structure or union is left open as "# `T" of type long
    // and then converted, so that the code generator's layout decides.
    return pcw_convert(pcw_typed("#", "l", {pcw_typeWord(typeCode(t, loc, false))}), code);
  }

  // p plus or minus n elements of type elem: the byte offset in the
  // pointer-difference type "x".
  PcwExpr ptrAdd(const char *op, PcwExpr p, PcwExpr n, QualType elem, SourceLocation loc) {
    // For `p + 3` on int elements both parts are constants, and the offset is folded to 3 * 2 = 6
    // bytes. With elements of size 1 the index serves as the offset; in the remaining cases the
    // multiplication is written out.
    n = pcw_convert(std::move(n), "x");
    PcwExpr size = sizeOf(elem, "x", loc);
    PcwExpr off;
    if (size.isConst && n.isConst)
      off = pcw_const(n.value * size.value, "x");
    else if (size.isConst && size.value == 1)
      off = std::move(n);
    else
      off = pcw_binary("*", std::move(n), std::move(size));
    // The type is copied first because p is moved from in the same call; the sum has the pointer's
    // own type.
    std::string t = p.type;
    return pcw_typed(op, t, {std::move(p), std::move(off)});
  }

  // An object's declaration record: an array's outer dimension is its
  // count, else 1 for a definition and 0 for a declaration.
  std::string objRecord(const std::string &name, const VarDecl *vd, bool def,
                        const std::string &storage, const std::string &cn = "") {
    return objRecordOf(name, vd->getType(), vd->getLocation(), def, storage, extras(vd), cn);
  }

  // Puts the two halves of Extras in their places: the address joins the class word, as in "E@32",
  // and the attribute and section words follow the type. compoundLiteral() and compoundAssign()
  // call it directly for objects that have no VarDecl.
  std::string objRecordOf(const std::string &name, QualType qt, SourceLocation loc, bool def,
                          const std::string &storage, const Extras &ex,
                          const std::string &cn = "") {
    std::string cls = storage + ex.at;
    // Qualifiers of an array object are its elements'.
    const ArrayType *t = ctx_.getAsArrayType(qt);
    if (t && isBit(innermost(qt))) catalogue(loc, true, 287);
    if (const auto *cat = dyn_cast_or_null<ConstantArrayType>(t)) {
      // An outer bound written with sizeof has already been fixed by clang as a constant, so the
      // user is warned which size was assumed.
      sizesAssumed(cat->getSizeExpr());
      return pcw_varWord(name, typeCode(cat->getElementType(), loc) + ex.words,
                         pcw_countWord(cat->getSize().getZExtValue()), cls, cn);
    }
    if (const auto *iat = dyn_cast_or_null<IncompleteArrayType>(t))
      return pcw_varWord(name, typeCode(iat->getElementType(), loc) + ex.words, pcw_countWord(0),
                         cls, cn);
    return pcw_varWord(name, typeCode(qt, loc) + ex.words, def ? "1" : "0", cls, cn);
  }

  // ---- placement, sections and attributes ----

  Extras extras(const Decl *d) {
    Extras ex;
    std::string attrs, section;
    const auto *vd = dyn_cast<VarDecl>(d);
    // An automatic variable or parameter has no fixed address, so placement on it is handled apart
    // below; a static local has global storage and is not counted as local here.
    bool local = vd && vd->isLocalVarDeclOrParm() && !vd->hasGlobalStorage();
    // Annotations are gathered from each declaration of the name, so an attribute on a prototype
    // in a header also reaches the record of the definition.
    for (const Decl *r : d->redecls())
      for (const auto *a : r->specific_attrs<AnnotateAttr>()) {
        std::string tag = a->getAnnotation().str();
        SourceLocation loc = a->getLocation();
        if ((tag == "qvat" || tag == "qvat@") && a->args_size() == 1) {
          // The first address found wins; the loop passes over further ones.
          if (!ex.at.empty()) continue;
          if (tag == "qvat@" && o_.cmode == "jxi") catalogue(loc, false, 2036);
          Expr::EvalResult v;
          if (!(*a->args_begin())->EvaluateAsInt(v, ctx_)) {
            refuse(loc, "an address that is not a constant");
            continue;
          }
          // Placement of an automatic object is message 1457 and the address is dropped, leaving
          // the object where the code generator puts it.
          if (local) {
            catalogue(loc, false, 1457, cname(vd).c_str());
            continue;
          }
          ex.at = "@" + std::to_string(toInt(v.Val.getInt()));
        } else if (tag == "qvsection" && a->args_size() == 1 && section.empty()) {
          const auto *sl = dyn_cast<StringLiteral>((*a->args_begin())->IgnoreParenImpCasts());
          // The name becomes one word of a bracketed record. A blank, a line end or "]" in it
          // would split the record or close it early, so such names are refused, and so is an
          // empty one.
          if (!sl || sl->getCharByteWidth() != 1 || sl->getString().empty() ||
              sl->getString().find_first_of(" \t\n\r]") != llvm::StringRef::npos) {
            refuse(loc, "this section name");
            continue;
          }
          section = " @" + sectionName(sl->getString().str(), loc);
        } else if (tag.rfind("qvattr:", 0) == 0) {
          std::string t = attributeName(tag.substr(7), loc);
          if (attrs.find(t) == std::string::npos) attrs += t;
        }
      }
    // Deprecated is an attribute clang itself knows, so it is taken from clang's own node and not
    // from an annotation, and only when the driver asked for it.
    if (attrRowsOn.count("deprecated") && d->hasAttr<DeprecatedAttr>()) {
      std::string t = attributeName("__deprecated__", d->getLocation());
      if (attrs.find(t) == std::string::npos) attrs += t;
    }
    // The attribute entries share one word after a "~", and the section word follows: a type "i"
    // with entry T1 and section X1 becomes "i ~T1 @X1".
    if (!attrs.empty()) ex.words = " ~" + attrs;
    ex.words += section;
    return ex;
  }

  // Each use of a name declared unsupported("text") is warning 1404 with
  // the text.
  void checkUnsupported(const Decl *d, SourceLocation loc) {
    // The blank at the end belongs to the tag, so what follows it is exactly the user's text.
    static const std::string kTag = "qvattr:__unsupported__ ";
    for (const Decl *r : d->redecls())
      for (const auto *a : r->specific_attrs<AnnotateAttr>())
        if (a->getAnnotation().startswith(kTag)) {
          catalogue(loc, false, 1404, a->getAnnotation().substr(kTag.size()).str().c_str());
          // One message per use is enough even when several declarations carry the attribute.
          return;
        }
  }

  // "[x X<n> name ]" once per section name per file.
  std::string sectionName(const std::string &name, SourceLocation loc) {
    // Numbers come from the size of the map before the insertion: the first section is X1, the
    // second X2. No entry is ever removed, so a number is not handed out twice.
    auto it = sections_.find(name);
    if (it != sections_.end()) return it->second;
    std::string x = "X" + std::to_string(sections_.size() + 1);
    sections_[name] = x;
    pending_.push_back(rec(loc, "[x " + x + " " + name + " ]"));
    return x;
  }

  // An attribute entry "T<n>" for "<name> <tokens>": its kind record
  // "[t ~ <name> . k ]" once per file, then "[t T<n> <name> <words> ]"
  // with commas dropped. The argument of __interrupt is its token list
  // (the code generator parses it token by token), so each parenthesis is
  // a word of its own there: "irq(SWINT)" is "irq ( SWINT )".
  std::string attributeName(const std::string &text, SourceLocation loc) {
    // The whole text is the key, not just the attribute's name: two interrupt attributes with
    // different arguments get entries of their own while sharing one kind record.
    auto it = attrs_.find(text);
    if (it != attrs_.end()) return it->second;
    std::string name = text.substr(0, text.find(' '));
    bool tokens = name == "__interrupt";
    std::string words, cur;
    for (char c : text.substr(name.size())) {
      // For "__interrupt irq(SWINT), low" the loop produces the words irq ( SWINT ) low: a
      // parenthesis ends the current word and is added itself, the comma merely ends it. Other
      // attributes keep parentheses inside their words.
      bool paren = tokens && (c == '(' || c == ')');
      if (c == ' ' || c == ',' || c == '\t' || paren) {
        if (!cur.empty()) words += " " + cur;
        cur.clear();
        if (paren) words += std::string(" ") + c;
      } else {
        cur += c;
      }
    }
    if (!cur.empty()) words += " " + cur;
    // insert() tells whether the name is new, so the kind record goes out once and ahead of the
    // first entry that refers to it.
    if (attrKinds_.insert(name).second) pending_.push_back(rec(loc, "[t ~ " + name + " . k ]"));
    std::string t = "T" + std::to_string(attrs_.size() + 1);
    attrs_[text] = t;
    pending_.push_back(rec(loc, "[t " + t + " " + name + words + " ]"));
    return t;
  }

  // ---- built-in functions ----
  // The built-ins under the names the code generator tests, and whether
  // their first argument must be a constant.
  struct Builtin {
    const char *c, *pcode;
    bool constArg;
  };
  // Returns null for an ordinary function. use() relies on that to tell these functions from
  // clang's other built-ins, which it refuses, and call() reads constArg to check the first
  // argument.
  static const Builtin *builtin(const std::string &name) {
    static const Builtin table[] = {
        {"_nop", "__nop", false},
        {"_delay", "__delay", true},
        {"_delaywdt", "__delaywdt", true},
        {"_delay3", "__delay3", true},
        {"__builtin_memcpy", "__builtin_memcpy", false},
        {"__builtin_software_breakpoint", "__builtin_software_breakpoint", false},
    };
    for (const Builtin &b : table)
      if (name == b.c) return &b;
    return nullptr;
  }

  // A function's C name as written in p-code (without the leading "_").
  std::string fname(const FunctionDecl *fd) {
    // `_delay` is written as "__delay", and its records, which add the usual underscore, name it
    // "___delay".
    const Builtin *b = builtin(fd->getName().str());
    return b ? b->pcode : cname(fd);
  }

  // A string literal's number; its "[a" record is written before the
  // item that uses it.
  unsigned stringNumber(const StringLiteral *sl) {
    // The key is the literal's node in the tree: visiting one literal again reuses its label,
    // while two equal strings in the source are two nodes with a record each.
    auto it = strings_.find(sl);
    if (it != strings_.end()) return it->second;
    unsigned n = w_.newLabel();
    strings_[sl] = n;
    // With label 7 the string "hi" becomes "[a 7 104 105 0 ]". Bytes are read as unsigned, so a
    // character above 127 is written as 128 to 255 and not as a negative number.
    std::string r = "[a " + std::to_string(n);
    if (sl->getCharByteWidth() != 1) {
      refuse(sl->getBeginLoc(), "a wide string literal");
      return n;
    }
    for (unsigned char c : sl->getBytes())
      r += " " + std::to_string(c);
    pending_.push_back(rec(sl->getBeginLoc(), r + " 0 ]"));
    return n;
  }

  // The value is the label under \":s\", typed as a pointer to unsigned char; conversion to the
  // type the context wants is left to the caller.
  PcwExpr stringRef(const StringLiteral *sl) {
    unsigned n = stringNumber(sl);
    return pcw_typed(":s", "*uc", {pcw_leaf(std::to_string(n), "l")});
  }

  // ---- declarations written once per file ----
  // A function's class word is the same in every record: the prototype of
  // any of its declarations, or "?" when none has one.
  std::string funcClass(const FunctionDecl *fd) {
    // External visibility is clang's view of the linkage, so a function declared static gets S
    // here and in the prototype line alike.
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

  // The rows (indexes) of the function qualifiers written on any
  // declaration of d.
  std::set<int> funcRows(const Decl *d) {
    // A set removes a qualifier repeated on several declarations and gives the rows in ascending
    // order, whatever order the source wrote them in. Tags with an index beyond the row table are
    // skipped.
    std::set<int> rows;
    for (const Decl *r : d->redecls())
      for (const auto *a : r->specific_attrs<AnnotateAttr>()) {
        int i = fe_rowOfTag(a->getAnnotation().str());
        if (i >= 0 && (size_t)i < o_.rows.size()) rows.insert(i);
      }
    return rows;
  }

  // An interrupt function can be marked in two ways, by a row keyword or by the __interrupt
  // attribute, and call() has to reject both.
  bool isInterrupt(const FunctionDecl *fd) {
    for (int r : funcRows(fd)) {
      const std::string &k = o_.rows[r].keyword;
      if (k == "interrupt" || k == "__irq" || k == "__fiq") return true;
    }
    for (const Decl *r : fd->redecls())
      for (const auto *a : r->specific_attrs<AnnotateAttr>())
        if (a->getAnnotation().startswith("qvattr:__interrupt")) return true;
    return false;
  }

  // A function qualifier on an object: 289 for interrupt, else 1275.
  void objectRows(const VarDecl *vd) {
    // The bounds check sits here because fileVar() and localVar() both start with this method,
    // which gives each variable declaration one pass.
    boundsAssumed(vd);
    for (int r : funcRows(vd)) {
      const std::string &k = o_.rows[r].keyword;
      if (k == "interrupt")
        catalogue(vd->getLocation(), true, 289);
      else
        catalogue(vd->getLocation(), true, 1275, k.c_str());
    }
  }

  std::string funcRecord(const FunctionDecl *fd, unsigned count) {
    std::string letters;
    for (int r : funcRows(fd))
      if (letters.find(o_.rows[r].letter) == std::string::npos) letters += o_.rows[r].letter;
    Extras ex = extras(fd);
    std::string cls = funcClass(fd);
    // The address has to stand with the storage letter, so it goes in front of the first backquote
    // of the class word, or at its end when there is none.
    size_t at = cls.find('`');
    cls.insert(at == std::string::npos ? cls.size() : at, ex.at);
    return pcw_var("_" + fname(fd),
                   letters + typeCode(fd->getType(), fd->getLocation(), false) + ex.words, count,
                   cls);
  }

  // A file-level object or function used here: declared before the
  // function that uses it when no record of it was written yet.
  void use(const NamedDecl *d) {
    const Decl *c = d->getCanonicalDecl();
    // written_ is keyed by the canonical declaration, so uses through different redeclarations
    // count as one.
    if (written_.count(c)) return;
    written_.insert(c);
    std::string text;
    if (const auto *fd = dyn_cast<FunctionDecl>(d)) {
      // The built-ins of the table may be known to clang as built-ins as well; the flag lets them
      // through while the others are refused.
      bool ours = builtin(fd->getName().str()) != nullptr;
      if (fd->getBuiltinID() && !ours)
        refuse(fd->getLocation(), "the built-in function '" + cname(fd) + "'");
      text = funcRecord(fd, 0);
      if (ours) {
        pending_.push_back(rec(d->getLocation(), text));
        // These functions take two records: the declaration, queued just above, and the \"[p i\"
        // mark, which is pushed as the text below.
        text = "[p i _" + fname(fd) + " ]";
      }
    } else if (const auto *vd = dyn_cast<VarDecl>(d)) {
      // Recorded as a declaration even when the definition follows later in the file. fileVar()
      // checks defined_, not written_, and so still writes the defining record.
      text = objRecord("_" + cname(vd), vd, false, vd->isExternallyVisible() ? "E" : "S");
    }
    pending_.push_back(rec(d->getLocation(), text));
  }

  // Writes the records of one top-level item after the declarations it
  // needs.
  void flush() {
    // The order is the point of having two lists: what the item needs must be in the text before
    // the item. Both are emptied, so the next item starts afresh.
    w_.write(pending_);
    w_.write(recs_);
    pending_.clear();
    recs_.clear();
  }

  // ---- pragma items ----
  // Writes the file-level pragma items before loc (all when loc is
  // invalid); switch requests left there had no switch and are dropped.
  void pragmasBefore(SourceLocation loc) {
    // prag_ moves forward across calls, so an item is written once. The list is in source order,
    // which lets the loop stop at the first item behind loc.
    for (; prag_ < res_.pragmas.size(); prag_++) {
      const FePragma &p = res_.pragmas[prag_];
      if (loc.isValid() && !sm_.isBeforeInTranslationUnit(p.loc, loc)) break;
      // A zero item is a switch request already used by switchRequest(), and F items were consumed
      // by run(). A psect item with arguments a=b comes out as \"[p s a=b ]\".
      if (p.item && p.item != 'w' && p.item != 'F')
        emit(p.loc, std::string("[p ") + p.item + " " + p.args + " ]");
    }
  }

  // A compound literal: the unnamed object Q<n>, static at file level
  // (with its initialiser record), else automatic, declared and assigned
  // before the statement that uses it.
  PcwExpr compoundLiteral(const CompoundLiteralExpr *cl) {
    SourceLocation loc = cl->getExprLoc();
    QualType t = cl->getType();
    std::string name = "Q" + std::to_string(++literals_);
    // Outside a function there is no statement to attach an assignment to, so the values must be
    // constants and go into an initialiser record.
    if (cl->isFileScope() || !fn_) {
      std::vector<PcwExpr> seq;
      staticInit(t, cl->getInitializer(), loc, seq);
      std::string r = "[i " + name;
      for (const PcwExpr &e : seq) {
        r += " ";
        if (!pcw_print(e, r)) return pcw_leaf(name, exprType(t, loc));
      }
      // Both records go to pending_, so the object exists ahead of the initialiser that points to
      // it. Literals nested in this one were queued by staticInit() before.
      pending_.push_back(rec(loc, objRecordOf(name, t, loc, true, "S", Extras())));
      pending_.push_back(rec(loc, r + " ]"));
    } else {
      // These records go straight into recs_. The expression using the literal is still being
      // built and is emitted later, so the object is declared and filled before it is read.
      emit(loc, objRecordOf(name, t, loc, true, "A", Extras()));
      autoInit(pcw_leaf(name, exprType(t, loc)), t, cl->getInitializer(), loc);
    }
    return pcw_leaf(name, exprType(t, loc));
  }

  // The last switch request before loc, consumed: "[p w <word> ]".
  void switchRequest(SourceLocation loc) {
    const FePragma *last = nullptr;
    for (size_t i = prag_; i < res_.pragmas.size(); i++) {
      FePragma &p = res_.pragmas[i];
      if (!sm_.isBeforeInTranslationUnit(p.loc, loc)) break;
      // Each request passed is marked used by zeroing its item, so of two requests in front of one
      // switch the later one counts and neither affects the next switch.
      if (p.item == 'w') last = &p, p.item = 0;
    }
    if (last) emit(last->loc, "[p w " + last->args + " ]");
  }

  // ---- file level ----
  void topDecl(Decl *d) {
    // A prototype alone writes no function record; use() does that at the first reference. Asking
    // for the type code still reports types that cannot be translated and queues records for those
    // it names.
    if (auto *fd = dyn_cast<FunctionDecl>(d)) {
      if (fd->doesThisDeclarationHaveABody())
        function(fd);
      else
        typeCode(fd->getType(), fd->getLocation());
    } else if (auto *vd = dyn_cast<VarDecl>(d)) {
      fileVar(vd);
    } else if (auto *a = dyn_cast<FileScopeAsmDecl>(d)) {
      asmText(a->getAsmString(), a->getBeginLoc());
    }
    // Has to come after the item was walked, since the calls in it fill the masks, and before the
    // flush, so the records end up behind their function.
    featureRecords();
    flush();
  }

  // ---- static initialisers ----
  // The value of a static-storage scalar of type t, folded (clang's value).
  PcwExpr staticScalar(QualType t, const Expr *init, SourceLocation loc) {
    std::string code = typeCode(t, loc, false);
    if (!init || isa<ImplicitValueInitExpr>(init)) return pcw_const(0, code);
    sizesAssumed(init); // sizeof a bit is 211 here too
    if (t->isRealFloatingType()) {
      llvm::APFloat f(0.0);
      // Two evaluations are tried: clang's floating one, then a general one whose result is
      // accepted if it is a floating value.
      if (!init->EvaluateAsFloat(f, ctx_) && !evalFloat(init, f)) {
        refuse(init->getExprLoc(), "this initialiser");
        return pcw_const(0, code);
      }
      bool lost;
      // The constant may have been evaluated in another format; it is rounded to IEEE double, ties
      // to even, before being read as a host double.
      f.convert(llvm::APFloat::IEEEdouble(), llvm::APFloat::rmNearestTiesToEven, &lost);
      double d = f.convertToDouble();
      if (!std::isfinite(d)) {
        refuse(init->getExprLoc(), "a floating constant that is not finite");
        return pcw_const(0, code);
      }
      return pcw_fconst(d, code);
    }
    Expr::EvalResult r;
    if (t->isIntegralOrEnumerationType()) {
      if (!init->EvaluateAsInt(r, ctx_)) {
        refuse(init->getExprLoc(), "this initialiser");
        return pcw_const(0, code);
      }
      return pcw_const(toInt(r.Val.getInt()), code);
    }
    // Clang reduces an address constant to a base and an offset in bytes. The base picks the
    // branch below and the offset is added at the end.
    if (t->isPointerType() && init->EvaluateAsRValue(r, ctx_) && r.Val.isLValue()) {
      int64_t off = r.Val.getLValueOffset().getQuantity();
      APValue::LValueBase base = r.Val.getLValueBase();
      PcwExpr v;
      // No base means an absolute address: `(char *)0x20` is the constant 32 of the pointer's
      // type, and a null pointer is 0.
      if (!base) return pcw_const(off, code);
      if (const Expr *be = base.dyn_cast<const Expr *>()) {
        if (const auto *sl = dyn_cast<StringLiteral>(be)) v = stringRef(sl);
        if (const auto *cl = dyn_cast<CompoundLiteralExpr>(be); cl && cl->isFileScope()) {
          QualType lt = cl->getType();
          PcwExpr obj = compoundLiteral(cl);
          v = lt->isArrayType() ? decayOf(std::move(obj), lt, loc)
                                : pcw_typed("&U", "*" + typeCode(lt, loc), {std::move(obj)});
        }
      } else if (const ValueDecl *vd = base.dyn_cast<const ValueDecl *>()) {
        // Taking a function's address in an initialiser counts as a use, so its declaration is
        // queued ahead of the record.
        if (const auto *fd = dyn_cast<FunctionDecl>(vd)) {
          use(fd);
          v = pcw_typed("&U", "*" + typeCode(fd->getType(), loc, false),
                        {pcw_name(fname(fd), "v")});
        } else if (const auto *var = dyn_cast<VarDecl>(vd)) {
          // varRef() also queues the declaration of an object not yet recorded and gives a static
          // local its generated name.
          PcwExpr ref = varRef(var, init);
          v = pcw_typed("&U",
                        var->getType()->isArrayType() ? decayType(var->getType(), loc)
                                                      : "*" + typeCode(var->getType(), loc),
                        {ref});
        }
      }
      // No branch recognised the base, for example the address of something other than a string, a
      // file-level literal, a function or a variable.
      if (v.word.empty()) {
        refuse(init->getExprLoc(), "this initialiser");
        return pcw_const(0, code);
      }
      // `int *p = &a[2]` has base a and offset 4, as int takes 2 bytes; the 4 is already in bytes,
      // so it is added directly and not through ptrAdd().
      if (off) {
        std::string vt = v.type;
        v = pcw_typed("+", vt, {std::move(v), pcw_const(off, "x")});
      }
      return pcw_convert(std::move(v), code);
    }
    refuse(init->getExprLoc(), "this initialiser");
    return pcw_const(0, code);
  }

  bool evalFloat(const Expr *e, llvm::APFloat &f) {
    Expr::EvalResult r;
    if (!e->EvaluateAsRValue(r, ctx_) || !r.Val.isFloat()) return false;
    f = r.Val.getFloat();
    return true;
  }

  // Appends the initialiser of a static-storage object of type t: every
  // element and member, the missing ones as zeros; aggregates fully
  // bracketed with ":U .." ... "..".
  // An initialiser as the walks see it: a brace list, a string for a
  // char array (also in braces), nothing (zeros), or another expression.
  struct InitView {
    const Expr *init;
    const InitListExpr *il;
    const StringLiteral *sl;
    bool zero;
    // The initialiser of element or member i (null: zero).
    const Expr *at(uint64_t i) const {
      // For `int a[4] = {1, 2}` elements 0 and 1 come from the list, while 2 and 3 get the list's
      // filler, an implicit zero. Without a list the answer is null, which the callers treat as
      // zero too.
      if (!il) return nullptr;
      return i < il->getNumInits() ? il->getInit(i) : il->getArrayFiller();
    }
  };

  static InitView initView(QualType t, const Expr *init) {
    if (init) init = init->IgnoreParens();
    InitView v{init, init ? dyn_cast<InitListExpr>(init) : nullptr, nullptr,
               !init || isa<ImplicitValueInitExpr>(init)};
    const ArrayType *at = t->getAsArrayTypeUnsafe();
    if (at && at->getElementType()->isCharType()) {
      // `char s[] = {\"abc\"}` means the same as without the braces; the list is dropped so that
      // both forms take the string path.
      if (v.il && v.il->getNumInits() == 1 && isa<StringLiteral>(v.il->getInit(0)->IgnoreParens()))
        v.init = v.il->getInit(0)->IgnoreParens(), v.il = nullptr;
      v.sl = dyn_cast_or_null<StringLiteral>(v.init);
    }
    return v;
  }

  // Byte i of a char array's string initialiser (0 past its end).
  static int64_t stringByte(const StringLiteral *sl, uint64_t i) {
    // `char s[5] = \"hi\"` yields 104 105 0 0 0. With `char s[2]` the caller asks for two bytes
    // and no terminator is written, as C allows.
    llvm::StringRef bytes = sl->getBytes();
    return i < bytes.size() ? (unsigned char)bytes[i] : 0;
  }

  void staticInit(QualType t, const Expr *init, SourceLocation loc, std::vector<PcwExpr> &out) {
    const Type *ct = t.getCanonicalType().getTypePtr();
    InitView iv = initView(t, init);
    init = iv.init;
    const InitListExpr *il = iv.il;
    bool zero = iv.zero;
    if (const auto *at = dyn_cast<ConstantArrayType>(ct)) {
      QualType et = at->getElementType();
      uint64_t n = at->getSize().getZExtValue();
      // An aggregate is bracketed at each level: `int a[3] = {1}` gives the opening \":U ..\",
      // then 1 0 0, then \"..\". Nested arrays and structures add a pair of their own through the
      // recursion.
      open(out);
      if (const StringLiteral *sl = iv.sl) {
        if (sl->getCharByteWidth() != 1) refuse(sl->getBeginLoc(), "a wide string literal");
        std::string code = typeCode(et, loc, false);
        for (uint64_t i = 0; i < n; i++)
          out.push_back(pcw_const(stringByte(sl, i), code));
      } else if (il || zero) {
        // Checking res_.ok in the loop stops a large array at its first refused element, in place
        // of walking the remaining ones for nothing.
        for (uint64_t i = 0; i < n && res_.ok; i++)
          staticInit(et, iv.at(i), loc, out);
      } else {
        refuse(init->getExprLoc(), "this initialiser");
      }
      out.push_back(pcw_leaf("..", "v"));
      return;
    }
    if (const auto *rt = dyn_cast<RecordType>(ct)) {
      const RecordDecl *rd = rt->getDecl()->getDefinition();
      if (!il && !zero) {
        refuse(init->getExprLoc(), "this initialiser");
        return;
      }
      open(out);
      unsigned i = 0;
      for (const FieldDecl *f : rd->fields()) {
        if (rd->isUnion()) {
          // A union's initialiser record has no way to name a member, so the value must belong to
          // the first one. A list that selects another member is refused.
          const FieldDecl *chosen = il ? il->getInitializedFieldInUnion() : nullptr;
          if (chosen && chosen != f) {
            refuse(init->getExprLoc(), "an initialiser of a union member other than the first");
            break;
          }
        }
        const Expr *e = il && i < il->getNumInits() ? il->getInit(i) : nullptr;
        staticInit(f->getType(), e, loc, out);
        i++;
        // Of a union one member is written; the rest share its storage.
        if (rd->isUnion()) break;
      }
      out.push_back(pcw_leaf("..", "v"));
      return;
    }
    // Braces around a scalar are allowed in C: `int x = {5}` is unwrapped to 5, and an empty list
    // becomes null and thus 0.
    if (il) init = il->getNumInits() ? il->getInit(0) : nullptr;
    out.push_back(staticScalar(t, init, loc));
  }

  static void open(std::vector<PcwExpr> &out) {
    out.push_back(pcw_typed(":U", "v", {pcw_leaf("..", "v")}));
  }

  // "[i name <sequences> ]" for a static-storage object.
  void initRecord(const std::string &name, const VarDecl *vd) {
    std::vector<PcwExpr> seq;
    staticInit(vd->getType(), vd->getInit(), vd->getLocation(), seq);
    // After a refusal the sequence may be incomplete, so nothing is printed from it.
    if (!res_.ok) return;
    std::string r = "[i " + name;
    for (const PcwExpr &e : seq) {
      r += " ";
      // A failed print clears the record; emit() then takes the empty text as the sign to report
      // an initialiser that is too deep or has an overlong word.
      if (!pcw_print(e, r)) {
        r.clear();
        break;
      }
    }
    emit(vd->getInit()->getExprLoc(), r.empty() ? r : r + " ]", "initialiser");
  }

  void fileVar(VarDecl *vd) {
    objectRows(vd);
    typeCode(innermost(vd->getType()), vd->getLocation());
    // An extern declaration ends here after its type was checked; its record is written by use()
    // if something refers to it.
    if (vd->isThisDeclarationADefinition() == VarDecl::DeclarationOnly) return;
    const Decl *c = vd->getCanonicalDecl();
    std::string name = "_" + cname(vd);
    // C allows `int x; int x = 3;`. The object's record is written at the first of these, and the
    // initialiser record at the declaration that has the initialiser.
    if (!defined_.count(c)) {
      defined_.insert(c);
      written_.insert(c);
      emit(vd->getLocation(), objRecord(name, vd, true, vd->isExternallyVisible() ? "E" : "S"));
    }
    if (vd->hasInit()) initRecord(name, vd);
  }

  // ---- functions ----
  // Break and continue targets; cont is 0 inside a switch outside loops.
  struct Loop {
    unsigned brk, cont;
  };

  void function(FunctionDecl *fd) {
    const Decl *c = fd->getCanonicalDecl();
    // Marked before the body is walked, so a recursive call finds the function as already recorded
    // and queues no second declaration.
    written_.insert(c);
    defined_.insert(c);
    fn_ = fd;
    // Labels, loop targets and static names belong to one function. The label numbers themselves
    // come from the writer and keep counting across the file.
    labels_.clear();
    loops_.clear();
    statics_.clear();
    emit(fd->getLocation(), funcRecord(fd, 1));
    recs_.push_back({"", 0, "{", ""});
    unsigned n = 0;
    for (ParmVarDecl *p : fd->parameters()) {
      if (p->getName().empty()) refuse(p->getLocation(), "an unnamed parameter");
      // Parameters are numbered from 0 in order, so the first has the class P0. The record needs a
      // name, which is why an unnamed parameter is refused.
      emit(p->getLocation(), pcw_var("_" + cname(p), typeCode(p->getType(), p->getLocation()), 1,
                                     "P" + std::to_string(n++)));
    }
    // Reserved ahead of the body because each return statement jumps to it; the \"[e :UE\" record
    // at the closing brace places it.
    end_ = w_.newLabel();
    auto *body = cast<CompoundStmt>(fd->getBody());
    PcwExpr self = pcw_name(fname(fd), "v");
    emit(body->getLBracLoc(), pcw_stmt(pcw_typed(":U", "v", {self})));
    for (Stmt *s : body->body())
      stmt(s);
    emit(body->getRBracLoc(), "[e :UE " + std::to_string(end_) + " ]");
    recs_.push_back({"", 0, "}", ""});
    if (!o_.protoFile.empty()) protoLine(fd);
    // A null fn_ tells compoundLiteral() that it is at file level again.
    fn_ = nullptr;
  }

  // "extern <declaration>;" or "static <declaration>;" for the prototype
  // file.
  void protoLine(const FunctionDecl *fd) {
    // `int f(int a, long b) {}` becomes \"extern int f(int a, long b);\" on a line of its own. An
    // empty list is written as void only when the definition has a prototype, so `f()` stays
    // `f()`.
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
    // The number is made by whichever comes first, the goto or the label, so jumps forward and
    // backward share this one lookup.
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
      // `while (1)` asks for a jump when false; the value is true, so nothing is emitted. `if (0)`
      // asks the same with a false value and gets a plain jump past its body.
      if ((r.Val.getInt() != 0) == when) emit(c->getExprLoc(), pcw_jump(l));
      return;
    }
    PcwExpr e = cond(c);
    // The branch record jumps on a true condition, so a jump on false is expressed by negating it.
    if (!when) e = pcw_unary("!", std::move(e));
    emit(c->getExprLoc(), pcw_branch(e, l));
  }

  void localVar(VarDecl *vd) {
    objectRows(vd);
    // An extern declared inside a block is an object of file level; varRef() sends it through
    // use(), which queues the declaration where it is needed.
    if (vd->hasExternalStorage()) {
      typeCode(innermost(vd->getType()), vd->getLocation());
      return;
    }
    if (vd->isStaticLocal()) {
      // A static local gets a generated name because two functions may use the same C name. The
      // name is entered in statics_ before the initialiser is walked, and the C name travels along
      // in the record.
      std::string name = w_.newStatic();
      statics_[vd] = name;
      emit(vd->getLocation(), objRecord(name, vd, true, "S", cname(vd)));
      if (vd->hasInit()) initRecord(name, vd);
      return;
    }
    std::string name = cname(vd);
    emit(vd->getLocation(), objRecord("_" + name, vd, true, "A"));
    // The declaration goes first and the initialiser follows as ordinary assignments, run each
    // time the block is entered.
    if (vd->hasInit())
      autoInit(pcw_name(name, exprType(vd->getType(), vd->getLocation())), vd->getType(),
               vd->getInit(), vd->getInit()->getExprLoc());
  }

  // The element i of the array object a (whose type is at).
  PcwExpr element(const PcwExpr &a, QualType at, uint64_t i, SourceLocation loc) {
    // Builds a[i] as an indirection through the array's address plus an offset in bytes: element 2
    // of a long array is at offset 2 * 4 = 8.
    QualType et = ctx_.getAsArrayType(at)->getElementType();
    PcwExpr p = decayOf(a, at, loc);
    PcwExpr at_ = ptrAdd("+", std::move(p), pcw_const((int64_t)i, "x"), et, loc);
    return pcw_typed("*U", exprType(et, loc), {std::move(at_)});
  }

  // An automatic object's initialiser: assignments of each element and
  // member (the missing ones as zeros).
  void autoInit(const PcwExpr &lv, QualType t, const Expr *init, SourceLocation loc) {
    const Type *ct = t.getCanonicalType().getTypePtr();
    InitView iv = initView(t, init);
    init = iv.init;
    const InitListExpr *il = iv.il;
    bool zero = iv.zero;
    if (const auto *at = dyn_cast<ConstantArrayType>(ct)) {
      QualType et = at->getElementType();
      uint64_t n = at->getSize().getZExtValue();
      // An array cannot be assigned as a whole, so the initialiser must be a string, a list or
      // zeros.
      if (!iv.sl && !il && !zero) return refuse(init->getExprLoc(), "this initialiser");
      for (uint64_t i = 0; i < n && res_.ok; i++) {
        PcwExpr el = element(lv, t, i, loc);
        if (iv.sl) {
          // The code is copied out because el is moved from in the same call that also needs it.
          std::string code = el.type;
          emit(loc,
               pcw_stmt(pcw_binary("=", std::move(el), pcw_const(stringByte(iv.sl, i), code))));
          continue;
        }
        autoInit(el, et, iv.at(i), loc);
      }
      return;
    }
    // A structure initialised from another expression, such as `struct s a = b;`, skips this block
    // and becomes the single assignment at the end.
    if (const auto *rt = dyn_cast<RecordType>(ct); rt && (il || zero)) {
      const RecordDecl *rd = rt->getDecl()->getDefinition();
      unsigned i = 0;
      for (const FieldDecl *f : rd->fields()) {
        if (rd->isUnion() && il && il->getInitializedFieldInUnion() &&
            il->getInitializedFieldInUnion() != f)
          return refuse(init->getExprLoc(),
                        "an initialiser of a union member other than the first");
        const Expr *e = il && i < il->getNumInits() ? il->getInit(i) : nullptr;
        // The member is addressed by its position in the structure, the numbering the \"[s\"
        // record follows.
        PcwExpr m = pcw_typed(".", exprType(f->getType(), loc),
                              {lv, pcw_leaf(std::to_string(f->getFieldIndex()), "l")});
        autoInit(m, f->getType(), e, loc);
        i++;
        if (rd->isUnion()) break;
      }
      return;
    }
    if (il) init = il->getNumInits() ? il->getInit(0) : nullptr;
    std::string vt = lv.type;
    // Missing and implicit initialisers both become an explicit 0 of the object's type, since
    // automatic storage starts with no defined value.
    PcwExpr v =
        init && !isa<ImplicitValueInitExpr>(init) ? pcw_convert(expr(init), vt) : pcw_const(0, vt);
    emit(loc, pcw_stmt(pcw_binary("=", lv, std::move(v))));
  }

  void block(CompoundStmt *cs) {
    recs_.push_back(rec(cs->getLBracLoc(), "{"));
    for (Stmt *s : cs->body())
      stmt(s);
    recs_.push_back({"", 0, "}", ""});
  }

  void loopBody(Stmt *body, unsigned brk, unsigned cont) {
    // The stack holds the targets of the innermost loop on top. Popping after the body restores
    // the outer loop's targets for what follows.
    loops_.push_back({brk, cont});
    stmt(body);
    loops_.pop_back();
  }

  void stmt(Stmt *s) {
    // Optional parts, such as a missing first clause of a for, arrive as null and write nothing.
    if (!s) return;
    if (auto *e = dyn_cast<Expr>(s)) return stmtExpr(e);
    switch (s->getStmtClass()) {
    case Stmt::CompoundStmtClass:
      return block(cast<CompoundStmt>(s));
    case Stmt::NullStmtClass:
      return;
    case Stmt::DeclStmtClass:
      // Only variables write something here. Types declared in a block get their records at first
      // use through typeCode(), and function prototypes through use().
      for (Decl *d : cast<DeclStmt>(s)->decls())
        if (auto *vd = dyn_cast<VarDecl>(d)) localVar(vd);
      return;
    case Stmt::ReturnStmtClass: {
      auto *r = cast<ReturnStmt>(s);
      if (const Expr *v = r->getRetValue()) {
        std::string rt = typeCode(fn_->getReturnType(), r->getReturnLoc(), false);
        // `return g();` in a void function has no value to hand back; the call is evaluated as a
        // statement and then the jump is made.
        if (rt == "v")
          stmtExpr(v);
        else
          emit(r->getReturnLoc(), pcw_stmt(pcw_typed(")", rt, {pcw_convert(expr(v), rt)})));
      }
      // Written for a return at the very end of the body too; the record jumps to the label placed
      // before the closing brace.
      emit(r->getReturnLoc(), "[e $UE " + std::to_string(end_) + " ]");
      return;
    }
    case Stmt::IfStmtClass: {
      auto *i = cast<IfStmt>(s);
      if (i->getInit() || i->getConditionVariable()) refuse(i->getIfLoc(), "this if statement");
      // With an else the layout is: jump to l1 if false, then part, jump to l2, l1, else part, l2.
      // Without one, l1 alone follows the then part.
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
      // lc stands before the test and doubles as the continue target; lb is where a false
      // condition and break both go.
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
      // Three labels are needed here: continue must go to the test at the bottom, lc, and not to
      // the top of the body, lt.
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
      // Variables declared in the first clause live as long as the loop, so a block of their own
      // is opened around it and closed after the exit label.
      bool scope = f->getInit() && isa<DeclStmt>(f->getInit());
      if (scope) recs_.push_back(rec(f->getForLoc(), "{"));
      stmt(f->getInit());
      unsigned lt = w_.newLabel(), lc = w_.newLabel(), lb = w_.newLabel();
      emit(f->getForLoc(), pcw_label(lt));
      // A for without a condition gets no test and ends only through a jump out of it.
      if (f->getCond()) branch(f->getCond(), lb, false);
      loopBody(f->getBody(), lb, lc);
      // continue lands here, in front of the increment, so the step is still done before the next
      // test.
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
      if (!loops_.empty() && loops_.back().cont)
        emit(s->getBeginLoc(), pcw_jump(loops_.back().cont));
      return;
    case Stmt::CaseStmtClass:
    case Stmt::DefaultStmtClass: {
      auto *sc = cast<SwitchCase>(s);
      // The label was assigned by switchStmt() before the body was walked. Stacked cases such as
      // `case 1: case 2:` nest as sub-statements, so each places its label in turn.
      auto it = cases_.find(sc);
      if (it != cases_.end()) emit(sc->getKeywordLoc(), pcw_label(it->second));
      return stmt(sc->getSubStmt());
    }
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
      return switchStmt(cast<SwitchStmt>(s));
    case Stmt::GCCAsmStmtClass:
    case Stmt::MSAsmStmtClass: {
      auto *a = cast<AsmStmt>(s);
      // Only plain text is carried over; operands and clobbers have no counterpart in the \"[;\"
      // record.
      if (a->getNumOutputs() || a->getNumInputs() || a->getNumClobbers() || !isa<GCCAsmStmt>(a))
        return refuse(s->getBeginLoc(), "an asm statement with operands");
      return asmText(cast<GCCAsmStmt>(a)->getAsmString(), s->getBeginLoc());
    }
    default:
      return refuse(s->getBeginLoc(), std::string("the statement ") + s->getStmtClassName());
    }
  }

  // "[e [\ SEL , $ v1 L1 , $ v2 L2 ... Ldefault ]" in source order of the
  // cases; without default the break label is the default. A switch
  // without cases evaluates its selector and jumps to the default.
  void switchStmt(SwitchStmt *sw) {
    if (sw->getInit() || sw->getConditionVariable())
      return refuse(sw->getSwitchLoc(), "this switch statement");
    std::vector<const SwitchCase *> order;
    // Clang chains the cases from last to first, so inserting at the front brings back the source
    // order.
    for (const SwitchCase *c = sw->getSwitchCaseList(); c; c = c->getNextSwitchCase())
      order.insert(order.begin(), c);
    // Without a default, ldef stays equal to the break label, and a value that matches no case
    // leaves the switch.
    unsigned lb = w_.newLabel(), ldef = lb;
    std::vector<std::pair<int64_t, unsigned>> cases;
    for (const SwitchCase *c : order) {
      unsigned l = w_.newLabel();
      cases_[c] = l;
      if (const auto *cs = dyn_cast<CaseStmt>(c)) {
        if (cs->caseStmtIsGNURange()) refuse(cs->getKeywordLoc(), "a case range");
        sizesAssumed(cs->getLHS());
        cases.push_back({toInt(cs->getLHS()->EvaluateKnownConstInt(ctx_)), l});
      } else {
        ldef = l;
      }
    }
    // Built before the request is written: a compound literal in the selector emits its own
    // records, and these must not come between the \"[p w\" record and its switch.
    PcwExpr sel = expr(sw->getCond());
    switchRequest(sw->getSwitchLoc());
    if (cases.empty()) {
      emit(sw->getSwitchLoc(), pcw_stmt(sel));
      emit(sw->getSwitchLoc(), pcw_jump(ldef));
    } else {
      PcwExpr list = pcw_leaf(std::to_string(ldef), "l");
      // The list is built from the back, since each \",\" holds one case and the rest. Cases 1 and
      // 2 with labels A and B and default D start from D, then wrap 2, then 1, giving , $ 1 A , $
      // 2 B D.
      for (size_t i = cases.size(); i-- > 0;) {
        PcwExpr c = pcw_typed("$", "v",
                              {pcw_leaf(std::to_string(cases[i].first), "l"),
                               pcw_leaf(std::to_string(cases[i].second), "l")});
        list = pcw_typed(",", "v", {std::move(c), std::move(list)});
      }
      std::string st = sel.type;
      emit(sw->getSwitchLoc(), pcw_stmt(pcw_typed("[\\", st, {std::move(sel), std::move(list)})));
    }
    // break inside the switch goes to its end, while continue belongs to the enclosing loop, so
    // that loop's target is passed on.
    loops_.push_back({lb, loops_.empty() ? 0u : loops_.back().cont});
    stmt(sw->getBody());
    loops_.pop_back();
    emit(sw->getEndLoc(), pcw_label(lb));
  }

  // In-line assembly: one "[; <" word word ">" record per line of the
  // text, words re-joined by single blanks, without "]" (the reader takes
  // the rest of the line).
  void asmText(const StringLiteral *sl, SourceLocation loc) {
    if (sl->getCharByteWidth() != 1) return refuse(loc, "a wide string literal");
    std::string all = fe_asmLine(sl->getString().str());
    llvm::StringRef text = all;
    while (!text.empty()) {
      auto [line, rest] = text.split('\n');
      text = rest;
      std::string r = "[; <\"";
      llvm::SmallVector<llvm::StringRef, 8> words;
      // Runs of blanks collapse: a line \"  movlw\\t5\" is written as [; <\" movlw 5 \">. Tabs are
      // split in the inner loop, and a carriage return at a word's end is cut off.
      line.split(words, ' ', -1, false);
      bool any = false;
      for (llvm::StringRef w : words)
        for (llvm::StringRef part : llvm::split(w, '\t')) {
          if (part.empty() || part == "\r") continue;
          // This word ends the record, so inside the text it would cut the line short for the
          // reader.
          if (part.rtrim('\r') == "\">") return refuse(loc, "the word \"> in assembly text");
          if (part.size() > pcw_maxWord) return refuse(loc, "an assembly word over 510 characters");
          r += " " + part.rtrim('\r').str();
          any = true;
        }
      // Blank lines give no record.
      if (any) emit(loc, r + " \">");
    }
  }

  // An expression whose value is not used.
  void stmtExpr(const Expr *e) {
    e = e->IgnoreParens();
    if (const auto *b = dyn_cast<BinaryOperator>(e); b && b->getOpcode() == BO_Comma) {
      // At statement level the two sides of a comma become two records, left one first, which
      // keeps the order C demands.
      stmtExpr(b->getLHS());
      return stmtExpr(b->getRHS());
    }
    if (const auto *c = dyn_cast<CStyleCastExpr>(e); c && c->getCastKind() == CK_ToVoid)
      return stmtExpr(c->getSubExpr());
    if (const auto *c = dyn_cast<CallExpr>(e);
        c && c->getBuiltinCallee() == clang::Builtin::BI__builtin_va_end)
      return; // va_end writes nothing
    // Passing false for `used` lets incDec() write `i++;` in the simpler form that does not keep
    // the old value.
    emit(e->getExprLoc(), pcw_stmt(expr(e, false)));
  }

  // ---- expressions ----
  static int64_t toInt(const llvm::APSInt &v) {
    // An unsigned 64-bit value beyond the signed range keeps its bits and turns up as a negative
    // number.
    return v.isSigned() ? v.getSExtValue() : (int64_t)v.getZExtValue();
  }

  // A condition: a relation or logical operator as it is, any other scalar
  // compared with 0.
  PcwExpr cond(const Expr *e) { return pcw_cond(expr(e, true, true)); }

  // The lvalue of an assignment or increment.
  PcwExpr lvalue(const Expr *e) {
    // Goes to the object directly and not through expr(), which may fold or read it; an assignment
    // needs the object itself.
    e = e->IgnoreParens();
    if (const auto *d = dyn_cast<DeclRefExpr>(e))
      if (const auto *vd = dyn_cast<VarDecl>(d->getDecl())) return varRef(vd, e);
    if (isa<MemberExpr>(e) || isa<ArraySubscriptExpr>(e) || isa<UnaryOperator>(e))
      return lvalueForm(e);
    refuse(e->getExprLoc(), std::string("the lvalue ") + e->getStmtClassName());
    return pcw_leaf("_x", valueType(e));
  }

  // Indirection, subscript and member: the object's node (a value where
  // it is read, the stored object where it is assigned).
  PcwExpr lvalueForm(const Expr *e) {
    SourceLocation loc = e->getExprLoc();
    std::string t = exprType(e->getType(), loc);
    if (const auto *a = dyn_cast<ArraySubscriptExpr>(e)) {
      QualType et = a->getType();
      // Clang sorts out which operand is the pointer, so `3[a]` and `a[3]` arrive here alike, with
      // the array already decayed in the base.
      PcwExpr p = expr(a->getBase()), i = expr(a->getIdx());
      return pcw_typed("*U", t, {ptrAdd("+", std::move(p), std::move(i), et, loc)});
    }
    if (const auto *m = dyn_cast<MemberExpr>(e)) {
      const auto *f = dyn_cast<FieldDecl>(m->getMemberDecl());
      if (!f) {
        refuse(loc, "this member");
        return pcw_leaf("_x", t);
      }
      PcwExpr b = expr(m->getBase());
      // `p->m` is handled as `(*p).m`: the pointer is wrapped in an indirection of the structure's
      // type before the member is selected.
      if (m->isArrow()) {
        QualType st = m->getBase()->getType()->getPointeeType();
        b = pcw_typed("*U", typeCode(st, loc, false), {std::move(b)});
      }
      if (f->getName().empty()) refuse(loc, "an unnamed member");
      return pcw_typed(".", t, {std::move(b), pcw_leaf(std::to_string(f->getFieldIndex()), "l")});
    }
    const auto *u = cast<UnaryOperator>(e);
    if (u->getOpcode() != UO_Deref) {
      refuse(loc, "this lvalue");
      return pcw_leaf("_x", t);
    }
    if (e->getType()->isFunctionType()) t = typeCode(e->getType(), loc, false);
    return pcw_typed("*U", t, {expr(u->getSubExpr())});
  }

  // The address of the array object a of type at: "&U a" to its innermost
  // element, or the pointer an indirection holds.
  PcwExpr decayOf(PcwExpr a, QualType at, SourceLocation loc) {
    // Taking the address of an indirection gives back the pointer inside it, so no address-of is
    // wrapped around a \"*U\"; only the type is adjusted. Other objects get a \"&U\" node.
    std::string pt = decayType(at, loc);
    if (a.word == "*U") return pcw_convert(std::move(a.kids[0]), pt);
    return pcw_typed("&U", pt, {std::move(a)});
  }

  PcwExpr decay(const Expr *sub) {
    const Expr *s = sub->IgnoreParens();
    if (const auto *sl = dyn_cast<StringLiteral>(s)) return stringRef(sl);
    PcwExpr a;
    // A variable is taken by varRef(), so that the array is named as an object; other arrays, such
    // as members, go through expr().
    if (const auto *d = dyn_cast<DeclRefExpr>(s); d && isa<VarDecl>(d->getDecl()))
      a = varRef(cast<VarDecl>(d->getDecl()), s);
    else
      a = expr(s);
    return decayOf(std::move(a), sub->getType(), sub->getExprLoc());
  }

  PcwExpr funcAddr(const FunctionDecl *fd, SourceLocation loc) {
    checkUnsupported(fd, loc);
    use(fd);
    return pcw_typed("&U", "*" + typeCode(fd->getType(), loc, false), {pcw_name(fname(fd), "v")});
  }

  PcwExpr varRef(const VarDecl *vd, const Expr *at) {
    checkUnsupported(vd, at->getExprLoc());
    std::string t = exprType(vd->getType(), at->getExprLoc());
    // Locals first look for a generated static name and otherwise use their own. File-level
    // objects, and externs declared in a block, are passed to use() so that a record of them
    // exists.
    if (vd->isLocalVarDeclOrParm() && !vd->hasExternalStorage()) {
      auto it = statics_.find(vd);
      if (it != statics_.end()) return pcw_leaf(it->second, t);
      return pcw_name(cname(vd), t);
    }
    use(vd);
    return pcw_name(cname(vd), t);
  }

  // An assignment operator maps to the word of its plain operator; compoundAssign() puts \"=\" in
  // front, so `+=` becomes \"=+\". Null marks an operator with no counterpart.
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
    if (ca->getLHS()->getType()->isPointerType()) {
      PcwExpr off = ptrAdd(op.c_str(), pcw_leaf("", xt), std::move(y),
                           ca->getLHS()->getType()->getPointeeType(), ca->getExprLoc());
      return pcw_binary("=" + op, std::move(x), std::move(off.kids[1]));
    }
    std::string ct = typeCode(ca->getComputationResultType(), ca->getExprLoc(), false);
    // Division and remainder depend on the full operands. With an unsigned char x of 200, `x /=
    // 260` is 0 in int; cutting 260 to 8 bits first would give 4 and the result 50. Hence the long
    // form when the types differ, and for a _Bool target.
    bool general = xt == "a" || ((op == "/" || op == "%") && ct != xt);
    if (general) {
      // x = (X)((C)x op (C)y) names x twice: an x with effects (a[f()],
      // *p++) is reached through a pointer temporary set once, so its
      // effects happen once.
      PcwExpr first;
      // A bit-field has no address a temporary could hold, so it is left out here.
      bool once = ca->getLHS()->HasSideEffects(ctx_) && !ca->getLHS()->refersToBitField();
      if (once) {
        SourceLocation loc = ca->getExprLoc();
        QualType pt = ctx_.getPointerType(ca->getLHS()->getType());
        std::string name = "Q" + std::to_string(++literals_);
        emit(loc, objRecordOf(name, pt, loc, true, "A", Extras()));
        std::string ptc = exprType(pt, loc);
        // If x is already an indirection, its pointer is what the temporary stores; otherwise the
        // object's address is taken.
        PcwExpr addr = x.word == "*U" ? pcw_convert(std::move(x.kids[0]), ptc)
                                      : pcw_typed("&U", ptc, {std::move(x)});
        first = pcw_binary("=", pcw_leaf(name, ptc), std::move(addr));
        x = pcw_typed("*U", xt, {pcw_leaf(name, ptc)});
      }
      PcwExpr v = pcw_binary(op, pcw_convert(x, ct), pcw_convert(std::move(y), ct));
      PcwExpr a = pcw_binary("=", std::move(x), pcw_convert(std::move(v), xt));
      // The \";\" node runs the setting of the temporary first and has the value of the
      // assignment.
      if (once) return pcw_typed(";", xt, {std::move(first), std::move(a)});
      return a;
    }
    return pcw_binary("=" + op, std::move(x), pcw_convert(std::move(y), xt));
  }

  PcwExpr incDec(const UnaryOperator *u, bool used) {
    PcwExpr x = lvalue(u->getSubExpr());
    bool inc = u->isIncrementOp();
    QualType t = u->getSubExpr()->getType();
    // One step is the element's size in bytes for a pointer, 1.0 for a floating object and 1
    // otherwise: an `int *` moves by 2.
    PcwExpr step = t->isPointerType()    ? sizeOf(t->getPointeeType(), "x", u->getExprLoc())
                   : pcw_isFloat(x.type) ? pcw_fconst(1.0, x.type)
                                         : pcw_const(1, x.type);
    // The old value is needed only when a postfix result is read; otherwise postfix and prefix are
    // written alike.
    if (u->isPostfix() && used) return pcw_binary(inc ? "++" : "--", std::move(x), std::move(step));
    return pcw_binary(inc ? "=+" : "=-", std::move(x), std::move(step));
  }

  // ---- formatted-I/O features ----
  // The feature bits of a printf-style format: flags, width, precision,
  // length and conversion each set their row's bit; false (with 325) for
  // a conversion the library does not have. n counts the arguments the
  // format takes.
  // want receives, per argument the format takes, the kind it needs: 'i'
  // int, 'l' long, 'L' long long, 'd' double, '*' any pointer, or "p"
  // followed by the pointee ("pchar", "pint", ...).
  bool formatBits(llvm::StringRef f, bool input, uint64_t &bits, unsigned &n,
                  std::vector<std::string> &want) {
    static const struct {
      char c;
      uint64_t out, in;
    } conv[] = {
        {'d', 0x80, 0xA0},
        {'i', 0x80, 0x20},
        {'o', 0x100, 0x100},
        {'u', 0x400, 0x400},
        {'x', 0x400000, 0x400000},
        {'X', 0x200040, 0x400000},
        {'e', 0x800, 0x800},
        {'E', 0x840, 0x800},
        {'f', 0x2000, 0x2000},
        {'F', 0x2040, 0x2000},
        {'g', 0x1000, 0x1000},
        {'G', 0x1040, 0x1000},
        {'c', 0x80000, 0x80000},
        {'s', 0x40000, 0x40000},
        {'p', 0x4000, 0x4000},
        {'n', 0x200, 0x200},
        {'a', 0x80000000, 0x80000000},
        {'A', 0x80000040, 0x80000000},
    };
    // For output, \"%5.2ld\" sets 0x8000 for the width, 0x10000 for the precision, 0x10 for l and
    // 0x80 for d, together 0x18090; n becomes 1 and want holds \"l\". bits is added to, not
    // cleared.
    n = 0;
    for (size_t i = 0; i < f.size(); i++) {
      if (f[i] != '%') continue;
      // A lone % at the end of the text is no conversion and makes the format invalid.
      if (++i >= f.size()) return false;
      if (f[i] == '%') {
        bits |= input ? 0 : 0x100000;
        continue;
      }
      if (input && f[i] == '*') bits |= 0x20000, i++;
      for (; !input && i < f.size() && strchr(" +0-#", f[i]); i++)
        bits |= f[i] == ' '   ? 0x1
                : f[i] == '+' ? 0x2
                : f[i] == '0' ? 0x4
                : f[i] == '-' ? 0x8
                              : 0x20;
      // A width given as * takes an int argument of its own, ahead of the converted one, so it is
      // entered in want first.
      if (i < f.size() && f[i] == '*' && !input) bits |= 0x20000, n++, i++, want.push_back("i");
      for (bool w = false; i < f.size() && isdigit((unsigned char)f[i]); i++, w = true)
        if (!w) bits |= 0x8000;
      if (!input && i < f.size() && f[i] == '.') {
        bits |= 0x10000;
        if (++i < f.size() && f[i] == '*') bits |= 0x20000, n++, i++, want.push_back("i");
        while (i < f.size() && isdigit((unsigned char)f[i]))
          i++;
      }
      static const struct {
        const char *len;
        uint64_t bit;
      } lens[] = {{"hh", 0x2000000}, {"ll", 0x8000000}, {"h", 0x4000000},  {"l", 0x10},
                  {"j", 0x10000000}, {"t", 0x20000000}, {"z", 0x40000000}, {"L", 0x10}};
      std::string len;
      // The table lists \"hh\" and \"ll\" ahead of \"h\" and \"l\", as the first match wins and
      // the shorter entry would match both.
      for (const auto &l : lens)
        if (f.substr(i).startswith(l.len)) {
          bits |= l.bit;
          len = l.len;
          i += strlen(l.len);
          break;
        }
      if (i >= f.size()) return false;
      if (input && f[i] == '[') {
        bits |= 0x900000;
        // The search starts two characters on, so a \"]\" directly after the \"[\" counts as a
        // member of the set: in \"%[]a]\" the one at the end closes it.
        size_t e = f.find(']', i + 2);
        if (e == llvm::StringRef::npos) return false;
        i = e;
        n++;
        want.push_back("pchar");
        continue;
      }
      bool found = false;
      for (const auto &c : conv)
        if (c.c == f[i]) bits |= input ? c.in : c.out, found = true;
      if (!found) return false;
      n++;
      want.push_back(argKind(f[i], len, input));
    }
    return true;
  }

  // The argument kind a conversion needs (see formatBits).
  static std::string argKind(char conv, const std::string &len, bool input) {
    // The same conversion differs by direction: \"%lf\" wants a pointer to double when reading but
    // a plain double when printing, where float arguments have been promoted.
    bool real = strchr("eEfFgGaA", conv) != nullptr;
    if (conv == 's') return "pchar";
    if (conv == 'p') return input ? "pvoid" : "*";
    if (input) {
      if (conv == 'c') return "pchar";
      if (real) return len == "l" || len == "L" ? "pdouble" : "pfloat";
      return len == "l" ? "plong" : len == "ll" ? "plong long" : "pint";
    }
    if (conv == 'n') return "pint";
    if (real) return "d";
    return len == "l" ? "l" : len == "ll" ? "L" : "i";
  }

  // Warnings 326-330 for an argument whose promoted type is not the kind
  // its conversion needs.
  void checkFormatArg(const Expr *arg, const std::string &want) {
    QualType t = arg->getType(); // promoted and decayed, as a variadic argument is
    // Small integers and float are raised to the type they are passed as in a variadic call, so a
    // char matches \"%d\" and a float matches \"%f\".
    if (t->isPromotableIntegerType()) t = ctx_.getPromotedIntegerType(t);
    if (t->isRealFloatingType() && ctx_.getTypeSize(t) < ctx_.getTypeSize(ctx_.DoubleTy))
      t = ctx_.DoubleTy;
    const auto *bt = t->getAs<BuiltinType>();
    auto isKind = [&](BuiltinType::Kind a, BuiltinType::Kind b) {
      return bt && (bt->getKind() == a || bt->getKind() == b);
    };
    SourceLocation loc = arg->getExprLoc();
    if (want == "i") {
      if (!isKind(BuiltinType::Int, BuiltinType::UInt)) catalogue(loc, false, 328);
    } else if (want == "l") {
      if (!isKind(BuiltinType::Long, BuiltinType::ULong)) catalogue(loc, false, 326);
    } else if (want == "L") {
      if (!isKind(BuiltinType::LongLong, BuiltinType::ULongLong)) catalogue(loc, false, 327);
    } else if (want == "d") {
      if (!t->isRealFloatingType()) catalogue(loc, false, 329);
    } else if (want == "*") {
      if (!t->isPointerType()) catalogue(loc, false, 330, "void");
    } else {
      std::string pointee = want.substr(1);
      bool ok = t->isPointerType();
      if (ok && pointee != "void") {
        // Qualifiers of the pointee are ignored and either signedness is accepted: `const char *`
        // and `unsigned char *` both satisfy \"pchar\". A wanted void accepts every pointer.
        QualType pt = t->getPointeeType().getUnqualifiedType();
        std::string have = pt.getAsString();
        ok = have == pointee || have == "unsigned " + pointee || have == "signed " + pointee;
      }
      if (!ok) catalogue(loc, false, 330, pointee.c_str());
    }
  }

  // A call of a printf_check function or of the scanf family: its
  // feature bits, for "[p f <callee> <mask> ]" or "[p h ... ]" after the
  // item.
  void features(const CallExpr *c, const FunctionDecl *fd, bool used) {
    std::string name = fname(fd);
    static const std::set<std::string> scans = {"scanf", "sscanf", "vscanf", "vsscanf"};
    bool input = scans.count(name) != 0;
    if (!input && !printfChecked_.count("_" + name)) return;
    // The format is the last parameter of a char pointer type.
    int at = -1;
    for (unsigned i = 0; i < fd->getNumParams(); i++) {
      QualType t = fd->getParamDecl(i)->getType();
      // Later matches overwrite earlier ones. For a function taking a char buffer and then the
      // format, at ends as 1, the format.
      if (t->isPointerType() && t->getPointeeType()->isCharType()) at = (int)i;
    }
    uint64_t all = o_.std == "c99" ? 0xFFFFFFFFull : 0x1FFFFFFull;
    uint64_t bits = 0;
    const auto *sl = at >= 0 && (unsigned)at < c->getNumArgs()
                         ? dyn_cast<StringLiteral>(c->getArg(at)->IgnoreParenImpCasts())
                         : nullptr;
    unsigned n = 0;
    std::vector<std::string> want;
    if (!sl || sl->getCharByteWidth() != 1) {
      // A format known only at run time needs every conversion, unless
      // --smartioformat names the ones the program uses: a format text
      // ("%d%s") or bare conversion letters ("ds").
      bits = all;
      if (!o_.smartio.empty()) {
        std::string list = o_.smartio;
        // Bare letters are turned into a format text, \"ds\" into \"%d%s\", so one parser reads
        // both forms. If the list does not parse, the full mask stays.
        if (list.find('%') == std::string::npos) {
          list.clear();
          for (char ch : o_.smartio)
            list += std::string("%") + ch;
        }
        uint64_t listed = 0;
        unsigned m = 0;
        std::vector<std::string> ignored;
        if (formatBits(list, input, listed, m, ignored)) bits = listed;
      }
    } else if (!formatBits(sl->getString(), input, bits, n, want)) {
      catalogue(sl->getBeginLoc(), false, 325);
    } else if (fd->isVariadic()) {
      // Counts the arguments after the named parameters: printf(\"%d\") gives 0 against the 1 that
      // the format takes, which is message 331; a surplus is 324.
      unsigned given = c->getNumArgs() - fd->getNumParams();
      if (given > n) catalogue(c->getExprLoc(), false, 324);
      if (given < n) catalogue(c->getExprLoc(), false, 331);
      for (unsigned i = 0; i < given && i < want.size(); i++)
        checkFormatArg(c->getArg(fd->getNumParams() + i), want[i]);
    }
    // Whether the result of an output call is read is itself one of the features.
    if (used && !input) bits |= 0x1000000;
    (input ? scanBits_ : printfBits_)["_" + name] |= bits;
  }

  // The feature records of the item just translated.
  void featureRecords() {
    // The masks were merged over the calls in the item, so a function calling printf five times
    // gets one record. Clearing them keeps the next item's record to its own calls.
    for (auto *m : {&printfBits_, &scanBits_}) {
      for (const auto &[callee, bits] : *m)
        recs_.push_back({"", 0,
                         std::string("[p ") + (m == &printfBits_ ? "f " : "h ") + callee + " " +
                             std::to_string(bits) + " ]",
                         ""});
      m->clear();
    }
  }

  // The code generator's variadic-argument helpers, declared once with
  // their built-in marks.
  PcwExpr vaHelper(const char *name, SourceLocation loc) {
    std::string n = std::string("___va_") + name;
    // insert() succeeds the first time only, so the helper's declaration and its mark are queued
    // once for the file.
    if (vaDeclared_.insert(n).second) {
      pending_.push_back(rec(loc, pcw_var(n, "(v", 0, "E?")));
      pending_.push_back(rec(loc, "[p i " + n + " ]"));
    }
    return pcw_leaf(n, "v");
  }

  // va_start: "= ap -> ( ___va_start .. `*uc"; va_end: nothing (a
  // constant 0); va_copy: an assignment.
  bool vaBuiltin(const CallExpr *c, const FunctionDecl *fd, PcwExpr &out) {
    // A false result leaves `out` untouched, and call() goes on with an ordinary call.
    unsigned id = fd->getBuiltinID();
    SourceLocation loc = c->getExprLoc();
    if (id == clang::Builtin::BI__builtin_va_start || id == clang::Builtin::BI__va_start) {
      PcwExpr ap = lvalue(c->getArg(0));
      std::string at = ap.type;
      out = pcw_binary("=", std::move(ap),
                       pcw_convert(pcw_call(vaHelper("start", loc), {}, "v"), at));
      return true;
    }
    if (id == clang::Builtin::BI__builtin_va_end) {
      out = pcw_const(0, "i");
      return true;
    }
    if (id == clang::Builtin::BI__builtin_va_copy) {
      PcwExpr d = lvalue(c->getArg(0));
      std::string dt = d.type;
      out = pcw_binary("=", std::move(d), pcw_convert(expr(c->getArg(1)), dt));
      return true;
    }
    return false;
  }

  // va_arg(ap, T): "*U -> ( ___va_arg , (. ap (. <a T> `*T".
  PcwExpr vaArg(const VAArgExpr *v) {
    SourceLocation loc = v->getExprLoc();
    std::string t = typeCode(v->getType(), loc, false);
    // The second argument shows the helper which type to fetch. A scalar is shown by a zero of the
    // type; for a structure, which has no constant, an indirection through a zero pointer carries
    // the type.
    PcwExpr probe = v->getType()->isScalarType() ? pcw_const(0, t)
                                                 : pcw_typed("*U", t, {pcw_const(0, "*" + t)});
    PcwExpr c = pcw_call(vaHelper("arg", loc), {expr(v->getSubExpr()), std::move(probe)}, "v");
    return pcw_typed("*U", t, {pcw_convert(std::move(c), "*" + t)});
  }

  PcwExpr call(const CallExpr *c, bool used = true) {
    const Expr *callee = c->getCallee()->IgnoreParenImpCasts();
    const auto *d = dyn_cast<DeclRefExpr>(callee);
    const auto *fd = d ? dyn_cast<FunctionDecl>(d->getDecl()) : nullptr;
    PcwExpr fn;
    // The variadic built-ins come before use(), which would refuse them as unknown built-in
    // functions.
    if (fd && vaBuiltin(c, fd, fn)) return fn;
    if (fd && isInterrupt(fd)) catalogue(c->getExprLoc(), true, 184);
    if (fd) checkUnsupported(fd, c->getExprLoc());
    if (fd) {
      use(fd);
      fn = pcw_name(fname(fd), "v");
      const Builtin *b = builtin(fd->getName().str());
      Expr::EvalResult v;
      // Functions of the table marked constArg need a first argument clang can evaluate; otherwise
      // error 1387 is given.
      if (b && b->constArg && c->getNumArgs() && !c->getArg(0)->EvaluateAsInt(v, ctx_))
        catalogue(c->getExprLoc(), true, 1387);
      features(c, fd, used);
    } else {
      // Through a pointer: "( *U p ...".
      PcwExpr p = expr(c->getCallee());
      // If the callee turns out to be the address of a known function, as in `(*&f)()`, the
      // function inside is called directly. Otherwise the pointer is wrapped in an indirection
      // typed \"(\" plus the return type.
      const Expr *ce = c->getCallee()->IgnoreParens();
      if (const auto *ic = dyn_cast<ImplicitCastExpr>(ce);
          ic && ic->getCastKind() == CK_FunctionToPointerDecay && p.word == "&U")
        fn = std::move(p.kids[0]); // (*p)() is p()
      else
        fn = pcw_typed("*U", "(" + valueType(c), {std::move(p)});
    }
    std::vector<PcwExpr> args;
    for (const Expr *a : c->arguments())
      args.push_back(expr(a));
    return pcw_call(std::move(fn), std::move(args), valueType(c));
  }

  PcwExpr cast_(const CastExpr *c) {
    const Expr *sub = c->getSubExpr();
    switch (c->getCastKind()) {
    case CK_LValueToRValue:
    case CK_ToVoid:
      // Reading an object needs no node of its own: the same node stands for the object and for
      // its value.
      return expr(sub);
    case CK_NoOp: // a pointer gaining qualifiers changes its type code
      return c->getType()->isPointerType() ? pcw_convert(expr(sub), valueType(c)) : expr(sub);
    case CK_IntegralCast:
      // `bit b = x > 3;` needs no conversion, since the relation already yields a bit; cond()
      // hands it over as it is. Other values are converted to \"b\" below.
      if (valueType(c) == "b") {
        // A relation or logical operator is bit-typed already.
        const Expr *in = sub->IgnoreParenImpCasts();
        if (const auto *b = dyn_cast<BinaryOperator>(in);
            b && (b->isComparisonOp() || b->isLogicalOp()))
          return cond(in);
        if (const auto *u = dyn_cast<UnaryOperator>(in); u && u->getOpcode() == UO_LNot)
          return cond(in);
      }
      return pcw_convert(expr(sub), valueType(c));
    case CK_IntegralToFloating:
    case CK_FloatingToIntegral:
    case CK_FloatingCast:
    case CK_BitCast:
    case CK_IntegralToPointer:
    case CK_PointerToIntegral:
    case CK_NullToPointer:
      return pcw_convert(expr(sub), valueType(c));
    case CK_IntegralToBoolean:
    case CK_FloatingToBoolean:
    case CK_PointerToBoolean:
      // Conversion to _Bool names \"a\" outright, which differs from the bit type \"b\" in being a
      // full byte.
      return pcw_convert(expr(sub), "a");
    case CK_ArrayToPointerDecay:
      return pcw_convert(decay(sub), valueType(c));
    case CK_FunctionToPointerDecay: {
      const auto *d = dyn_cast<DeclRefExpr>(sub->IgnoreParens());
      if (d && isa<FunctionDecl>(d->getDecl()))
        return funcAddr(cast<FunctionDecl>(d->getDecl()), c->getExprLoc());
      PcwExpr f = expr(sub); // *p used as a function: p
      if (f.word == "*U") return std::move(f.kids[0]);
      refuse(c->getExprLoc(), "this function designator");
      break;
    }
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
    // The counter covers the recursion through all the methods that come back here. Both ways out
    // lower it again, so one refused expression does not shorten the limit for the next.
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
    // Arithmetic such as 2 * 3 + 1 becomes the constant 7. An expression with a size the code
    // generator decides is kept as a tree, as folding would fix clang's size in it.
    if (!e->isValueDependent() && e->getType()->isIntegralOrEnumerationType() &&
        !e->HasSideEffects(ctx_) && !sizeInside(e)) {
      Expr::EvalResult r;
      if (e->EvaluateAsInt(r, ctx_)) return pcw_const(toInt(r.Val.getInt()), valueType(e));
    }
    if (const auto *d = dyn_cast<DeclRefExpr>(e)) {
      if (const auto *vd = dyn_cast<VarDecl>(d->getDecl())) return varRef(vd, e);
      // A function name is the indirection of its address; the decay that usually surrounds it
      // then takes the address back out.
      if (const auto *fd = dyn_cast<FunctionDecl>(d->getDecl()))
        return pcw_typed("*U", typeCode(fd->getType(), e->getExprLoc(), false),
                         {funcAddr(fd, e->getExprLoc())});
      refuse(e->getExprLoc(), "this name");
      return pcw_leaf("0", "i");
    }
    if (isa<ArraySubscriptExpr>(e) || isa<MemberExpr>(e)) return lvalueForm(e);
    if (const auto *fl = dyn_cast<FloatingLiteral>(e)) {
      double v = fl->getValueAsApproximateDouble();
      if (!std::isfinite(v)) refuse(e->getExprLoc(), "a floating constant that is not finite");
      return pcw_fconst(v, valueType(e));
    }
    // Sizes of integer types were folded above; those that arrive here are left to sizeOf(), which
    // also reports the bit type.
    if (const auto *u = dyn_cast<UnaryExprOrTypeTraitExpr>(e); u && u->getKind() == UETT_SizeOf) {
      QualType t = u->getTypeOfArgument();
      return sizeOf(t, valueType(e), e->getExprLoc());
    }
    if (const auto *oo = dyn_cast<OffsetOfExpr>(e)) {
      // The record form selects one member of one type, so nested designators and array elements
      // are refused.
      if (oo->getNumComponents() != 1 || oo->getComponent(0).getKind() != OffsetOfNode::Field) {
        refuse(e->getExprLoc(), "this offsetof");
        return pcw_leaf("0", "i");
      }
      const FieldDecl *f = oo->getComponent(0).getField();
      std::string st = typeCode(oo->getTypeSourceInfo()->getType(), e->getExprLoc(), false);
      return pcw_convert(
          pcw_typed(".", "l",
                    {pcw_typeWord(st), pcw_leaf(std::to_string(f->getFieldIndex()), "l")}),
          valueType(e));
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
      case UO_Deref:
        return lvalueForm(u);
      // `&a[i]` is the pointer computation inside the subscript's \"*U\", with no load. An array
      // is handled by decayOf() and then converted, because C types its address as a pointer to
      // the whole array.
      case UO_AddrOf: {
        const Expr *sub = u->getSubExpr()->IgnoreParens();
        if (const auto *d = dyn_cast<DeclRefExpr>(sub); d && isa<FunctionDecl>(d->getDecl()))
          return funcAddr(cast<FunctionDecl>(d->getDecl()), e->getExprLoc());
        PcwExpr a = lvalue(sub);
        std::string pt = valueType(e);
        if (sub->getType()->isArrayType())
          return pcw_convert(decayOf(std::move(a), sub->getType(), e->getExprLoc()), pt);
        if (a.word == "*U") return pcw_convert(std::move(a.kids[0]), pt);
        return pcw_typed("&U", pt, {std::move(a)});
      }
      default:
        refuse(e->getExprLoc(), "a _Complex type");
        break;
      }
      return pcw_leaf("0", "i");
    }
    // Must be tested before BinaryOperator, the base class of this one, or `x += 1` would be taken
    // for a plain operator.
    if (const auto *ca = dyn_cast<CompoundAssignOperator>(e)) return compoundAssign(ca);
    if (const auto *b = dyn_cast<BinaryOperator>(e)) {
      BinaryOperatorKind k = b->getOpcode();
      if (k == BO_Assign) {
        PcwExpr x = lvalue(b->getLHS());
        std::string xt = x.type;
        return pcw_binary("=", std::move(x), pcw_convert(expr(b->getRHS()), xt));
      }
      if (k == BO_Comma) {
        // The value of the left side is dropped, so it is built as unused; the right side inherits
        // whether the whole is used.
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
      // Two int pointers 6 bytes apart differ by 6 / 2 = 3. In a sum the pointer may stand on
      // either side, so `3 + p` is turned round before ptrAdd() scales the number.
      if (QualType lt = b->getLHS()->getType(), rt = b->getRHS()->getType();
          (k == BO_Add || k == BO_Sub) && (lt->isPointerType() || rt->isPointerType())) {
        SourceLocation loc = e->getExprLoc();
        if (lt->isPointerType() && rt->isPointerType()) {
          // Difference: byte distance over the element size.
          PcwExpr d = pcw_binary("-", pcw_convert(expr(b->getLHS()), "x"),
                                 pcw_convert(expr(b->getRHS()), "x"));
          return pcw_convert(pcw_binary("/", std::move(d), sizeOf(lt->getPointeeType(), "x", loc)),
                             valueType(e));
        }
        bool left = lt->isPointerType();
        const Expr *p = left ? b->getLHS() : b->getRHS(), *n = left ? b->getRHS() : b->getLHS();
        return ptrAdd(w, expr(p), expr(n), p->getType()->getPointeeType(), loc);
      }
      PcwExpr l = expr(b->getLHS());
      std::string lt = l.type;
      // Clang has already brought most operand pairs to one type. A shift keeps two different
      // ones, and the count is then converted to the type of the left operand.
      PcwExpr r = pcw_convert(expr(b->getRHS()), lt);
      if (b->isComparisonOp()) return truth(pcw_binary(w, std::move(l), std::move(r)), e, logical);
      return pcw_binary(w, std::move(l), std::move(r));
    }
    if (const auto *c = dyn_cast<ConditionalOperator>(e)) {
      std::string t = valueType(c);
      PcwExpr a = expr(c->getTrueExpr(), used), b = expr(c->getFalseExpr(), used);
      // In a conditional of type void the arms have no value to convert.
      if (t != "v") {
        a = pcw_convert(std::move(a), t);
        b = pcw_convert(std::move(b), t);
      }
      return pcw_typed("?", t,
                       {cond(c->getCond()), pcw_typed(":", t, {std::move(a), std::move(b)})});
    }
    if (const auto *c = dyn_cast<CallExpr>(e)) return call(c, used);
    if (const auto *va = dyn_cast<VAArgExpr>(e)) return vaArg(va);
    if (const auto *ch = dyn_cast<ChooseExpr>(e))
      return expr(ch->getChosenSubExpr(), used, logical);
    if (isa<StringLiteral>(e))
      refuse(e->getExprLoc(), "a string literal");
    else if (isa<StmtExpr>(e))
      refuse(e->getExprLoc(), "a statement expression");
    else if (isa<AddrLabelExpr>(e))
      refuse(e->getExprLoc(), "a computed goto");
    else if (const auto *cl = dyn_cast<CompoundLiteralExpr>(e))
      return compoundLiteral(cl);
    else if (isa<InitListExpr>(e))
      refuse(e->getExprLoc(), "an initialiser list");
    else
      refuse(e->getExprLoc(), std::string("the expression ") + e->getStmtClassName());
    return pcw_leaf("0", "i");
  }

  // Where C needs a constant, clang's value of a size the code generator
  // decides is used: a warning names each such type and its size.
  void sizesAssumed(const Stmt *s) {
    // Subtrees without such a size are cut off by the cached answer of sizeInside(), so the
    // recursion below visits just the paths that lead to one.
    if (!s || !sizeInside(s)) return;
    if (const auto *u = dyn_cast<UnaryExprOrTypeTraitExpr>(s);
        u && u->getKind() == UETT_SizeOf && !isBit(u->getTypeOfArgument())) {
      QualType t = u->getTypeOfArgument();
      diags_.Report(u->getBeginLoc(), assumedId_)
          << t.getAsString() << std::to_string(ctx_.getTypeSizeInChars(t).getQuantity());
      return;
    }
    if (const auto *oo = dyn_cast<OffsetOfExpr>(s)) {
      diags_.Report(oo->getBeginLoc(), assumedId_)
          << oo->getTypeSourceInfo()->getType().getAsString() << "laid out by clang";
      return;
    }
    for (const Stmt *c : s->children())
      sizesAssumed(c);
  }

  // The array bounds of a declaration, as written, are constants C needs:
  // a size inside one is clang's (sizesAssumed).
  void boundsAssumed(const DeclaratorDecl *d) {
    const TypeSourceInfo *tsi = d->getTypeSourceInfo();
    // Walks the declared type from the outside in, through pointers as well, so the bound in `int
    // (*p)[sizeof(struct s)]` is seen too. A declaration without written type information gives an
    // empty start and no turn of the loop.
    for (TypeLoc tl = tsi ? tsi->getTypeLoc() : TypeLoc(); !tl.isNull(); tl = tl.getNextTypeLoc())
      if (auto at = tl.getAs<ArrayTypeLoc>()) sizesAssumed(at.getSizeExpr());
  }

  // True when e holds the size of a type that is not folded (sizeof or
  // offsetof of pointers, structs, floating types): e is then not folded.
  bool sizeInside(const Stmt *s) {
    // exprAt() asks this at each level of an expression; without the cache a deep tree would be
    // searched again from every node.
    auto it = sizes_.find(s);
    if (it != sizes_.end()) return it->second;
    bool found = false;
    if (const auto *u = dyn_cast<UnaryExprOrTypeTraitExpr>(s)) {
      found = u->getKind() == UETT_SizeOf && !intLike(u->getTypeOfArgument());
      if (found && isBit(u->getTypeOfArgument())) catalogue(u->getBeginLoc(), true, 211);
    } else if (isa<OffsetOfExpr>(s))
      found = true;
    else
      for (const Stmt *c : s->children())
        if (c && sizeInside(c)) found = true;
    sizes_[s] = found;
    return found;
  }

  // Refuses the wide string literals and statement expressions anywhere in
  // e (also where clang could fold them away); each subtree is looked at
  // once.
  bool refusedInside(const Stmt *s) {
    // Cached for the same reason as sizeInside(). The remaining children are still looked at after
    // a bad one, so their errors are reported in the same run.
    auto it = inside_.find(s);
    if (it != inside_.end()) return it->second;
    bool bad = false;
    if (const auto *sl = dyn_cast<StringLiteral>(s); sl && sl->getCharByteWidth() != 1)
      refuse(s->getBeginLoc(), "a wide string literal"), bad = true;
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
    // In `if (a < b)` the relation stays as it is; in `x = a < b` it is converted to int, the type
    // C gives it.
    if (logical) return t;
    return pcw_convert(std::move(t), valueType(e));
  }

  ASTContext &ctx_;
  SourceManager &sm_;
  DiagnosticsEngine &diags_;
  const CfeOptions &o_;
  FeResult &res_;
  PcwWriter w_;
  unsigned refuseId_, assumedId_;
  std::set<std::pair<unsigned, std::string>> refused_;
  std::set<std::pair<unsigned, unsigned>> given_;
  // pending_ holds declarations discovered during the current item, recs_ the item itself; flush()
  // joins them in that order.
  std::vector<PcwRecord> pending_, recs_;
  // Both hold canonical declarations. written_ means some record exists, defined_ that the
  // defining one does; an object that was used before its definition is in the first and not yet
  // in the second.
  std::set<const Decl *> written_, defined_;
  const FunctionDecl *fn_ = nullptr;
  unsigned end_ = 0;
  unsigned depth_ = 0;
  std::map<const LabelDecl *, unsigned> labels_;
  std::map<const VarDecl *, std::string> statics_;
  std::vector<Loop> loops_;
  // Answers per tree node of refusedInside() and sizeInside(). They stay valid for the whole run
  // because the tree does not change under the walk.
  std::map<const Stmt *, bool> inside_, sizes_;
  std::map<const Type *, std::string> arrays_;
  std::map<const RecordDecl *, std::string> records_;
  std::map<const EnumDecl *, std::string> enums_;
  std::map<const StringLiteral *, unsigned> strings_;
  std::map<const SwitchCase *, unsigned> cases_;
  unsigned arrayCount_ = 0, recordCount_ = 0;
  size_t prag_ = 0;
  // Shared by compound literals and the pointer temporaries of compoundAssign(), so their Q names
  // cannot collide.
  unsigned literals_ = 0;
  std::map<std::string, std::string> sections_, attrs_;
  std::set<std::string> attrKinds_;
  std::map<std::string, uint64_t> printfBits_, scanBits_;
  std::set<std::string> vaDeclared_;
  std::set<std::string> printfChecked_; // "_name" of printf_check functions
};

class PcodeConsumer : public ASTConsumer {
public:
  PcodeConsumer(const CfeOptions &o, FeResult &res) : o_(o), res_(res) {}
  void HandleTranslationUnit(ASTContext &ctx) override {
    // A tree with errors may have holes, so it is not walked. The job fails on clang's error count
    // in that case.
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
  // Runs before parsing starts, which it must: the attribute handlers consult this set while
  // declarations are read. Clearing it first keeps rows of an earlier job from staying on.
  attrRowsOn.clear();
  for (const std::string &r : o.attrRows)
    attrRowsOn.insert(r);
  if (o.persona == CFE_CLANG) attrRowsOn.insert({"address", "unsupported", "deprecated"});
  // The consumer keeps references to the options and the result, so both must live until the parse
  // is over.
  return std::make_unique<PcodeConsumer>(o, res);
}
