// The columns of the object sections of a conceptual model file, which its writer and its reader
// share. The reader binds columns by name, so a file may have them in another order, or lack some.
#pragma once

#include <vector>

#include "model/file/section.h"

namespace cdm_layout {

inline constexpr CellFormat kCharCell = Chars(1);

// What domains and data items share, after their names.
inline const std::vector<SectionColumn> kTypeColumns{
    {"DTTP", Chars(30)},  {"MLEN", kLongCell},  {"PREC", Digits(2)},  {"UNIT", Chars(8)},
    {"FRMT", Chars(20)},  {"LVAL", Chars(20)},  {"HVAL", Chars(20)},  {"DVAL", Chars(30)},
    {"UPPR", kYesNoCell}, {"LOWR", kYesNoCell}, {"NMDF", kYesNoCell}, {"VALS", kTextCell},
    {"CRUL", kTextCell},  {"SRUL", kTextCell}};

inline std::vector<SectionColumn> WithTypeColumns(std::vector<SectionColumn> before,
                                                  std::vector<SectionColumn> after = {}) {
  before.insert(before.end(), kTypeColumns.begin(), kTypeColumns.end());
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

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

inline const SectionLayout kDomain{"ORVDOMN", WithTypeColumns({{kStateTag, kShortCell},
                                                               {"OID", kLongCell},
                                                               {"DOMN", kLongCell},
                                                               {"NAME", Chars(30)},
                                                               {"CODE", Chars(30)}})};

inline const SectionLayout kDataItem{"ORVINFO", WithTypeColumns({{kStateTag, kShortCell},
                                                                 {"OID", kLongCell},
                                                                 {"INFO", kLongCell},
                                                                 {"MODL", kLongCell},
                                                                 {"NAME", Chars(30)},
                                                                 {"CODE", Chars(30)},
                                                                 {"LABL", Chars(80)},
                                                                 {"DESC", kTextCell},
                                                                 {"NOTE", kTextCell},
                                                                 {"DOMN", kLongCell}},
                                                                {{"NUMR", kLongCell}})};

// Entities and associations: the tag of the persistent id differs.
inline SectionLayout BoxLayout(std::string_view name, std::string_view tag) {
  return {name,
          {{kStateTag, kShortCell},
           {"OID", kLongCell},
           {tag, kLongCell},
           {"MODL", kLongCell},
           {"NAME", Chars(30)},
           {"CODE", Chars(30)},
           {"LABL", Chars(80)},
           {"DESC", kTextCell},
           {"NOTE", kTextCell},
           {"NBRC", kLongCell},
           {"GENE", kYesNoCell},
           {"NUMR", kLongCell}}};
}

inline const SectionLayout kEntity = BoxLayout("ORVENTT", "ENTT");
inline const SectionLayout kAssociation = BoxLayout("ORVASSC", "ASSC");

inline const SectionLayout kLink{"ORVLINK",
                                 {{kStateTag, kShortCell},
                                  {"OID", kLongCell},
                                  {"LINK", kLongCell},
                                  {"NAME", Chars(30)},
                                  {"ENTT", kLongCell},
                                  {"ASSC", kLongCell},
                                  {"CMIN", kCharCell},
                                  {"CMAX", kCharCell},
                                  {"RELT", kYesNoCell},
                                  {"NUMR", kLongCell}}};

inline const SectionLayout kRelationship{
    "ORVRLSH",
    {{kStateTag, kShortCell}, {"OID", kLongCell},    {"RLSH", kLongCell},  {"NAME", Chars(30)},
     {"CODE", Chars(30)},     {"LABL", Chars(80)},   {"DESC", kTextCell},  {"NOTE", kTextCell},
     {"NUMR", kLongCell},     {"ENTT1", kLongCell},  {"ENTT2", kLongCell}, {"NAME1", Chars(30)},
     {"MANY1", kYesNoCell},   {"MAND1", kYesNoCell}, {"NAME2", Chars(30)}, {"MANY2", kYesNoCell},
     {"MAND2", kYesNoCell},   {"RELT", kYesNoCell},  {"NBRC", kLongCell},  {"GENE", kYesNoCell}}};

inline const SectionLayout kEntityAttr{"ORVPENT",
                                       {{kStateTag, kShortCell},
                                        {"OID", kLongCell},
                                        {"PENT", kLongCell},
                                        {"ENTT", kLongCell},
                                        {"INFO", kLongCell},
                                        {"IDTF", kYesNoCell},
                                        {"MAND", kYesNoCell},
                                        {"DISP", kYesNoCell},
                                        {"NUMR", kLongCell}}};

inline const SectionLayout kAssocAttr{"ORVPASS",
                                      {{kStateTag, kShortCell},
                                       {"OID", kLongCell},
                                       {"PASS", kLongCell},
                                       {"ASSC", kLongCell},
                                       {"INFO", kLongCell},
                                       {"MAND", kYesNoCell},
                                       {"DISP", kYesNoCell},
                                       {"NUMR", kLongCell}}};

inline const SectionLayout kInheritance{"ORVINHR",
                                        {{kStateTag, kShortCell},
                                         {"OID", kLongCell},
                                         {"INHR", kLongCell},
                                         {"ENTT", kLongCell},
                                         {"NAME", Chars(30)},
                                         {"LABL", Chars(80)},
                                         {"DESC", kTextCell},
                                         {"NOTE", kTextCell},
                                         {"EXCL", kYesNoCell},
                                         {"INHA", kYesNoCell},
                                         {"SATN", Chars(30)},
                                         {"SATC", Chars(30)},
                                         {"DTTP", Chars(30)},
                                         {"MLEN", kLongCell}}};

inline const SectionLayout kInheritanceLink{"ORVLINH",
                                            {{kStateTag, kShortCell},
                                             {"OID", kLongCell},
                                             {"LINH", kLongCell},
                                             {"INHR", kLongCell},
                                             {"ENTT", kLongCell}}};

inline const SectionLayout kRule{"ORVRULE",
                                 {{kStateTag, kShortCell},
                                  {"OID", kLongCell},
                                  {"RULE", kLongCell},
                                  {"NAME", Chars(30)},
                                  {"CODE", Chars(30)},
                                  {"LABL", Chars(80)},
                                  {"DESC", kTextCell},
                                  {"NOTE", kTextCell},
                                  {"TYPE", kShortCell},
                                  {"FLAG", kShortCell},
                                  {"CEXP", kTextCell},
                                  {"SEXP", kTextCell},
                                  {"LOBJ", kTextCell},
                                  {"NUMR", kLongCell}}};

}  // namespace cdm_layout
