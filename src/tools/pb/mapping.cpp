/*
 * Turns the PowerBuilder attributes of a table or column into a row of the catalogue, and carries
 * a row read back into the model again. The row builders look at an attribute's raw text first, to
 * note in a source code whether it is a template for a model field, and then expand its variables
 * and cut it. The apply functions build such a row themselves and compare the row read with it;
 * the source codes then decide between the model field and the attribute. The builders set a few
 * text variables, but those of the table, column and domain must be set beforehand with
 * PbSetColumnVars or PbSetTableVars.
 */
#include "tools/pb/mapping.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/draw/font.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/model.h"
#include "model/physical.h"
#include "res/tools/pb/mapping.h"
#include "tools/pb/default_entries.h"
#include "tools/type_class.h"
#include "ui/message_box.h"

namespace {

using enum ExaConstantNames;

// The index is also the index into a table row's fonts, in both directions, so this order must
// match the one the catalogue row uses: data, header, label.
constexpr const char* kFontAttributes[] = {"PB_DataFont", "PB_HeaderFont", "PB_LabelFont"};
// A text read back that is longer than its limit is kept in the attribute instead of the label or
// name.
constexpr std::size_t kLabelLimit = 80;
constexpr std::size_t kNameLimit = 30;

// The text before expansion, so that callers can still recognise a template such as
// "%ColumnLabel%" and tell an absent value from an empty one.
std::optional<std::string> Raw(const DictObject& object, std::string_view attribute) {
  return ExaGetValue(object, attribute, kTranslate);
}

std::string Cut(std::string text, std::size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// The attribute's value with the variables in place, cut to the field.
std::string Expanded(const DictObject& object, std::string_view attribute, std::size_t limit) {
  return Cut(StrExpandVars(Raw(object, attribute).value_or("")), limit);
}

// The characters form a set, not a suffix: with " :" both "Price:" and "Price : " become "Price",
// and a text of nothing else becomes empty.
std::string WithoutTrailing(std::string text, std::string_view characters) {
  while (!text.empty() && characters.find(text.back()) != std::string_view::npos) text.pop_back();
  return text;
}

// The caller's order gives the codes their meaning: for a table 1 is the label and 2 the name, for
// a column 1 is the name and 2 the label. An absent value matches neither and gives 0.
int Source(const std::optional<std::string>& raw, std::string_view first, std::string_view second) {
  if (raw == first) return 1;
  return raw == second ? 2 : 0;
}

// The height is the point size negated, so 10 points become -10; FontText turns it round again.
PbCatFont FontFrom(const std::optional<std::string>& raw) {
  const std::optional<FontSpec> spec =
      raw ? FontParseSpec(*raw, FontSizeForm::kPoints) : std::nullopt;
  // A value that is no font text writes what an absent one does.
  if (!spec) return {-10, 400, "N", "N", 0, 34, "Arial"};
  return {-spec->size,
          spec->style.Has(FontStyle::kBold) ? 700 : 400,
          spec->style.Has(FontStyle::kItalic) ? "Y" : "N",
          spec->style.Has(FontStyle::kUnderline) ? "Y" : "N",
          0,
          34,
          Cut(spec->face, 18)};
}

// The reverse of FontFrom: face "Arial" with height -10 gives "Arial,10," and then the style
// words. A missing height counts as 0.
std::string FontText(const PbCatFont& font) {
  Flags<FontStyle> style;
  if (font.weight == 700) style.Set(FontStyle::kBold);
  if (font.italic == "Y") style.Set(FontStyle::kItalic);
  if (font.underline == "Y") style.Set(FontStyle::kUnderline);
  // With no flag set the style is named as normal, so the third part always comes from at least
  // one flag.
  if (style.Empty()) style.Set(FontStyle::kNormal);
  return font.face + "," + std::to_string(-font.height.value_or(0)) + "," + FontFlagsToText(style);
}

// The fallback serves only a missing attribute; a value that is present but neither "Center" nor
// "Right", even an empty one, means left.
int Justification(const std::optional<std::string>& raw, int absent) {
  if (!raw) return absent;
  if (StrIEqual(*raw, "Center")) return kPbCatCenter;
  return StrIEqual(*raw, "Right") ? kPbCatRight : kPbCatLeft;
}

// The label of a column is never centred.
enum class Alignments { kLeftOrRight, kWithCentre };

// A null code gives an empty text, which clears the attribute. A centre code where centre is not
// allowed comes out as "Left".
std::string JustificationText(const PbCatNumber& code, Alignments alignments) {
  if (!code) return "";
  if (*code == kPbCatRight) return "Right";
  return alignments == Alignments::kWithCentre && *code == kPbCatCenter ? "Center" : "Left";
}

// The text behind "%MinMax%". Limits 1 and 9 give "@col >= 1 and @col <= 9"; for type code 80 each
// limit is quoted, as in "@col >= 'A'". Without limits it is empty.
std::string RangeOf(const DictColumn& column, int type_code) {
  const char* quote = type_code == 80 ? "'" : "";
  std::string range;
  if (!column.checks.minimum.empty()) {
    range = std::string("@col >= ") + quote + column.checks.minimum + quote;
  }
  // The joining word appears only after a lower limit, so a lone maximum of 9 gives just "@col <=
  // 9".
  if (!column.checks.maximum.empty()) {
    range += (range.empty() ? "" : " and ") + std::string("@col <= ") + quote +
             column.checks.maximum + quote;
  }
  return range;
}

// Goes with each direct write to a field of the model, and marks the model as well as the object.
void Marked(PbGenContext&, DictObject& object) {
  ObjSetModified(object);
  ModelSetModified(object.Model());
}

void SetAttribute(DictObject& object, std::string_view attribute, std::string_view text) {
  ExaSetValue(object, attribute, text, kTranslate);
}

// Null and 0 count as equal, so a row that holds one where the other was generated changes no
// attribute.
int Number(const PbCatNumber& number) { return number.value_or(0); }

}  // namespace

// The cast truncates, so the added half rounds sizes from zero up to the nearest unit: a width of
// "1.5" is 259.5 and gives 260. Text that does not begin with a number gives 0.
int PbSizeToUnits(PbAxis axis, std::string_view size) {
  const float value = std::strtof(std::string(size).c_str(), nullptr);
  return static_cast<int>(value * (axis == PbAxis::kWidth ? 173.0f : 151.4f) + 0.5f);
}

// Three decimals are enough to come back to the same unit: a width of 260 gives "1.503", which
// PbSizeToUnits turns into 260 again.
std::string PbUnitsToSize(PbAxis axis, int units) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f",
                units * (axis == PbAxis::kWidth ? 1 / 173.0 : 1 / 151.4));
  return text;
}

