// What a model record owns: its objects, with their lists and indexes, and its attachments.
// Only the dictionary itself includes this.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/object.h"

// An object keeps for life the position at which it was added, and no other object ever takes it.
// Positions therefore give the order of the model.
class ObjectStore {
 public:
  struct Attachment {
    const void* key;
    std::shared_ptr<void> record;
  };

  static void Identify(DictObject& object, ObjClass class_id, ModelRecord& owner);
  static int PositionOf(const DictObject& object) { return object.position_; }

  DictObject& Add(std::unique_ptr<DictObject> object);
  // Null when it has been taken already.
  std::unique_ptr<DictObject> Take(DictObject& object);
  void Clear();

  void IndexText(const DictObject& object, ObjText which);
  void UnindexText(const DictObject& object, ObjText which);
  // The indexes of names and codes go, to be built again by the next look-up of each: where many
  // objects come or go at once, that is one walk in place of a look-up for each of their texts.
  void DropTextIndexes();

  int Count() const { return count_; }
  PtrList<DictObject> All() const;
  PtrList<DictObject> OfClass(ObjClass class_id, Deleted deleted = Deleted::kSkip);
  // Those that OfClass would list, counted no further than `most`.
  int CountOfClass(ObjClass class_id, int most) const;
  DictObject* Find(ObjClass class_id, ObjText which, std::string_view text,
                   const DictObject* excluded);

  std::vector<Attachment> attachments;

 private:
  // The positions of the objects that hold a text, in their order. Most texts are held by one
  // object alone, which a set would keep in a node of its own, a read more from each look-up.
  struct Holders {
    int first = kNoIndex;  // the lowest
    std::set<int> more;    // the others, when there are
    void Add(int position);
    void Remove(int position);
  };
  // Found by a view of the text, which need not be copied for it.
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  using TextIndex = std::unordered_map<std::string, Holders, TextHash, std::equal_to<>>;

  struct ClassList {
    std::vector<int> positions;  // may hold some that have been vacated
    // By ObjText. Most classes are never looked up, so each is built on first use.
    std::array<std::optional<TextIndex>, 2> indexes;
  };

  static void Insert(TextIndex& index, std::string_view text, ObjText which, int position);
  ClassList& ListOf(ObjClass class_id);
  std::optional<TextIndex>& IndexOf(ObjClass class_id, ObjText which);

  std::vector<std::unique_ptr<DictObject>> objects_;
  // By class id: those are small numbers, and every object that is made or renamed finds its own.
  std::vector<ClassList> classes_;
  int count_ = 0;
};
