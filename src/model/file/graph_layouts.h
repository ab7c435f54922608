// The columns of the graphic sections, for their writer and their reader.
#pragma once

#include "diagram/links/polyline.h"
#include "model/file/section.h"

inline const SectionLayout kFontLayout{"ORVFONT",
                                       {{"FONT", kShortCell, IdUse::kGives, "ORVFONT"},
                                        {"FNAM", Chars(kMaxFaceName)},
                                        {"FSIZ", kShortCell},
                                        {"FSTY", kShortCell}}};

inline const SectionLayout kPenLayout{"ORVPENS",
                                      {{"PENS", kShortCell, IdUse::kGives, "ORVPENS"},
                                       {"PSTY", kShortCell},
                                       {"PCLR", kLongCell},
                                       {"PWID", kShortCell}}};

inline const SectionLayout kBrushLayout{"ORVBRSH",
                                        {{"BRSH", kShortCell, IdUse::kGives, "ORVBRSH"},
                                         {"BSTY", kShortCell},
                                         {"BCLR", kLongCell},
                                         {"BHAT", kShortCell}}};

inline const SectionLayout kPropertyLayout{
    "ORVPROP", {{"PROP", kShortCell}, {"NPRO", Chars(30)}, {"VPRO", kLongCell}}};
// In percent.
inline constexpr char kPrintScaleProperty[] = "PRNSCALE";

inline const SectionLayout kSymbolLayout{
    "ORVSYMB",
    {
        {kStateTag, kShortCell},
        {"SID", kLongCell, IdUse::kGives, "ORVSYMB"},
        {"TSYM", kShortCell},  // class
        {"SSYM", kLongCell},   // view flags
        {"NUMR", kLongCell},
        {"CSID", kLongCell, IdUse::kNames, "ORVSYMB"},  // group
        {"SID1", kLongCell, IdUse::kNames, "ORVSYMB"},  // the ends of a link
        {"SID2", kLongCell, IdUse::kNames, "ORVSYMB"},
        {"CLND", kLongCell, IdUse::kNames, "ORVSYMB"},  // the first symbol of a chain of synonyms
        {"CLNN", kShortCell},                           // the place in that chain
        {"RCX1", kLongCell},
        {"RCY1", kLongCell},
        {"RCX2", kLongCell},
        {"RCY2", kLongCell},
        {"PENS", kShortCell, IdUse::kNames, "ORVPENS"},
        {"BRSH", kShortCell, IdUse::kNames, "ORVBRSH"},
        {"CTXT", kLongCell},
        {"FONT", kShortCell, IdUse::kNames, "ORVFONT"},
        {"JUST", kShortCell},
        {"WOVL", kLongCell},  // these two are always 0
        {"HOVL", kLongCell},
        {"SARR", kShortCell},
        {"CARR", kShortCell},
        {"TARR", kShortCell},
        {"NBPT", kLongCell},
        {"LSPT", {DataTblType::kBinary}},  // x and y of each point, 32 bits, low byte first
        {"LSTY", kShortCell},              // routing
        {"TEXT", kTextCell},
        {"PICT", {DataTblType::kPicture}},
        {"BTMP", {DataTblType::kBitmap}},
        {"GRPH", kLongCell},  // diagram
        {kIdTag, kLongCell, IdUse::kNames, kIdTag},
    }};

// The child diagrams, each of a sub-model (by its persistent id), and the conceptual diagram that
// it was generated from.
inline const SectionLayout kSubDiagramLayout{"ORVSUBG",
                                             {{kStateTag, kShortCell},
                                              {"SUBG", kLongCell, IdUse::kGives, "ORVSUBG"},
                                              {"SUBM", kLongCell, IdUse::kNames, "ORVSUBM"},
                                              {"SGID", kLongCell}}};

// The symbols of all child diagrams, each in the diagram that its GRPH names. Symbols name each
// other within their diagram.
inline const SectionLayout kSubSymbolLayout = [] {
  SectionLayout layout{"ORVSUBS", kSymbolLayout.columns};
  for (SectionColumn& column : layout.columns) {
    if (column.kind == kSymbolLayout.name) {
      column.kind = layout.name;
      column.scope = "GRPH";
    } else if (column.tag == "GRPH") {
      column = {column.tag, column.format, IdUse::kNames, kSubDiagramLayout.name};
    }
  }
  return layout;
}();

// Those whose columns hold ids, for the check of a file.
inline const SectionLayout* const kGraphIdLayouts[] = {&kFontLayout, &kPenLayout, &kBrushLayout,
                                                       &kSymbolLayout};

struct DecorColumn {
  std::string_view tag;
  RoutePlace place;
};

inline constexpr DecorColumn kDecorColumns[] = {
    {"SARR", RoutePlace::kStart}, {"CARR", RoutePlace::kMiddle}, {"TARR", RoutePlace::kEnd}};
