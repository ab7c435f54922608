// The physical options that a DBMS offers for one kind of object, as rows that can be chosen and
// given values. docs/definitions.md describes the definition lines from which they are loaded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/flags.h"

enum class PhysOptFlag {
  kTablespace = 0x0001,  // the value names a tablespace of the model
  kStorage = 0x0002,
  kList = 0x0008,
  kComposite = 0x0010,  // heads a block of options
  kInBlock = 0x0020,
  kSeparator = 0x0040,
  kParenthesis = 0x0080,
  kOpensBlock = 0x0400,
  kClosesBlock = 0x0800,
};

struct PhysOptRow {
  std::string option;  // the name, indented by its depth
  bool has_value = false;
  Flags<PhysOptFlag> flags;
  std::string attributes;
  std::string value;
  bool used = false;
  int level = 0;  // a composite and its brackets have the level of the block that they make

  std::string_view Name() const;
  // Such an option has no keyword: a text selects it by giving one of its values.
  bool IsPlaceholder() const { return Name().starts_with('<'); }
  bool IsComposite() const { return flags.Has(PhysOptFlag::kComposite); }
  bool OpensBlock() const { return flags.Has(PhysOptFlag::kOpensBlock); }
  bool ClosesBlock() const { return flags.Has(PhysOptFlag::kClosesBlock); }
  bool IsBracket() const { return OpensBlock() || ClosesBlock(); }
};

using PhysOptTable = std::vector<PhysOptRow>;

// Empty when the attribute is missing.
std::string PhysOptGetAttribute(std::string_view key, std::string_view attributes);
std::string PhysOptGetDefault(std::string_view attributes);
// The alternatives of the "list" attribute.
std::vector<std::string> PhysOptGetList(std::string_view attributes);
// Splits at vertical bars.
std::vector<std::string> PhysOptAlternatives(std::string_view text);
Flags<PhysOptFlag> PhysOptFlags(std::string_view attributes);

PhysOptTable PhysOptLoadList(std::string_view definitions);
// The row that closes the block of a composite.
int PhysOptBlockEnd(const PhysOptTable& table, int composite);
// After a row's mark has changed: a used row needs the blocks around it, and an unused composite
// clears its block.
void PhysOptPropagateUse(PhysOptTable& table, int index);
