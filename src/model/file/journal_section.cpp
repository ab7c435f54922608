/*
 * Stores a model's journal as rows of one section, and either restores it from there or carries it
 * out again. Writing and plain reading turn entries into rows and back, while replay hands each
 * row to RedoReplayEntry and stores just those for which it returns false, where marked rows are
 * kept. Both ways of reading drop the model's present journal first. They differ in how they move
 * the stream: RedoReadSection tries the next section alone, RedoReplay goes on as far as the font
 * section.
 */
#include "model/file/journal_section.h"

#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "model/file/graph_layouts.h"
#include "model/file/section.h"
#include "model/journal.h"
#include "model/marked_rows.h"

namespace {

const SectionLayout kLayout{"ORVREDO",
                            {{kStateTag, kShortCell},
                             {"REDO", kLongCell},
                             {"OPER", Chars(20)},
                             {"MODL", kLongCell},
                             {"SUBM", kLongCell},
                             {"OBJT", kShortCell},
                             {"PRM1", Chars(240)},
                             {"PRM2", Chars(240)}}};

RedoEntry EntryOf(const SectionReader& row) {
  return {.flags = row.FlagsAt<ObjFlag>(kStateTag),
          .number = row.Number("REDO"),
          .operation = row.Text("OPER"),
          .model_id = row.Number("MODL"),
          .sub_model_id = row.Number("SUBM"),
          .class_id = ObjClass{row.Number("OBJT")},
          .first_parameters = row.Text("PRM1"),
          .second_parameters = row.Text("PRM2")};
}

void ReplayRows(FileStream& stream, ModelRecord& model) {
  for (SectionReader row(stream, kLayout); row.Next();) {
    RedoEntry entry = EntryOf(row);
    if (RedoReplayEntry(model, entry) || !CfgKeepMarkedRows()) continue;
    entry.flags = ObjFlag::kDeleted;
    RedoAppend(model, std::move(entry));
  }
}

}  // namespace

void RedoWriteSection(FileStream& stream, const ModelRecord& model) {
  const RedoJournal* journal = RedoJournalOf(model);
  if (!journal) return;
  SectionWriter section(stream, kLayout);
  for (const RedoEntry& entry : journal->entries) {
    if (!ObjIsWritten(entry.flags)) continue;
    // The cells go by position, so their order must be that of kLayout. MODL comes from the model,
    // not from the entry.
    section.Write({entry.flags, entry.number, entry.operation, model.persistent_id,
                   entry.sub_model_id, entry.class_id, entry.first_parameters,
                   entry.second_parameters});
  }
}

void RedoReadSection(FileStream& stream, ModelRecord& model) {
  RedoDestroy(model);
  if (!SectionTake(stream, kLayout.name)) return;
  RedoReset(model);
  for (SectionReader row(stream, kLayout); row.Next();) {
    if (!row.Text("OPER").empty()) RedoAppend(model, EntryOf(row));
  }
}

void RedoReplay(FileStream& stream, ModelRecord& model) {
  RedoDestroy(model);
  while (const auto name = TabFileNextTable(stream)) {
    // The name is put back so that GraphFileReadSections still finds the font section; otherwise
    // its fonts would be lost to the symbols.
    if (*name == kFontLayout.name) return TabFileUnreadLine(stream);
    if (*name == kLayout.name) {
      ReplayRows(stream, model);
    } else {
      TabFileSkipTable(stream);
    }
  }
}
