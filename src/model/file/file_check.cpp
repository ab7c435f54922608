// Whether a model file is whole: its head, its sections in their order, each once, and its end.
#include <algorithm>
#include <array>

#include "diagram/container.h"
#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/file/model_file.h"
#include "model/file/section.h"
#include "model/model.h"
#include "res/model/file/model_file.h"
#include "ui/message_box.h"

namespace {

constexpr char kOwnFormat[] = "Vormelband/PDM";
constexpr char kEofMark = '\x1A';

// Every section that a model file may hold, in the order in which the writer puts them.
constexpr std::string_view kSectionOrder[] = {
    "ORVHEAD", "ORVMODL", "ORVDOMN", "ORVTABL", "ORVCOLN", "ORVREFR", "ORVCCOL",
    "ORVCREF", "ORVINDX", "ORVCIDX", "ORVAKEY", "ORVCKEY", "ORVTRGR", "ORVPROC",
    "ORVVIEW", "ORVRULE", "ORVTSPC", "ORVSTOR", "ORVSUBM", "ORVSUBO", "ORVCNST",
    "ORVEXAT", "ORVEXAV", "PBEDTS",  "PBFRMT",  "PBVALD",  "ORVREDO", "ORVFONT",
    "ORVPENS", "ORVBRSH", "ORVPROP", "ORVSYMB", "ORVSUBG", "ORVSUBS"};

const SectionLayout kHeadLayout{"ORVHEAD", {{"NAME", Chars(30)}, {"VERS", Chars(8)}}};

// From 1; 0 for a name that no model file has.
size_t RankOf(std::string_view name) {
  const auto* found = std::find(std::begin(kSectionOrder), std::end(kSectionOrder), name);
  return found == std::end(kSectionOrder) ? 0 : found - std::begin(kSectionOrder) + 1;
}

bool EndsWithMark(std::string_view bytes) {
  const size_t last = bytes.find_last_not_of(" \t\r\n");
  return last != bytes.npos && bytes[last] == kEofMark;
}

// Walks the sections that follow and comes back; what is wrong stays with the stream.
void CheckSections(FileStream& stream, bool own_file) {
  const size_t start = stream.position;
  std::array<bool, std::size(kSectionOrder) + 1> seen{};
  seen[RankOf("ORVHEAD")] = true;
  size_t last = RankOf("ORVHEAD");
  while (const auto name = TabFileNextTable(stream)) {
    const size_t rank = RankOf(*name);
    if (rank == 0) {
      FileNoteFault(stream, str::kSectionUnknown);
    } else if (seen[rank]) {
      FileNoteFault(stream, str::kSectionTwice);
    } else if (rank < last) {
      FileNoteFault(stream, str::kSectionOutOfPlace);
    }
    if (rank != 0) seen[rank] = true;
    last = std::max(last, rank);
    TabFilePassTable(stream);
  }
  if (own_file && !EndsWithMark(stream.bytes)) FileNoteFault(stream, str::kFileEndMissing);
  stream.position = start;
  stream.table.clear();
}

std::string FaultText(const StreamFault& fault) {
  TextVarSet("@LINE", fault.line);
  TextVarSet("@TABLE", fault.table);
  TextVarSet("@FAULT", StrLoadRes(fault.what));
  return StrLoadResExpanded(fault.table.empty() ? str::kFaultAtLine : str::kFaultInTable);
}

int SymbolCount(const ModelRecord& model) {
  const GobjContainer* diagram = model.diagram.Get();
  return diagram ? GobjGroupCount(*diagram) : 0;
}

}  // namespace

bool ModelFileKnowsSection(std::string_view name) { return RankOf(name) != 0; }

bool ModelFileCheckHead(Window owner, FileStream& stream) {
  if (TabFileNextTable(stream) != kHeadLayout.name) {
    MsgError(owner, str::kUnknownFileFormat);
    return false;
  }
  {
    SectionReader head(stream, kHeadLayout);
    stream.own_format = head.Next() && head.Text("NAME") == kOwnFormat;
  }
  CheckSections(stream, stream.own_format);
  return true;
}

std::unique_ptr<FileStream> ModelFileOpenStream(Window owner, std::string_view path) {
  auto stream = FileOpenStream(owner, path, FileMode::kRead);
  return stream && ModelFileCheckHead(owner, *stream) ? std::move(stream) : nullptr;
}

bool ModelFileCheckWhole(Window owner, const FileStream& stream, const ModelRecord* kept) {
  if (!stream.fault && !stream.cut_short) return true;
  std::string text = StrLoadResExpanded(str::kModelFileIncomplete);
  if (stream.fault) text += "\n" + FaultText(*stream.fault);
  if (kept) {
    TextVarSet("@OBJECTS", ModelObjectCount(*kept));
    TextVarSet("@SYMBOLS", SymbolCount(*kept));
    text += "\n" + StrLoadResExpanded(str::kWhatWasKept);
  }
  MsgErrorText(owner, text);
  return false;
}

bool ModelFileRefuseDamaged(Window owner, const FileStream& stream) {
  if (!stream.fault) return false;
  MsgErrorText(owner, StrLoadResExpanded(str::kDamagedNotTaken) + "\n" + FaultText(*stream.fault));
  return true;
}
