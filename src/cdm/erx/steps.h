// The steps of an ERwin import, in the order in which the run calls them. Each reads its own
// sections and finds what earlier steps made through the maps of the run. A step returns false
// when a section that it needs is missing or its declarations are not closed; the import then
// ends there. Rows that name what does not exist are passed over.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cdm/erx/import.h"
#include "foundation/draw/dc_text.h"

struct PbEditStyle;
struct PbLists;

// ---- The model's DBMS and properties: options.cpp ----

// DIAGRAM_OPTION: the target system, its definition file and the shadow and text colour options.
[[nodiscard]] bool ErxImportDiagramOptions(ErxRun& run);
// ERW_TEXT, into the run's texts: texts.cpp.
[[nodiscard]] bool ErxImportTexts(ErxRun& run);
// SUBJECT and DISPLAY, which may both be missing: the model's name, label, author, dates, texts.
[[nodiscard]] bool ErxImportSubjects(ErxRun& run);
// TEMPLATE and GLOBAL_TEMPLATE: the script header and footer.
[[nodiscard]] bool ErxImportTemplates(ErxRun& run);

// ---- Rules, values, defaults, domains: rules.cpp and domains.cpp ----

// Names an object as the export does, and gives it the code that the naming conventions make of
// that name.
void ErxSetNameAndCode(DictObject& object, std::string_view name);

// The rule type of the export's server validation rules; the others are client rules.
inline constexpr std::string_view kErxServerRuleType = "VR_SVR";

// A server validation rule of the export, for the rule that a model makes of it.
struct ErxServerRule {
  std::string name;
  std::string label;
  std::string expression;  // the whole text, with the column in place of @VALUE
};
using ErxMakeRule = std::function<void(const ErxServerRule& server, ErxRuleEntry& entry)>;
// CS_VALIDATION_RULE, into the rule map. `make` makes the model's rule of each rule that has a
// server text and a client type of 0 or 1.
[[nodiscard]] bool ErxReadValidationRules(ErxRun& run, const ErxMakeRule& make);
// The name, code, label and text of a conceptual or a physical rule.
template <typename Rule>
void ErxSetServerRule(ErxRun& run, Rule& rule, const ErxServerRule& server) {
  rule.label = server.label;
  ErxSetNameAndCode(rule, server.name);
  run.unique.MakeUnique(rule, Unique::kCodeAndName);
  rule.type = RuleType::kValidation;
  rule.server_expression = server.expression;
}

// CS_VALIDATION_RULE: business rules and the rule map.
[[nodiscard]] bool ErxImportValidationRules(ErxRun& run);
// CS_VALID_VALUES: the lists of values of the rule map's entries.
[[nodiscard]] bool ErxImportValidValues(ErxRun& run);

// ---- The PowerBuilder lists and attributes, with the extensions built in: powerbuilder.cpp ----

// CS_VALIDATION_RULE again: the client forms of the server rules.
[[nodiscard]] bool ErxPbImportValidationRules(ErxRun& run);
// Lets the attributes that name entries offer those that the import made.
[[nodiscard]] bool ErxPbSyncConstants(ErxRun& run);
// Takes a display format or an edit style; false for another object.
bool ErxPbPhysicalObject(ErxRun& run, const ErxTable<ErxLayoutPhysicalObject>& row);
// Takes a property of a display format or an edit style; false for another object.
bool ErxPbPhysObjProperty(ErxRun& run, const ErxTable<ErxLayoutPhysObjPropValue>& row);
// A domain property that the domain step does not know itself.
void ErxPbDomainProperty(ErxRun& run, const ErxTable<ErxLayoutDomainPropValue>& row,
                         ErxDomainEntry& entry);
// What a derived domain does not set it takes from its parent.
void ErxPbInherit(const ErxPbDomainFields& parent, ErxPbDomainFields& fields);
// Gives a new domain or column of the domain its PowerBuilder attributes.
void ErxPbApplyAttributes(ErxRun& run, const ErxDomainEntry& entry, DictObject& object,
                          DictChecks& checks);
// A further row of an edit style, after its head.
PbEditStyle& ErxPbEditStyleAddRow(PbLists& lists, const PbEditStyle& head, int sequence);

// PHYSICAL_OBJECT and PHYS_OBJ_PROP_VALUE: tablespaces or storages. options.cpp.
[[nodiscard]] bool ErxImportPhysicalObjects(ErxRun& run);

// ERWIN_DEFAULT: the default map. rules.cpp.
[[nodiscard]] bool ErxImportDefaults(ErxRun& run);

