/*
 * Answers the PowerBuilder library calls from maps in memory instead of a real DLL. While a
 * FakeOrca lives, the program's opener yields a FakeModule, whose Find hands out the functions
 * below by their exported names. They all work on the one FakeOrca behind g_fake, where tests
 * prepare libraries and failures beforehand and look at sessions, opened files and entries
 * afterwards. A call that fails leaves its text in error, for SessionGetError to fetch.
 */
#include "tools/pb/fake_orca.h"

#include <cstring>
#include <memory>

#include "tools/pb/orca.h"

namespace {

// The functions handed out are plain ones without an object, so they reach their state through
// this pointer. It is valid only between the constructor and destructor of FakeOrca, and a second
// one alive at the same time would take over from the first.
FakeOrca* g_fake = nullptr;

// Records the text and passes the code through, so that a caller can fail in one return. Success
// does not clear the text, which stays until the next failure.
int Fail(int code, std::string text) {
  g_fake->error = std::move(text);
  return code;
}

// Looks up without creating: operator[] on the map would add the missing library and hide the
// error.
FakeOrcaLibrary* Library(const char* name) {
  const auto found = g_fake->libraries.find(name);
  return found == g_fake->libraries.end() ? nullptr : &found->second;
}

PbOrcaSession SessionOpen() {
  ++g_fake->sessions;
  return g_fake;
}

void SessionClose(PbOrcaSession) { --g_fake->sessions; }

// Copies at most size - 1 characters and never touches the last byte, so the caller's buffer must
// already end in a zero.
void SessionGetError(PbOrcaSession, char* text, int size) {
  std::strncpy(text, g_fake->error.c_str(), size - 1);
}

// Only checks that the libraries exist; the list itself is not kept.
int SetLibraryList(PbOrcaSession, const char* const* libraries, int count) {
  for (int i = 0; i < count; ++i) {
    if (!Library(libraries[i])) return Fail(kPbOrcaNoLibrary, "no library");
  }
  return kPbOrcaOk;
}

int SetCurrentAppl(PbOrcaSession, const char* library, const char* application) {
  FakeOrcaLibrary* entries = Library(library);
  // An application is an entry of type 0, so an entry of the same name but another type does not
  // count.
  if (!entries || !entries->contains({application, 0})) {
    return Fail(kPbOrcaEntryNotFound, "no application");
  }
  g_fake->current = std::string(library) + "/" + application;
  return kPbOrcaOk;
}

int LibraryCreate(PbOrcaSession, const char* library, const char*) {
  if (Library(library)) return Fail(-1, "library exists");
  // Naming the key is enough to create an empty library.
  g_fake->libraries[library];
  return kPbOrcaOk;
}

int LibraryDirectory(PbOrcaSession, const char* library, char*, int, PbOrcaDirCallback callback,
                     void* data) {
  FakeOrcaLibrary* entries = Library(library);
  if (!entries) return Fail(kPbOrcaNoLibrary, "no library");
  for (const auto& [key, entry] : *entries) {
    // The record and its strings are valid only during the callback, which must copy what it wants
    // to keep. Entries come in map order, by name and then by type.
    const PbOrcaDirRecord record{entry.comments.c_str(), 0,
                                 static_cast<std::int32_t>(entry.source.size()), key.first.c_str(),
                                 key.second};
    callback(&record, data);
  }
  return kPbOrcaOk;
}

// An entry of the same name and type in the target is overwritten without an error.
int EntryCopy(PbOrcaSession, const char* source, const char* target, const char* name, int type) {
  FakeOrcaLibrary* from = Library(source);
  FakeOrcaLibrary* to = Library(target);
  if (!from || !to) return Fail(kPbOrcaNoLibrary, "no library");
  const auto found = from->find({name, type});
  if (found == from->end()) return Fail(kPbOrcaEntryNotFound, "no entry");
  (*to)[{name, type}] = found->second;
  return kPbOrcaOk;
}

int EntryDelete(PbOrcaSession, const char* library, const char* name, int type) {
  FakeOrcaLibrary* entries = Library(library);
  if (!entries) return Fail(kPbOrcaNoLibrary, "no library");
  return entries->erase({name, type}) ? kPbOrcaOk : Fail(kPbOrcaEntryNotFound, "no entry");
}

int EntryExport(PbOrcaSession, const char* library, const char* name, int type, char* source,
                std::int32_t size) {
  FakeOrcaLibrary* entries = Library(library);
  if (!entries) return Fail(kPbOrcaNoLibrary, "no library");
  const auto found = entries->find({name, type});
  if (found == entries->end()) return Fail(kPbOrcaEntryNotFound, "no entry");
  // The terminating zero needs room too: a source of 10 characters fits a size of 11, not 10.
  if (static_cast<std::int32_t>(found->second.source.size()) >= size) return Fail(-9, "small");
  std::strcpy(source, found->second.source.c_str());
  return kPbOrcaOk;
}

int EntryInformation(PbOrcaSession, const char* library, const char* name, int type,
                     PbOrcaEntryInfo* info) {
  FakeOrcaLibrary* entries = Library(library);
  if (!entries) return Fail(kPbOrcaNoLibrary, "no library");
  const auto found = entries->find({name, type});
  if (found == entries->end()) return Fail(kPbOrcaEntryNotFound, "no entry");
  std::strncpy(info->comments, found->second.comments.c_str(), sizeof info->comments - 1);
  // The size leaves out the terminating zero, so a buffer for EntryExport has to be at least one
  // byte larger.
  info->source_size = static_cast<std::int32_t>(found->second.source.size());
  return kPbOrcaOk;
}

int CompileImport(PbOrcaSession, const char* library, const char* name, int type,
                  const char* comments, const char* source, std::int32_t length,
                  PbOrcaErrorCallback callback, void* data) {
  FakeOrcaLibrary* entries = Library(library);
  if (!entries) return Fail(kPbOrcaNoLibrary, "no library");
  if (!g_fake->compile_errors.empty()) {
    // The list is emptied as it is taken, so just one import fails and a repeated one succeeds.
    // The failed import leaves the library's entry as it was.
    for (const std::string& text : std::exchange(g_fake->compile_errors, {})) {
      const PbOrcaCompileError error{3, "C0001", text.c_str(), 2, 7};
      callback(&error, data);
    }
    return Fail(-11, "compilation failed");
  }
  (*entries)[{name, type}] = {comments, std::string(source, length)};
  return kPbOrcaOk;
}

// Drops the signature to fit the common pointer type. The caller must cast back to the exact
// signature before calling.
template <typename Function>
PbOrcaProc Proc(Function function) {
  return reinterpret_cast<PbOrcaProc>(function);
}

class FakeModule : public PbOrcaModule {
 public:
  explicit FakeModule(std::string file) : file_(std::move(file)) {
    g_fake->opened.push_back(file_);
  }
  ~FakeModule() override { g_fake->opened.push_back("-" + file_); }

