/*
 * Describes the sections of the export that the import reads: the name of each section, and the
 * name, type and size of its fields in order. Constant tables hold string table ids, and the first
 * request for a section name or a layout loads the texts for all sections at once and keeps them
 * for the life of the process. A section's number in ErxSection picks its row, and a field's
 * number in the matching ErxLayout type is its place in the field table. Both orders therefore
 * have to agree with the enumerations, and the assertions check only part of that.
 */
#include "cdm/erx/layouts.h"

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "foundation/text_vars.h"
#include "res/cdm/erx/layouts.h"

namespace {

// A field as the string table names it.
struct ErxFieldSpec {
  // An id in the string table, not the text itself; Layouts turns it into the name by which the
  // file is read.
  StringId name;
  // The defaults describe a number field, but the tables below spell out all three values, numbers
  // included.
  ErxFieldType type = ErxFieldType::kLong;
  int size = 12;
};

// Options come as pairs of name and value, so a new option needs no new field here. The value is
// text even where the import keeps it as a number, as with the target version in ErxSettings.
constexpr ErxFieldSpec kDiagramOption[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldOptionName, ErxFieldType::kText, 6},
    {str::kFieldOptionValue, ErxFieldType::kText, 255},
};

// The value is real text here, whereas the notes and definitions in the other tables are declared
// as numbers.
constexpr ErxFieldSpec kErwText[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldErwinTextId, ErxFieldType::kLong, 12},
    {str::kFieldErwinTextValue, ErxFieldType::kText, 255},
};

// The name is limited to 65, not to the 255 of most other names. Note and definition are numbers,
// so a step that reads them as text from this row would not get the wording.
constexpr ErxFieldSpec kEntity[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldEntityId, ErxFieldType::kLong, 12},
    {str::kFieldEntityType, ErxFieldType::kText, 6},
    {str::kFieldEntityName, ErxFieldType::kText, 65},
    {str::kFieldEntityNote, ErxFieldType::kLong, 12},
    {str::kFieldEntityDefinition, ErxFieldType::kLong, 12},
};

// The entity comes first and the diagram third, unlike in the table above, so an order must not be
// carried over from one table to another. The reserved field has to stay: without it the target
// system would move from place 4 to place 3, and the fields behind it would move too.
constexpr ErxFieldSpec kEntPhysicalPv[] = {
    {str::kFieldEntityId, ErxFieldType::kLong, 12},
    {str::kFieldEntityType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldTargetSystem, ErxFieldType::kText, 6},
    {str::kFieldPhysPropId, ErxFieldType::kText, 6},
    {str::kFieldPhysPropValue, ErxFieldType::kLong, 12},
};

// The discriminator is given by its name, not by the id of an attribute, so it has to be matched
// as text.
constexpr ErxFieldSpec kSubtypeRel[] = {
    {str::kFieldSubtypeId, ErxFieldType::kLong, 12},
    {str::kFieldSubtypeType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldDiscriminatorName, ErxFieldType::kText, 255},
};

// Client and server value are two separate numbers; neither holds the wording of the default.
constexpr ErxFieldSpec kDefault[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldDefaultId, ErxFieldType::kLong, 12},
    {str::kFieldDefaultType, ErxFieldType::kText, 6},
    {str::kFieldDefaultName, ErxFieldType::kText, 255},
    {str::kFieldClientValue, ErxFieldType::kLong, 12},
    {str::kFieldServerValue, ErxFieldType::kLong, 12},
};

// The client's warning is text in the row itself, while both rules, like the client type, are
// numbers.
constexpr ErxFieldSpec kValidationRule[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldCsValRuleId, ErxFieldType::kLong, 12},
    {str::kFieldCsValRuleType, ErxFieldType::kText, 6},
    {str::kFieldCsValRuleName, ErxFieldType::kText, 255},
    {str::kFieldClientRule, ErxFieldType::kLong, 12},
    {str::kFieldServerRule, ErxFieldType::kLong, 12},
    {str::kFieldClientType, ErxFieldType::kLong, 12},
    {str::kFieldClientWarning, ErxFieldType::kText, 255},
};

// A row belongs to the rule whose id and type it repeats. That id is not its own, which is why
// ErxOwnIdField has no case for this section.
constexpr ErxFieldSpec kValidValues[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldCsValRuleId, ErxFieldType::kLong, 12},
    {str::kFieldCsValRuleType, ErxFieldType::kText, 6},
    {str::kFieldCsValueName, ErxFieldType::kText, 255},
    {str::kFieldCsValue, ErxFieldType::kLong, 12},
    {str::kFieldCsValueDisp, ErxFieldType::kText, 255},
};

