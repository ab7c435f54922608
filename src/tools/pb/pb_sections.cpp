/*
 * Stores the three PowerBuilder lists in the model file as sections of tagged cells and rebuilds
 * them from there. One layout per list serves both directions: the writer passes its values by
 * position and the reader asks for them by tag, so a cell added to a layout needs a value at the
 * same place in the write call. On reading, each row first becomes a new entry of its list,
 * ReadEntry then fills the cells common to all three, and the caller adds the rest.
 */
#include "tools/pb/pb_sections.h"

#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/file/section.h"
#include "tools/pb/pb_lists.h"

namespace {

constexpr int kMaxPbName = 30;

const SectionLayout kEditStyleLayout{"PBEDTS",
                                     {{kStateTag, kShortCell},
                                      {"EDTN", kLongCell},
                                      {"NAME", Chars(kMaxPbName)},
                                      {"EDIT", Chars(kMaxPbText)},
                                      {"TYPE", kShortCell},
                                      {"CNTR", kLongCell},
                                      {"SEQN", kShortCell},
                                      {"FLAG", Digits(10)},
                                      {"RSVD", Chars(kMaxPbReserved)}}};

// GENE holds the owner, the persistent id that ties a default entry to its column or domain; edit
// styles have no such cell.
const SectionLayout kFormatLayout{"PBFRMT",
                                  {{kStateTag, kShortCell},
                                   {"FMTN", kLongCell},
                                   {"NAME", Chars(kMaxPbName)},
                                   {"FRMT", Chars(kMaxPbText)},
                                   {"TYPE", kShortCell},
                                   {"CNTR", kLongCell},
                                   {"GENE", kLongCell}}};

// VMSG stands between CNTR and GENE, so the write call passes the message after the counter and
// not next to the rule.
const SectionLayout kValidationLayout{"PBVALD",
                                      {{kStateTag, kShortCell},
                                       {"VLDN", kLongCell},
                                       {"NAME", Chars(kMaxPbName)},
                                       {"VALD", Chars(kMaxPbText)},
                                       {"TYPE", kShortCell},
                                       {"CNTR", kLongCell},
                                       {"VMSG", Chars(kMaxPbText)},
                                       {"GENE", kLongCell}}};

std::string Cut(const std::string& text, int limit) { return text.substr(0, limit); }

// Left out even when marked rows are kept; an entry that is deleted but not new is then written
// with its mark.
bool CreatedAndDeleted(const PbEntry& entry) {
  return entry.flags.Has(ObjFlag::kNew) && entry.flags.Has(ObjFlag::kDeleted);
}

Deleted WrittenDeleted() { return CfgKeepMarkedRows() ? Deleted::kInclude : Deleted::kSkip; }

void WriteEditStyles(FileStream& stream, const PbLists& lists) {
  SectionWriter writer(stream, kEditStyleLayout);
  for (const PbEditStyle* row : PbEditStyles(lists, WrittenDeleted())) {
    if (CreatedAndDeleted(*row)) continue;
    // Nine values for nine cells, in layout order. The flag goes out as a signed number, and
    // ReadEditStyles casts it back.
    writer.Write({row->flags, row->id, row->name, row->edit, row->type, row->counter, row->sequence,
                  static_cast<int32_t>(row->flag), row->reserved});
  }
}

void WriteFormats(FileStream& stream, const PbLists& lists) {
  SectionWriter writer(stream, kFormatLayout);
  for (const PbFormat* format : PbFormats(lists, WrittenDeleted())) {
    if (CreatedAndDeleted(*format)) continue;
    writer.Write({format->flags, format->id, format->name, format->text, format->type,
                  format->counter, format->owner});
  }
}

void WriteValidations(FileStream& stream, const PbLists& lists) {
  SectionWriter writer(stream, kValidationLayout);
  for (const PbValidation* rule : PbValidations(lists, WrittenDeleted())) {
    if (CreatedAndDeleted(*rule)) continue;
    writer.Write({rule->flags, rule->id, rule->name, rule->rule, rule->type, rule->counter,
                  rule->message, rule->owner});
  }
}

// The cells that every entry has. The id of a row that lacks one stays the one drawn.
template <typename Entry, typename SetId>
void ReadEntry(const SectionReader& reader, std::string_view id_tag, Entry& entry, SetId set_id) {
  // Replaces the kNew that an entry starts with, so the state held in the file decides whether a
  // later delete drops the entry or only marks it.
  entry.flags = reader.FlagsAt<ObjFlag>(kStateTag);
  // The list has already drawn an id for this entry. Setting the stored one gives the drawn id
  // back only if it was the last drawn, so this must run before another entry of the list is made.
  if (const int32_t id = reader.Number(id_tag); id != 0) set_id(entry, id);
  entry.name = Cut(reader.Text("NAME"), kMaxPbName);
  entry.type = reader.Number("TYPE");
  entry.counter = reader.Number("CNTR");
}

void ReadEditStyles(FileStream& stream, PbLists& lists) {
  SectionReader reader(stream, kEditStyleLayout);
  while (reader.Next()) {
    // Tested before the entry is made, so a discarded row neither joins the list nor draws an id.
    if (reader.Discarded()) continue;
    PbEditStyle& row = PbEditStyleNew(lists);
    ReadEntry(reader, "EDTN", row, PbEditStyleSetId);
    row.edit = Cut(reader.Text("EDIT"), kMaxPbText);
    row.sequence = reader.Number("SEQN");
    // The conversion is modulo 2^32, so all 32 bits survive both casts: 0xFFFFFFFF is passed as -1
    // and comes back as 0xFFFFFFFF.
    row.flag = static_cast<uint32_t>(reader.Number("FLAG"));
    row.reserved = Cut(reader.Text("RSVD"), kMaxPbReserved);
  }
}

void ReadFormats(FileStream& stream, PbLists& lists) {
  SectionReader reader(stream, kFormatLayout);
  while (reader.Next()) {
    if (reader.Discarded()) continue;
    PbFormat& format = PbFormatNew(lists);
    ReadEntry(reader, "FMTN", format, PbFormatSetId);
    format.text = Cut(reader.Text("FRMT"), kMaxPbText);
    format.owner = reader.Number("GENE");
  }
}

void ReadValidations(FileStream& stream, PbLists& lists) {
  SectionReader reader(stream, kValidationLayout);
  while (reader.Next()) {
    if (reader.Discarded()) continue;
    PbValidation& rule = PbValidationNew(lists);
    ReadEntry(reader, "VLDN", rule, PbValidationSetId);
    rule.rule = Cut(reader.Text("VALD"), kMaxPbText);
    rule.message = Cut(reader.Text("VMSG"), kMaxPbText);
    rule.owner = reader.Number("GENE");
  }
}

}  // namespace

void PbSectionsWrite(FileStream& stream, const PbLists& lists) {
  WriteEditStyles(stream, lists);
  WriteFormats(stream, lists);
  WriteValidations(stream, lists);
}

// Asks for the sections in the order PbSectionsWrite emits them. Each may be missing on its own,
// and one that is present counts as read even if it yields no entry.
bool PbSectionsRead(FileStream& stream, PbLists& lists) {
  bool read = false;
  if (SectionTake(stream, kEditStyleLayout.name)) {
    ReadEditStyles(stream, lists);
    read = true;
  }
  if (SectionTake(stream, kFormatLayout.name)) {
    ReadFormats(stream, lists);
    read = true;
  }
  if (SectionTake(stream, kValidationLayout.name)) {
    ReadValidations(stream, lists);
    read = true;
  }
  return read;
}
