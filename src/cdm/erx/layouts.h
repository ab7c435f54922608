// The sections of an ERwin export that the import reads, and the fields that it knows in each.
//
// A section is one table of the export. Its layout lists the known fields in a fixed order; the
// reader binds the file's own declarations to them by name, so the steps read a field by its place
// in the layout (the Field enumerations below) whatever order the file declares them in.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

enum class ErxSection {
  kDiagramOption,
  kErwText,
  kEntity,
  kEntPhysicalPv,
  kSubtypeRel,
  kDefault,
  kValidationRule,
  kValidValues,
  kDomain,
  kDomainPropValue,
  kRelationship,
  kRelPhysProp,
  kEau,
  kEntityIndex,
  kIndexPhysicalPv,
  kIndexMember,
  kIdxMbrPhysPv,
  kPhysicalObject,
  kPhysObjPropValue,
  kSubject,
  kDisplay,
  kColor,
  kFont,
  kTextBlock,
  kDiagViewObj,
  kTemplate,
  kGlobalTemplate,
  kTableConstraint,
};

inline constexpr int kErxSectionCount = 28;

// Numbers of 32 or 16 bits, and texts of at most `size` characters.
enum class ErxFieldType { kLong, kShort, kText };

struct ErxFieldDef {
  std::string_view name;
  ErxFieldType type = ErxFieldType::kLong;
  int size = 12;  // the display length of a number, the characters of a text
};

// The names of the sections and of their fields, which the file is read by, are those of the
// string table (resources/cdm/erx/layouts.yaml).

// As the head of the section in the file names it: "ERWIN_ENTITY".
std::string_view ErxSectionName(ErxSection section);
std::span<const ErxFieldDef> ErxLayoutOf(ErxSection section);
// The field by which the rows of a section give their ids, which later steps look up; none for a
// section whose rows give none.
std::optional<int> ErxOwnIdField(ErxSection section);

// ---- The layouts. Each struct names its section and its fields in layout order. ----

struct ErxLayoutErwText {
  static constexpr ErxSection kSection = ErxSection::kErwText;
  enum Field { kDiagramId, kTextId, kTextValue };
};

struct ErxLayoutEntity {
  static constexpr ErxSection kSection = ErxSection::kEntity;
  enum Field { kDiagramId, kEntityId, kEntityType, kEntityName, kEntityNote, kEntityDefinition };
};

struct ErxLayoutRelationship {
  static constexpr ErxSection kSection = ErxSection::kRelationship;
  enum Field {
    kDiagramId,
    kRelationshipId,
    kRelationshipType,
    kParentEntity,
    kParentType,
    kChildEntity,
    kChildType,
    kRelationshipDefinition,
    kVerbPhrase,
    kParentDeleteRule,
    kParentUpdateRule,
    kCardinality,
    kNullRule,
  };
};

struct ErxLayoutEau {
  static constexpr ErxSection kSection = ErxSection::kEau;
  enum Field {
    kDiagramId,
    kAttributeId,
    kRelationshipId,
    kRelationshipType,
    kBaseName,
    kEntityId,
    kEntityType,
    kColumnPosition,
    kNote,
    kDefinition,
    kAttributeType,
    kRoleName,
    kPhysOrder,
    kDomainId,
  };
};

struct ErxLayoutSubtypeRel {
  static constexpr ErxSection kSection = ErxSection::kSubtypeRel;
  enum Field { kSubtypeId, kSubtypeType, kDiagramId, kReserved, kDiscriminatorName };
};

struct ErxLayoutDiagViewObj {
  static constexpr ErxSection kSection = ErxSection::kDiagViewObj;
  enum Field {
    kSubjectId,
    kDisplayId,
    kObjectId,
    kObjectType,
    kDiagramId,
    kReserved,
    kX1,
    kY1,
    kX2,
    kY2,
    kNameFontId,   // ENRN_FONT_ID
    kNameColorId,  // ENR_COLOR_ID
    kLineColorId,  // ELINE_COLOR_ID
    kFillColorId,  // EFILL_COLOR_ID
    kDefFontId,    // EDEF_FONT_ID
    kDefColorId,   // EDEF_COLOR_ID
    kColorType,
    kFontType,
  };
};

struct ErxLayoutEntityIndex {
  static constexpr ErxSection kSection = ErxSection::kEntityIndex;
  enum Field { kDiagramId, kIndexId, kIndexType, kIndexName, kEntityId, kEntityType };
};

struct ErxLayoutIndexMember {
  static constexpr ErxSection kSection = ErxSection::kIndexMember;
  enum Field {
    kDiagramId,
    kIndexId,
    kIndexType,
    kAttributeId,
    kEntityId,
    kEntityType,
    kBaseName,
    kIndexPosition,
    kForeignKey,
  };
};

struct ErxLayoutDiagramOption {
  static constexpr ErxSection kSection = ErxSection::kDiagramOption;
  enum Field { kDiagramId, kOptionName, kOptionValue };
};

struct ErxLayoutTextBlock {
  static constexpr ErxSection kSection = ErxSection::kTextBlock;
  enum Field { kTextBlockId, kTextBlockType, kDiagramId, kReserved, kTextBlockText };
};

struct ErxLayoutValidationRule {
  static constexpr ErxSection kSection = ErxSection::kValidationRule;
  enum Field {
    kDiagramId,
    kRuleId,
    kRuleType,
    kRuleName,
    kClientRule,
    kServerRule,
    kClientType,
    kClientWarning,
  };
};