// Two fields hold domain ids: the second is the domain's own, the fifth names its parent. Only the
// first of these is what ErxOwnIdField reports.
constexpr ErxFieldSpec kDomain[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainId, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainType, ErxFieldType::kText, 6},
    {str::kFieldCsDomainName, ErxFieldType::kText, 255},
    {str::kFieldParentCsDomainId, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainDefinition, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainFlags, ErxFieldType::kLong, 12},
};

// One property has four places for its value: three numbers (text, integer and id) and one string.
// Their order matters, since the three numbers have the same type and size and a swap among them
// would go unnoticed.
constexpr ErxFieldSpec kDomainPropValue[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainId, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainType, ErxFieldType::kText, 6},
    {str::kFieldTargetSystem, ErxFieldType::kText, 6},
    {str::kFieldCsDomainpvType, ErxFieldType::kText, 6},
    {str::kFieldCsDomainpvSeq, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainpvTextVal, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainpvIntVal, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainpvIdVal, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainpvStrVal, ErxFieldType::kText, 255},
    {str::kFieldCsDomainpvInherit, ErxFieldType::kLong, 12},
};

// Each end takes two fields, an id and a type, with the parent before the child. Swapping the
// pairs would still compile and pass the assertion, but would turn every reference round.
constexpr ErxFieldSpec kRelationship[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldRelationshipId, ErxFieldType::kLong, 12},
    {str::kFieldRelationshipType, ErxFieldType::kText, 6},
    {str::kFieldParentEntity, ErxFieldType::kLong, 12},
    {str::kFieldParentType, ErxFieldType::kText, 6},
    {str::kFieldChildEntity, ErxFieldType::kLong, 12},
    {str::kFieldChildType, ErxFieldType::kText, 6},
    {str::kFieldRelationshipDefinition, ErxFieldType::kLong, 12},
    {str::kFieldVerbPhrase, ErxFieldType::kText, 65},
    {str::kFieldParentDeleteRule, ErxFieldType::kText, 6},
    {str::kFieldParentUpdateRule, ErxFieldType::kText, 6},
    {str::kFieldCardinality, ErxFieldType::kText, 6},
    {str::kFieldNullRule, ErxFieldType::kText, 6},
};

// The foreign key's name stands here and not with the relationship, because it goes with a target
// system: one relationship can have a name for each target.
constexpr ErxFieldSpec kRelPhysProp[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldRelationshipId, ErxFieldType::kLong, 12},
    {str::kFieldRelationshipType, ErxFieldType::kText, 6},
    {str::kFieldTargetSystem, ErxFieldType::kText, 6},
    {str::kFieldForeignKeyName, ErxFieldType::kText, 255},
};

// A usage of an attribute in an entity. The attribute id is not enough to find one, so
// ErxFindMemberColumn compares the base name too. The column position and the physical order are
// separate numbers, at places 7 and 12.
constexpr ErxFieldSpec kEau[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldAttributeId, ErxFieldType::kLong, 12},
    {str::kFieldRelationshipId, ErxFieldType::kLong, 12},
    {str::kFieldRelationshipType, ErxFieldType::kText, 6},
    {str::kFieldEauBasename, ErxFieldType::kText, 255},
    {str::kFieldEntityId, ErxFieldType::kLong, 12},
    {str::kFieldEntityType, ErxFieldType::kText, 6},
    {str::kFieldColumnPosition, ErxFieldType::kLong, 12},
    {str::kFieldEauNote, ErxFieldType::kLong, 12},
    {str::kFieldEauDefinition, ErxFieldType::kLong, 12},
    {str::kFieldAttributeType, ErxFieldType::kText, 6},
    {str::kFieldEauRolename, ErxFieldType::kText, 255},
    {str::kFieldEauPhysOrder, ErxFieldType::kLong, 12},
    {str::kFieldCsDomainId, ErxFieldType::kLong, 12},
};

// The index type matters as much as the id: it decides whether a row becomes an alternate key or
// an index, and with which flags.
constexpr ErxFieldSpec kEntityIndex[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldIndexId, ErxFieldType::kLong, 12},
    {str::kFieldIndexType, ErxFieldType::kText, 6},
    {str::kFieldIndexName, ErxFieldType::kText, 255},
    {str::kFieldEntityId, ErxFieldType::kLong, 12},
    {str::kFieldEntityType, ErxFieldType::kText, 6},
};

