/*
 * Drives PowerBuilder's library interface through a table of function pointers filled at load
 * time. All state sits in one global: the loaded modules, the session, the last result, the owner
 * of message boxes and the directory last listed. PbOrcaLoad must succeed before the operations
 * that call the interface, since these use the table and session directly. Kinds of entries are
 * bits in the program and numbers in the interface, and are converted at each call. Creating an
 * application strings together copy, export, a fresh session, import and delete.
 */
#include "tools/pb/orca.h"

#include <array>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/window.h"
#include "res/tools/pb/orca.h"
#include "ui/message_box.h"

namespace {

constexpr std::size_t kNameLimit = 40;
constexpr std::size_t kCommentsLimit = 255;

// The names under which the interface's library offers the functions, in the order of the table.
constexpr std::array<const char*, 12> kFunctionNames = {"PBORCA_SessionOpen",
                                                        "PBORCA_SessionClose",
                                                        "PBORCA_SessionGetError",
                                                        "PBORCA_SessionSetLibraryList",
                                                        "PBORCA_SessionSetCurrentAppl",
                                                        "PBORCA_LibraryCreate",
                                                        "PBORCA_LibraryDirectory",
                                                        "PBORCA_LibraryEntryCopy",
                                                        "PBORCA_LibraryEntryDelete",
                                                        "PBORCA_LibraryEntryExport",
                                                        "PBORCA_LibraryEntryInformation",
                                                        "PBORCA_CompileEntryImport"};

// The function pointers in call lead into library, so they are valid only as long as it stays
// loaded. The result is kept for callers that tell one error from another after a quiet call.
struct Orca {
  std::unique_ptr<PbOrcaModule> library;
  std::unique_ptr<PbOrcaModule> companion;  // of version 4.0
  int version = 0;
  PbOrcaFunctions call{};
  PbOrcaSession session = nullptr;
  Window owner{};
  int result = 0;
  std::vector<PbOrcaDirEntry> directory;
};

Orca g_orca;
PbOrcaOpener g_opener;

// While no opener is set, nothing can be opened and loading fails.
std::unique_ptr<PbOrcaModule> Open(std::string_view file) {
  return g_opener ? g_opener(file) : nullptr;
}

void LoadLibraries() {
  // Version 4.0 counts only when both files open. If the second one does not, the companion is
  // released on leaving this block and 3.0 is tried.
  if (auto companion = Open("PBLMI040.DLL")) {
    if (auto library = Open("PBORC040.DLL")) {
      g_orca.companion = std::move(companion);
      g_orca.library = std::move(library);
      g_orca.version = 40;
      return;
    }
  }
  if ((g_orca.library = Open("PBORC030.DLL"))) g_orca.version = 30;
}

// Needs a loaded library. The name goes into the text variable before the message is raised, so
// that its text can use it.
PbOrcaProc GetProc(const char* name) {
  if (const PbOrcaProc proc = g_orca.library->Find(name)) return proc;
  TextVarSet("PBPROCNAME", name);
  MsgError(g_orca.owner, str::kOrcaNoFunction);
  return nullptr;
}

bool ResolveFunctions() {
  // The table holds the twelve pointers in the order of their names.
  auto* slots = reinterpret_cast<PbOrcaProc*>(&g_orca.call);
  // This checks the size alone, not the order: a function added to or moved in the struct must
  // take the same place in kFunctionNames, or calls would go to the wrong function.
  static_assert(sizeof(PbOrcaFunctions) == kFunctionNames.size() * sizeof(PbOrcaProc));
  for (std::size_t i = 0; i < kFunctionNames.size(); ++i) {
    // Stops at the first missing function, so the user sees one message rather than up to twelve.
    if (!(slots[i] = GetProc(kFunctionNames[i]))) return false;
  }
  return true;
}

void CloseSession() {
  // The exchange clears the kept session as it is handed over, so a second call does nothing.
  if (g_orca.session) g_orca.call.session_close(std::exchange(g_orca.session, nullptr));
}

// True means failure, the reverse of the operations that return its negation. It keeps the result
// and shows the session's error text, so a caller must not report the same failure again.
bool Failed(int result) {
  g_orca.result = result;
  if (result == kPbOrcaOk) return false;
  PbOrcaShowError();
  return true;
}

std::string Cut(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, limit));
}

// Shows no message, because a missing entry is an ordinary answer for some callers; they read
// g_orca.result to tell it from a real error.
bool Information(std::string_view library, std::string_view name, int bit, PbOrcaEntryInfo& info) {
  info = {};
  g_orca.result = g_orca.call.library_entry_information(
      g_orca.session, std::string(library).c_str(), std::string(name).c_str(),
      PbOrcaTypeFromBit(bit), &info);
  return g_orca.result == kPbOrcaOk;
}

// The size must include room for the terminating null, which is why callers pass source_size + 1.
bool Export(std::string_view library, PbOrcaEntry& entry, std::int32_t size) {
  entry.source.assign(size, '\0');
  const int result = g_orca.call.library_entry_export(
      g_orca.session, std::string(library).c_str(), entry.name.c_str(),
      PbOrcaTypeFromBit(entry.type), entry.source.data(), size);
  // Cuts the buffer at its first null: a source of 100 characters exported with size 101 ends up
  // 100 long.
  entry.source.resize(std::string(entry.source.c_str()).size());
  return !Failed(result);
}

