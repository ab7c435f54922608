// The names of the tables' triggers and procedures, for scripts, lists and reports alike.
//
// A name is its template expanded and cut to the length that the DBMS allows, so two tables whose
// codes begin alike can get one name, and a script would then drop or replace one table's trigger
// with the other's. Of the triggers, or the procedures, that share a name, one that the designer
// gave a table's own trigger keeps it, or else the first in the order of the tables' codes; each
// of the others takes the name with a number in place of its last characters, within the length,
// that no trigger or procedure of the model has. A name that a user-defined procedure has is left
// to it. The names depend on the whole model, never on the tables that one run writes.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dbms/trg/trigger_needs.h"

struct DbmsDef;
struct ModelRecord;
class TextVars;

// The text of the kind for the table: its own trigger's, else the template's. Without one the
// kind is not written, and has no name.
std::string TrgTextOf(const DbmsDef& def, const DictTable& table, const TrgKind& kind);
// Its own trigger's name, else the name template.
std::string TrgNameTemplateOf(const DbmsDef& def, const DictTable& table, const TrgKind& kind);

// Sets the table's variables and TRGTYPE, and answers the template expanded and cut to the
// length of the kind.
std::string TrgExpandName(TextVars& vars, const DbmsDef& def, const DictTable& table,
                          const TrgKind& kind, std::string_view name_template);

class TrgNames {
 public:
  // Of every table of the model's root, as `def` names them.
  TrgNames(const DbmsDef& def, const ModelRecord& model);

  // What replaces the expanded and cut name of the kind for the table, or null when it is its own.
  const std::string* Renamed(const DictTable& table, const TrgKind& kind) const;

 private:
  std::unordered_map<const DictTable*, std::array<std::string, std::size(kTrgKinds)>> renamed_;
};

// The name that a script gives the kind of the table, "" for one without name or text.
std::string TrgNameOf(const TrgNames& names, const DbmsDef& def, const DictTable& table,
                      const TrgKind& kind);