// The value is text here, while the table for an entity's physical properties declares it as a
// number. A physical object has a number field of its own just before it.
constexpr ErxFieldSpec kIndexPhysicalPv[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldIndexId, ErxFieldType::kLong, 12},
    {str::kFieldIndexType, ErxFieldType::kText, 6},
    {str::kFieldEntityId, ErxFieldType::kLong, 12},
    {str::kFieldEntityType, ErxFieldType::kText, 6},
    {str::kFieldTargetSystem, ErxFieldType::kText, 6},
    {str::kFieldIndexPvId, ErxFieldType::kText, 6},
    {str::kFieldIndexPvPhysObj, ErxFieldType::kLong, 12},
    {str::kFieldIndexPvValue, ErxFieldType::kText, 255},
};

// The first seven fields are the same as in the next table. MemberOf works for both because it
// asks the layout type for the places of the entity, attribute and base name.
constexpr ErxFieldSpec kIndexMember[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldIndexId, ErxFieldType::kLong, 12},
    {str::kFieldIndexType, ErxFieldType::kText, 6},
    {str::kFieldAttributeId, ErxFieldType::kLong, 12},
    {str::kFieldEntityId, ErxFieldType::kLong, 12},
    {str::kFieldEntityType, ErxFieldType::kText, 6},
    {str::kFieldEauBasename, ErxFieldType::kText, 255},
    {str::kFieldIndexPosition, ErxFieldType::kLong, 12},
    {str::kFieldForeignKey, ErxFieldType::kLong, 12},
};

// The sort order, "ASC" or "DESC", is read from the property's name, a text, and not from the
// number in the last field.
constexpr ErxFieldSpec kIdxMbrPhysPv[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldIndexId, ErxFieldType::kLong, 12},
    {str::kFieldIndexType, ErxFieldType::kText, 6},
    {str::kFieldAttributeId, ErxFieldType::kLong, 12},
    {str::kFieldEntityId, ErxFieldType::kLong, 12},
    {str::kFieldEntityType, ErxFieldType::kText, 6},
    {str::kFieldEauBasename, ErxFieldType::kText, 255},
    {str::kFieldTargetSystem, ErxFieldType::kText, 6},
    {str::kFieldIndexMbrPvname, ErxFieldType::kText, 255},
    {str::kFieldIndexMbrPvvalue, ErxFieldType::kLong, 12},
};

// The object carries the target system. Its property rows in the next table have no such field, so
// their target can be told only through the object they name.
constexpr ErxFieldSpec kPhysicalObject[] = {
    {str::kFieldPhysicalObjectId, ErxFieldType::kLong, 12},
    {str::kFieldPhysicalObjectType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldTargetSystem, ErxFieldType::kText, 6},
    {str::kFieldPhysicalObjectName, ErxFieldType::kText, 255},
};

// The last three fields are all places for a value: two numbers, then a string. The property id
// before them is a short text, not a number.
constexpr ErxFieldSpec kPhysObjPropValue[] = {
    {str::kFieldPhysicalObjectId, ErxFieldType::kLong, 12},
    {str::kFieldPhysicalObjectType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldPhysObjPropId, ErxFieldType::kText, 6},
    {str::kFieldPhysObjPropValue, ErxFieldType::kLong, 12},
    {str::kFieldPhysObjPropIval, ErxFieldType::kLong, 12},
    {str::kFieldPhysObjPropSval, ErxFieldType::kText, 255},
};

// Both dates are numbers, as is the description; only the name and the author are text.
constexpr ErxFieldSpec kSubject[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldSubjectId, ErxFieldType::kLong, 12},
    {str::kFieldSubjectName, ErxFieldType::kText, 255},
    {str::kFieldSubjectDescription, ErxFieldType::kLong, 12},
    {str::kFieldSubjectAuthor, ErxFieldType::kText, 255},
    {str::kFieldSubjectCreationDate, ErxFieldType::kLong, 12},
    {str::kFieldSubjectModDat, ErxFieldType::kLong, 12},
};