// Call this before expanding a table's templates; the variables keep the former table's values
// until it runs.
void PbSetTableVars(const DictTable& table) {
  TextVarSet("TableCode", table.Code());
  TextVarSet("TableName", table.Name());
  TextVarSet("TableLabel", table.label);
}

void PbSetColumnVars(const DictColumn& column) {
  PbSetTableVars(column.Table());
  TextVarSet("ColumnCode", column.Code());
  TextVarSet("ColumnName", column.Name());
  TextVarSet("ColumnLabel", column.label);
  const DictDomain* domain = column.domain.Get();
  // Set even without a domain, or the code of the previous column's domain would stay in the
  // variable.
  TextVarSet("DomainCode", domain ? domain->Code() : "");
}

std::optional<PbCatTblRow> PbTblRowFromAttributes(PbGenContext& context, DictTable& table) {
  PbCatTblRow row{.tnam = table.Code(), .ownr = PbCatUser(context)};
  if (context.object_ids) {
    TextVarSet("TblName", table.Code());
    const int id = PbCatObjectId(context, table.Code());
    // An id of 0 means that the server does not know the table; the row is given up and the user
    // told.
    if (id == 0) {
      MsgError(context.window, str::kPbNoTable);
      return std::nullopt;
    }
    row.tid = id;
  }
  for (int i = 0; i < 3; ++i) row.fonts[i] = FontFrom(Raw(table, kFontAttributes[i]));
  // An absent attribute leaves both the comment and its source at their initial values.
  if (const auto comment = Raw(table, "PB_Comment")) {
    row.comment_source = Source(comment, "%TableLabel%", "%TableName%");
    row.cmnt = Cut(StrExpandVars(*comment), 254);
  }
  return row;
}

