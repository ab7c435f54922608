// The columns of the object sections of a conceptual model file, which its writer and its reader
// share. The reader binds columns by name, so a file may have them in another order, or lack some.
#pragma once

#include <utility>
#include <vector>

#include "model/file/section.h"

namespace cdm_layout {

// One character wide, for the two cardinalities of a link, of which the reader looks at the first
// character.
inline constexpr CellFormat kCharCell = Chars(1);

// What domains and data items share, after their names.
inline const std::vector<SectionColumn> kTypeColumns{
    {"DTTP", Chars(30)},  {"MLEN", kLongCell},  {"PREC", Digits(2)},  {"UNIT", Chars(8)},
    {"FRMT", Chars(20)},  {"LVAL", Chars(20)},  {"HVAL", Chars(20)},  {"DVAL", Chars(30)},
    {"UPPR", kYesNoCell}, {"LOWR", kYesNoCell}, {"NMDF", kYesNoCell}, {"VALS", kTextCell},
    {"CRUL", kTextCell},  {"SRUL", kTextCell}};

// Puts the 14 shared type columns between two lists. For kDomain that makes 3 id columns + 2 names
// + 14 = 19; for kDataItem 10 + 14 + 1 = 25. It reads kTypeColumns while the layouts below are
// being initialised, so that vector has to stay defined above them.
inline std::vector<SectionColumn> WithTypeColumns(std::vector<SectionColumn> before,
                                                  std::vector<SectionColumn> after = {}) {
  before.insert(before.end(), kTypeColumns.begin(), kTypeColumns.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// Written out in full instead of through Ids: its ids declare no use, so they are plain numbers
// that no column of another section refers to by kind. ReadModel takes a single row of it.
inline const SectionLayout kModel{"ORVMODL",
                                  {{kStateTag, kShortCell},
                                   {"OID", kLongCell},
                                   {"MODL", kLongCell},
                                   {"NAME", Chars(30)},
                                   {"CODE", Chars(30)},
                                   {"LABL", Chars(80)},
                                   {"DESC", kTextCell},
                                   {"NOTE", kTextCell},
                                   {"POID", kLongCell},
                                   {"PNAM", Chars(30)},
                                   {"PCOD", Chars(30)},
                                   {"USER", Chars(30)},
                                   {"VERS", Chars(8)},
                                   {"CDAT", kDateCell},
                                   {"MDAT", kDateCell},
                                   {"EDAT", kDateCell},
                                   {"ACCS", kShortCell},
                                   {"NUMR", kLongCell}}};

// The row's state and its two ids: its id in the model, and its own in the section.
inline std::vector<SectionColumn> Ids(std::string_view section, std::string_view tag,
                                      std::vector<SectionColumn> after) {
  // The order of these three is a rule: CdmFileShape takes columns[2].tag as the tag of the
  // section's own id, so a column inserted before it would give the sub-models a wrong alias. The
  // first id is of a kind that all sections built here share, the second of a kind named after the
  // section.
  std::vector<SectionColumn> columns{{kStateTag, kShortCell},
                                     {kIdTag, kLongCell, IdUse::kGives, kIdTag},
                                     {tag, kLongCell, IdUse::kGives, section}};
  columns.insert(columns.end(), after.begin(), after.end());
  return columns;
}

// A column that names an object of that section by its own id.
constexpr SectionColumn Names(std::string_view tag, std::string_view section) {
  // The section must be spelled as in the layout that gives the id, since that name is the kind of
  // the id. A data item whose DOMN is 5, for example, refers to the ORVDOMN row whose own DOMN is
  // 5, whatever the model id of that row.
  return {tag, kLongCell, IdUse::kNames, section};
}

// There is no label, description or note here, which is why ReadDomains sets name and code itself
// instead of calling TakeNames.
inline const SectionLayout kDomain{
    "ORVDOMN", WithTypeColumns(Ids("ORVDOMN", "DOMN", {{"NAME", Chars(30)}, {"CODE", Chars(30)}}))};

// An item carries its own type columns even when DOMN names a domain, so its type can be read
// without looking at the domain.
inline const SectionLayout kDataItem{"ORVINFO", WithTypeColumns(Ids("ORVINFO", "INFO",
                                                                    {{"MODL", kLongCell},
                                                                     {"NAME", Chars(30)},
                                                                     {"CODE", Chars(30)},
                                                                     {"LABL", Chars(80)},
                                                                     {"DESC", kTextCell},
                                                                     {"NOTE", kTextCell},
                                                                     Names("DOMN", "ORVDOMN")}),
                                                                {{"NUMR", kLongCell}})};

// Entities and associations: the tag of the persistent id differs.
inline SectionLayout BoxLayout(std::string_view name, std::string_view tag) {
  // The name serves twice, as the section's name and as the kind of its own id. That is what lets
  // Names("ENTT", "ORVENTT") in the sections below refer to rows of this one.
  return {name, Ids(name, tag,
                    {{"MODL", kLongCell},
                     {"NAME", Chars(30)},
                     {"CODE", Chars(30)},
                     {"LABL", Chars(80)},
                     {"DESC", kTextCell},
                     {"NOTE", kTextCell},
                     {"NBRC", kLongCell},
                     {"GENE", kYesNoCell},
                     {"NUMR", kLongCell}})};
}

inline const SectionLayout kEntity = BoxLayout("ORVENTT", "ENTT");
inline const SectionLayout kAssociation = BoxLayout("ORVASSC", "ASSC");

// The row has no code column; ReadLinks builds the code from the class prefix and the row's id.
// Both ends are named by their own ids, so the entity and association sections have to come
// earlier in a file.
inline const SectionLayout kLink{"ORVLINK", Ids("ORVLINK", "LINK",
                                                {{"NAME", Chars(30)},
                                                 Names("ENTT", "ORVENTT"),
                                                 Names("ASSC", "ORVASSC"),
                                                 {"CMIN", kCharCell},
                                                 {"CMAX", kCharCell},
                                                 {"RELT", kYesNoCell},
                                                 {"NUMR", kLongCell}})};

// Both ends refer to the entity section, and the digit in a tag tells which end it belongs to:
// NAME1, MANY1 and MAND1 fill role1, many1 and mandatory1, and those with 2 the second set.
inline const SectionLayout kRelationship{"ORVRLSH", Ids("ORVRLSH", "RLSH",
                                                        {{"NAME", Chars(30)},
                                                         {"CODE", Chars(30)},
                                                         {"LABL", Chars(80)},
                                                         {"DESC", kTextCell},
                                                         {"NOTE", kTextCell},
                                                         {"NUMR", kLongCell},
                                                         Names("ENTT1", "ORVENTT"),
                                                         Names("ENTT2", "ORVENTT"),
                                                         {"NAME1", Chars(30)},
                                                         {"MANY1", kYesNoCell},
                                                         {"MAND1", kYesNoCell},
                                                         {"NAME2", Chars(30)},
                                                         {"MANY2", kYesNoCell},
                                                         {"MAND2", kYesNoCell},
                                                         {"RELT", kYesNoCell},
                                                         {"NBRC", kLongCell},
                                                         {"GENE", kYesNoCell}})};

// The data items that an entity or an association holds, in the order that it shows them. Only an
// entity's attributes can identify it.
inline SectionLayout Attributes(std::string_view name, std::string_view tag, SectionColumn owner,
                                bool can_identify) {
  // The owner comes first and the data item second, then the flags. An entity's section gets 3 + 2
  // + 1 + 3 = 9 columns, an association's 8.
  std::vector<SectionColumn> columns{owner, Names("INFO", "ORVINFO")};
  // Added before the common flags, and left out for associations, whose reader does not ask for
  // it.
  if (can_identify) columns.push_back({"IDTF", kYesNoCell});
  columns.insert(columns.end(), {{"MAND", kYesNoCell}, {"DISP", kYesNoCell}, {"NUMR", kLongCell}});
  return {name, Ids(name, tag, std::move(columns))};
}

// ReadEntityAttrs needs both the entity and the data item of a row, so this section has to follow
// ORVENTT and ORVINFO.
inline const SectionLayout kEntityAttr =
    Attributes("ORVPENT", "PENT", Names("ENTT", "ORVENTT"), /*can_identify=*/true);
inline const SectionLayout kAssocAttr =
    Attributes("ORVPASS", "PASS", Names("ASSC", "ORVASSC"), /*can_identify=*/false);

// ENTT is the parent here; the children have rows of their own in kInheritanceLink. No code is
// stored: the reader derives it from the name in upper case. SATN, SATC, DTTP and MLEN together
// describe one attribute: its name, code, type and length.
inline const SectionLayout kInheritance{"ORVINHR", Ids("ORVINHR", "INHR",
                                                       {Names("ENTT", "ORVENTT"),
                                                        {"NAME", Chars(30)},
                                                        {"LABL", Chars(80)},
                                                        {"DESC", kTextCell},
                                                        {"NOTE", kTextCell},
                                                        {"EXCL", kYesNoCell},
                                                        {"INHA", kYesNoCell},
                                                        {"SATN", Chars(30)},
                                                        {"SATC", Chars(30)},
                                                        {"DTTP", Chars(30)},
                                                        {"MLEN", kLongCell}})};

// One row for a child: INHR names the inheritance and ENTT the child entity. It holds no name or
// code, so the reader gives the link the default ones.
inline const SectionLayout kInheritanceLink{
    "ORVLINH", Ids("ORVLINH", "LINH", {Names("INHR", "ORVINHR"), Names("ENTT", "ORVENTT")})};

inline const SectionLayout kRule{"ORVRULE", Ids("ORVRULE", "RULE",
                                                {{"NAME", Chars(30)},
                                                 {"CODE", Chars(30)},
                                                 {"LABL", Chars(80)},
                                                 {"DESC", kTextCell},
                                                 {"NOTE", kTextCell},
                                                 {"TYPE", kShortCell},
                                                 {"FLAG", kShortCell},
                                                 {"CEXP", kTextCell},
                                                 {"SEXP", kTextCell},
                                                 {"LOBJ", kTextCell, IdUse::kNamesEach, kIdTag},
                                                 {"NUMR", kLongCell}})};

}  // namespace cdm_layout
