// Finds the objects that a journal entry names in a regenerated model, and removes them again.
#include "model/journal.h"
#include "model/journal_operations.h"
#include "model/physical_hooks.h"
#include "model/sub_model.h"

namespace {

// The objects that one parameter text names, in order. Past its end nothing matches.
class Parameters {
 public:
  // An empty text gives one empty field, and a separator at the end gives an empty last one:
  // "A,B," is read as "A", "B" and "". The loop ends because the last field sets start to one past
  // the size.
  explicit Parameters(std::string_view text) {
    for (size_t start = 0; start <= text.size();) {
      const size_t end = std::min(text.find(kRedoSeparator, start), text.size());
      const std::string field = StrTrimLeft(text.substr(start, end - start));
      // Cut after the leading blanks are gone, so they don't count towards the length, and trimmed
      // on the right last, as the cut itself may leave a blank at the end.
      fields_.push_back(StrTrimRight(StrTruncate(field, kMaxNameLength)));
      start = end + 1;
    }
  }

  // Item 1, for example, has its name in field 2 and its code in field 3.
  bool HasCodeOf(int item, const DictObject& object) const {
    return FieldIs(2 * item + 1, object.Code());
  }
  bool Names(int item, const DictObject& object) const {
    return HasCodeOf(item, object) && FieldIs(2 * item, object.Name());
  }

 private:
  // The sizes are compared first to spare making the replaced text; this works because RedoField
  // swaps character for character. An object named "A,B" matches the field "A_B".
  bool FieldIs(int field, const std::string& text) const {
    return ListHasIndex(fields_, field) && fields_[field].size() == text.size() &&
           fields_[field] == RedoField(text);
  }