void OnCompileError(const PbOrcaCompileError* error, void*) {
  TextVarSet("PBERRLEVEL", error->level);
  const std::string text = "Line " + std::to_string(error->line) + ", Column " +
                           std::to_string(error->column) + ". Message: (" +
                           std::string(error->number ? error->number : "") + ") " +
                           std::string(error->text ? error->text : "");
  MsgErrorText(g_orca.owner, text, str::kOrcaCompileCaption);
}

struct Listing {
  int mask;
  std::vector<std::string> names;
};

// The directory takes every entry, whatever the mask, so PbOrcaDirFind can look for other kinds
// later. With mask 18 (DataWindows and queries), type 4 becomes bit 16 and is listed, while type 7
// becomes bit 128 and is just kept.
void OnDirEntry(const PbOrcaDirRecord* record, void* data) {
  auto& listing = *static_cast<Listing*>(data);
  const int bit = PbOrcaBitFromType(record->type);
  const std::string name = Cut(record->name ? record->name : "", kNameLimit);
  g_orca.directory.push_back({name, bit});
  if (listing.mask == 0 || (listing.mask & bit)) listing.names.push_back(name);
}

}  // namespace

// Gives the position of the single bit: 16 becomes 4. A value that is not exactly one of the eight
// bits, such as 3, gives 0, which is also the number of an application, so callers must pass one
// bit.
int PbOrcaTypeFromBit(int bit) {
  for (int type = 0; type < 8; ++type) {
    if (bit == 1 << type) return type;
  }
  return 0;
}

int PbOrcaBitFromType(int type) { return type >= 0 && type <= 7 ? 1 << type : 0; }

void PbOrcaSetOpener(PbOrcaOpener opener) { g_opener = std::move(opener); }

bool PbOrcaLoad(Window owner) {
  g_orca.owner = owner;
  if (g_orca.session) return true;
  const WaitCursor wait;
  // A library loaded by an earlier call is kept, even if that call opened no session; the
  // functions are then resolved again.
  if (!g_orca.library) LoadLibraries();
  if (!g_orca.library) {
    MsgError(owner, str::kOrcaCannotLoad);
    return false;
  }
  if (!ResolveFunctions()) return false;
  g_orca.session = g_orca.call.session_open();
  return g_orca.session != nullptr;
}

int PbOrcaVersion() { return g_orca.version; }

void PbOrcaUnload() {
  // The session must close first, since its closing function belongs to the library that the next
  // line releases.
  CloseSession();
  g_orca = {};
}

void PbOrcaShowError() {
  char text[257] = {};
  // Passes one byte less than the zeroed buffer holds, so the text stays terminated. Without a
  // session the box shows an empty text.
  if (g_orca.session) g_orca.call.session_get_error(g_orca.session, text, 256);
  MsgErrorText(g_orca.owner, text, str::kOrcaErrorCaption);
}

std::vector<std::string> PbOrcaListLibrary(std::string_view library, int mask) {
  // Emptied before the session is checked, so that a listing that cannot run leaves no entries of
  // another library behind.
  g_orca.directory.clear();
  Listing listing{mask, {}};
  if (!g_orca.session) return {};
  char comments[81] = {};
  // The callback fills both the directory and the names while this call runs. A failure is kept in
  // the result but not shown.
  g_orca.result = g_orca.call.library_directory(g_orca.session, std::string(library).c_str(),
                                                comments, 80, OnDirEntry, &listing);
  return listing.names;
}

// Searches what the last PbOrcaListLibrary left. If "main" is kept as a menu (8) and then as a
// window (128), mask 128 passes over the first and gives 128.
int PbOrcaDirFind(std::string_view name, int mask) {
  for (const PbOrcaDirEntry& entry : g_orca.directory) {
    if (StrIEqual(entry.name, name) && (mask == 0 || (entry.type & mask))) return entry.type;
  }
  return 0;
}

bool PbOrcaLibraryCreate(Window owner, std::string_view library, std::string_view comments) {
  g_orca.owner = owner;
  return !Failed(g_orca.call.library_create(g_orca.session, std::string(library).c_str(),
                                            Cut(comments, kCommentsLimit).c_str()));
}

bool PbOrcaSetLibrary(Window owner, std::string_view library, std::string_view application) {
  g_orca.owner = owner;
  CloseSession();
  if (!(g_orca.session = g_orca.call.session_open())) return false;
  // This copy must outlive both calls below, as the list holds a pointer to its characters.
  const std::string name(library);
  const char* list[] = {name.c_str()};
  // The library list comes first, and a failure there skips the setting of the application, so one
  // message appears.
  return !Failed(g_orca.call.session_set_library_list(g_orca.session, list, 1)) &&
         !Failed(g_orca.call.session_set_current_appl(g_orca.session, name.c_str(),
                                                      std::string(application).c_str()));
}