std::optional<PbCatColRow> PbColRowFromAttributes(PbGenContext& context, DictColumn& column) {
  const DictTable& table = column.Table();
  PbCatColRow row{.tnam = table.Code(), .ownr = PbCatUser(context), .cnam = column.Code()};
  if (context.object_ids) {
    const int table_id = PbCatObjectId(context, table.Code());
    // No message here, unlike for a missing column below; PbTblRowFromAttributes is the one that
    // reports a missing table.
    if (table_id == 0) return std::nullopt;
    const int column_id = PbCatColumnId(context, table.Code(), column.Code());
    if (column_id == 0) {
      MsgError(context.window, str::kPbNoColumn);
      return std::nullopt;
    }
    row.tid = table_id;
    row.cid = column_id;
  }
  // Found before the rest, since the default justification, the quotes of the range and the format
  // and rule rows depend on it.
  row.type_code = context.model ? ToolGenTypeClassCode(*context.model, column.data_type)
                                : ToolGenTypeClassCode(column.Model(), column.data_type);
  if (const auto width = Raw(column, "PB_Width")) row.wdth = PbSizeToUnits(PbAxis::kWidth, *width);
  if (const auto height = Raw(column, "PB_Height")) {
    row.hght = PbSizeToUnits(PbAxis::kHeight, *height);
  }
  // Without an attribute, type code 81 is set to the right and others to the left.
  row.jtfy =
      Justification(Raw(column, "PB_DataJustify"), row.type_code == 81 ? kPbCatRight : kPbCatLeft);

  const auto label = Raw(column, "PB_Label");
  if (label) {
    // Trailing blanks and colons are ignored for the source only: "%ColumnLabel%:" gives source 2,
    // while the text expanded below keeps its colon, as in "Price:".
    row.label_source = Source(WithoutTrailing(*label, " :"), "%ColumnName%", "%ColumnLabel%");
  }
  row.labl = Expanded(column, "PB_Label", 254);
  row.lpos = Justification(Raw(column, "PB_LabelJustify"), kPbCatLeft) == kPbCatRight ? kPbCatRight
                                                                                      : kPbCatLeft;
  const auto header = Raw(column, "PB_Header");
  row.header_source = Source(header, "%ColumnName%", "%ColumnLabel%");
  row.hdr = Expanded(column, "PB_Header", 254);
  const auto header_justify = Raw(column, "PB_HeaderJustify");
  // Unlike data and labels, a header is centred when the attribute is absent or holds anything but
  // "Right" or "Left".
  row.hpos = header_justify && StrIEqual(*header_justify, "Right")  ? kPbCatRight
             : header_justify && StrIEqual(*header_justify, "Left") ? kPbCatLeft
                                                                    : kPbCatCenter;
  row.bmap = Raw(column, "PB_BitMap") == "TRUE" ? "Y" : "N";
  row.pcase = column.checks.upper_case   ? kPbCatUpper
              : column.checks.lower_case ? kPbCatLower
                                         : kPbCatAnyCase;

  // "(Default)" is no name that the catalogue knows.
  row.mask = Cut(StrExpandVars(PbFormatNameOf(column)), 31);
  if (!row.mask.empty()) {
    // Must precede the expansion of the format text, where "%Format%" stands for the column's own
    // format.
    TextVarSet("Format", column.checks.format);
    const auto format = Raw(column, "PB_FormatText");
    if (format == "%Format%") row.format_source = 3;
    const std::string text = Cut(StrExpandVars(format.value_or("")), 254);
    // With a name but no text, the row refers to the format by its mask without carrying a
    // definition.
    if (!text.empty()) row.format = PbCatFmtRow{row.mask, text, row.type_code, 0};
  }

  row.ptrn = Cut(StrExpandVars(PbValidationNameOf(column)), 31);
  TextVarSet("MinMax", RangeOf(column, row.type_code));
  if (auto rule = Raw(column, "PB_ValidText")) {
    if (*rule == "%MinMax%") row.rule_source = 3;
    // The column's client rule replaces the template directly, and variables inside that rule are
    // then expanded too. Source 2 lets a rule read back return to the field; source 3 has no such
    // way back, so its text goes to the attribute.
    if (*rule == "%Rule%") {
      row.rule_source = 2;
      rule = Cut(column.checks.client_rule, 254);
    }
    const std::string text = Cut(StrExpandVars(*rule), 254);
    // A rule needs both a name and a text, and its message is looked at only then.
    if (!row.ptrn.empty() && !text.empty()) {
      row.rule = PbCatVldRow{row.ptrn, text, row.type_code, 0};
      if (Raw(column, "PB_ValidMsg")) row.rule->msg = Expanded(column, "PB_ValidMsg", 254);
    }
  }

  row.edit = Expanded(column, "PB_EditCode", 31);
  // Must be set before the initial value is expanded; source 4 marks that the value came from the
  // column's default.
  TextVarSet("DefaultValue", column.checks.default_value);
  const auto init = Raw(column, "PB_InitValue");
  if (init == "%DefaultValue%") row.init_source = 4;
  row.init = Expanded(column, "PB_InitValue", 254);
  const auto comment = Raw(column, "PB_Comment");
  row.comment_source = Source(comment, "%ColumnName%", "%ColumnLabel%");
  row.cmnt = Expanded(column, "PB_Comment", 254);
  return row;
}

