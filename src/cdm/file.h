// Saving and opening conceptual model files (*.mcd). A model's diagram goes with it; no window is
// needed. Every failure has been reported when a function here answers false.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/switches.h"
#include "platform/types.h"

struct FileStream;
struct ModelRecord;

inline constexpr char kCdmExtension[] = "MCD";
inline constexpr char kCdmBackupExtension[] = "OLD";
// In the language of the build's texts.
inline const char* CdmFileFilter() {
  return CfgIsEnglish() ? "MCD Model (*.mcd)|*.mcd|Old MCD (*.old)|*.old|All (*.*)|*.*|"
                        : "Mod\xE8le MCD (*.mcd)|*.mcd|Ancien MCD (*.old)|*.old|Tous (*.*)|*.*|";
}
inline constexpr char kCdmFormatName[] = "Halberquintz/MCD";
inline constexpr char kCdmFormatVersion[] = "4.0.0";
// The name that files of the other notation bear.
inline constexpr char kCdmOtherFormatName[] = "Vormelband/CDM";

// ---- Writing ----

// The header, the objects and the diagram. Renumbers attributes and rules as it goes.
void CdmFileWriteStream(FileStream& stream, ModelRecord& model);
// Writes to the model's own path and clears its modified marks. The new file is written whole
// before the old one becomes the backup and it takes its place.
[[nodiscard]] bool CdmFileWrite(Window owner, ModelRecord& model);
// Asks for a name when the model has none. False also when the user cancels.
[[nodiscard]] bool CdmFileSave(Window owner, ModelRecord& model);
[[nodiscard]] bool CdmFileSaveAs(Window owner, ModelRecord& model);
// The path, or else the one proposed for a model made from another's file, or else the first 8
// characters of the code with the extension.
std::string CdmFileProposeName(const ModelRecord& model);
// Beside the file, with ".old" added: a physical model of the same stem keeps its own.
std::string CdmFileBackupPath(std::string_view path);

// ---- Reading ----

enum class CdmHeader { kOther, kOwn, kOtherNotation };

// Nothing when the file does not begin with a header table. Reports nothing.
std::optional<CdmHeader> CdmFileCheckHeader(FileStream& stream);

// Reads the file into an empty model and its diagram, converts it to the notation of the build and
// gives symbols to what has none. A file that is no conceptual model is refused with a message.
// After a failure what was read stays, and the model does not take the file's path.
[[nodiscard]] bool CdmFileRead(Window owner, ModelRecord& model, std::string_view path);
// Lets the user choose a file, starting in the directory of the last one.
std::optional<std::string> CdmFileChoose(Window owner);
