#include "cdm/erx/layouts.h"

#include <array>

namespace {

constexpr ErxFieldDef kDiagramOption[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"OPTION_NAME", ErxFieldType::kText, 6},
    {"OPTION_VALUE", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kErwText[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"ERWIN_TEXT_ID", ErxFieldType::kLong, 12},
    {"ERWIN_TEXT_VALUE", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kEntity[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"ENTITY_ID", ErxFieldType::kLong, 12},
    {"ENTITY_TYPE", ErxFieldType::kText, 6},       {"ENTITY_NAME", ErxFieldType::kText, 65},
    {"ENTITY_NOTE", ErxFieldType::kLong, 12},      {"ENTITY_DEFINITION", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kEntPhysicalPv[] = {
    {"ENTITY_ID", ErxFieldType::kLong, 12},        {"ENTITY_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"RESERVED", ErxFieldType::kLong, 12},
    {"TARGET_SYSTEM", ErxFieldType::kText, 6},     {"PHYS_PROP_ID", ErxFieldType::kText, 6},
    {"PHYS_PROP_VALUE", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kSubtypeRel[] = {
    {"SUBTYPE_ID", ErxFieldType::kLong, 12},          {"SUBTYPE_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},    {"RESERVED", ErxFieldType::kLong, 12},
    {"DISCRIMINATOR_NAME", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kDefault[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"DEFAULT_ID", ErxFieldType::kLong, 12},
    {"DEFAULT_TYPE", ErxFieldType::kText, 6},      {"DEFAULT_NAME", ErxFieldType::kText, 255},
    {"CLIENT_VALUE", ErxFieldType::kLong, 12},     {"SERVER_VALUE", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kValidationRule[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"CS_VAL_RULE_ID", ErxFieldType::kLong, 12},
    {"CS_VAL_RULE_TYPE", ErxFieldType::kText, 6},  {"CS_VAL_RULE_NAME", ErxFieldType::kText, 255},
    {"CLIENT_RULE", ErxFieldType::kLong, 12},      {"SERVER_RULE", ErxFieldType::kLong, 12},
    {"CLIENT_TYPE", ErxFieldType::kLong, 12},      {"CLIENT_WARNING", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kValidValues[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"CS_VAL_RULE_ID", ErxFieldType::kLong, 12},
    {"CS_VAL_RULE_TYPE", ErxFieldType::kText, 6},  {"CS_VALUE_NAME", ErxFieldType::kText, 255},
    {"CS_VALUE", ErxFieldType::kLong, 12},         {"CS_VALUE_DISP", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kDomain[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"CS_DOMAIN_ID", ErxFieldType::kLong, 12},
    {"CS_DOMAIN_TYPE", ErxFieldType::kText, 6},
    {"CS_DOMAIN_NAME", ErxFieldType::kText, 255},
    {"PARENT_CS_DOMAIN_ID", ErxFieldType::kLong, 12},
    {"CS_DOMAIN_DEFINITION", ErxFieldType::kLong, 12},
    {"CS_DOMAIN_FLAGS", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kDomainPropValue[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"CS_DOMAIN_ID", ErxFieldType::kLong, 12},
    {"CS_DOMAIN_TYPE", ErxFieldType::kText, 6},
    {"TARGET_SYSTEM", ErxFieldType::kText, 6},
    {"CS_DOMAINPV_TYPE", ErxFieldType::kText, 6},
    {"CS_DOMAINPV_SEQ", ErxFieldType::kLong, 12},
    {"CS_DOMAINPV_TEXT_VAL", ErxFieldType::kLong, 12},
    {"CS_DOMAINPV_INT_VAL", ErxFieldType::kLong, 12},
    {"CS_DOMAINPV_ID_VAL", ErxFieldType::kLong, 12},
    {"CS_DOMAINPV_STR_VAL", ErxFieldType::kText, 255},
    {"CS_DOMAINPV_INHERIT", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kRelationship[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"RELATIONSHIP_ID", ErxFieldType::kLong, 12},
    {"RELATIONSHIP_TYPE", ErxFieldType::kText, 6},
    {"PARENT_ENTITY", ErxFieldType::kLong, 12},
    {"PARENT_TYPE", ErxFieldType::kText, 6},
    {"CHILD_ENTITY", ErxFieldType::kLong, 12},
    {"CHILD_TYPE", ErxFieldType::kText, 6},
    {"RELATIONSHIP_DEFINITION", ErxFieldType::kLong, 12},
    {"VERB_PHRASE", ErxFieldType::kText, 65},
    {"PARENT_DELETE_RULE", ErxFieldType::kText, 6},
    {"PARENT_UPDATE_RULE", ErxFieldType::kText, 6},
    {"CARDINALITY", ErxFieldType::kText, 6},
    {"NULL_RULE", ErxFieldType::kText, 6},
};

constexpr ErxFieldDef kRelPhysProp[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},  {"RELATIONSHIP_ID", ErxFieldType::kLong, 12},
    {"RELATIONSHIP_TYPE", ErxFieldType::kText, 6},  {"TARGET_SYSTEM", ErxFieldType::kText, 6},
    {"FOREIGN_KEY_NAME", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kEau[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"ATTRIBUTE_ID", ErxFieldType::kLong, 12},
    {"RELATIONSHIP_ID", ErxFieldType::kLong, 12},  {"RELATIONSHIP_TYPE", ErxFieldType::kText, 6},
    {"EAU_BASENAME", ErxFieldType::kText, 255},    {"ENTITY_ID", ErxFieldType::kLong, 12},
    {"ENTITY_TYPE", ErxFieldType::kText, 6},       {"COLUMN_POSITION", ErxFieldType::kLong, 12},
    {"EAU_NOTE", ErxFieldType::kLong, 12},         {"EAU_DEFINITION", ErxFieldType::kLong, 12},
    {"ATTRIBUTE_TYPE", ErxFieldType::kText, 6},    {"EAU_ROLENAME", ErxFieldType::kText, 255},
    {"EAU_PHYS_ORDER", ErxFieldType::kLong, 12},   {"CS_DOMAIN_ID", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kEntityIndex[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"INDEX_ID", ErxFieldType::kLong, 12},
    {"INDEX_TYPE", ErxFieldType::kText, 6},        {"INDEX_NAME", ErxFieldType::kText, 255},
    {"ENTITY_ID", ErxFieldType::kLong, 12},        {"ENTITY_TYPE", ErxFieldType::kText, 6},
};

constexpr ErxFieldDef kIndexPhysicalPv[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"INDEX_ID", ErxFieldType::kLong, 12},
    {"INDEX_TYPE", ErxFieldType::kText, 6},        {"ENTITY_ID", ErxFieldType::kLong, 12},
    {"ENTITY_TYPE", ErxFieldType::kText, 6},       {"TARGET_SYSTEM", ErxFieldType::kText, 6},
    {"INDEX_PV_ID", ErxFieldType::kText, 6},       {"INDEX_PV_PHYS_OBJ", ErxFieldType::kLong, 12},
    {"INDEX_PV_VALUE", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kIndexMember[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"INDEX_ID", ErxFieldType::kLong, 12},
    {"INDEX_TYPE", ErxFieldType::kText, 6},        {"ATTRIBUTE_ID", ErxFieldType::kLong, 12},
    {"ENTITY_ID", ErxFieldType::kLong, 12},        {"ENTITY_TYPE", ErxFieldType::kText, 6},
    {"EAU_BASENAME", ErxFieldType::kText, 255},    {"INDEX_POSITION", ErxFieldType::kLong, 12},
    {"FOREIGN_KEY", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kIdxMbrPhysPv[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},  {"INDEX_ID", ErxFieldType::kLong, 12},
    {"INDEX_TYPE", ErxFieldType::kText, 6},         {"ATTRIBUTE_ID", ErxFieldType::kLong, 12},
    {"ENTITY_ID", ErxFieldType::kLong, 12},         {"ENTITY_TYPE", ErxFieldType::kText, 6},
    {"EAU_BASENAME", ErxFieldType::kText, 255},     {"TARGET_SYSTEM", ErxFieldType::kText, 6},
    {"INDEX_MBR_PVNAME", ErxFieldType::kText, 255}, {"INDEX_MBR_PVVALUE", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kPhysicalObject[] = {
    {"PHYSICAL_OBJECT_ID", ErxFieldType::kLong, 12},
    {"PHYSICAL_OBJECT_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"RESERVED", ErxFieldType::kLong, 12},
    {"TARGET_SYSTEM", ErxFieldType::kText, 6},
    {"PHYSICAL_OBJECT_NAME", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kPhysObjPropValue[] = {
    {"PHYSICAL_OBJECT_ID", ErxFieldType::kLong, 12},
    {"PHYSICAL_OBJECT_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"RESERVED", ErxFieldType::kLong, 12},
    {"PHYS_OBJ_PROP_ID", ErxFieldType::kText, 6},
    {"PHYS_OBJ_PROP_VALUE", ErxFieldType::kLong, 12},
    {"PHYS_OBJ_PROP_IVAL", ErxFieldType::kLong, 12},
    {"PHYS_OBJ_PROP_SVAL", ErxFieldType::kText, 255},
};

constexpr ErxFieldDef kSubject[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"SUBJECT_ID", ErxFieldType::kLong, 12},
    {"SUBJECT_NAME", ErxFieldType::kText, 255},
    {"SUBJECT_DESCRIPTION", ErxFieldType::kLong, 12},
    {"SUBJECT_AUTHOR", ErxFieldType::kText, 255},
    {"SUBJECT_CREATION_DATE", ErxFieldType::kLong, 12},
    {"SUBJECT_MOD_DAT", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kDisplay[] = {
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"SUBJECT_ID", ErxFieldType::kLong, 12},
    {"DISPLAY_ID", ErxFieldType::kLong, 12},
    {"RESERVED", ErxFieldType::kLong, 12},
    {"DISPLAY_NAME", ErxFieldType::kText, 255},
    {"DISPLAY_DESCRIPTION", ErxFieldType::kLong, 12},
    {"DISPLAY_AUTHOR", ErxFieldType::kText, 255},
    {"DISPLAY_CREATION_DATE", ErxFieldType::kLong, 12},
    {"DISPLAY_MOD_DATE", ErxFieldType::kLong, 12},
    {"ENTITY_FILL_COLOR", ErxFieldType::kLong, 12},
    {"BACKGROUND_COLOR_ID", ErxFieldType::kLong, 12},
    {"DEF_REL_FONT_ID", ErxFieldType::kLong, 12},
    {"DEF_ENT_NAME_FONT_ID", ErxFieldType::kLong, 12},
    {"DEF_ENT_DEF_FONT_ID", ErxFieldType::kLong, 12},
    {"DEF_ELINE_COLOR_ID", ErxFieldType::kLong, 12},
    {"DEF_EDEF_COLOR_ID", ErxFieldType::kLong, 12},
    {"DEF_REL_NAME_COLOR_ID", ErxFieldType::kLong, 12},
    {"DEF_ENT_NAME_COLOR_ID", ErxFieldType::kLong, 12},
    {"FONT_TYPE", ErxFieldType::kText, 6},
    {"COLOR_TYPE", ErxFieldType::kText, 6},
};

constexpr ErxFieldDef kColor[] = {
    {"COLOR_ID", ErxFieldType::kLong, 12},         {"COLOR_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"RESERVED", ErxFieldType::kLong, 12},
    {"COLOR_VALUE", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kFont[] = {
    {"FONT_ID", ErxFieldType::kLong, 12},
    {"FONT_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12},
    {"RESERVED", ErxFieldType::kLong, 12},
    {"FONT_HEIGHT", ErxFieldType::kLong, 12},
    {"FONT_WIDTH", ErxFieldType::kLong, 12},
    {"FONT_ESCAPEMENT", ErxFieldType::kLong, 12},
    {"FONT_ORIENTATION", ErxFieldType::kLong, 12},
    {"FONT_WEIGHT", ErxFieldType::kLong, 12},
    {"FONT_ITALIC", ErxFieldType::kLong, 12},
    {"FONT_UNDERLINE", ErxFieldType::kLong, 12},
    {"FONT_STRIKEOUT", ErxFieldType::kLong, 12},
    {"FONT_CHARSET", ErxFieldType::kLong, 12},
    {"FONT_OUTPRECISION", ErxFieldType::kLong, 12},
    {"FONT_CLIPPRECISION", ErxFieldType::kLong, 12},
    {"FONT_QUALITY", ErxFieldType::kLong, 12},
    {"FONT_PITCHANDFAMILY", ErxFieldType::kLong, 12},
    {"FONT_NAME", ErxFieldType::kText, 255},
    {"OLDFONT_HEIGHT", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kTextBlock[] = {
    {"TEXT_BLOCK_ID", ErxFieldType::kLong, 12},    {"TEXT_BLOCK_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"RESERVED", ErxFieldType::kLong, 12},
    {"TEXT_BLOCK_TEXT", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kDiagViewObj[] = {
    {"SUBJECT_ID", ErxFieldType::kLong, 12},       {"DISPLAY_ID", ErxFieldType::kLong, 12},
    {"OBJECT_ID", ErxFieldType::kLong, 12},        {"OBJECT_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"RESERVED", ErxFieldType::kLong, 12},
    {"XCOORD1", ErxFieldType::kLong, 12},          {"YCOORD1", ErxFieldType::kLong, 12},
    {"XCOORD2", ErxFieldType::kLong, 12},          {"YCOORD2", ErxFieldType::kLong, 12},
    {"ENRN_FONT_ID", ErxFieldType::kLong, 12},     {"ENR_COLOR_ID", ErxFieldType::kLong, 12},
    {"ELINE_COLOR_ID", ErxFieldType::kLong, 12},   {"EFILL_COLOR_ID", ErxFieldType::kLong, 12},
    {"EDEF_FONT_ID", ErxFieldType::kLong, 12},     {"EDEF_COLOR_ID", ErxFieldType::kLong, 12},
    {"COLOR_TYPE", ErxFieldType::kText, 6},        {"FONT_TYPE", ErxFieldType::kText, 6},
};

constexpr ErxFieldDef kTemplate[] = {
    {"TEMPLATE_ID", ErxFieldType::kLong, 12},      {"TEMPLATE_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"RESERVED", ErxFieldType::kLong, 12},
    {"TARGET_SYSTEM", ErxFieldType::kText, 6},     {"TEMPLATE_NAME", ErxFieldType::kText, 255},
    {"TEMPLATE_CODE", ErxFieldType::kLong, 12},
};

constexpr ErxFieldDef kGlobalTemplate[] = {
    {"TEMPLATE_ID", ErxFieldType::kLong, 12},      {"TEMPLATE_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"RESERVED", ErxFieldType::kLong, 12},
    {"TARGET_SYSTEM", ErxFieldType::kText, 6},     {"TEMPLATE_PURPOSE", ErxFieldType::kText, 6},
};

constexpr ErxFieldDef kTableConstraint[] = {
    {"ENTITY_ID", ErxFieldType::kLong, 12},        {"ENTITY_TYPE", ErxFieldType::kText, 6},
    {"ERWIN_DIAGRAM_ID", ErxFieldType::kLong, 12}, {"CS_VAL_RULE_ID", ErxFieldType::kLong, 12},
    {"CS_VAL_RULE_TYPE", ErxFieldType::kText, 6},  {"TARGET_SERVER", ErxFieldType::kText, 6},
    {"TARGET_CLIENT", ErxFieldType::kText, 6},
};

struct SectionDef {
  std::string_view name;
  std::span<const ErxFieldDef> fields;
};

// In the order of ErxSection.
constexpr std::array<SectionDef, kErxSectionCount> kSections = {{
    {"DIAGRAM_OPTION", kDiagramOption},
    {"ERW_TEXT", kErwText},
    {"ERWIN_ENTITY", kEntity},
    {"ENT_PHYSICAL_PV", kEntPhysicalPv},
    {"ERWIN_SUBTYPE_REL", kSubtypeRel},
    {"ERWIN_DEFAULT", kDefault},
    {"CS_VALIDATION_RULE", kValidationRule},
    {"CS_VALID_VALUES", kValidValues},
    {"DOMAIN", kDomain},
    {"DOMAIN_PROP_VALUE", kDomainPropValue},
    {"ERWIN_RELATIONSHIP", kRelationship},
    {"REL_PHYS_PROP", kRelPhysProp},
    {"ERWIN_EAU", kEau},
    {"ENTITY_INDEX", kEntityIndex},
    {"INDEX_PHYSICAL_PV", kIndexPhysicalPv},
    {"INDEX_MEMBER", kIndexMember},
    {"IDX_MBR_PHYS_PV", kIdxMbrPhysPv},
    {"PHYSICAL_OBJECT", kPhysicalObject},
    {"PHYS_OBJ_PROP_VALUE", kPhysObjPropValue},
    {"SUBJECT", kSubject},
    {"DISPLAY", kDisplay},
    {"COLOR", kColor},
    {"FONT", kFont},
    {"TEXT_BLOCK", kTextBlock},
    {"ERWIN_DIAG_VIEW_OBJ", kDiagViewObj},
    {"TEMPLATE", kTemplate},
    {"GLOBAL_TEMPLATE", kGlobalTemplate},
    {"TABLE_CONSTRAINT", kTableConstraint},
}};

static_assert(ErxLayoutDiagramOption::kOptionValue + 1 == std::size(kDiagramOption));
static_assert(ErxLayoutErwText::kTextValue + 1 == std::size(kErwText));
static_assert(ErxLayoutEntity::kEntityDefinition + 1 == std::size(kEntity));
static_assert(ErxLayoutEntPhysicalPv::kPropValue + 1 == std::size(kEntPhysicalPv));
static_assert(ErxLayoutSubtypeRel::kDiscriminatorName + 1 == std::size(kSubtypeRel));
static_assert(ErxLayoutDefault::kServerValue + 1 == std::size(kDefault));
static_assert(ErxLayoutValidationRule::kClientWarning + 1 == std::size(kValidationRule));
static_assert(ErxLayoutValidValues::kValueDisp + 1 == std::size(kValidValues));
static_assert(ErxLayoutDomain::kDomainFlags + 1 == std::size(kDomain));
static_assert(ErxLayoutDomainPropValue::kPvInherit + 1 == std::size(kDomainPropValue));
static_assert(ErxLayoutRelationship::kNullRule + 1 == std::size(kRelationship));
static_assert(ErxLayoutRelPhysProp::kForeignKeyName + 1 == std::size(kRelPhysProp));
static_assert(ErxLayoutEau::kDomainId + 1 == std::size(kEau));
static_assert(ErxLayoutEntityIndex::kEntityType + 1 == std::size(kEntityIndex));
static_assert(ErxLayoutIndexPhysicalPv::kPvValue + 1 == std::size(kIndexPhysicalPv));
static_assert(ErxLayoutIndexMember::kForeignKey + 1 == std::size(kIndexMember));
static_assert(ErxLayoutIdxMbrPhysPv::kPvValue + 1 == std::size(kIdxMbrPhysPv));
static_assert(ErxLayoutPhysicalObject::kObjectName + 1 == std::size(kPhysicalObject));
static_assert(ErxLayoutPhysObjPropValue::kPropStrValue + 1 == std::size(kPhysObjPropValue));
static_assert(ErxLayoutSubject::kModDate + 1 == std::size(kSubject));
static_assert(ErxLayoutDisplay::kColorType + 1 == std::size(kDisplay));
static_assert(ErxLayoutColor::kColorValue + 1 == std::size(kColor));
static_assert(ErxLayoutFont::kOldHeight + 1 == std::size(kFont));
static_assert(ErxLayoutTextBlock::kTextBlockText + 1 == std::size(kTextBlock));
static_assert(ErxLayoutDiagViewObj::kFontType + 1 == std::size(kDiagViewObj));
static_assert(ErxLayoutTemplate::kTemplateCode + 1 == std::size(kTemplate));
static_assert(ErxLayoutGlobalTemplate::kPurpose + 1 == std::size(kGlobalTemplate));
static_assert(ErxLayoutTableConstraint::kTargetClient + 1 == std::size(kTableConstraint));

}  // namespace

std::string_view ErxSectionName(ErxSection section) {
  return kSections[static_cast<size_t>(section)].name;
}

std::span<const ErxFieldDef> ErxLayoutOf(ErxSection section) {
  return kSections[static_cast<size_t>(section)].fields;
}