  PbOrcaProc Find(std::string_view name) const override {
    // Lets a test pretend that the DLL lacks one function, even one listed below.
    if (name == g_fake->missing_function) return nullptr;
    const std::pair<std::string_view, PbOrcaProc> functions[] = {
        {"PBORCA_SessionOpen", Proc(SessionOpen)},
        {"PBORCA_SessionClose", Proc(SessionClose)},
        {"PBORCA_SessionGetError", Proc(SessionGetError)},
        {"PBORCA_SessionSetLibraryList", Proc(SetLibraryList)},
        {"PBORCA_SessionSetCurrentAppl", Proc(SetCurrentAppl)},
        {"PBORCA_LibraryCreate", Proc(LibraryCreate)},
        {"PBORCA_LibraryDirectory", Proc(LibraryDirectory)},
        {"PBORCA_LibraryEntryCopy", Proc(EntryCopy)},
        {"PBORCA_LibraryEntryDelete", Proc(EntryDelete)},
        {"PBORCA_LibraryEntryExport", Proc(EntryExport)},
        {"PBORCA_LibraryEntryInformation", Proc(EntryInformation)},
        {"PBORCA_CompileEntryImport", Proc(CompileImport)}};
    for (const auto& [known, proc] : functions) {
      if (known == name) return proc;
    }
    return nullptr;
  }

 private:
  std::string file_;
};

}  // namespace

FakeOrca::FakeOrca() {
  g_fake = this;
  PbOrcaSetOpener([](std::string_view file) -> std::unique_ptr<PbOrcaModule> {
    // Looked up at the time of opening, so a test can still change files after constructing the
    // fake.
    if (!g_fake->files.contains(std::string(file))) return nullptr;
    return std::make_unique<FakeModule>(std::string(file));
  });
}

FakeOrca::~FakeOrca() {
  // Modules released here still write to g_fake->opened in their destructor, so the pointer is
  // cleared last.
  PbOrcaUnload();
  PbOrcaSetOpener({});
  g_fake = nullptr;
}
