// One outlining pass over all work files: read the objects into the pass
// model, cut their code into blocks and functions, search repeated
// sequences, turn the chosen ones into edits and rewrite the objects.
#define PA_SRC "src/pa/ObjectPass"
#include <algorithm>
#include <iostream>
#include <memory>

#include "arch/olm/Arch.h"
#include "pa/Block.h"
#include "pa/CodeOutliner.h"
#include "pa/FileManager.h"
#include "pa/FixupTable.h"
#include "pa/InstSequence.h"
#include "pa/OutlineWriter.h"
#include "pa/PAElf.h"
#include "pa/PAException.h"
#include "pa/Settings.h"

namespace pa {

namespace {

// Owns the edits. The raw pointers between ReplacementEdit and InsertionEdit stay valid while the
// containers grow, because each edit is a separate heap object.
struct EditSet {
  std::map<uint32_t, std::unique_ptr<ReplacementEdit>> replacements; // by address
  std::vector<std::unique_ptr<InsertionEdit>> insertions;
  std::vector<uint8_t> returnBytes, callBytes;
};

// State shared by all steps of a pass. Blocks from every object get addresses in one common range,
// so a plain 32-bit vma identifies an instruction across files, and vmem leads from it back to the
// block and its place in the object.
struct Pass {
  ProgramModel model;
  VMemMap vmem;
  FunctionTable functions;
  std::vector<std::unique_ptr<Section>> sections;
  bool haveFirstCode = false;
  uint32_t codeType = 0, codeFlags = 0, codeAlign = 0;
  // Relocations inside outlined occurrences, gathered by ProcessSequence and handed to the
  // FixupTable once the search is over.
  std::set<Relocation *> outlined;
  EditSet edits;
  // Next free address of the pass. It is not reset between sections or objects, which keeps the
  // keys of vmem distinct.
  uint32_t counter = 0;
  // Relative jumps, branches and calls without a relocation: the jump's
  // vma and target. Their displacement is not adjusted when code between
  // them shrinks.
  std::vector<std::pair<uint32_t, uint32_t>> relativeJumps;

  void CollectRelativeJumps();
  bool BreaksRelativeJump(uint32_t from, uint32_t to) const;