// Defaults for a whole display: fonts first, then colours, all as ids. The font type comes before
// the colour type at the end, the reverse of the order in the table of diagram objects.
constexpr ErxFieldSpec kDisplay[] = {
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldSubjectId, ErxFieldType::kLong, 12},
    {str::kFieldDisplayId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldDisplayName, ErxFieldType::kText, 255},
    {str::kFieldDisplayDescription, ErxFieldType::kLong, 12},
    {str::kFieldDisplayAuthor, ErxFieldType::kText, 255},
    {str::kFieldDisplayCreationDate, ErxFieldType::kLong, 12},
    {str::kFieldDisplayModDate, ErxFieldType::kLong, 12},
    {str::kFieldEntityFillColor, ErxFieldType::kLong, 12},
    {str::kFieldBackgroundColorId, ErxFieldType::kLong, 12},
    {str::kFieldDefRelFontId, ErxFieldType::kLong, 12},
    {str::kFieldDefEntNameFontId, ErxFieldType::kLong, 12},
    {str::kFieldDefEntDefFontId, ErxFieldType::kLong, 12},
    {str::kFieldDefElineColorId, ErxFieldType::kLong, 12},
    {str::kFieldDefEdefColorId, ErxFieldType::kLong, 12},
    {str::kFieldDefRelNameColorId, ErxFieldType::kLong, 12},
    {str::kFieldDefEntNameColorId, ErxFieldType::kLong, 12},
    {str::kFieldDisplayFontType, ErxFieldType::kText, 6},
    {str::kFieldDisplayColorType, ErxFieldType::kText, 6},
};

// The colour itself is the last field. The id in the first is what other rows refer to, so the two
// numbers must not be confused.
constexpr ErxFieldSpec kColor[] = {
    {str::kFieldColorId, ErxFieldType::kLong, 12},
    {str::kFieldColorColorType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldColorValue, ErxFieldType::kLong, 12},
};

// From height to face name the fields follow the order of the members of the Windows LOGFONT
// structure; the old height comes after them and has no counterpart there.
constexpr ErxFieldSpec kFont[] = {
    {str::kFieldFontId, ErxFieldType::kLong, 12},
    {str::kFieldFontFontType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldFontHeight, ErxFieldType::kLong, 12},
    {str::kFieldFontWidth, ErxFieldType::kLong, 12},
    {str::kFieldFontEscapement, ErxFieldType::kLong, 12},
    {str::kFieldFontOrientation, ErxFieldType::kLong, 12},
    {str::kFieldFontWeight, ErxFieldType::kLong, 12},
    {str::kFieldFontItalic, ErxFieldType::kLong, 12},
    {str::kFieldFontUnderline, ErxFieldType::kLong, 12},
    {str::kFieldFontStrikeout, ErxFieldType::kLong, 12},
    {str::kFieldFontCharset, ErxFieldType::kLong, 12},
    {str::kFieldFontOutprecision, ErxFieldType::kLong, 12},
    {str::kFieldFontClipprecision, ErxFieldType::kLong, 12},
    {str::kFieldFontQuality, ErxFieldType::kLong, 12},
    {str::kFieldFontPitchandfamily, ErxFieldType::kLong, 12},
    {str::kFieldFontName, ErxFieldType::kText, 255},
    {str::kFieldOldfontHeight, ErxFieldType::kLong, 12},
};

// The text is a number here too, so the row alone does not give the words to show.
constexpr ErxFieldSpec kTextBlock[] = {
    {str::kFieldTextBlockId, ErxFieldType::kLong, 12},
    {str::kFieldTextBlockType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldTextBlockText, ErxFieldType::kLong, 12},
};

// Two corners as four numbers, x before y, at places 6 to 9. The colour type precedes the font
// type; both are text of size 6, so a swap with the order used for displays would show only as
// wrong looks.
constexpr ErxFieldSpec kDiagViewObj[] = {
    {str::kFieldSubjectId, ErxFieldType::kLong, 12},
    {str::kFieldDisplayId, ErxFieldType::kLong, 12},
    {str::kFieldObjectId, ErxFieldType::kLong, 12},
    {str::kFieldObjectType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldXcoord1, ErxFieldType::kLong, 12},
    {str::kFieldYcoord1, ErxFieldType::kLong, 12},
    {str::kFieldXcoord2, ErxFieldType::kLong, 12},
    {str::kFieldYcoord2, ErxFieldType::kLong, 12},
    {str::kFieldEnrnFontId, ErxFieldType::kLong, 12},
    {str::kFieldEnrColorId, ErxFieldType::kLong, 12},
    {str::kFieldElineColorId, ErxFieldType::kLong, 12},
    {str::kFieldEfillColorId, ErxFieldType::kLong, 12},
    {str::kFieldEdefFontId, ErxFieldType::kLong, 12},
    {str::kFieldEdefColorId, ErxFieldType::kLong, 12},
    {str::kFieldErwinDiagViewObjColorType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagViewObjFontType, ErxFieldType::kText, 6},
};

