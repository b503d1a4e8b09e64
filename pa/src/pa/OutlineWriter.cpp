// Carries the finished edits and fixups into the object files. The Add methods sort them by file,
// and WriteObjects then handles one file at a time: it creates the outlined functions, puts calls
// in place of the occurrences, corrects relocations and symbols that moved, optionally adds
// stack-usage records, and saves. The symbol indexes returned when the functions are created are
// what the calls and the records refer to, so that step has to come first.
#define PA_SRC "src/pa/OutlineWriter"
#include "pa/OutlineWriter.h"

#include <cstdio>
#include <cstring>

#include "arch/olm/Arch.h"
#include "pa/PAElf.h"
#include "pa/PAException.h"
#include "pa/Settings.h"

namespace pa {

// Both numbers are in hex: run 1 and index 26 give ".__pa__1_1a". The section takes the full name,
// while the symbol leaves out the leading dot.
std::string OutlinedFunctionName(uint32_t run, uint32_t index) {
  char buf[48];
  snprintf(buf, sizeof buf, ".__pa__%x_%x", run, index);
  return buf;
}

OutlineWriter::OutlineWriter(uint32_t callRelocType, bool relaRelocs,
                             std::vector<std::string> objectPaths, uint32_t sectionType,
                             uint32_t sectionFlags, uint32_t sectionAlign)
    : callRelocType(callRelocType), relaRelocs(relaRelocs), objectPaths(std::move(objectPaths)),
      sectionType(sectionType), sectionFlags(sectionFlags), sectionAlign(sectionAlign) {}

void OutlineWriter::AddReplacementEdits(const std::vector<ReplacementEdit *> &edits) {
  // Appending keeps the caller's order within a section, and WriteObjects relies on it being
  // ascending by address.
  for (ReplacementEdit *e : edits)
    replacementEdits[e->location.file][e->location.obj][e->location.sec].push_back(e);
}

void OutlineWriter::AddInsertionEdits(const std::vector<InsertionEdit *> &edits) {
  for (InsertionEdit *e : edits) {
    insertionEdits[e->file][e->member].push_back(e);
    // Names are fixed for all edits up front, because a file that only calls a function needs the
    // name as well.
    functionNames.emplace(e, OutlinedFunctionName(uint32_t(runNumber), e->index));
  }
}

void OutlineWriter::AddFixups(const std::vector<Fixup> &list) {
  for (const Fixup &f : list)
    fixups[f.recordKey.file][f.recordKey.obj].push_back(f);
}

// Creates the functions assigned to this file and returns the symbol index of each; a file without
// any gets an empty map.
std::map<InsertionEdit *, uint32_t> OutlineWriter::ApplyInsertionEdits(ElfWriter &w,
                                                                       uint32_t file) {
  std::map<InsertionEdit *, uint32_t> result;
  auto f = insertionEdits.find(file);
  if (f == insertionEdits.end()) return result;
  for (auto &[member, edits] : f->second)
    for (InsertionEdit *e : edits) {
      const std::string &name = functionNames.at(e);
      uint32_t sec = w.CreateSection(name.c_str(), sectionType, sectionFlags,
                                     uint32_t(e->body.size()), sectionAlign, e->body.data());
      result[e] = w.CreateSymbol(name.c_str() + 1, sec, uint32_t(e->body.size()), 0x12,
                                 theArch->GetOutlinedMark());
      if (e->replacements.empty())
        PA_RAISE("Insertion without replacements.", "ApplyInsertionEdits");
      // The body's relocations are copied from an occurrence in this same file, because their
      // symbol indexes are used unchanged and would mean nothing in another file.
      ReplacementEdit *rep = nullptr;
      for (ReplacementEdit *r : e->replacements)
        if (r->location.file == file) {
          rep = r;
          break;
        }
      if (!rep)
        PA_RAISE("No ReplacementEdit found in file containing InsertionEdit",
                 "ApplyInsertionEdits");
      for (Relocation *r : rep->relocations) {
        // Offsets become relative to the new section: a relocation at 0x54 in an occurrence
        // starting at 0x50 goes to 4.
        Address place{0, 0, sec, r->place.off - rep->location.off};
        uint32_t symIndex = r->symbolKey.off;
        if (!relaRelocs) {
          w.CreateRelocInternal(r->type, place, symIndex);
          continue;
        }
        // If the relocation's target moved, its copy needs the same correction as the original:
        // addend 0x30 with delta 6 becomes 0x2A. The apply flag plays no part here, so an entry
        // that ApplyFixups passes over still counts.
        uint32_t delta = 0;
        auto ff = fixups.find(r->identity.file);
        if (ff != fixups.end()) {
          auto fm = ff->second.find(r->identity.obj);
          if (fm != ff->second.end())
            for (const Fixup &fx : fm->second)
              if (fx.kind == FixRelocAddend && fx.record == r) {
                delta = fx.delta;
                break;
              }
        }
        w.CreateRelocInternal(r->type, place, symIndex, r->addend() - delta);
      }
    }
  return result;
}

void OutlineWriter::ApplyFixups(ElfWriter &w, uint32_t file) {
  auto ff = fixups.find(file);
  if (ff == fixups.end()) return;
  for (auto &[member, list] : ff->second)
    for (const Fixup &f : list) {
      if (!f.apply) continue;
      switch (f.kind) {
      case FixRelocOffset: {
        auto *r = static_cast<Relocation *>(f.record);
        // Written from the offset recorded when the object was read, minus the total delta, so the
        // result does not depend on the order of the fixups.
        w.SetRelocOffset(r->identity, r->place.off - f.delta);
        break;
      }
      case FixRelocAddend: {
        auto *r = static_cast<Relocation *>(f.record);
        w.SetRelocAddend(r->identity, r->addend() - f.delta);
        break;
      }
      case FixSymbolValue: {
        auto *s = static_cast<SymbolRecord *>(f.record);
        uint32_t v = s->value - f.delta;
        w.UpdateSymbol(s->identity(), [v](GElf_Sym &sym) { sym.st_value = v; });
        break;
      }
      case FixSymbolSize: {
        auto *s = static_cast<SymbolRecord *>(f.record);
        uint32_t v = s->size - f.delta;
        w.UpdateSymbol(s->identity(), [v](GElf_Sym &sym) { sym.st_size = v; });
        break;
      }
      default:
        PA_RAISE("Unknown Fixup type", "ApplyFixups");
      }
    }
}

// Rewrites the files that contain at least one replacement and returns their paths; the others are
// neither opened nor listed.
std::vector<std::string> OutlineWriter::WriteObjects(bool stackUsage) {
  std::vector<std::string> written;
  for (size_t i = 0; i < objectPaths.size(); ++i) {
    uint32_t n = uint32_t(i + 1);
    auto reps = replacementEdits.find(n);
    if (reps == replacementEdits.end()) continue;
    ElfWriter w(objectPaths[i].c_str());
    std::map<InsertionEdit *, uint32_t> symbols = ApplyInsertionEdits(w, n);
    for (auto &[member, sections] : reps->second)
      for (auto &[sec, edits] : sections)
        for (ReplacementEdit *e : edits) {
          // Earlier replacements in this section have already shortened it, so the recorded offset
          // is lowered by shift: 0x40 with shift 6 is now at 0x3A. This holds only if the edits
          // are applied in ascending order.
          uint32_t offset = e->location.off - e->shift;
          w.ReplaceData(e->location.sec, offset, e->origLen, e->bytes);
          auto s = symbols.find(e->edit);
          // The function lives in another file, so a symbol in section 0, which ELF treats as
          // undefined, is created. Storing its index lets further calls in this file share it.
          if (s == symbols.end()) {
            const std::string &name = functionNames.at(e->edit);
            s = symbols.emplace(e->edit, w.CreateSymbol(name.c_str() + 1, 0, 0, 0x10, 0)).first;
          }
          Address place{0, 0, e->location.sec, offset};
          if (relaRelocs)
            w.CreateRelocInternal(callRelocType, place, s->second, 0);
          else
            w.CreateRelocInternal(callRelocType, place, s->second);
          // The instructions these relocations applied to are gone from here, so they are turned
          // into the none type; left active, they would patch whatever bytes now stand at that
          // place.
          for (Relocation *r : e->relocations) {
            w.SetRelocOffset(r->identity, 0);
            w.SetRelocType(r->identity, theArch->GetNoneRelocType());
          }
        }
    ApplyFixups(w, n);

    // Stack-usage records of the functions this object defines; the
    // buffers stay alive until Save.
    std::vector<uint8_t> header(14, 0);
    header[0] = 14;
    header[1] = 1;
    std::vector<uint8_t> records;
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    if (stackUsage) {
      for (auto &[edit, symIndex] : symbols) {
        // symbols also holds the undefined ones added for calls into other files, and those get
        // their record in the file that defines them.
        if (edit->file != n) continue;
        pairs.push_back({uint32_t(records.size()), symIndex});
        const std::string &name = functionNames.at(edit);
        // A record is four zero bytes for the relocation below, the name without its dot, a
        // terminating zero and nine more zero bytes. For ".__pa__1_0" that makes 4 + 9 + 1 + 9 =
        // 23, so the next record starts at 23.
        records.insert(records.end(), 4, 0);
        records.insert(records.end(), name.begin() + 1, name.end());
        records.push_back(0);
        records.insert(records.end(), 9, 0);
      }
      if (!records.empty()) {
        auto named = [&w](const char *want) {
          return [&w, want](const Elf32_Shdr &h) {
            const char *nm = GetSectionNameInternal(w.elf, h.sh_name);
            return nm && strcmp(nm, want) == 0 && h.sh_type == SHT_PROGBITS && h.sh_flags == 0;
          };
        };
        uint32_t idx = 0;
        if (!w.FindFirstSection(named(".stack.descriptors.hdr"), idx))
          w.CreateSection(".stack.descriptors.hdr", SHT_PROGBITS, 0, 14, 1, header.data());
        // Offsets in pairs count from the start of records. When the section exists already, the
        // position returned by AppendData has to be added; in a new section they hold as they are.
        uint32_t base = 0;
        if (w.FindFirstSection(named(".stack.descriptors"), idx))
          base = w.AppendData(idx, records.data(), uint32_t(records.size()));
        else
          idx = w.CreateSection(".stack.descriptors", SHT_PROGBITS, 0, uint32_t(records.size()), 1,
                                records.data());
        for (auto &[off, symIndex] : pairs) {
          Address place{0, 0, idx, base + off};
          if (theArch->UsesRelaRelocs())
            w.CreateRelocInternal(theArch->GetData32RelocType(), place, symIndex, 0);
          else
            w.CreateRelocInternal(theArch->GetData32RelocType(), place, symIndex);
        }
      }
    }
    w.Save();
    written.push_back(objectPaths[i]);
  }
  return written;
}

} // namespace pa