  std::vector<std::string> fields_;
};

// Lives for one run of an operation; `model` is the root, whichever model the replay was asked
// for.
struct Replay {
  ModelRecord& model;
  Parameters first;
  Parameters second;
  int32_t sub_model_id;
};

template <typename T, typename Predicate>
T* FirstThat(const PtrList<T>& list, Predicate matches) {
  for (T* object : list) {
    if (matches(*object)) return object;
  }
  return nullptr;
}

// An object without a source_id is passed over even if its name and code match.
template <typename T>
T* FindGenerated(const ModelRecord& model, const Parameters& parameters, int item = 0) {
  return FirstThat(ModelListOfClass<T>(model), [&](const T& object) {
    return object.source_id && parameters.Names(item, object);
  });
}

// In the table that the entry names first.
DictColumn* FindColumn(const Replay& replay, const Parameters& parameters, int item) {
  // Taken from replay.first even when the column is named in the second text, as ReplaceFkey
  // needs.
  const DictTable* table = FindGenerated<DictTable>(replay.model, replay.first);
  if (!table) return nullptr;
  return FirstThat(ColumnsOf(*table),
                   [&](const DictColumn& column) { return parameters.Names(item, column); });
}

DictIndex* FindIndex(const Replay& replay) {
  const DictTable* table = FindGenerated<DictTable>(replay.model, replay.first);
  if (!table) return nullptr;
  // The code alone decides, so an index is found even if its name is different now.
  return FirstThat(IndexesOf(*table),
                   [&](const DictIndex& index) { return replay.first.HasCodeOf(1, index); });
}

// Its two tables are named from `item` on, and may have changed places.
DictReference* FindReference(const Replay& replay, const Parameters& tables, int item) {
  const DictTable* one = FindGenerated<DictTable>(replay.model, tables, item);
  const DictTable* other = FindGenerated<DictTable>(replay.model, tables, item + 1);
  if (!one || !other) return nullptr;
  return FirstThat(ReferencesOf(*one), [&](const DictReference& reference) {
    // If the entry names A then B and the reference now runs from parent B to child A, `one` is A,
    // the far end is B, and it still matches. When both names are the same table, both ends have
    // to be that table.
    const DictTable& far_end = &reference.Parent() == one ? reference.Child() : reference.Parent();
    return reference.source_id && &far_end == other && replay.first.Names(0, reference);
  });
}

// Takes null so that a failed search can be passed straight in and comes out as false.
bool Destroy(DictObject* object) {
  if (!object) return false;
  ObjDestroy(*object);
  return true;
}

bool Detach(const Replay& replay, DictObject* object) {
  if (!object) return false;
  // With id 0 the symbol is taken off the root's diagram, which needs a main symbol. Otherwise the
  // object is released from the sub-model with that persistent id, and an unknown id gives false.
  if (replay.sub_model_id == 0) {
    return object->main_symbol && SubModelReleaseObject(replay.model, *object, Release::kSymbol);
  }
  ModelRecord* sub_model = FirstThat(replay.model.sub_models, [&](const ModelRecord& each) {
    return each.persistent_id == replay.sub_model_id;
  });
  return sub_model && SubModelReleaseObject(*sub_model, *object, Release::kObject);
}

bool ReplaceFkey(const Replay& replay) {
  DictColumn* replaced = FindColumn(replay, replay.first, 1);
  DictColumn* replacing = FindColumn(replay, replay.second, 0);
  // Tested before anything changes. If both were the same column, the one meant to stay would be
  // destroyed.
  if (!replaced || !replacing || replaced == replacing) return false;
  // Must come before the removal, while the replaced column still exists to be looked up in the
  // joins.
  g_physical_hooks.replace_in_joins(*replacing, *replaced);
  return Destroy(replaced);
}

bool DeleteRule(const Replay& replay) {
  return Destroy(FindGenerated<DictRule>(replay.model, replay.first));
}

bool DeleteDomain(const Replay& replay) {
  DictDomain* domain = FindGenerated<DictDomain>(replay.model, replay.first);
  if (!domain) return false;
  // The columns are reached through the domain, so they are marked before it is destroyed.
  for (DictColumn* column : ColumnsOf(*domain)) ObjSetModified(*column);
  return Destroy(domain);
}

bool DeleteTable(const Replay& replay) {
  return Destroy(FindGenerated<DictTable>(replay.model, replay.first));
}

bool DeleteColumn(const Replay& replay) { return Destroy(FindColumn(replay, replay.first, 1)); }

bool DeleteIndex(const Replay& replay) { return Destroy(FindIndex(replay)); }

bool DeleteIndexColumn(const Replay& replay) {
  const DictIndex* index = FindIndex(replay);
  // An index column is known by the name and code of the table column it stands for.
  return index && Destroy(FirstThat(IndexColumnsOf(*index), [&](const DictIndexColumn& member) {
           return replay.second.Names(0, member.Column());
         }));
}

bool DeleteReference(const Replay& replay) {
  return Destroy(FindReference(replay, replay.second, 0));
}

bool DeleteColumnPair(const Replay& replay) {
  // The reference itself is item 0 of the first text, so its tables start at item 1.
  const DictReference* reference = FindReference(replay, replay.first, 1);
  if (!reference) return false;
  DictJoin* found = FirstThat(JoinsOf(*reference), [&](const DictJoin& join) {
    // Unlike the two tables, the columns must match in order, parent first.
    return replay.second.Names(0, join.ParentColumn()) &&
           replay.second.Names(1, join.ChildColumn());
  });
  return found && Destroy(&found->Pair());
}

bool DetachTable(const Replay& replay) {
  return Detach(replay, FindGenerated<DictTable>(replay.model, replay.first));
}

bool DetachReference(const Replay& replay) {
  return Detach(replay, FindReference(replay, replay.second, 0));
}

// Each function returns true only once it has found its objects and gone on to the removal;
// RedoReplayEntry journals the entry on that result.
constexpr struct {
  const char* name;
  bool (*run)(const Replay&);
} kOperations[] = {
    {kRedoReplaceFkey, ReplaceFkey},      {kRedoDeleteRule, DeleteRule},
    {kRedoDeleteDomn, DeleteDomain},      {kRedoDeleteTabl, DeleteTable},
    {kRedoDeleteColn, DeleteColumn},      {kRedoDeleteIndx, DeleteIndex},
    {kRedoDeleteCidx, DeleteIndexColumn}, {kRedoDeleteRefr, DeleteReference},
    {kRedoDeleteCcol, DeleteColumnPair},  {kRedoDetachTabl, DetachTable},
    {kRedoDetachRefr, DetachReference},
};

bool Run(ModelRecord& model, const RedoEntry& entry) {
  const Replay replay{ModelGetRoot(model), Parameters(entry.first_parameters),
                      Parameters(entry.second_parameters), entry.sub_model_id};
  for (const auto& operation : kOperations) {
    // Case is ignored. An operation that is not in the table falls through to false.
    if (StrIEqual(entry.operation, operation.name)) return operation.run(replay);
  }
  return false;
}

}  // namespace

bool RedoReplayEntry(ModelRecord& model, const RedoEntry& entry) {
  // The flag is tested first because Run already changes the model.
  if (entry.flags.Has(ObjFlag::kDeleted) || !Run(model, entry)) return false;
  RedoEntry replayed = entry;
  // Cleared so that RedoAppend enters the id of this model's root. The number is kept, and raises
  // the counter if it is higher.
  replayed.model_id = 0;
  RedoAppend(model, std::move(replayed));
  return true;
}
