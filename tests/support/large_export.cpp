/*
 * Writes a synthetic ERwin export as text, from a fixed table of sections and a count of entities.
 * LargeErwinExport goes through the sections in order, prints each one's field list inside a
 * comment, and has Rows add the data lines under it. Rows links the sections by number: the ids
 * come from small formulas, so an entity, its attributes, its index and its relationship to the
 * entity before can be named in separate sections without a lookup.
 */
#include "support/large_export.h"

#include <fmt/core.h>

#include <string_view>
#include <vector>

namespace {

// One section of the export. LargeErwinExport prints the fields just as they stand here, so a row
// written by Rows must have as many values, in the same order.
struct Section {
  std::string_view name;
  std::vector<std::string_view> fields;  // "NAME TYPE"
};

// Sections appear in the export in this order. Rows picks its data by the name, and a name it does
// not know, such as FONT, gives a section with a field list and no rows.
const Section kSections[] = {
    {"DIAGRAM_OPTION",
     {"ERWIN_DIAGRAM_ID INTEGER", "OPTION_NAME VARCHAR(6)", "OPTION_VALUE VARCHAR(255)"}},
    {"ERW_TEXT",
     {"ERWIN_DIAGRAM_ID INTEGER", "ERWIN_TEXT_ID INTEGER", "ERWIN_TEXT_VALUE VARCHAR(255)"}},
    {"SUBJECT",
     {"ERWIN_DIAGRAM_ID INTEGER", "SUBJECT_ID INTEGER", "SUBJECT_NAME VARCHAR(255)",
      "SUBJECT_DESCRIPTION INTEGER", "SUBJECT_AUTHOR VARCHAR(255)"}},
    {"DISPLAY",
     {"ERWIN_DIAGRAM_ID INTEGER", "SUBJECT_ID INTEGER", "DISPLAY_ID INTEGER", "RESERVED INTEGER",
      "DISPLAY_NAME VARCHAR(255)"}},
    {"TEMPLATE", {"TEMPLATE_ID INTEGER", "TEMPLATE_TYPE VARCHAR(6)"}},
    {"GLOBAL_TEMPLATE", {"TEMPLATE_ID INTEGER", "TEMPLATE_TYPE VARCHAR(6)"}},
    {"CS_VALIDATION_RULE", {"ERWIN_DIAGRAM_ID INTEGER", "CS_VAL_RULE_ID INTEGER"}},
    {"CS_VALID_VALUES", {"ERWIN_DIAGRAM_ID INTEGER", "CS_VAL_RULE_ID INTEGER"}},
    {"PHYSICAL_OBJECT", {"PHYSICAL_OBJECT_ID INTEGER", "PHYSICAL_OBJECT_TYPE VARCHAR(6)"}},
    {"PHYS_OBJ_PROP_VALUE", {"PHYSICAL_OBJECT_ID INTEGER", "PHYSICAL_OBJECT_TYPE VARCHAR(6)"}},
    {"ERWIN_DEFAULT", {"ERWIN_DIAGRAM_ID INTEGER", "DEFAULT_ID INTEGER"}},
    {"ERWIN_ENTITY",
     {"ERWIN_DIAGRAM_ID INTEGER", "ENTITY_ID INTEGER", "ENTITY_TYPE VARCHAR(6)",
      "ENTITY_NAME VARCHAR(65)", "ENTITY_NOTE INTEGER", "ENTITY_DEFINITION INTEGER"}},
    {"ENT_PHYSICAL_PV", {"ENTITY_ID INTEGER", "ENTITY_TYPE VARCHAR(6)"}},
    {"TABLE_CONSTRAINT", {"ENTITY_ID INTEGER", "ENTITY_TYPE VARCHAR(6)"}},
    {"ERWIN_SUBTYPE_REL", {"SUBTYPE_ID INTEGER", "SUBTYPE_TYPE VARCHAR(6)"}},
    {"ERWIN_RELATIONSHIP",
     {"ERWIN_DIAGRAM_ID INTEGER", "RELATIONSHIP_ID INTEGER", "RELATIONSHIP_TYPE VARCHAR(6)",
      "PARENT_ENTITY INTEGER", "PARENT_TYPE VARCHAR(6)", "CHILD_ENTITY INTEGER",
      "CHILD_TYPE VARCHAR(6)", "RELATIONSHIP_DEFINITION INTEGER", "VERB_PHRASE VARCHAR(65)",
      "PARENT_DELETE_RULE VARCHAR(6)", "PARENT_UPDATE_RULE VARCHAR(6)"}},
    {"REL_PHYS_PROP", {"ERWIN_DIAGRAM_ID INTEGER", "RELATIONSHIP_ID INTEGER"}},
    {"DOMAIN",
     {"ERWIN_DIAGRAM_ID INTEGER", "CS_DOMAIN_ID INTEGER", "CS_DOMAIN_TYPE VARCHAR(6)",
      "CS_DOMAIN_NAME VARCHAR(255)", "PARENT_CS_DOMAIN_ID INTEGER", "CS_DOMAIN_DEFINITION INTEGER",
      "CS_DOMAIN_FLAGS INTEGER"}},
    {"DOMAIN_PROP_VALUE",
     {"ERWIN_DIAGRAM_ID INTEGER", "CS_DOMAIN_ID INTEGER", "CS_DOMAIN_TYPE VARCHAR(6)",
      "TARGET_SYSTEM VARCHAR(6)", "CS_DOMAINPV_TYPE VARCHAR(6)", "CS_DOMAINPV_SEQ INTEGER",
      "CS_DOMAINPV_TEXT_VAL INTEGER", "CS_DOMAINPV_INT_VAL INTEGER", "CS_DOMAINPV_ID_VAL INTEGER",
      "CS_DOMAINPV_STR_VAL VARCHAR(255)", "CS_DOMAINPV_INHERIT INTEGER"}},
    {"ERWIN_EAU",
     {"ERWIN_DIAGRAM_ID INTEGER", "ATTRIBUTE_ID INTEGER", "RELATIONSHIP_ID INTEGER",
      "RELATIONSHIP_TYPE VARCHAR(6)", "EAU_BASENAME VARCHAR(255)", "ENTITY_ID INTEGER",
      "ENTITY_TYPE VARCHAR(6)", "COLUMN_POSITION INTEGER", "EAU_NOTE INTEGER",
      "EAU_DEFINITION INTEGER", "ATTRIBUTE_TYPE VARCHAR(6)", "EAU_ROLENAME VARCHAR(255)",
      "EAU_PHYS_ORDER INTEGER", "CS_DOMAIN_ID INTEGER"}},
    {"ENTITY_INDEX",
     {"ERWIN_DIAGRAM_ID INTEGER", "INDEX_ID INTEGER", "INDEX_TYPE VARCHAR(6)",
      "INDEX_NAME VARCHAR(255)", "ENTITY_ID INTEGER", "ENTITY_TYPE VARCHAR(6)"}},
    {"INDEX_PHYSICAL_PV", {"ERWIN_DIAGRAM_ID INTEGER", "INDEX_ID INTEGER"}},
    {"INDEX_MEMBER",
     {"ERWIN_DIAGRAM_ID INTEGER", "INDEX_ID INTEGER", "INDEX_TYPE VARCHAR(6)",
      "ATTRIBUTE_ID INTEGER", "ENTITY_ID INTEGER", "ENTITY_TYPE VARCHAR(6)",
      "EAU_BASENAME VARCHAR(255)"}},
    {"IDX_MBR_PHYS_PV", {"ERWIN_DIAGRAM_ID INTEGER", "INDEX_ID INTEGER"}},
    {"COLOR",
     {"COLOR_ID INTEGER", "COLOR_TYPE VARCHAR(6)", "ERWIN_DIAGRAM_ID INTEGER", "RESERVED INTEGER",
      "COLOR_VALUE INTEGER"}},
    {"FONT", {"FONT_ID INTEGER", "FONT_TYPE VARCHAR(6)"}},
    {"TEXT_BLOCK", {"TEXT_BLOCK_ID INTEGER", "TEXT_BLOCK_TYPE VARCHAR(6)"}},
    {"ERWIN_DIAG_VIEW_OBJ",
     {"SUBJECT_ID INTEGER", "DISPLAY_ID INTEGER", "OBJECT_ID INTEGER", "OBJECT_TYPE VARCHAR(6)",
      "ERWIN_DIAGRAM_ID INTEGER", "RESERVED INTEGER", "XCOORD1 INTEGER", "YCOORD1 INTEGER",
      "XCOORD2 INTEGER", "YCOORD2 INTEGER", "ENRN_FONT_ID INTEGER", "ENR_COLOR_ID INTEGER",
      "ELINE_COLOR_ID INTEGER", "EFILL_COLOR_ID INTEGER"}},
};

// The two root domains that give the attributes their types, as those of a real export do: the key
// is a number, the others are texts.
constexpr int kNumberDomain = 9000;
constexpr int kStringDomain = 9001;

// The id ranges stay apart up to 20000 entities: the last attributes then lie just below 3000000,
// where the index ids begin. Attribute 2 of entity 3 is 1000000 + 300 + 2 = 1000302, which leaves
// room for 100 attributes in each entity.
int EntityId(int i) { return 100000 + i; }
int AttributeId(int i, int k) { return 1000000 + i * 100 + k; }
int RelationshipId(int i) { return 200000 + i; }

void Rows(std::string& out, std::string_view section, int entities) {
  const auto line = [&](const std::string& row) { out += row + "\r\n"; };
  if (section == "DIAGRAM_OPTION") {
    line(R"(1,"DO_TD","174")");
    line(R"(1,"DO_TV","7")");
  } else if (section == "ERW_TEXT") {
    // Text i + 1 belongs to entity i, whose ENTITY_DEFINITION below holds the same number.
    for (int i = 0; i < entities; ++i)
      line(fmt::format(R"(1,{},"What entity {} holds")", i + 1, i));
  } else if (section == "SUBJECT") {
    line(R"(1,1,"Large",0,"Bench")");
  } else if (section == "DISPLAY") {
    line(R"(1,1,1,0,"Main")");
  } else if (section == "ERWIN_ENTITY") {
    for (int i = 0; i < entities; ++i) {
      line(fmt::format(R"(1,{},"ET_IE","T{:05}",0,{})", EntityId(i), i, i + 1));
    }
  } else if (section == "ERWIN_RELATIONSHIP") {
    // Starts at 1, as entity 0 has no parent. Entity i is the child of entity i - 1, so n entities
    // form a chain with n - 1 relationships.
    for (int i = 1; i < entities; ++i) {
      line(fmt::format(R"(1,{},"RT_NI",{},"ET_IE",{},"ET_IE",0,"","DR_RE","UR_RE")",
                       RelationshipId(i), EntityId(i - 1), EntityId(i)));
    }
  } else if (section == "DOMAIN") {
    line(fmt::format(R"(1,{},"CD_ROO","Number",0,0,1)", kNumberDomain));
    line(fmt::format(R"(1,{},"CD_ROO","String",0,0,1)", kStringDomain));
  } else if (section == "DOMAIN_PROP_VALUE") {
    // The type's text goes into CS_DOMAINPV_STR_VAL, the tenth value; the other value fields stay
    // 0.
    const auto type = [&](int domain, std::string_view text) {
      line(fmt::format(R"(1,{},"CD_ROO","TD_OR","CD_TYP",0,0,0,0,"{}",0)", domain, text));
    };
    type(kNumberDomain, "NUMBER(10)");
    type(kStringDomain, "VARCHAR2(40)");
  } else if (section == "ERWIN_EAU") {
    for (int i = 0; i < entities; ++i) {
      // i > 0 counts as 1: entity 0 writes 20 attributes of its own, the others 19 and then the
      // foreign key below, so that each entity has 20 in all.
      for (int k = 0; k < kLargeExportAttributes - (i > 0); ++k) {
        // Attribute 0 is the key and a number, the rest are texts. For entity 3, attribute 2 is
        // "C02_3" at position 3.
        line(fmt::format(R"(1,{},0,"","C{:02}_{}",{},"ET_IE",{},0,0,"{}","",{},{})",
                         AttributeId(i, k), k, i, EntityId(i), k + 1, k == 0 ? "AT_PK" : "AT_NK",
                         k + 1, k == 0 ? kNumberDomain : kStringDomain));
      }
      if (i > 0) {
        // The foreign key repeats the id and base name of the parent's key and adds the
        // relationship. For entity 3 that is attribute 1000200, relationship 200003 and name
        // "C00_2", at position 20.
        line(fmt::format(R"(1,{},{},"RT_NI","C00_{}",{},"ET_IE",{},0,0,"AT_NK","",{},{})",
                         AttributeId(i - 1, 0), RelationshipId(i), i - 1, EntityId(i),
                         kLargeExportAttributes, kLargeExportAttributes, kNumberDomain));
      }
    }
  } else if (section == "ENTITY_INDEX") {
    for (int i = 0; i < entities; ++i) {
      // INDEX_MEMBER works out this id the same way, and the two formulas have to agree for the
      // index to find its member.
      line(fmt::format(R"(1,{},"IT_PK","XPKT{:05}",{},"ET_IE")", 3000000 + i, i, EntityId(i)));
    }
  } else if (section == "INDEX_MEMBER") {
    for (int i = 0; i < entities; ++i) {
      line(fmt::format(R"(1,{},"IT_PK",{},{},"ET_IE","C00_{}")", 3000000 + i, AttributeId(i, 0),
                       EntityId(i), i));
    }
  } else if (section == "COLOR") {
    // Entity rows of ERWIN_DIAG_VIEW_OBJ name this color 1 as their ELINE_COLOR_ID.
    line(R"(1,"CT_RGB",1,0,255)");
  } else if (section == "ERWIN_DIAG_VIEW_OBJ") {
    for (int i = 0; i < entities; ++i) {
      // Lays the entities out 50 to a line, in boxes of 200 by 300 with 100 between them. Entity
      // 53 stands at x = 3 * 300 = 900 and y = 1 * 400 = 400, and ends at 1100, 700.
      const int x = (i % 50) * 300;
      const int y = (i / 50) * 400;
      line(fmt::format(R"(1,1,{},"ET_IE",1,0,{},{},{},{},0,-1,1,-1)", EntityId(i), x, y, x + 200,
                       y + 300));
    }
    for (int i = 1; i < entities; ++i) {
      line(fmt::format(R"(1,1,{},"RT_NI",1,0,0,0,0,0,0,-1,-1,-1)", RelationshipId(i)));
    }
  }
}

}  // namespace

std::string LargeErwinExport(int entities) {
  std::string out = "/* A large export */\r\n\r\n";
  for (const Section& section : kSections) {
    out += fmt::format("/*\r\nCREATE TABLE {}\r\n", section.name);
    for (size_t i = 0; i < section.fields.size(); ++i) {
      out += (i == 0 ? "(" : " ") + std::string(section.fields[i]) +
             (i + 1 < section.fields.size() ? ",\r\n" : "\r\n");
    }
    out += ")\r\n*/\r\n";
    Rows(out, section.name, entities);
    out += "\r\n";
  }
  return out;
}