  void ReadObject(const ElfObject &obj, uint32_t file, uint32_t member, const WorkFile &wf);
  int OutlineInfo(OutlineInfo &info, uint32_t &seqLen, std::vector<uint32_t> &occPCs,
                  uint32_t &numOccs, uint32_t &trim);
  int ProcessSequence(uint32_t seqLen, const uint32_t *occPCs, uint32_t numOccs);
};

// With SectionEnd this bounds a lookup in the maps ordered by Address: lower_bound on the start,
// then entries up to the end belong to the section.
Address SectionStart(uint32_t file, uint32_t obj, uint32_t sec) {
  return {file, obj, sec, 0};
}
Address SectionEnd(uint32_t file, uint32_t obj, uint32_t sec) {
  return {file, obj, sec, 0xFFFFFFFFu};
}

// Symbols are read first because relocations look them up by index, and both are read before the
// sections, which need the function symbols to decide what to keep and then give symbols and
// relocations their base address.
void Pass::ReadObject(const ElfObject &obj, uint32_t file, uint32_t member, const WorkFile &wf) {
  const std::string objName = obj.name;
  const uint32_t nsec = NumSections(obj);

  // Symbols.
  SymbolIterator si(obj);
  for (; !si.AtEnd(); si.Advance()) {
    const GElf_Sym &sym = si.symbol;
    const char *name = si.shdr ? GetSymbolName(obj, sym, *si.shdr) : nullptr;
    uint8_t type = GELF_ST_TYPE(sym.st_info);
    bool record = type == STT_FUNC;
    if (!record && type == STT_SECTION && sym.st_shndx != 0 && sym.st_shndx < SHN_LORESERVE &&
        sym.st_shndx < nsec) {
      ElfSection s = GetSection(obj, sym.st_shndx);
      record =
          s.shdr->sh_type == SHT_PROGBITS && (s.shdr->sh_flags & SHF_EXECINSTR) && s.shdr->sh_size;
    }
    if (!record) record = theArch->IsGlobalNoTypeSymbol(sym);
    if (!record) continue;
    auto rec = std::make_unique<SymbolRecord>();
    SymbolRecord &r = *rec;
    r.file = file;
    r.obj = member;
    r.symtab = si.symbolTable;
    r.index = si.symbolIndex;
    std::string nameText = name ? name : "";
    const auto &ignored = OptIgnoreFunction();
    r.noOutline = std::find(ignored.begin(), ignored.end(), nameText) != ignored.end() ||
                  theArch->IsNoOutlineSymbol(sym);
    // The record points at the string held in the model's set, so it does not depend on nameText,
    // which ends with this loop round.
    if (name) r.name = &*model.symbolNames.insert(nameText).first;
    r.size = uint32_t(sym.st_size);
    r.section = sym.st_shndx;
    // Bit 0 is dropped, so a value of 0x101 is filed under address 0x100.
    r.value = uint32_t(sym.st_value) & ~1u;
    r.kindFlag = theArch->GetSymbolKindFlag(sym, name);
    r.isFunction = type == STT_FUNC;
    r.outlinedFunction = theArch->IsOutlinedFunctionSymbol(sym);
    model.symbolsByAddress.emplace(Address{file, member, r.section, r.value}, rec.get());
    model.symbolsByIndex[Address{file, member, r.symtab, r.index}] = rec.get();
    if (r.isFunction)
      model.functionsByAddress.emplace(Address{file, member, r.section, r.value}, rec.get());
    model.symbols.push_back(std::move(rec));
  }

  // Relocations.
  RelocIterator ri(obj);
  for (; ri.GetCurrentRelocation(); ri.Advance()) {
    const RelocEntry &e = ri.entry;
    uint8_t type = uint8_t(e.info & 0xFF);
    if (!theArch->IsKnownRelocType(type)) {
      std::cout << "Warning: unrecognized relocation type: " << unsigned(type) << " in object "
                << objName << "\n";
      type = 128;
    }
    if (theArch->IsNoneReloc(type)) continue;
    Address key{file, member, e.symbolTable, uint32_t(e.info >> 32)};
    // The reference comes from operator[], so a symbol that was not recorded above gets a null
    // entry. Such a relocation is still kept, with symbolKey naming its symbol, but it is not
    // entered by target.
    SymbolRecord *&sym = model.symbolsByIndex[key];
    std::unique_ptr<Relocation> rel;
    if (e.sectionType == SHT_RELA) {
      auto ra = std::make_unique<RelaRelocation>();
      ra->rAddend = e.addend;
      rel = std::move(ra);
    } else {
      rel = std::make_unique<Relocation>();
    }
    rel->type = type;
    rel->identity = {file, member, e.relocSection, e.entryIndex};
    rel->place = {file, member, e.targetSection, e.offset};
    rel->symbol = sym;
    rel->symbolKey = key;
    model.relocsByPlace.emplace(rel->place, rel.get());
    // Filed under the address it refers to, not the symbol's own: value 0x40 with addend 8 is
    // found at 0x48.
    if (sym)
      model.relocsByTarget.emplace(
          Address{sym->file, sym->obj, sym->section, sym->value + rel->addend()}, rel.get());
    model.relocations.push_back(std::move(rel));
  }

  // Instruction sections.
  for (uint32_t idx = 1; idx < nsec; ++idx) {
    ElfSection sec = GetSection(obj, idx);
    const char *nm = GetSectionNameInternal(obj.elf, sec.shdr->sh_name);
    std::string secName = nm ? nm : "";
    // The texts begin with a closing parenthesis because the message below opens one before the
    // section name.
    const char *why = nullptr;
    if (wf.removedSections.count(secName)) {
      why = ") - section discarded by linker";
    } else if (sec.shdr->sh_type != SHT_PROGBITS || !(sec.shdr->sh_flags & SHF_EXECINSTR) ||
               sec.shdr->sh_size == 0) {
      why = ") - not an instruction section";
    } else {
      auto f = model.functionsByAddress.lower_bound(SectionStart(file, member, idx));
      if (f == model.functionsByAddress.end() || SectionEnd(file, member, idx) < f->first)
        why = ") - does not have any function symbols";
    }
    if (why) {
      if (verbose) std::cout << "Skipping " << objName << "(" << secName << why << "\n";
      continue;
    }
    // The first code section accepted in the pass supplies type, flags and alignment for the
    // sections that the writer creates for outlined functions.
    if (!haveFirstCode) {
      haveFirstCode = true;
      codeType = sec.shdr->sh_type;
      codeFlags = sec.shdr->sh_flags;
      codeAlign = sec.shdr->sh_addralign;
    }
    uint32_t base = counter;
    // Each symbol gets the section's base as vma, not its own address; its offset in the section
    // remains in value. The relocations below are treated alike, with the offset in place.off.
    for (auto it = model.symbolsByAddress.lower_bound(SectionStart(file, member, idx));
         it != model.symbolsByAddress.end() && !(SectionEnd(file, member, idx) < it->first); ++it) {
      it->second->vma = base;
      it->second->placed = true;
    }
    for (auto it = model.relocsByPlace.lower_bound(SectionStart(file, member, idx));
         it != model.relocsByPlace.end() && !(SectionEnd(file, member, idx) < it->first); ++it) {
      it->second->vma = base;
      it->second->placed = true;
    }
    DataView data = GetData(sec);
    auto section = std::make_unique<Section>(&model);
    CodeCursor c;
    c.data = data.buf;
    c.end = data.size;
    c.prefix = SectionStart(file, member, idx);
    c.model = &model;
    for (;;) {
      forwardCodeBlock(c);
      if (!c.bytes || c.size == 0) break;
      // Skipped bytes get no block but still use up addresses: a 4-byte skip at 0x1000 puts the
      // next block at 0x1004.
      if (c.skip) {
        counter += c.size;
        continue;
      }
      std::unique_ptr<Block> b;
      if (c.dataKind)
        b = std::make_unique<DataBlock>(c.bytes, c.size, &model, c.addr, counter);
      else
        b = std::make_unique<BasicBlock>(c.bytes, c.size, &model, c.addr, counter);
      vmem.emplace(counter, b.get());
      section->blocks.push_back(std::move(b));
      counter += c.size;
    }
    std::vector<BasicBlock *> basics;
    for (auto &b : section->blocks)
      if (b->isBasicBlock()) basics.push_back(static_cast<BasicBlock *>(b.get()));
    // Runs after the block loop because LookupCreate is given vmem, which by then holds all blocks
    // of this section.
    for (BasicBlock *bb : basics)
      Function::LookupCreate(functions, *section, bb, &model, vmem);
    sections.push_back(std::move(section));
  }
}

// Moves `it` on by n instructions; returns the address reached from `vma`.
uint32_t Step(InstIterator &it, uint32_t vma, uint32_t n) {
  // The length must be added before advance(), which moves the iterator to the next instruction.
  for (uint32_t k = 0; k < n; ++k) {
    vma += it.length();
    it.advance();
  }
  return vma;
}

void Pass::CollectRelativeJumps() {
  for (auto &sec : sections)
    for (auto &b : sec->blocks) {
      if (!b->isBasicBlock() || b->bytes.empty()) continue;
      const uint8_t *base = b->bytes.data();
      for (InstIterator it(base, base + b->bytes.size()); !it.atEnd(); it.advance()) {
        const OLMInstruction &insn = *it;
        uint32_t id = insn.info.id;
        if (insn.info.cls != CondBranchInsn && id != 78 && id != 75) continue;
        uint32_t off = uint32_t(it.cur - base);
        Address a = b->addr;
        a.off += off;
        // A jump with a relocation is left out, since its distance is worked out again from the
        // relocation at link time.
        if (!model.RelocsOfInsn(a, 2).empty()) continue;
        uint32_t vma = b->vma + off;
        // The number of bits in op1mask is the width of the displacement field. Shifting it to the
        // top and back extends the sign: with 8 bits, 0xFE becomes -2, and a jump at 0x100 gets
        // the target 0x100 + 2 - 4 = 0xFE.
        uint32_t bits = __builtin_popcount(insn.info.op1mask);
        int32_t k = int32_t(insn.Operand(1) << (32 - bits)) >> (32 - bits);
        relativeJumps.push_back({vma, vma + 2 + 2 * uint32_t(k)});
      }
    }
}

// Whether replacing the bytes [from, to) changes the distance a relative
// jump without a relocation covers (one that moves along with them, target
// included, keeps it).
bool Pass::BreaksRelativeJump(uint32_t from, uint32_t to) const {
  for (auto [jump, target] : relativeJumps) {
    if (jump >= from && jump + 2 <= to && target >= from && target < to) continue;
    // The distance is counted from the end of the 2-byte jump. A jump at 0x10 to 0x20 spans [0x12,
    // 0x20), so replacing [0x1E, 0x24) breaks it, while [0x20, 0x24) lies behind the target and
    // does not.
    uint32_t lo = std::min(jump + 2, target), hi = std::max(jump + 2, target);
    if (from < hi && lo < to) return true;
  }
  return false;
}

// Called by the outliner for a candidate before it is turned into edits. It answers through its
// reference parameters: costs in info, the instructions to cut off in front in trim, the usable
// length in seqLen, and unusable occurrences overwritten with kDroppedOcc. A seqLen of 0 means
// that nothing is left to outline.
int Pass::OutlineInfo(pa::OutlineInfo &info, uint32_t &seqLen, std::vector<uint32_t> &occPCs,
                      uint32_t &numOccs, uint32_t &trim) {
  info.seqType = 4;
  info.callCost = theArch->GetCallCost(false, false);
  info.returnCost = theArch->GetReturnLength(false, false);
  const uint32_t given = seqLen;
  for (uint32_t pc : occPCs) {
    if (pc == kDroppedOcc) continue;
    // Measured with the length as given, because seqLen may already have been shortened by an
    // earlier occurrence.
    InstSequence s(pc, given, vmem);
    auto [a, l] = s.OfsLenWOPartialITBlocks();
    trim = std::max(trim, a);
    seqLen = std::min(seqLen, l);
    if (seqLen == 0) return 0;
  }
  // A final relative jump or branch without a relocation keeps its
  // displacement in the copy; unless it goes to the sequence's own first
  // instruction it would land outside the new function.
  for (uint32_t pc : occPCs) {
    if (pc == kDroppedOcc) continue;
    InstSequence s(pc, given, vmem);
    InstIterator it = s.first;
    uint32_t startVma = Step(it, pc, trim);
    // seqLen is at least 1 here, since the loop above returns on 0, so this lands on the final
    // instruction of the trimmed sequence.
    uint32_t vma = Step(it, startVma, seqLen - 1);
    const OLMInstruction &insn = *it;
    bool relJump = insn.info.cls == CondBranchInsn || insn.info.id == 78;
    if (relJump) {
      // Turns the pass address into one in the object's section. For a block at vma 0x200 with
      // section offset 0x40, vma 0x20A gives offset 0x4A.
      Address a = s.block->addr;
      a.off += vma - s.block->vma;
      if (model.RelocsOfInsn(a, 2).empty() && insn.GetTargetVMA(vma, {}) != startVma) --seqLen;
    }
    break;
  }
  // Occurrences inside the reach of a relative jump without a relocation
  // stay where they are.
  for (uint32_t &pc : occPCs) {
    // The step above can have reduced seqLen from 1 to 0, and then there is no range left to test.
    if (pc == kDroppedOcc || seqLen == 0) continue;
    InstSequence s(pc, trim + seqLen, vmem);
    InstIterator it = s.first;
    uint32_t from = Step(it, pc, trim);
    uint32_t to = Step(it, from, seqLen);
    if (BreaksRelativeJump(from, to)) {
      // The slot is marked instead of erased, so the other occurrences keep their positions;
      // numOccs counts only those still in use.
      pc = kDroppedOcc;
      --numOccs;
    }
  }
  return 0;
}

// Makes one InsertionEdit for the new function and a ReplacementEdit for each occurrence whose
// address is still free. The first occurrence is the model for the rest: it supplies the body
// bytes, the byte length and the file, member and section that the function is assigned to.
int Pass::ProcessSequence(uint32_t seqLen, const uint32_t *occPCs, uint32_t numOccs) {
  struct Occ {
    uint32_t address;
    Address where;
    std::vector<Relocation *> relocs;
  };
  std::vector<Occ> occs;
  std::vector<uint8_t> seqBytes;
  uint32_t byteLen = 0;
  for (uint32_t i = 0; i < numOccs; ++i) {
    InstSequence s(occPCs[i], seqLen, vmem);
    if (i == 0) {
      seqBytes.assign(s.first.cur, s.last.cur);
      byteLen = uint32_t(seqBytes.size());
    }
    Address at = s.block->addr;
    at.off += occPCs[i] - s.block->vma;
    // Collected over the whole byte range, since these relocations have to move from the
    // occurrence into the outlined body.
    std::vector<Relocation *> relocs = model.RelocsOfInsn(at, byteLen);
    outlined.insert(relocs.begin(), relocs.end());
    occs.push_back({occPCs[i], at, std::move(relocs)});
  }
  auto ins = std::make_unique<InsertionEdit>();
  // The index is taken before the edit is appended, so it equals the edit's position, and the
  // writer builds the function's name from it.
  ins->index = uint32_t(edits.insertions.size());
  ins->file = occs[0].where.file;
  ins->member = occs[0].where.obj;
  ins->section = occs[0].where.sec;
  ins->body = seqBytes;
  ins->body.insert(ins->body.end(), edits.returnBytes.begin(), edits.returnBytes.end());
  // The plain pointer has to be fetched before ownership moves into the list.
  InsertionEdit *edit = ins.get();
  edits.insertions.push_back(std::move(ins));

  auto sameSection = [](const Address &a, const Address &b) {
    return a.file == b.file && a.obj == b.obj && a.sec == b.sec;
  };
  for (Occ &o : occs) {
    // An address that already has a replacement keeps it, and this occurrence gets no call to the
    // new function.
    if (edits.replacements.count(o.address)) continue;
    auto rep = std::make_unique<ReplacementEdit>();
    rep->edit = edit;
    rep->address = o.address;
    rep->origLen = byteLen;
    rep->location = o.where;
    rep->bytes = edits.callBytes;
    rep->relocations = o.relocs;
    ReplacementEdit *r = rep.get();
    auto it = edits.replacements.emplace(o.address, std::move(rep)).first;
    // shift is the number of bytes removed from the section in front of this edit. If the previous
    // one has shift 6 and replaces 10 bytes by 4, this one gets 6 + 10 - 4 = 12.
    if (it != edits.replacements.begin()) {
      ReplacementEdit *prev = std::prev(it)->second.get();
      if (sameSection(prev->location, r->location))
        r->shift = prev->shift + prev->origLen - uint32_t(prev->bytes.size());
    }
    // Sequences do not arrive in address order, so edits further on in the section must take up
    // the new saving. If 0x40 was entered first with shift 0 and 0x10 now saves 6 bytes, the shift
    // at 0x40 becomes 6. Section addresses are contiguous in the map, so the first edit of another
    // section ends the walk.
    for (auto later = std::next(it); later != edits.replacements.end(); ++later) {
      if (!sameSection(later->second->location, r->location)) break;
      later->second->shift += r->origLen - uint32_t(r->bytes.size());
    }
    edit->replacements.push_back(r);
  }

  Function *fn = Function::Lookup(functions, occPCs[0]);
  if (verbose) {
    std::cout << "In function: \"" << (fn->symbol->name ? *fn->symbol->name : "")
              << "\", ofs from func beginning: 0x" << std::hex << (occPCs[0] - fn->startVma)
              << std::dec << ", seqLen: " << seqLen << ", numOccs: " << numOccs << "\n";
  }
  InstSequence first(occPCs[0], seqLen, vmem);
  for (InstIterator it = first.first; it.cur != first.last.cur; it.advance())
    theArch->PrintInsn(*it);
  return 0;
}

} // namespace

// Runs the steps in a fixed order: every object is read before jumps are collected and code is
// offered to the outliner, the search then fills the edits, and fixups are computed only from the
// finished edits. out receives the paths of the objects that were rewritten.
void runPAPass(FileManager &fm, std::vector<std::string> &out) {
  CodeOutliner outliner(theArch->GetMinSeqLength());
  theArch->Init(OptArch());
  Pass pass;
  for (size_t i = 0; i < fm.workFiles.size(); ++i) {
    const WorkFile &wf = fm.workFiles[i];
    // File numbers start at 1. OutlineWriter counts its paths in the same way, so both must follow
    // the order of fm.workFiles.
    ElfFile ef(wf.workPath.c_str(), uint32_t(i + 1));
    for (; ef.object.name; ef.NextObject())
      pass.ReadObject(ef.object, uint32_t(i + 1), ef.member ? ef.object.memberOffset : 0, wf);
  }

  pass.CollectRelativeJumps();
  for (auto &sec : pass.sections)
    for (auto &b : sec->blocks) {
      if (!b->isBasicBlock() || b->bytes.empty()) continue;
      auto *bb = static_cast<BasicBlock *>(b.get());
      bb->getEligibleInstructions([&](const uint8_t *begin, const uint8_t *end, uint32_t vma) {
        InsnRun run;
        run.begin = begin;
        run.end = end;
        run.vma = vma;
        run.addr = bb->addr;
        // run.addr must name the same instruction as run.vma, so the distance from the block's
        // first byte is added to the block's section address.
        run.addr.off += uint32_t(begin - bb->bytes.data());
        run.model = &pass.model;
        outliner.addInsnSequence(run);
      });
    }

  // Both byte strings must be set before the search starts, because ProcessSequence copies them
  // into the edits during it.
  pass.edits.callBytes = theArch->GetCallBytes();
  pass.edits.returnBytes = theArch->GetReturnBytes();
  outliner.findRepeatedSequences(
      [&pass](OutlineInfo &info, uint32_t &seqLen, std::vector<uint32_t> &pcs, uint32_t &n,
              uint32_t &trim) { return pass.OutlineInfo(info, seqLen, pcs, n, trim); },
      [&pass](uint32_t, uint32_t seqLen, const uint32_t *pcs, uint32_t n) {
        return pass.ProcessSequence(seqLen, pcs, n);
      });

  if (verbose) {
    const OutlinerStats &s = outliner.getStats();
    double pct = s.bytes ? double(s.gain) * 100 / double(s.bytes) : 0.0;
    std::cout << "insns: " << s.insns << " (considered: " << s.considered
              << ", unique: " << s.uniqueInsns << "), seqs: " << s.seqs << ", occs: " << s.occs
              << ", gain: " << s.gain << " of " << s.bytes << "bytes (" << pct
              << " %), elapsed time: " << s.elapsedTime << "\n";
  }

  // Can be built only after the search, which is what fills pass.outlined.
  FixupTable fixups(pass.model, pass.outlined);
  std::vector<ReplacementEdit *> reps;
  // The map yields the edits by ascending address, and reps keeps that order for the writer. Each
  // call passes on the bytes saved, such as 6 when 10 bytes give way to a 4-byte call.
  for (auto &[addr, r] : pass.edits.replacements) {
    fixups.AdjustEntries(r->address, r->origLen - uint32_t(r->bytes.size()));
    reps.push_back(r.get());
  }
  std::vector<std::string> paths;
  for (const WorkFile &w : fm.workFiles)
    paths.push_back(w.workPath);
  OutlineWriter writer(theArch->GetCallRelocType(), theArch->UsesRelaRelocs(), paths, pass.codeType,
                       pass.codeFlags, pass.codeAlign);
  writer.AddReplacementEdits(reps);
  std::vector<InsertionEdit *> inss;
  for (auto &e : pass.edits.insertions)
    inss.push_back(e.get());
  writer.AddInsertionEdits(inss);
  std::vector<Fixup> moved;
  // Entries with a delta of 0 would write back the value already there.
  for (auto &[key, f] : fixups.table)
    if (f.delta) moved.push_back(f);
  writer.AddFixups(moved);
  const auto &inputs = settings.inputs;
  bool stackUsage = std::find(inputs.begin(), inputs.end(), "--trvn-stack-usage") != inputs.end();
  out = writer.WriteObjects(stackUsage);
}

} // namespace pa
