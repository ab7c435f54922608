// What the physical classes need from the layers above them. PdmRulesInit fills the table.
#pragma once

#include <functional>
#include <string>

struct DictColumn;
struct DictReference;
struct DictTable;
struct ModelRecord;

enum class OptionsFor { kTable, kPrimaryKey, kIndex, kAltKey, kTablespace, kStorage };

// Each entry starts as a function that does nothing, so a call made before the table is filled
// still returns. An empty std::function would throw std::bad_function_call there.
struct PhysicalHooks {
  std::function<std::string(const ModelRecord&, OptionsFor)> default_options =
      [](const ModelRecord&, OptionsFor) { return std::string(); };
  std::function<void(DictTable&)> delete_triggers = [](DictTable&) {};
  std::function<void(DictReference&)> release_foreign_columns = [](DictReference&) {};
  std::function<void(DictReference&, bool hide)> hide_foreign_columns = [](DictReference&, bool) {};
  std::function<void(DictReference&)> join_existing_columns = [](DictReference&) {};
  std::function<void(DictColumn& replacing, DictColumn& replaced)> replace_in_joins =
      [](DictColumn&, DictColumn&) {};
};

// Being inline, this is one object for the whole program: a hook set in one source file is in
// force in the others.
inline PhysicalHooks g_physical_hooks;