// ---- Tables and references: entities.cpp; their physical options: physical.cpp ----

// ERWIN_ENTITY: tables and the entity map.
[[nodiscard]] bool ErxImportEntities(ErxRun& run);
// ENT_PHYSICAL_PV: option texts, codes and query rules of tables. physical.cpp.
[[nodiscard]] bool ErxImportEntityPhysProps(ErxRun& run);
// TABLE_CONSTRAINT: `take` gets the entry of each server rule of the target system and the id of
// the entity that it applies to.
[[nodiscard]] bool ErxReadTableConstraints(
    ErxRun& run, const std::function<void(const ErxRuleEntry* rule, int32_t entity_id)>& take);
// TABLE_CONSTRAINT: rules that apply to tables. rules.cpp.
[[nodiscard]] bool ErxImportTableConstraints(ErxRun& run);
// ERWIN_SUBTYPE_REL: the run's subtype list.
[[nodiscard]] bool ErxImportSubtypes(ErxRun& run);
// ERWIN_RELATIONSHIP: references and the relationship map.
[[nodiscard]] bool ErxImportRelationships(ErxRun& run);
// REL_PHYS_PROP: the codes of references.
[[nodiscard]] bool ErxImportRelPhysProps(ErxRun& run);
// DOMAIN and DOMAIN_PROP_VALUE: domains and the domain map. domains.cpp.
[[nodiscard]] bool ErxImportDomains(ErxRun& run);
// ERWIN_EAU: columns, the attribute lists of the entity map, and joins. attributes.cpp.
[[nodiscard]] bool ErxImportAttributes(ErxRun& run);

// ---- Keys and indexes: keys.cpp; their physical options: physical.cpp ----

// ENTITY_INDEX: indexes and alternate keys.
[[nodiscard]] bool ErxImportIndexes(ErxRun& run);
// INDEX_PHYSICAL_PV: names, flags and option texts of indexes and keys. physical.cpp.
[[nodiscard]] bool ErxImportIndexPhysProps(ErxRun& run);
// INDEX_MEMBER: the columns of indexes and keys.
[[nodiscard]] bool ErxImportIndexMembers(ErxRun& run);
// IDX_MBR_PHYS_PV: ascending and descending index columns.
[[nodiscard]] bool ErxImportIndexMemberPhysProps(ErxRun& run);

// Every object gets its own id back; column codes and names become unique in each table.
// attributes.cpp.
void ErxFinishColumns(ModelRecord& model);

// ---- The diagram: graphics.cpp ----

// COLOR: the colour map.
[[nodiscard]] bool ErxImportColors(ErxRun& run);
// FONT: the font map.
[[nodiscard]] bool ErxImportFonts(ErxRun& run);
// TEXT_BLOCK: the run's text blocks.
[[nodiscard]] bool ErxImportTextBlocks(ErxRun& run);
// ERWIN_DIAG_VIEW_OBJ: the run's placements of table, reference and text symbols.
[[nodiscard]] bool ErxImportDiagramObjects(ErxRun& run);
// The rectangle of a row of ERWIN_DIAG_VIEW_OBJ in the model plane, whatever its coordinates.
GeoRect ErxDiagramRect(const ErxTable<ErxLayoutDiagViewObj>& row);
// The alignment of the diagram's texts: at the left, in the middle of their height.
inline constexpr DcTextFlags kErxTextFormat = {TextFlag::kLeft, TextFlag::kMiddle};

// ---- Helpers of the steps ----

// The rule of a reference for an ERwin code ("DR_SN" ...); nothing for a code of no rule.
std::optional<RefRule> ErxRefRuleFromCode(std::string_view code);
// "%Column%" for every "@VALUE"; at most `max` characters.
std::string ErxRuleTextFromErwin(std::string_view text, int max);
// Resolves the domain of the id and its parents, and makes the domains. False when the id or a
// parent is unknown, or the parents form a cycle.
bool ErxResolveDomain(ErxRun& run, uint32_t domain_id);
void ErxApplyDomain(ErxRun& run, ErxDomainEntry& entry);
// The same for an import into a conceptual model: conceptual.cpp.
void ErxCdmApplyDomain(ErxRun& run, ErxDomainEntry& entry);
// The line of a physical property code to the space or the storage text of an option text.
void ErxAppendPhysOption(const ErxRun& run, std::string_view code, const DictTablespace* space,
                         std::string_view value, std::string& space_text,
                         std::string& storage_text);
// Appends 2, 3 ... to the column's code, and to its name too when asked, until no other column of
// its table has it.
void ErxMakeColumnCodeUnique(DictColumn& column, bool also_name);