bool PbTblApplyRow(PbGenContext& context, DictTable& table, const PbCatTblRow& read) {
  const std::optional<PbCatTblRow> generated = PbTblRowFromAttributes(context, table);
  if (!generated) return false;
  for (int i = 0; i < 3; ++i) {
    // A font without a face is taken as none and leaves the attribute as it is.
    if (!read.fonts[i].face.empty())
      SetAttribute(table, kFontAttributes[i], FontText(read.fonts[i]));
  }
  if (read.cmnt == generated->cmnt) return true;
  // With "%TableLabel%" as the attribute, a comment of 60 characters becomes the label and the
  // template stays; one of 100 replaces the template in the attribute.
  if (generated->comment_source == 1 && read.cmnt.size() <= kLabelLimit) {
    table.label = read.cmnt;
    Marked(context, table);
  } else if (generated->comment_source == 2 && read.cmnt.size() <= kNameLimit) {
    table.SetName(read.cmnt);
    Marked(context, table);
  } else {
    SetAttribute(table, "PB_Comment", read.cmnt);
  }
  return true;
}

namespace {

// A text read back into the column's label or name where its template stands for one of them.
bool IntoField(PbGenContext& context, DictColumn& column, int source, const std::string& text) {
  // Uses the column's codes, 1 for the name and 2 for the label. False means that nothing was
  // changed and the caller must store the text in the attribute.
  if (source == 2 && text.size() <= kLabelLimit) {
    column.label = text;
  } else if (source == 1 && text.size() <= kNameLimit) {
    column.SetName(text);
  } else {
    return false;
  }
  Marked(context, column);
  return true;
}

}  // namespace