bool PbOrcaEntryExists(Window owner, std::string_view library, std::string_view name, int type) {
  g_orca.owner = owner;
  PbOrcaEntryInfo info;
  if (Information(library, name, type, info)) return true;
  // A missing entry is a plain false; another error also gives false, but is shown.
  if (g_orca.result != kPbOrcaEntryNotFound) PbOrcaShowError();
  return false;
}

bool PbOrcaImportEntry(Window owner, std::string_view library, const PbOrcaEntry& entry) {
  g_orca.owner = owner;
  const std::string name(library);
  const int type = PbOrcaTypeFromBit(entry.type);
  // The result is ignored on purpose: an entry new to the library has nothing to delete.
  g_orca.call.library_entry_delete(g_orca.session, name.c_str(), entry.name.c_str(), type);
  return !Failed(g_orca.call.compile_entry_import(
      g_orca.session, name.c_str(), entry.name.c_str(), type, entry.comments.c_str(),
      entry.source.c_str(), static_cast<std::int32_t>(entry.source.size()), OnCompileError,
      nullptr));
}

// The template's "default" application is copied in as a stand-by, made current while the real
// application is imported, and deleted once that has worked.
bool PbOrcaCreateApplication(Window owner, std::string_view template_library,
                             std::string_view library, std::string_view application) {
  g_orca.owner = owner;
  const std::string from(template_library), to(library);
  const int copied = g_orca.call.library_entry_copy(g_orca.session, from.c_str(), to.c_str(),
                                                    "default", PbOrcaTypeFromBit(kPbApplication));
  // These results get messages of their own before Failed handles the rest with the session's
  // error text.
  if (copied == kPbOrcaNoLibrary || copied == kPbOrcaLibraryBad) {
    MsgError(owner, str::kOrcaNoDefaultLibrary);
    return false;
  }
  if (copied == kPbOrcaEntryNotFound) {
    MsgError(owner, str::kOrcaNoDefaultApplication);
    return false;
  }
  if (Failed(copied)) return false;

  PbOrcaEntry entry{.name = Cut(application, kNameLimit), .type = kPbApplication};
  PbOrcaEntryInfo info;
  // An application of that name in the template library supplies comments and source; if there is
  // none, both come from the program's resources. Another error ends the work.
  if (Information(from, application, kPbApplication, info)) {
    entry.comments = Cut(info.comments, kCommentsLimit);
    if (!Export(from, entry, info.source_size + 1)) return false;
  } else if (g_orca.result == kPbOrcaEntryNotFound) {
    entry.comments = Cut(StrLoadResExpanded(str::kOrcaAppComments), kCommentsLimit);
    entry.source = StrExpandVars(StrLoadLongRes(long_str::kOrcaAppSource));
  } else {
    PbOrcaShowError();
    return false;
  }
  // This replaces the session with one that knows the new library alone, so whatever comes from
  // the template must be read before it.
  if (!PbOrcaSetLibrary(owner, to, "default") || !PbOrcaImportEntry(owner, to, entry)) {
    return false;
  }
  return !Failed(g_orca.call.library_entry_delete(g_orca.session, to.c_str(), "default",
                                                  PbOrcaTypeFromBit(kPbApplication)));
}

std::vector<std::string> PbOrcaListDwColumns(std::string_view library, std::string_view name) {
  PbOrcaEntryInfo info;
  if (!Information(library, name, kPbDataWindow, info)) {
    if (g_orca.result == kPbOrcaEntryNotFound) PbOrcaShowError();
    return {};
  }
  PbOrcaEntry entry{.name = Cut(name, kNameLimit), .type = kPbDataWindow};
  if (!Export(library, entry, info.source_size + 1)) return {};
  return PbDwListColumns(entry.source);
}

// Scans the text without parsing it: "table(column=(type=long name=id ) column=(type=long name=qty
// ))" gives id and qty. Without the opening "table(column=(" the list is empty.
std::vector<std::string> PbDwListColumns(std::string_view text) {
  constexpr std::string_view kTable = "table(column=(";
  const std::size_t table = text.find(kTable);
  if (table == std::string_view::npos) return {};
  std::string source(text);
  source[table + 5] = ' ';  // so that the first column reads like the others
  std::vector<std::string> names;
  for (std::size_t at = table;;) {
    const std::size_t column = source.find(" column=(", at);
    if (column == std::string::npos) break;
    const std::size_t name = source.find(" name=", column);
    if (name == std::string::npos) break;
    const std::size_t begin = name + 6;
    // A name ends at the next blank, or at the end of the text when none follows.
    const std::size_t end = std::min(source.find(' ', begin), source.size());
    // At most 99 characters of a name are kept.
    names.push_back(source.substr(begin, std::min<std::size_t>(end - begin, 99)));
    // Resumes on the blank itself, not after it, because that blank may be the one that begins the
    // next " column=(".
    at = end;
  }
  return names;
}

std::string PbTildeQuote(std::string_view text) {
  std::string quoted;
  for (const char c : text) {
    // For example, a"b~c becomes a~"b~~c.
    if (c == '"' || c == '~') quoted += '~';
    quoted += c;
  }
  return quoted;
}
