/*
 * Makes clashing names distinct in one pass over the list, and later looks the replacements up by
 * object and kind.
 */
#include "dbms/gen/distinct_names.h"

#include <unordered_set>

#include "foundation/text.h"
#include "model/model.h"

namespace {

// The number before the colon keeps equal names of different spaces apart, and the upper case
// makes the comparison ignore case.
std::string KeyOf(int space, std::string_view name) {
  return std::to_string(space) + ':' + StrUpper(name);
}

}  // namespace

GenRenamed GenDistinctNames(const std::vector<GenMadeName>& names) {
  std::unordered_set<std::string> taken;
  // With all made names collected first, a numbered name cannot take one that a later entry of the
  // list still has to keep.
  for (const GenMadeName& made : names) taken.insert(KeyOf(made.space, made.name));
  GenRenamed renamed;
  std::unordered_set<std::string> named;
  for (const GenMadeName& made : names) {
    if (named.insert(KeyOf(made.space, made.name)).second) continue;
    std::string other;
    for (int number = 2;; ++number) {
      other = ObjNumberedText(made.name, number, made.max_length);
      const std::string key = KeyOf(made.space, other);
      if (!taken.contains(key) && named.insert(key).second) break;
    }
    renamed[{made.object, made.kind}] = {made.name, std::move(other)};
  }
  return renamed;
}

std::string GenDistinctName(const GenRenamed& renamed, const DictObject& object, int kind,
                            std::string name) {
  const auto found = renamed.find({&object, kind});
  // A name that differs from the recorded one comes back unchanged.
  return found != renamed.end() && found->second.first == name ? found->second.second : name;
}