// The code of the template is a number, while its name is text in the row.
constexpr ErxFieldSpec kTemplate[] = {
    {str::kFieldTemplateId, ErxFieldType::kLong, 12},
    {str::kFieldTemplateType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldTargetSystem, ErxFieldType::kText, 6},
    {str::kFieldTemplateName, ErxFieldType::kText, 255},
    {str::kFieldTemplateCode, ErxFieldType::kLong, 12},
};

// Agrees with the table above in its first five fields and then has a purpose of size 6 where the
// other has a name of size 255.
constexpr ErxFieldSpec kGlobalTemplate[] = {
    {str::kFieldTemplateId, ErxFieldType::kLong, 12},
    {str::kFieldTemplateType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldReserved, ErxFieldType::kLong, 12},
    {str::kFieldTargetSystem, ErxFieldType::kText, 6},
    {str::kFieldTemplatePurpose, ErxFieldType::kText, 6},
};

// Ties an entity to a validation rule by their ids. Server and client have a target field each, in
// place of the single target system found elsewhere.
constexpr ErxFieldSpec kTableConstraint[] = {
    {str::kFieldEntityId, ErxFieldType::kLong, 12},
    {str::kFieldEntityType, ErxFieldType::kText, 6},
    {str::kFieldErwinDiagramId, ErxFieldType::kLong, 12},
    {str::kFieldCsValRuleId, ErxFieldType::kLong, 12},
    {str::kFieldCsValRuleType, ErxFieldType::kText, 6},
    {str::kFieldTargetServer, ErxFieldType::kText, 6},
    {str::kFieldTargetClient, ErxFieldType::kText, 6},
};

// One row for each section. The assertions below compare field tables with layout types but do not
// look at these rows, so a row in the wrong place would give a section the name and fields of
// another.
struct SectionDef {
  StringId name;
  // Only a view: the field tables are constants of static storage, so it stays valid.
  std::span<const ErxFieldSpec> fields;
};

// In the order of ErxSection.
constexpr std::array<SectionDef, kErxSectionCount> kSections = {{
    {str::kSectionDiagramOption, kDiagramOption},
    {str::kSectionErwText, kErwText},
    {str::kSectionErwinEntity, kEntity},
    {str::kSectionEntPhysicalPv, kEntPhysicalPv},
    {str::kSectionErwinSubtypeRel, kSubtypeRel},
    {str::kSectionErwinDefault, kDefault},
    {str::kSectionCsValidationRule, kValidationRule},
    {str::kSectionCsValidValues, kValidValues},
    {str::kSectionDomain, kDomain},
    {str::kSectionDomainPropValue, kDomainPropValue},
    {str::kSectionErwinRelationship, kRelationship},
    {str::kSectionRelPhysProp, kRelPhysProp},
    {str::kSectionErwinEau, kEau},
    {str::kSectionEntityIndex, kEntityIndex},
    {str::kSectionIndexPhysicalPv, kIndexPhysicalPv},
    {str::kSectionIndexMember, kIndexMember},
    {str::kSectionIdxMbrPhysPv, kIdxMbrPhysPv},
    {str::kSectionPhysicalObject, kPhysicalObject},
    {str::kSectionPhysObjPropValue, kPhysObjPropValue},
    {str::kSectionSubject, kSubject},
    {str::kSectionDisplay, kDisplay},
    {str::kSectionColor, kColor},
    {str::kSectionFont, kFont},
    {str::kSectionTextBlock, kTextBlock},
    {str::kSectionErwinDiagViewObj, kDiagViewObj},
    {str::kSectionTemplate, kTemplate},
    {str::kSectionGlobalTemplate, kGlobalTemplate},
    {str::kSectionTableConstraint, kTableConstraint},
}};