struct ErxLayoutValidValues {
  static constexpr ErxSection kSection = ErxSection::kValidValues;
  enum Field { kDiagramId, kRuleId, kRuleType, kValueName, kValue, kValueDisp };
};

struct ErxLayoutTableConstraint {
  static constexpr ErxSection kSection = ErxSection::kTableConstraint;
  enum Field {
    kEntityId,
    kEntityType,
    kDiagramId,
    kRuleId,
    kRuleType,
    kTargetServer,
    kTargetClient,
  };
};

struct ErxLayoutPhysicalObject {
  static constexpr ErxSection kSection = ErxSection::kPhysicalObject;
  enum Field { kObjectId, kObjectType, kDiagramId, kReserved, kTargetSystem, kObjectName };
};

struct ErxLayoutPhysObjPropValue {
  static constexpr ErxSection kSection = ErxSection::kPhysObjPropValue;
  enum Field {
    kObjectId,
    kObjectType,
    kDiagramId,
    kReserved,
    kPropId,
    kPropValue,
    kPropIntValue,
    kPropStrValue,
  };
};

struct ErxLayoutEntPhysicalPv {
  static constexpr ErxSection kSection = ErxSection::kEntPhysicalPv;
  enum Field {
    kEntityId,
    kEntityType,
    kDiagramId,
    kReserved,
    kTargetSystem,
    kPropId,
    kPropValue,
  };
};

struct ErxLayoutIndexPhysicalPv {
  static constexpr ErxSection kSection = ErxSection::kIndexPhysicalPv;
  enum Field {
    kDiagramId,
    kIndexId,
    kIndexType,
    kEntityId,
    kEntityType,
    kTargetSystem,
    kPvId,
    kPvPhysObj,
    kPvValue,
  };
};

struct ErxLayoutIdxMbrPhysPv {
  static constexpr ErxSection kSection = ErxSection::kIdxMbrPhysPv;
  enum Field {
    kDiagramId,
    kIndexId,
    kIndexType,
    kAttributeId,
    kEntityId,
    kEntityType,
    kBaseName,
    kTargetSystem,
    kPvName,
    kPvValue,
  };
};

struct ErxLayoutDomain {
  static constexpr ErxSection kSection = ErxSection::kDomain;
  enum Field {
    kDiagramId,
    kDomainId,
    kDomainType,
    kDomainName,
    kParentDomainId,
    kDomainDefinition,
    kDomainFlags,
  };
};

struct ErxLayoutDomainPropValue {
  static constexpr ErxSection kSection = ErxSection::kDomainPropValue;
  enum Field {
    kDiagramId,
    kDomainId,
    kDomainType,
    kTargetSystem,
    kPvType,
    kPvSeq,
    kPvTextVal,
    kPvIntVal,
    kPvIdVal,
    kPvStrVal,
    kPvInherit,
  };
};

struct ErxLayoutDefault {
  static constexpr ErxSection kSection = ErxSection::kDefault;
  enum Field { kDiagramId, kDefaultId, kDefaultType, kDefaultName, kClientValue, kServerValue };
};

struct ErxLayoutRelPhysProp {
  static constexpr ErxSection kSection = ErxSection::kRelPhysProp;
  enum Field { kDiagramId, kRelationshipId, kRelationshipType, kTargetSystem, kForeignKeyName };
};

struct ErxLayoutTemplate {
  static constexpr ErxSection kSection = ErxSection::kTemplate;
  enum Field {
    kTemplateId,
    kTemplateType,
    kDiagramId,
    kReserved,
    kTargetSystem,
    kTemplateName,
    kTemplateCode,
  };
};

struct ErxLayoutGlobalTemplate {
  static constexpr ErxSection kSection = ErxSection::kGlobalTemplate;
  enum Field { kTemplateId, kTemplateType, kDiagramId, kReserved, kTargetSystem, kPurpose };
};

struct ErxLayoutFont {
  static constexpr ErxSection kSection = ErxSection::kFont;
  enum Field {
    kFontId,
    kFontType,
    kDiagramId,
    kReserved,
    kHeight,
    kWidth,
    kEscapement,
    kOrientation,
    kWeight,
    kItalic,
    kUnderline,
    kStrikeout,
    kCharset,
    kOutPrecision,
    kClipPrecision,
    kQuality,
    kPitchAndFamily,
    kName,
    kOldHeight,
  };
};

struct ErxLayoutColor {
  static constexpr ErxSection kSection = ErxSection::kColor;
  enum Field { kColorId, kColorType, kDiagramId, kReserved, kColorValue };
};

struct ErxLayoutSubject {
  static constexpr ErxSection kSection = ErxSection::kSubject;
  enum Field {
    kDiagramId,
    kSubjectId,
    kSubjectName,
    kSubjectDescription,
    kSubjectAuthor,
    kCreationDate,
    kModDate,
  };
};

struct ErxLayoutDisplay {
  static constexpr ErxSection kSection = ErxSection::kDisplay;
  enum Field {
    kDiagramId,
    kSubjectId,
    kDisplayId,
    kReserved,
    kDisplayName,
    kDisplayDescription,
    kDisplayAuthor,
    kCreationDate,
    kModDate,
    kEntityFillColor,
    kBackgroundColorId,
    kDefRelFontId,
    kDefEntNameFontId,
    kDefEntDefFontId,
    kDefELineColorId,
    kDefEDefColorId,
    kDefRelNameColorId,
    kDefEntNameColorId,
    kFontType,
    kColorType,
  };
};
