// The words of the journal, shared by its recording and its replay. Files hold them.
#pragma once

#include <string>
#include <string_view>

#include "foundation/text.h"

inline constexpr char kRedoReplaceFkey[] = "ReplaceFkey";
inline constexpr char kRedoDeleteRule[] = "DeleteRule";
inline constexpr char kRedoDeleteDomn[] = "DeleteDomn";
inline constexpr char kRedoDeleteTabl[] = "DeleteTabl";
inline constexpr char kRedoDeleteColn[] = "DeleteColn";
inline constexpr char kRedoDeleteIndx[] = "DeleteIndx";
inline constexpr char kRedoDeleteCidx[] = "DeleteCidx";
inline constexpr char kRedoDeleteRefr[] = "DeleteRefr";
inline constexpr char kRedoDeleteCcol[] = "DeleteCcol";
inline constexpr char kRedoDetachTabl[] = "DetachTabl";
inline constexpr char kRedoDetachRefr[] = "DetachRefr";

inline constexpr char kRedoSeparator[] = ",";

// A name or code as it stands between the separators.
inline std::string RedoField(std::string_view text) {
  return StrReplaceChars(text, kRedoSeparator, '_');
}