// The last field's number plus one must equal the length of the table: three options fields, so
// kOptionValue has to be 2. This catches a field added or dropped on one side only. Two fields
// swapped in the middle still pass, and so does a wrong type or size.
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
// Thirteen fields, so kNullRule has to be 12. A field added behind it needs the assertion to name
// the new last one.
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
// The last field differs between this section and the diagram objects: the colour type at 19 here,
// the font type at 17 there.
static_assert(ErxLayoutDisplay::kColorType + 1 == std::size(kDisplay));
static_assert(ErxLayoutColor::kColorValue + 1 == std::size(kColor));
static_assert(ErxLayoutFont::kOldHeight + 1 == std::size(kFont));
static_assert(ErxLayoutTextBlock::kTextBlockText + 1 == std::size(kTextBlock));
static_assert(ErxLayoutDiagViewObj::kFontType + 1 == std::size(kDiagViewObj));
static_assert(ErxLayoutTemplate::kTemplateCode + 1 == std::size(kTemplate));
static_assert(ErxLayoutGlobalTemplate::kPurpose + 1 == std::size(kGlobalTemplate));
static_assert(ErxLayoutTableConstraint::kTargetClient + 1 == std::size(kTableConstraint));

// The names that the file is read by, loaded once from the string table.
struct Loaded {
  // A deque, because adding at its end leaves the strings already stored where they are. In a
  // vector, growth would move them, and views of short strings held inside the string object would
  // dangle.
  std::deque<std::string> names;  // which the section names and field definitions view
  std::array<std::string_view, kErxSectionCount> sections;
  // Filled in the order of the field tables, so that an ErxLayout number can be used directly as
  // an index.
  std::array<std::vector<ErxFieldDef>, kErxSectionCount> fields;
};

// Everything is loaded on the first call, so the string table has to be available by then. The
// language runs the initialiser once, even when several threads arrive together.
const Loaded& Layouts() {
  // Never deleted, so the names and spans handed out below remain valid to the end of the process,
  // also while other static objects are destroyed.
  static const Loaded* const loaded = [] {
    auto* made = new Loaded;
    for (size_t i = 0; i < kSections.size(); ++i) {
      // The text is stored first and the view taken of the stored string, since emplace_back
      // returns a reference to it. A view of a temporary result would not outlive the statement.
      made->sections[i] = made->names.emplace_back(StrLoadRes(kSections[i].name));
      for (const ErxFieldSpec& spec : kSections[i].fields) {
        made->fields[i].push_back(
            {made->names.emplace_back(StrLoadRes(spec.name)), spec.type, spec.size});
      }
    }
    return made;
  }();
  return *loaded;
}

}  // namespace

// The section's number is used as an index without a check, so it must be below kErxSectionCount.
std::string_view ErxSectionName(ErxSection section) {
  return Layouts().sections[static_cast<size_t>(section)];
}

// The caller gets a view of the shared list and owns nothing; the place in the span is the field's
// number.
std::span<const ErxFieldDef> ErxLayoutOf(ErxSection section) {
  return Layouts().fields[static_cast<size_t>(section)];
}

// The number of the field that identifies a row within its own section, as opposed to ids by which
// it points to rows elsewhere. Nothing for sections not listed.
std::optional<int> ErxOwnIdField(ErxSection section) {
  using enum ErxSection;
  // Names such as kEntity, kDefault and kColor mean the sections here, because the using
  // declaration hides the field tables of the same names.
  switch (section) {
    case kErwText:
      return ErxLayoutErwText::kTextId;
    case kEntity:
      return ErxLayoutEntity::kEntityId;
    case kRelationship:
      return ErxLayoutRelationship::kRelationshipId;
    case kDomain:
      return ErxLayoutDomain::kDomainId;
    case kValidationRule:
      return ErxLayoutValidationRule::kRuleId;
    case kDefault:
      return ErxLayoutDefault::kDefaultId;
    case kPhysicalObject:
      return ErxLayoutPhysicalObject::kObjectId;
    case kColor:
      return ErxLayoutColor::kColorId;
    case kFont:
      return ErxLayoutFont::kFontId;
    case kTextBlock:
      return ErxLayoutTextBlock::kTextBlockId;
    // The id is that of the index, not of the entity that the row also names. Lookups of an index
    // compare its type and its table as well.
    case kEntityIndex:
      return ErxLayoutEntityIndex::kIndexId;
    case kDisplay:
      return ErxLayoutDisplay::kDisplayId;
    // Covers sections whose rows only repeat ids from others, such as index members, but also
    // kSubject and kTemplate, which have an id field. Because of this branch the compiler cannot
    // point out a new section that lacks a case.
    default:
      return std::nullopt;
  }
}