bool PbColApplyRow(PbGenContext& context, DictColumn& column, const PbCatColRow& read) {
  const std::optional<PbCatColRow> made = PbColRowFromAttributes(context, column);
  if (!made) return false;
  // Taken before any change, so later comparisons do not see earlier writes. If label, header and
  // comment all stand for the column's label and all differ, the last one stored wins.
  const PbCatColRow& g = *made;
  DictChecks& checks = column.checks;

  if (Number(read.wdth) != Number(g.wdth)) {
    // A null size clears the attribute, so that the next row built has no size of its own.
    SetAttribute(column, "PB_Width", read.wdth ? PbUnitsToSize(PbAxis::kWidth, *read.wdth) : "");
  }
  if (Number(read.hght) != Number(g.hght)) {
    SetAttribute(column, "PB_Height", read.hght ? PbUnitsToSize(PbAxis::kHeight, *read.hght) : "");
  }
  if (Number(read.jtfy) != Number(g.jtfy)) {
    SetAttribute(column, "PB_DataJustify", JustificationText(read.jtfy, Alignments::kWithCentre));
  }
  if (read.labl != g.labl) {
    // The colon belongs to the attribute's template, not to the field: "Cost:" read back for
    // "%ColumnLabel%:" makes the label "Cost". A text of only colons and blanks goes to the
    // attribute.
    const std::string label = WithoutTrailing(read.labl, " :");
    if (label.empty() || !IntoField(context, column, g.label_source, label)) {
      SetAttribute(column, "PB_Label", read.labl);
    }
  }
  if (Number(read.lpos) != Number(g.lpos)) {
    SetAttribute(column, "PB_LabelJustify", JustificationText(read.lpos, Alignments::kLeftOrRight));
  }
  if (read.hdr != g.hdr) {
    // Only the label is changed through a header. One generated from "%ColumnName%" is stored as
    // attribute text and does not rename the column.
    if (g.header_source == 2 && !read.hdr.empty() && read.hdr.size() <= kLabelLimit) {
      column.label = read.hdr;
      Marked(context, column);
    } else {
      SetAttribute(column, "PB_Header", read.hdr);
    }
  }
  if (Number(read.hpos) != Number(g.hpos)) {
    SetAttribute(column, "PB_HeaderJustify", JustificationText(read.hpos, Alignments::kWithCentre));
  }
  if (read.bmap != g.bmap) SetAttribute(column, "PB_BitMap", read.bmap == "Y" ? "TRUE" : "FALSE");
  if (read.pcase) {
    // One case excludes the other.
    if (*read.pcase == kPbCatUpper) checks.upper_case = true, checks.lower_case = false;
    if (*read.pcase == kPbCatLower) checks.lower_case = true, checks.upper_case = false;
    Marked(context, column);
  }
  if (read.mask != g.mask) SetAttribute(column, "PB_FormatCode", read.mask);
  // A row without a format definition leaves the stored text alone, even if the mask has changed.
  if (read.format && (!g.format || g.format->frmt != read.format->frmt)) {
    if (g.format_source == 3 && read.format->frmt.size() <= kMaxFormatLength) {
      checks.format = read.format->frmt;
      Marked(context, column);
    } else {
      SetAttribute(column, "PB_FormatText", read.format->frmt);
    }
  }
  if (read.ptrn != g.ptrn) SetAttribute(column, "PB_ValidCode", read.ptrn);
  if (read.rule && (!g.rule || g.rule->vald != read.rule->vald)) {
    if (g.rule_source == 2) {
      checks.client_rule = read.rule->vald;
      Marked(context, column);
    } else {
      SetAttribute(column, "PB_ValidText", read.rule->vald);
    }
  }
  // Compared apart from the rule's text, so that a change of the message alone is carried over.
  if (read.rule && (!g.rule || g.rule->msg != read.rule->msg)) {
    SetAttribute(column, "PB_ValidMsg", read.rule->msg);
  }
  if (read.edit != g.edit) SetAttribute(column, "PB_EditCode", read.edit);
  // A longer initial value is left out altogether, from the attribute as well as the default.
  if (read.init != g.init && read.init.size() <= kMaxDefaultLength) {
    if (g.init_source == 4) {
      checks.default_value = read.init;
      Marked(context, column);
    } else {
      SetAttribute(column, "PB_InitValue", read.init);
    }
  }
  if (read.cmnt != g.cmnt) {
    // An empty comment clears the attribute and must not empty the column's name or label.
    if (read.cmnt.empty() || !IntoField(context, column, g.comment_source, read.cmnt)) {
      SetAttribute(column, "PB_Comment", read.cmnt);
    }
  }
  return true;
}
