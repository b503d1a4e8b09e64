// ELF reader and writer on libelf.
#define PA_SRC "src/pa/PAElf"
#include "pa/PAElf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "pa/PAException.h"

namespace pa {

// ---------------------------------------------------------------- reader

static void CheckObjectBounds(Elf *elf, uint64_t rawSize);

// Opens either a lone 32-bit object, which becomes the current object at once, or an archive,
// whose first 32-bit ELF member is taken by TakeMember. Any other input raises.
ElfFile::ElfFile(const char *path, uint32_t fileNumber) : path(path), fileNumber(fileNumber) {
  fd = open(path, O_RDONLY);
  if (fd < 0) throw std::system_error(errno, std::generic_category());
  try {
    // libelf refuses elf_begin until the version has been agreed on, so this call has to come
    // first.
    elf_version(EV_CURRENT);
    top = elf_begin(fd, ELF_C_READ, nullptr);
    if (!top) PA_ELF_RAISE("elf_begin", "ElfFile");
    Elf_Kind kind = elf_kind(top);
    if (kind == ELF_K_ELF) {
      object.owner = this;
      if (is32BitElf(top)) {
        // A lone object may use the whole file, so the file size is its bound; an archive member
        // is held to its own size in TakeMember.
        struct stat st;
        if (fstat(fd, &st) != 0) throw std::system_error(errno, std::generic_category());
        CheckObjectBounds(top, uint64_t(st.st_size));
        object.elf = top;
        object.name = path;
      } else {
        // Only archives may carry objects of other classes, passed over.
        PA_RAISE(std::string("not a 32-bit ELF object: '") + path + "'", "ElfFile");
      }
    } else if (kind == ELF_K_AR) {
      object.owner = this;
      TakeMember();
    } else {
      PA_ELF_RAISE("Not an ELF file", "ElfFile");
    }
  } catch (...) {
    // The destructor does not run for a constructor that throws, so everything opened so far is
    // released here. The member goes before the archive descriptor it was opened from.
    if (member) elf_end(member);
    if (top) elf_end(top);
    close(fd);
    throw;
  }
}

ElfFile::~ElfFile() {
  if (member) elf_end(member);
  if (top) elf_end(top);
  if (fd > 0) close(fd);
}

// A cut-off object would otherwise show fewer (or no) sections: its
// section header table and section contents must lie inside its bytes.
static void CheckObjectBounds(Elf *elf, uint64_t rawSize) {
  // Raises unless the header table and the contents of each section end inside rawSize bytes.
  Elf32_Ehdr *eh = elf32_getehdr(elf);
  if (!eh) PA_ELF_RAISE("elf32_getehdr", "ElfFile");
  // The sum is done in 64 bits so that large 32-bit fields cannot wrap past the test. With e_shoff
  // 1000, 10 headers and 40 bytes each, the object needs at least 1400 bytes.
  if (uint64_t(eh->e_shoff) + uint64_t(eh->e_shnum) * eh->e_shentsize > rawSize)
    PA_RAISE("Truncated ELF object", "ElfFile");
  for (Elf_Scn *s = elf_nextscn(elf, nullptr); s; s = elf_nextscn(elf, s)) {
    Elf32_Shdr *h = elf32_getshdr(s);
    if (!h) PA_ELF_RAISE("elf32_getshdr", "ElfFile");
    // A NOBITS section takes no bytes in the file, so its size may rightly exceed what is there.
    if (h->sh_type != SHT_NOBITS && uint64_t(h->sh_offset) + h->sh_size > rawSize)
      PA_RAISE("Truncated ELF object", "ElfFile");
  }
  // Reading the error code also clears it, so a leftover code from the walk is not reported by a
  // later raise.
  elf_errno();
}

// False means an ELF object of another class, which TakeMember skips and the constructor refuses.
// An unreadable identification raises instead.
bool ElfFile::is32BitElf(Elf *elf) {
  const char *ident = elf_getident(elf, nullptr);
  if (!ident) PA_ELF_RAISE("elf_getident", "is32BitElf");
  return ident[EI_CLASS] == ELFCLASS32;
}

// Takes the next member of the archive that is a 32-bit ELF object. The
// archive's index, its long-name table and other non-ELF members are
// passed over.
void ElfFile::TakeMember() {
  // Each turn opens the member at the archive's current position. One that does not fit is stepped
  // over and closed; one that fits stays open as the current object until NextObject.
  for (;;) {
    Elf *m = elf_begin(fd, ELF_C_READ, top);
    if (!m) {
      elf_errno(); // the end of the walk leaves an error pending
      // A null object.elf is how callers learn that there are no more objects.
      object.elf = nullptr;
      object.name = nullptr;
      // libelf ends the walk silently at a cut-off or garbled member
      // header: the members must reach the end of the file (odd sizes
      // padded by one byte).
      struct stat st;
      if (fstat(fd, &st) != 0) throw std::system_error(errno, std::generic_category());
      // walkEnd is the furthest end stated by a member header. If the last member starts at 68
      // with size 5, walkEnd is 73: files of 73 or 74 bytes pass, and any other size raises.
      if (uint64_t(st.st_size) != walkEnd && uint64_t(st.st_size) != walkEnd + 1)
        PA_RAISE("Truncated archive", "TakeMember");
      return;
    }
    // The member's size as its header states it (libelf cuts it down to
    // the bytes present).
    int64_t base = int64_t(elf_getbase(m));
    char size[11] = {};
    // A member's 60-byte header lies right before its data, with the decimal size in ten
    // characters at offset 48. For data at 68 the header starts at 8 and the size is read at 56.
    // The eleventh byte of the buffer stays zero, so strtoull stops there.
    if (base >= 60 && pread(fd, size, 10, base - 60 + 48) == 10)
      walkEnd = std::max<uint64_t>(walkEnd, uint64_t(base) + strtoull(size, nullptr, 10));
    // The kind is tested first, so the class is asked only of real ELF members.
    if (elf_kind(m) == ELF_K_ELF && is32BitElf(m)) {
      // FillObject has to run before the bounds check: it sets the memberSize used there and
      // records the descriptor for cleanup should the check raise.
      FillObject(m);
      CheckObjectBounds(m, object.memberSize);
      return;
    }
    // elf_next moves the archive's position by means of this descriptor, so it must come before
    // elf_end.
    elf_next(m);
    elf_end(m);
  }
}

void ElfFile::FillObject(Elf *m) {
  // Stored before anything below can throw, so that the destructor or the constructor's catch
  // block closes the descriptor.
  member = m;
  object.elf = m;
  Elf_Arhdr *hdr = elf_getarhdr(m);
  if (!hdr) PA_ELF_RAISE("elf_getarhdr", "FillObject");
  // The name belongs to libelf's archive header for this member, so it must not be used once
  // NextObject has closed the member.
  object.name = hdr->ar_name;
  // The offset is that of the member's data, past its header, counted from the start of the
  // archive. A base of zero or a failed lookup for the archive itself counts as 0, so a first
  // member whose header is at 8 gives 68.
  int64_t off = int64_t(elf_getbase(m)) - (elf_getbase(top) > 0 ? int64_t(elf_getbase(top)) : 0);
  if (off < 0) throw std::out_of_range("elf_getbase offset was negative");
  if (off > 0xFFFFFFFFll) throw std::out_of_range("elf_getbase offset too large");
  // Offset and size are kept in 32 bits, so larger values are refused here rather than cut off.
  if (uint64_t(hdr->ar_size) > 0xFFFFFFFFull)
    PA_RAISE("archive member of 4 GiB or more", "FillObject");
  object.memberOffset = uint32_t(off);
  object.memberSize = uint32_t(hdr->ar_size);
}

void ElfFile::NextObject() {
  // With no open member this was a lone object, or the archive walk is already over. Either way
  // the object is cleared, and further calls change nothing more.
  if (!member) {
    object.elf = nullptr;
    object.name = nullptr;
    return;
  }
  // Closing the member ends the life of the handles and pointers taken from it, among them the
  // sections got through GetSection.
  elf_next(member);
  elf_end(member);
  // Cleared before TakeMember, which may throw; otherwise the destructor would close the same
  // descriptor a second time.
  member = nullptr;
  TakeMember();
}

// Valid only while an archive member is current. It raises for a lone object and after the end of
// the walk, as currentObjectSize does.
uint32_t ElfFile::currentObjectOffset() const {
  if (!member) PA_ELF_RAISE("Not an archive file", "currentObjectOffset");
  return object.memberOffset;
}

uint32_t ElfFile::currentObjectSize() const {
  if (!member) PA_ELF_RAISE("Not an archive file", "currentObjectSize");
  return object.memberSize;
}

// The count includes the null section at index 0, so the usable indices run from 0 to one below
// the result.
uint32_t NumSections(const ElfObject &obj) {
  size_t n = 0;
  if (elf_getshdrnum(obj.elf, &n) != 0) PA_ELF_RAISE("elf_getshdrnum", "NumSections");
  return uint32_t(n);
}

// The result only borrows: it points at obj itself and at libelf's section and header. It must not
// outlive obj or the descriptor behind it.
ElfSection GetSection(const ElfObject &obj, uint32_t index) {
  ElfSection s;
  s.index = index;
  s.object = &obj;
  s.scn = elf_getscn(obj.elf, index);
  if (!s.scn) PA_ELF_RAISE("elf_getscn", "GetSection");
  s.shdr = elf32_getshdr(s.scn);
  if (!s.shdr) PA_ELF_RAISE("elf32_getshdr", "GetSection");
  return s;
}

// A text inside a data block, or none when no NUL ends it there.
static const char *TextAt(const Elf_Data *d, size_t off) {
  // The offset must be below d_size and d_buf must not be null, which both callers test first;
  // otherwise the length given to memchr would wrap.
  const char *p = static_cast<const char *>(d->d_buf) + off;
  return memchr(p, 0, d->d_size - off) ? p : nullptr;
}

// Takes the writer's descriptor as well as the reader's, so it must also find names appended since
// the file was opened. Null means that no terminated text exists at the offset.
const char *GetSectionNameInternal(Elf *elf, uint32_t nameOffset) {
  size_t ndx = 0;
  if (elf_getshdrstrndx(elf, &ndx) != 0)
    PA_ELF_RAISE("elf_getshdrstrndx", "GetSectionNameInternal");
  Elf_Scn *scn = elf_getscn(elf, ndx);
  if (!scn) PA_ELF_RAISE("elf_getscn", "GetSectionNameInternal");
  Elf_Data *d = elf_getdata(scn, nullptr);
  if (!d) PA_ELF_RAISE("elf_getdata", "GetSectionNameInternal");
  size_t off = nameOffset;
  // Names added by the writer sit in later data blocks of the table.
  while (d) {
    // The offset is reduced by each block passed. With a first block of 100 bytes, name offset 100
    // becomes offset 0 of the second block, the first name added by the writer.
    if (off < d->d_size) return d->d_buf ? TextAt(d, off) : nullptr;
    off -= d->d_size;
    d = elf_getdata(scn, d);
  }
  return nullptr;
}

// The view covers the section's first data block and points into libelf's buffer, so it lasts only
// as long as the descriptor and owns nothing.
DataView GetData(const ElfSection &sec) {
  Elf_Data *d = elf_getdata(sec.scn, nullptr);
  if (!d) PA_ELF_RAISE("elf_getdata", "GetData");
  return {static_cast<const uint8_t *>(d->d_buf), uint32_t(d->d_size)};
}

const char *GetSymbolName(const ElfObject &obj, const GElf_Sym &sym, const Elf32_Shdr &symtab) {
  // sh_link of a symbol table holds the index of the string table with its names.
  Elf_Scn *scn = elf_getscn(obj.elf, symtab.sh_link);
  if (!scn) PA_ELF_RAISE("elf_getscn", "GetSymbolName");
  Elf_Data *d = elf_getdata(scn, nullptr);
  if (!d) PA_ELF_RAISE("elf_getdata", "GetSymbolName");
  const char *name = (sym.st_name < d->d_size && d->d_buf) ? TextAt(d, sym.st_name) : nullptr;
  // Section symbols usually carry no name of their own, so they take the name of the section they
  // stand for. Index 0 is the undefined section and is left alone. The result may still be null.
  if (GELF_ST_TYPE(sym.st_info) == STT_SECTION && (!name || !*name) && sym.st_shndx != 0) {
    ElfSection s = GetSection(obj, sym.st_shndx);
    name = GetSectionNameInternal(obj.elf, s.shdr->sh_name);
  }
  return name;
}

uint32_t TableEntryCount(const Elf32_Shdr &shdr, const char *function) {
  // The zero test comes first and so guards the division. A size of 36 with entries of 12 gives 3,
  // 40 raises, and an empty table gives 0.
  if (shdr.sh_entsize == 0 || shdr.sh_size % shdr.sh_entsize != 0)
    throw PAException("Bad entry size of table section", PA_SRC, __LINE__, function);
  return shdr.sh_size / shdr.sh_entsize;
}

// Leaves the iterator on the first relevant relocation section, so a caller can read the current
// entry before the first Advance.
RelocIterator::RelocIterator(const ElfObject &obj) : elf(obj.elf) {
  GetNextRelocationSection();
}

void RelocIterator::GetNextRelocationSection() {
  // Null data means the walk is over. It is set again only as the last step for a section that
  // fits, so a raise on the way leaves no half-set position.
  data = nullptr;
  for (uint32_t idx = sectionIndex + 1;; ++idx) {
    Elf_Scn *scn = elf_getscn(elf, idx);
    if (!scn) {
      elf_errno(); // expected end of the walk
      sectionIndex = idx;
      return;
    }
    shdr = nullptr;
    shdr = elf32_getshdr(scn);
    if (!shdr) PA_ELF_RAISE("elf32_getshdr", "GetNextRelocationSection");
    // sh_info of a relocation section is the index of the section it patches. Relocations for
    // sections that are not loaded, such as debug data, are skipped here.
    if ((shdr->sh_type == SHT_REL || shdr->sh_type == SHT_RELA) &&
        targetsRelevantSection(shdr->sh_info)) {
      Elf_Data *d = elf_getdata(scn, nullptr);
      if (!d) PA_ELF_RAISE("elf_getdata", "GetNextRelocationSection");
      count = TableEntryCount(*shdr, "GetNextRelocationSection");
      entryIndex = 0;
      // The next search resumes one past this index.
      sectionIndex = idx;
      data = d;
      return;
    }
  }
}

// Relevant targets are those loaded at run time, and .stack.descriptors, which is accepted by name
// even without the ALLOC flag.
bool RelocIterator::targetsRelevantSection(uint32_t target) {
  Elf_Scn *scn = elf_getscn(elf, target);
  if (!scn) PA_ELF_RAISE("elf_getscn", "targetsRelevantSection");
  Elf32_Shdr *h = elf32_getshdr(scn);
  if (!h) PA_ELF_RAISE("elf32_getshdr", "targetsRelevantSection");
  if (h->sh_flags & SHF_ALLOC) return true;
  const char *name = GetSectionNameInternal(elf, h->sh_name);
  return name && strcmp(name, ".stack.descriptors") == 0;
}

// Returns false once the walk is over; otherwise it rebuilds entry from the current position
// without moving, so repeated calls give the same entry.
bool RelocIterator::GetCurrentRelocation() {
  if (!data) return false;
  // A REL entry has no addend to store, so without this reset it would show that of a RELA entry
  // read before it.
  entry = RelocEntry{};
  entry.sectionType = shdr->sh_type;
  entry.targetSection = shdr->sh_info;
  entry.entryIndex = uint32_t(entryIndex);
  entry.relocSection = sectionIndex;
  entry.symbolTable = shdr->sh_link;
  if (shdr->sh_type == SHT_REL) {
    GElf_Rel r;
    if (!gelf_getrel(data, int(entryIndex), &r))
      PA_ELF_RAISE("gelf_getrel", "GetCurrentRelocation");
    entry.offset = uint32_t(r.r_offset);
    entry.info = r.r_info;
  } else {
    GElf_Rela r;
    if (!gelf_getrela(data, int(entryIndex), &r))
      PA_ELF_RAISE("gelf_getrela", "GetCurrentRelocation");
    entry.offset = uint32_t(r.r_offset);
    entry.info = r.r_info;
    entry.addend = uint32_t(r.r_addend);
  }
  return true;
}

// Stepping past the last entry of a section moves on to the next relevant one, so callers see one
// continuous sequence.
void RelocIterator::Advance() {
  if (++entryIndex >= count) GetNextRelocationSection();
}

// Walks the first SHT_SYMTAB section. Symbol 0 is loaded here already, so the first Advance moves
// to symbol 1.
SymbolIterator::SymbolIterator(const ElfObject &obj) {
  Elf_Scn *s = nullptr;
  while ((s = elf_nextscn(obj.elf, s)) != nullptr) {
    Elf32_Shdr *h = elf32_getshdr(s);
    if (h && h->sh_type == SHT_SYMTAB) break;
  }
  elf_errno();
  if (!s) return;
  scn = s;
  shdr = elf32_getshdr(s);
  symbolTable = uint32_t(elf_ndxscn(s));
  data = elf_getdata(s, nullptr);
  if (!data) return;
  count = TableEntryCount(*shdr, "SymbolIterator");
  // A table that is empty or whose first entry cannot be read is treated like a missing one: data
  // goes back to null.
  if (count == 0 || !gelf_getsym(data, 0, &symbol)) {
    data = nullptr;
    return;
  }
  symbolIndex = 0;
  nextIndex = 1;
}

void SymbolIterator::Advance() {
  if (nextIndex >= count) {
    // One past count means finished, while nextIndex equal to count still has the last symbol
    // current. With 3 symbols nextIndex goes 1, 2, 3 for symbols 0, 1, 2 and then 4.
    nextIndex = count + 1;
    return;
  }
  Read();
}

void SymbolIterator::Read() {
  // nextIndex moves on even if the read fails, so one bad entry cannot stall the walk.
  uint32_t idx = uint32_t(nextIndex++);
  if (gelf_getsym(data, int(idx), &symbol)) {
    symbolIndex = idx;
  } else {
    // An unreadable entry shows as an all-zero symbol.
    symbol = GElf_Sym{};
    symbolIndex = 0;
    symbolTable = 0;
    scn = nullptr;
  }
}

// ---------------------------------------------------------------- writer

ElfWriter::ElfWriter(const char *path) : path(path) {
  // The file is edited in place, so it is opened for writing; changes stay in memory until Save.
  fd = open(path, O_RDWR);
  if (fd < 0) throw std::system_error(errno, std::generic_category());
  elf_version(EV_CURRENT);
  elf = elf_begin(fd, ELF_C_RDWR, nullptr);
  if (!elf) {
    close(fd);
    PA_ELF_RAISE("elf_begin", "ElfWriter");
  }
  Elf_Kind k = elf_kind(elf);
  if (k != ELF_K_ELF && k != ELF_K_AR) {
    // The destructor will not run after a throw from here, so both handles are released by hand.
    elf_end(elf);
    close(fd);
    PA_ELF_RAISE("Not an ELF file", "ElfWriter");
  }
  // libelf reads the section headers lazily; once a section has been
  // added it would read one header too many, so read them all now.
  if (k == ELF_K_ELF) {
    for (Elf_Scn *s = elf_nextscn(elf, nullptr); s; s = elf_nextscn(elf, s))
      elf32_getshdr(s);
    elf_errno();
  }
}

ElfWriter::~ElfWriter() {
  // The buffers lent to libelf are held by members, which are destroyed after this body and so are
  // still valid here. Changes not written by Save are lost.
  elf_end(elf);
  if (fd > 0) close(fd);
}

void ElfWriter::Save() {
  // libelf reads the lent names and records at this point, so each of them has to be alive and
  // unmoved until this call returns.
  if (elf_update(elf, ELF_C_WRITE) == -1) PA_ELF_RAISE("elf_update", "Save");
}

Elf32_Shdr *ElfWriter::FindFirstSection(const std::function<bool(const Elf32_Shdr &)> &pred,
                                        uint32_t &index) {
  // The search starts at 1 to leave out the null section. If nothing matches, index keeps its old
  // value, so callers must test the returned pointer.
  for (Elf_Scn *s = elf_getscn(elf, 1); s; s = elf_nextscn(elf, s)) {
    Elf32_Shdr *h = elf32_getshdr(s);
    if (!h) PA_ELF_RAISE("elf32_getshdr", "FindFirstSection");
    if (pred(*h)) {
      index = uint32_t(elf_ndxscn(s));
      return h;
    }
  }
  elf_errno();
  return nullptr;
}

// Adds a section in three steps: fill its header, append its name to the section name table,
// attach its contents. Neither name nor data is copied; both must stay valid until Save. Returns
// the index of the new section.
uint32_t ElfWriter::CreateSection(const char *name, uint32_t type, uint32_t flags, uint32_t size,
                                  uint32_t entsize, uint32_t align, uint32_t info, uint32_t link,
                                  void *data, Elf_Type dtype) {
  Elf_Scn *scn = elf_newscn(elf);
  if (!scn) PA_ELF_RAISE("elf_newscn", "CreateSection");
  Elf32_Shdr *h = elf32_getshdr(scn);
  if (!h) PA_ELF_RAISE("elf32_getshdr", "CreateSection");
  h->sh_type = type;
  h->sh_flags = flags;
  h->sh_size = size;
  h->sh_entsize = entsize;
  h->sh_addralign = align;
  h->sh_info = info;
  h->sh_link = link;
  size_t strndx = 0;
  if (elf_getshdrstrndx(elf, &strndx) != 0) PA_ELF_RAISE("elf_getshdrstrndx", "CreateSection");
  Elf_Scn *strscn = elf_getscn(elf, strndx);
  if (!strscn) PA_ELF_RAISE("elf_getscn", "CreateSection");
  if (!elf32_getshdr(strscn)) PA_ELF_RAISE("elf32_getshdr", "CreateSection");
  // The place where the name lands is the value sh_name needs. In a table of 100 bytes,
  // ".rel.text" takes 10 with its NUL and sh_name becomes 100.
  h->sh_name = AppendData(uint32_t(strndx), const_cast<char *>(name), uint32_t(strlen(name) + 1));
  uint32_t index = uint32_t(elf_ndxscn(scn));
  // Index 0 is the null section, so no new section can have it and it signals a failure.
  if (index == 0) PA_ELF_RAISE("elf_ndxscn", "CreateSection");
  InitData(index, data, size, align, dtype);
  return index;
}

uint32_t ElfWriter::CreateSection(const char *name, uint32_t type, uint32_t flags, uint32_t size,
                                  uint32_t align, void *data) {
  // Plain bytes need no table fields, so info and link are 0 and libelf writes the contents
  // without converting them.
  return CreateSection(name, type, flags, size, 1, align, 0, 0, data, ELF_T_BYTE);
}

// Attaches buf as a data block without copying it. No block offset is set, which suits the freshly
// made, still empty section CreateSection passes; AppendData serves sections that already have
// contents.
void ElfWriter::InitData(uint32_t index, void *buf, uint32_t size, uint32_t align, Elf_Type dtype) {
  Elf_Scn *scn = elf_getscn(elf, index);
  if (!scn) PA_ELF_RAISE("elf_getscn", "InitData");
  Elf_Data *d = elf_newdata(scn);
  if (!d) PA_ELF_RAISE("elf_newdata", "InitData");
  d->d_buf = buf;
  d->d_size = size;
  d->d_align = align;
  d->d_type = dtype;
}

// Adds a block behind the existing ones and returns the offset at which it starts, from which
// callers derive a name offset or a symbol index. The buffer is borrowed until Save.
uint32_t ElfWriter::AppendData(uint32_t index, void *buf, uint32_t size) {
  Elf_Scn *scn = elf_getscn(elf, index);
  if (!scn) PA_ELF_RAISE("elf_getscn", "AppendData");
  Elf_Data *first = elf_getdata(scn, nullptr);
  if (!first) PA_ELF_RAISE("elf_getdata", "AppendData");
  // Only block sizes are added, with no padding. The symbol and relocation records appended here
  // are 16, 8 or 12 bytes long, so 4-byte alignment leaves no gaps between them.
  uint64_t off = 0;
  for (Elf_Data *d = first; d; d = elf_getdata(scn, d))
    off += d->d_size;
  Elf_Data *nd = elf_newdata(scn);
  if (!nd) PA_ELF_RAISE("elf_newdata", "AppendData");
  nd->d_align = first->d_align;
  // elfutils keeps the block where d_off says, so it must follow the others.
  nd->d_off = int64_t(off);
  // The type is taken over from the first block so that libelf converts the new records to the
  // file's byte order just like the old ones.
  nd->d_type = first->d_type;
  nd->d_version = first->d_version;
  nd->d_buf = buf;
  nd->d_size = size;
  return uint32_t(off);
}

// Appends the name to the linked string table and a record to the symbol table, then returns the
// new symbol's index. The caller's name is not copied and must last until Save; the record is kept
// by this object.
uint32_t ElfWriter::CreateSymbol(const char *name, uint32_t section, uint32_t size, uint8_t info,
                                 uint8_t other) {
  uint32_t symIdx = 0;
  Elf32_Shdr *symtab = FindFirstSection(IsSymtab, symIdx);
  if (!symtab) PA_RAISE("Unable to find symtab section", "CreateSymbol");
  uint32_t strIdx = symtab->sh_link;
  Elf_Scn *strscn = elf_getscn(elf, strIdx);
  if (!strscn) PA_ELF_RAISE("elf_getscn", "CreateSymbol");
  if (!elf32_getshdr(strscn)) PA_ELF_RAISE("elf32_getshdr", "CreateSymbol");
  uint32_t stName = AppendData(strIdx, const_cast<char *>(name), uint32_t(strlen(name) + 1));
  // The record gets its own heap allocation because libelf keeps its address. Moving the pointer
  // into symbolRecords, or growing that list, leaves the record where it is.
  auto rec = std::make_unique<uint8_t[]>(sizeof(Elf32_Sym));
  Elf32_Sym sym{};
  sym.st_name = stName;
  sym.st_value = 0;
  sym.st_size = size;
  sym.st_info = info;
  sym.st_other = other;
  sym.st_shndx = uint16_t(section);
  memcpy(rec.get(), &sym, sizeof sym);
  uint32_t off = AppendData(symIdx, rec.get(), sizeof(Elf32_Sym));
  symbolRecords.push_back(std::move(rec));
  // Turns the byte offset into an index: a table of 10 symbols is 160 bytes long, so the new one
  // starts at 160 and has index 10.
  return off / sizeof(Elf32_Sym);
}

// identity.off is a symbol index, not a byte offset. Only the table's first data block is
// searched, so the symbol must be one the file already had, not one added by CreateSymbol.
void ElfWriter::UpdateSymbol(const Address &identity,
                             const std::function<void(GElf_Sym &)> &change) {
  uint32_t symIdx = 0;
  if (!FindFirstSection(IsSymtab, symIdx))
    PA_RAISE("Unable to find symtab section", "UpdateSymbol");
  Elf_Scn *scn = elf_getscn(elf, symIdx);
  if (!scn) PA_ELF_RAISE("elf_getscn", "UpdateSymbol");
  Elf_Data *d = elf_getdata(scn, nullptr);
  if (!d) PA_ELF_RAISE("elf_getdata", "UpdateSymbol");
  GElf_Sym sym;
  if (!gelf_getsym(d, int(identity.off), &sym)) PA_ELF_RAISE("gelf_getsym", "UpdateSymbol");
  // The callback works on a copy; nothing reaches the table until gelf_update_sym stores it.
  change(sym);
  if (!gelf_update_sym(d, int(identity.off), &sym)) PA_ELF_RAISE("gelf_update_sym", "UpdateSymbol");
}

// Creates the relocation section for place.sec with record as its first entry. The record stays
// owned by the caller, which stores it in relocRecords.
void ElfWriter::NewRelocSection(bool rela, const Address &place, void *record) {
  Elf_Scn *scn = elf_getscn(elf, place.sec);
  if (!scn) PA_ELF_RAISE("elf_getscn", "CreateRelocInternal");
  Elf32_Shdr *h = elf32_getshdr(scn);
  if (!h) PA_ELF_RAISE("elf32_getshdr", "CreateRelocInternal");
  const char *target = GetSectionNameInternal(elf, h->sh_name);
  // The name is the prefix plus the target's name, so ".text" gives ".rel.text" or ".rela.text".
  // libelf keeps a pointer to the characters, so strings in relocSectionNames must keep their
  // address until Save.
  relocSectionNames.push_back(std::string(rela ? ".rela" : ".rel") + (target ? target : ""));
  uint32_t symIdx = 0;
  if (!FindFirstSection(IsSymtab, symIdx))
    PA_RAISE("Unable to find symtab section", "CreateRelocInternal");
  uint32_t sz = rela ? sizeof(Elf32_Rela) : sizeof(Elf32_Rel);
  // sh_info names the patched section and sh_link the symbol table, the same fields by which
  // FindFirstSection and RelocIterator find the section later.
  CreateSection(relocSectionNames.back().c_str(), rela ? SHT_RELA : SHT_REL, SHF_INFO_LINK, sz, sz,
                4, place.sec, symIdx, record, rela ? ELF_T_RELA : ELF_T_REL);
}

// Adds a relocation without addend. place.sec is the section to patch and place.off the byte
// offset in it. The first REL section for that target is extended, and one is created if there is
// none.
void ElfWriter::CreateRelocInternal(uint32_t type, const Address &place, uint32_t symbol) {
  auto rec = std::make_unique<uint8_t[]>(sizeof(Elf32_Rel));
  // The symbol index goes above the low eight bits and the type into them: symbol 5 with type 2
  // gives 0x502.
  Elf32_Rel r{place.off, ELF32_R_INFO(symbol, type & 0xFF)};
  memcpy(rec.get(), &r, sizeof r);
  uint32_t idx = 0;
  auto pred = [&](const Elf32_Shdr &h) { return h.sh_type == SHT_REL && h.sh_info == place.sec; };
  if (FindFirstSection(pred, idx))
    AppendData(idx, rec.get(), sizeof r);
  else
    NewRelocSection(false, place, rec.get());
  relocRecords.push_back(std::move(rec));
}

// The RELA form of the method above. It looks only for RELA sections, so a target that has just a
// REL section gets a second relocation section.
void ElfWriter::CreateRelocInternal(uint32_t type, const Address &place, uint32_t symbol,
                                    uint32_t addend) {
  auto rec = std::make_unique<uint8_t[]>(sizeof(Elf32_Rela));
  // The addend is stored as signed, so 0xFFFFFFFC is written as -4.
  Elf32_Rela r{place.off, ELF32_R_INFO(symbol, type & 0xFF), int32_t(addend)};
  memcpy(rec.get(), &r, sizeof r);
  uint32_t idx = 0;
  auto pred = [&](const Elf32_Shdr &h) { return h.sh_type == SHT_RELA && h.sh_info == place.sec; };
  if (FindFirstSection(pred, idx))
    AppendData(idx, rec.get(), sizeof r);
  else
    NewRelocSection(true, place, rec.get());
  relocRecords.push_back(std::move(rec));
}

// Reads entry `index` of a REL or RELA section, lets `change` alter it and
// writes it back.
static void EditReloc(Elf_Scn *scn, uint32_t type, uint32_t index, const char *func,
                      const std::function<void(GElf_Rela &)> &change) {
  // Only the first data block is edited, so index must name an entry the file already had. The
  // exceptions are built directly to carry the caller's name in func.
  Elf_Data *d = elf_getdata(scn, nullptr);
  if (!d) throw ElfErrorExn("elf_getdata", __LINE__, func);
  if (type == SHT_REL) {
    GElf_Rel r;
    if (!gelf_getrel(d, int(index), &r)) throw ElfErrorExn("elf_getrel", __LINE__, func);
    // A REL entry is widened to RELA with addend 0 so that one kind of callback serves both.
    // Offset and info are copied back; a changed addend would be dropped.
    GElf_Rela ra{r.r_offset, r.r_info, 0};
    change(ra);
    r.r_offset = ra.r_offset;
    r.r_info = ra.r_info;
    if (!gelf_update_rel(d, int(index), &r)) throw ElfErrorExn("elf_updaterel", __LINE__, func);
  } else {
    GElf_Rela r;
    if (!gelf_getrela(d, int(index), &r)) throw ElfErrorExn("elf_getrela", __LINE__, func);
    change(r);
    if (!gelf_update_rela(d, int(index), &r)) throw ElfErrorExn("elf_updaterela", __LINE__, func);
  }
}

// Here id.sec is the relocation section itself and id.off the entry's index, unlike the place
// given to CreateRelocInternal, which is the patched location.
void ElfWriter::SetRelocOffset(const Address &id, uint32_t offset) {
  Elf_Scn *scn = elf_getscn(elf, id.sec);
  if (!scn) PA_ELF_RAISE("elf_getscn", "SetRelocOffset");
  Elf32_Shdr *h = elf32_getshdr(scn);
  if (!h) PA_ELF_RAISE("elf32_getshdr", "SetRelocOffset");
  if (h->sh_type != SHT_REL && h->sh_type != SHT_RELA)
    PA_RAISE("address is not in a reloc section", "SetRelocOffset");
  EditReloc(scn, h->sh_type, id.off, "SetRelocOffsetInternal",
            [&](GElf_Rela &r) { r.r_offset = offset; });
}

void ElfWriter::SetRelocType(const Address &id, uint32_t type) {
  Elf_Scn *scn = elf_getscn(elf, id.sec);
  if (!scn) PA_ELF_RAISE("elf_getscn", "SetRelocType");
  Elf32_Shdr *h = elf32_getshdr(scn);
  if (!h) PA_ELF_RAISE("elf32_getshdr", "SetRelocType");
  if (h->sh_type != SHT_REL && h->sh_type != SHT_RELA)
    PA_RAISE("address is not in a reloc section", "SetRelocType");
  // libelf's general form keeps the symbol in the upper 32 bits of r_info and the type in the
  // lower 32, whatever the file's class. Setting type 3 in 0x500000002 gives 0x500000003, with
  // symbol 5 kept.
  EditReloc(scn, h->sh_type, id.off, "SetRelocTypeInternal",
            [&](GElf_Rela &r) { r.r_info = (r.r_info & 0xFFFFFFFF00000000ull) | (type & 0xFF); });
}

void ElfWriter::SetRelocAddend(const Address &id, uint32_t addend) {
  Elf_Scn *scn = elf_getscn(elf, id.sec);
  if (!scn) PA_ELF_RAISE("elf_getscn", "SetRelocAddend");
  Elf32_Shdr *h = elf32_getshdr(scn);
  if (!h) PA_ELF_RAISE("elf32_getshdr", "SetRelocAddend");
  // Only RELA entries have an addend field; for REL the value lies in the patched bytes, so such a
  // section is refused.
  if (h->sh_type != SHT_RELA) PA_RAISE("address is not in a reloca section", "SetRelocAddend");
  EditReloc(scn, SHT_RELA, id.off, "SetRelocAddend",
            [&](GElf_Rela &r) { r.r_addend = int32_t(addend); });
}

// Overwrites oldLen bytes with repl and closes the gap. With 20 bytes, offset 4, oldLen 6 and a
// 2-byte replacement, the 10 bytes from offset 10 move to 6 and 16 remain. Symbols and relocations
// beyond the gap are not adjusted here, and later calls must use the shifted offsets.
void ElfWriter::ReplaceData(uint32_t section, uint32_t offset, uint32_t oldLen,
                            const std::vector<uint8_t> &repl) {
  if (repl.size() > oldLen)
    PA_RAISE("Replacement cannot be longer than original sequence", "ReplaceData");
  Elf_Scn *scn = elf_getscn(elf, section);
  if (!scn) PA_ELF_RAISE("elf_getscn", "ReplaceData");
  Elf_Data *d = elf_getdata(scn, nullptr);
  if (!d) PA_ELF_RAISE("elf_getdata", "ReplaceData");
  // Added in 64 bits so the sum cannot wrap. Passing this test also keeps the tail length computed
  // below from going negative.
  if (uint64_t(offset) + oldLen > d->d_size)
    PA_RAISE("Cannot replace contents past section length", "ReplaceData");
  uint8_t *buf = static_cast<uint8_t *>(d->d_buf);
  // An empty replacement is a plain deletion; its data pointer may be null and is not handed to
  // memcpy.
  if (!repl.empty()) memcpy(buf + offset, repl.data(), repl.size());
  // Source and destination can overlap, which memmove allows and memcpy does not.
  memmove(buf + offset + repl.size(), buf + offset + oldLen, d->d_size - offset - oldLen);
  // libelf does not notice direct writes to its buffer, so without the flag the change could be
  // left out of the file.
  elf_flagdata(d, ELF_C_SET, ELF_F_DIRTY);
  d->d_size -= oldLen - repl.size();
}

} // namespace pa
