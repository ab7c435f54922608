// The entries that a column or a domain whose attribute is "(Default)" makes from itself: a
// display format from its format text, a validation rule from its check expression. Such an entry
// remembers its owner and follows it. Nothing here speaks to the user.
#pragma once

#include <string>

#include "foundation/list.h"
#include "tools/pb/pb_lists.h"

struct DictObject;
struct ModelRecord;

// cf_TABLE_COLUMN, cr_TABLE_COLUMN, df_DOMAIN, dr_DOMAIN; empty for another class.
std::string PbDefaultFormatName(const DictObject& column_or_domain);
std::string PbDefaultValidationName(const DictObject& column_or_domain);

// The name of the entry that the attribute's value stands for: for "(Default)" the object's own
// entry, or none when there is nothing to make it from; any other value as it is.
std::string PbFormatNameOf(const DictObject& column_or_domain);
std::string PbValidationNameOf(const DictObject& column_or_domain);

// Null when the attribute is not "(Default)", there is nothing to make it from, or the entry of
// that name is one that some column or domain names itself.
PbFormat* PbFormatMakeDefault(DictObject& column_or_domain);
PbValidation* PbValidationMakeDefault(DictObject& column_or_domain);

// Brings the object's own entry up to date, and deletes it when its source has gone. Returns the
// entry that the attribute names, if any.
PbFormat* PbFormatRefreshDefault(DictObject& column_or_domain);
PbValidation* PbValidationRefreshDefault(DictObject& column_or_domain);
PbValidation* PbRefreshDefaults(DictObject& column_or_domain);
// The validation rules of the domains and columns among the objects.
void PbRefreshRuleDefaultsOfList(const PtrList<DictObject>& objects);

// An entry whose owner's source no longer gives its text becomes an ordinary entry.
void PbFormatCheckOwner(const ModelRecord& model, PbFormat& format);
void PbValidationCheckOwner(const ModelRecord& model, PbValidation& validation);
// The domain of that persistent id, else the column.
DictObject* PbFindColumnOrDomain(const ModelRecord& model, int32_t persistent_id);

// "@column >= 0 and @column <= 100", bounds of character types quoted. Empty without bounds.
std::string PbBuildMinMaxRule(const DictObject& column_or_domain);
