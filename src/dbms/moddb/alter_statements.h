// The statements that change one table and keep its rows.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "dbms/gen/gen_run.h"
#include "dbms/moddb/comparison.h"

// The SQL names among which tables, or the columns of one table, are renamed. Case does not count.
class ModDbNames {
 public:
  ModDbNames(SqlStyle style, int max_length) : style_(style), max_length_(max_length) {}

  void AddArchived(std::string_view name);
  void AddCurrent(std::string_view name);
  // Whether an object that leaves this name has to make way before another, or itself, can take it.
  bool IsWanted(std::string_view name) const;
  // "tmp_" and the name, cut and numbered until nothing else is called so.
  std::string TakeTemporary(std::string_view name);

 private:
  SqlStyle style_;
  int max_length_;
  std::unordered_set<std::string> taken_;
  std::unordered_set<std::string> wanted_;
};

// With its keys and comments, but without indexes.
void ModDbCreateTable(GenRun& run, const SqlTable& table);

// Why a table leaves its name for a temporary one: to let another table take it, which the
// children's foreign keys follow, or to be made anew under it, which they keep naming.
enum class Aside { kMakeWay, kRecreate };

// Gives the archived table, now called `from`, a temporary name, under which its rows wait.
void ModDbMoveAside(GenRun& run, const ModDbTableChange& change, const std::string& from,
                    const std::string& temporary, Aside why);
// With the DEF's RENAMETABLE.
void ModDbRenameTable(GenRun& run, const ModDbTableChange& change, const std::string& old_name,
                      const std::string& new_name);
// Whether the table is made anew and filled from the old one, and so loses indexes and foreign
// keys.
bool ModDbIsCopied(const DbmsDef& def, const ModDbTableChange& change);
// Turns the table that is now called `old_name` into the current one. A table that is copied must
// not hold the name that it is to get.
void ModDbAlterTable(GenRun& run, const ModDbTableChange& change, const std::string& old_name);

// TABLE must be set.
void ModDbAlterColumns(GenRun& run, const SqlTable& table, const ModDbTableChange& change);
