// The PowerBuilder library interface: the twelve functions of PowerBuilder's own library, through
// which the program lists, creates and fills the libraries that hold applications and queries.
// One session at a time, opened on first need and kept until the program ends.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

// The kinds of entries, as the program names them by bits.
inline constexpr int kPbApplication = 1;
inline constexpr int kPbDataWindow = 2;
inline constexpr int kPbFunction = 4;
inline constexpr int kPbMenu = 8;
inline constexpr int kPbQuery = 16;
inline constexpr int kPbStructure = 32;
inline constexpr int kPbUserObject = 64;
inline constexpr int kPbWindow = 128;

// The interface numbers the kinds from 0 in the order of the bits.
int PbOrcaTypeFromBit(int bit);
// 0 for a number outside 0 to 7.
int PbOrcaBitFromType(int type);

// ---- The interface as its library offers it ----

// Results of its calls: 0 for success, negative for errors.
inline constexpr int kPbOrcaOk = 0;
inline constexpr int kPbOrcaEntryNotFound = -3;
inline constexpr int kPbOrcaNoLibrary = -4;
inline constexpr int kPbOrcaLibraryBad = -7;

using PbOrcaSession = void*;

struct PbOrcaEntryInfo {
  char comments[256];
  std::int32_t created;
  std::int32_t object_size;
  std::int32_t source_size;
};

struct PbOrcaDirRecord {
  const char* comments;
  std::int32_t created;
  std::int32_t size;
  const char* name;
  int type;
};

struct PbOrcaCompileError {
  int level;
  const char* number;
  const char* text;
  int column;
  int line;
};

using PbOrcaDirCallback = void (*)(const PbOrcaDirRecord* entry, void* data);
using PbOrcaErrorCallback = void (*)(const PbOrcaCompileError* error, void* data);

struct PbOrcaFunctions {
  PbOrcaSession (*session_open)();
  void (*session_close)(PbOrcaSession session);
  void (*session_get_error)(PbOrcaSession session, char* text, int size);
  int (*session_set_library_list)(PbOrcaSession session, const char* const* libraries, int count);
  int (*session_set_current_appl)(PbOrcaSession session, const char* library,
                                  const char* application);
  int (*library_create)(PbOrcaSession session, const char* library, const char* comments);
  int (*library_directory)(PbOrcaSession session, const char* library, char* comments, int size,
                           PbOrcaDirCallback callback, void* data);
  int (*library_entry_copy)(PbOrcaSession session, const char* source, const char* target,
                            const char* name, int type);
  int (*library_entry_delete)(PbOrcaSession session, const char* library, const char* name,
                              int type);
  int (*library_entry_export)(PbOrcaSession session, const char* library, const char* name,
                              int type, char* source, std::int32_t size);
  int (*library_entry_information)(PbOrcaSession session, const char* library, const char* name,
                                   int type, PbOrcaEntryInfo* info);
  int (*compile_entry_import)(PbOrcaSession session, const char* library, const char* name,
                              int type, const char* comments, const char* source,
                              std::int32_t length, PbOrcaErrorCallback callback, void* data);
};

// A library that the loader opened, whose functions are found by name.
using PbOrcaProc = void (*)();

class PbOrcaModule {
 public:
  virtual ~PbOrcaModule() = default;
  virtual PbOrcaProc Find(std::string_view name) const = 0;
};

// Opens a library by its file name, or gives null. The one that the program starts with knows no
// interface library for this system, and so never looks in the current directory or along PATH.
using PbOrcaOpener = std::function<std::unique_ptr<PbOrcaModule>(std::string_view file)>;

// An empty opener puts the program's own back.
void PbOrcaSetOpener(PbOrcaOpener opener);

// ---- The program's layer over it ----

// An entry to import, or one exported.
struct PbOrcaEntry {
  std::string name;      // at most 40 characters
  std::string comments;  // at most 255
  int type = 0;          // a bit
  std::string source;
};

struct PbOrcaDirEntry {
  std::string name;
  int type = 0;  // a bit
};

// Each operation that takes a window makes it the owner of its message boxes.
// True when a session is open; otherwise it has said why.
[[nodiscard]] bool PbOrcaLoad(Window owner);
// 40, 30, or 0 while nothing is loaded.
int PbOrcaVersion();
// Called at shutdown.
void PbOrcaUnload();
void PbOrcaShowError();

// Lists the library into the kept directory and gives the names of the entries of the kinds in
// the mask (all for 0). Nothing while no session is open.
std::vector<std::string> PbOrcaListLibrary(std::string_view library, int mask);
// The bit of the first kept entry of the name, ignoring case, with a bit in the mask; 0 for none.
int PbOrcaDirFind(std::string_view name, int mask);

[[nodiscard]] bool PbOrcaLibraryCreate(Window owner, std::string_view library,
                                       std::string_view comments);
// Opens a fresh session on the one library with its application current.
[[nodiscard]] bool PbOrcaSetLibrary(Window owner, std::string_view library,
                                    std::string_view application);
bool PbOrcaEntryExists(Window owner, std::string_view library, std::string_view name, int type);
// Replaces the library's entry of that name and kind.
[[nodiscard]] bool PbOrcaImportEntry(Window owner, std::string_view library,
                                     const PbOrcaEntry& entry);
[[nodiscard]] bool PbOrcaCreateApplication(Window owner, std::string_view template_library,
                                           std::string_view library, std::string_view application);
// The column names of a DataWindow of the library, in the order of its source.
std::vector<std::string> PbOrcaListDwColumns(std::string_view library, std::string_view name);
std::vector<std::string> PbDwListColumns(std::string_view source);
// A tilde before every double quote and every tilde, as PowerBuilder's own syntax quotes: a
// tilde left alone would escape what follows it, the closing quote too.
std::string PbTildeQuote(std::string_view text);
