// The columns of the graphic sections, for their writer and their reader.
#pragma once

#include "diagram/links/polyline.h"
#include "model/file/section.h"

inline const SectionLayout kFontLayout{"ORVFONT",
                                       {{"FONT", kShortCell},
                                        {"FNAM", Chars(kMaxFaceName)},
                                        {"FSIZ", kShortCell},
                                        {"FSTY", kShortCell}}};

inline const SectionLayout kPenLayout{
    "ORVPENS",
    {{"PENS", kShortCell}, {"PSTY", kShortCell}, {"PCLR", kLongCell}, {"PWID", kShortCell}}};

inline const SectionLayout kBrushLayout{
    "ORVBRSH",
    {{"BRSH", kShortCell}, {"BSTY", kShortCell}, {"BCLR", kLongCell}, {"BHAT", kShortCell}}};

inline const SectionLayout kPropertyLayout{
    "ORVPROP", {{"PROP", kShortCell}, {"NPRO", Chars(30)}, {"VPRO", kLongCell}}};
// In percent.
inline constexpr char kPrintScaleProperty[] = "PRNSCALE";

inline const SectionLayout kSymbolLayout{
    "ORVSYMB",
    {
        {kStateTag, kShortCell},
        {"SID", kLongCell},
        {"TSYM", kShortCell},  // class
        {"SSYM", kLongCell},   // view flags
        {"NUMR", kLongCell},
        {"CSID", kLongCell},  // group
        {"SID1", kLongCell},  // the ends of a link
        {"SID2", kLongCell},
        {"CLND", kLongCell},   // the first symbol of a chain of synonyms
        {"CLNN", kShortCell},  // the place in that chain
        {"RCX1", kLongCell},
        {"RCY1", kLongCell},
        {"RCX2", kLongCell},
        {"RCY2", kLongCell},
        {"PENS", kShortCell},
        {"BRSH", kShortCell},
        {"CTXT", kLongCell},
        {"FONT", kShortCell},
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
        {"OID", kLongCell},
    }};

// The symbols of all child diagrams.
inline const SectionLayout kSubSymbolLayout{"ORVSUBS", kSymbolLayout.columns};
inline const SectionLayout kSubDiagramLayout{
    "ORVSUBG",
    {{kStateTag, kShortCell}, {"SUBG", kLongCell}, {"SUBM", kLongCell}, {"SGID", kLongCell}}};

struct DecorColumn {
  std::string_view tag;
  RoutePlace place;
};

inline constexpr DecorColumn kDecorColumns[] = {
    {"SARR", RoutePlace::kStart}, {"CARR", RoutePlace::kMiddle}, {"TARR", RoutePlace::kEnd}};
