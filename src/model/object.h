// The header that every model object begins with, links between objects, and the life of an object.
//
// A model owns its objects. Lists of objects are returned as snapshots, so a walk may create and
// destroy as it goes. Constness is shallow: a const object still hands out its neighbours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/list.h"
#include "foundation/pool.h"
#include "foundation/rare_list.h"
#include "foundation/rare_text.h"
#include "foundation/shared_text.h"
#include "platform/flags.h"

struct DictLink;
struct ModelRecord;
struct SymObject;

// Of names and codes.
inline constexpr int kMaxNameLength = 30;
inline constexpr int kMaxLabelLength = 80;

// Files store these numbers.
enum class ObjClass {
  kNone = 0,
  kModel = 33,
  kTable = 34,
  kColumn = 35,
  kReference = 36,
  kColumnPair = 37,
  kJoin = 38,
  kIndex = 39,
  kIndexColumn = 40,
  kDomain = 41,
  kAltKey = 42,
  kAltKeyColumn = 43,
  kProcedure = 44,
  kView = 46,
  kRule = 47,
  kTablespace = 48,
  kStorage = 49,
};

enum class ObjFlag {
  kNew = 0x0001,  // set at creation and kept for ever
  kModified = 0x0002,
  kDeleted = 0x0004,  // lists and lookups pass over the object
  kHidden = 0x0008,   // goes with kDeleted while the deletion can be undone
  kUnsaved = 0x4000,  // models only
};

enum class Deleted { kSkip, kInclude };

// One of the two texts that identify an object.
enum class ObjText { kName, kCode };

struct DictObject : PoolBlock {
  DictObject() = default;
  DictObject(const DictObject&) = delete;
  DictObject& operator=(const DictObject&) = delete;

  const std::string& Name() const { return name_.str(); }
  const std::string& Code() const { return code_.str(); }
  const std::string& Text(ObjText which) const {
    return which == ObjText::kName ? name_.str() : code_.str();
  }
  // These cut the text to kMaxNameLength and keep the model's lookups up to date. Like a change of
  // any other field, they leave ObjSetModified to the caller.
  void SetName(std::string_view name) { SetText(ObjText::kName, name); }
  void SetCode(std::string_view code) { SetText(ObjText::kCode, code); }
  void SetText(ObjText which, std::string_view text);
  // As held, so that another object named alike holds them again rather than looking them up.
  const SharedText& NameText() const { return name_; }
  const SharedText& CodeText() const { return code_; }
  // Another record's text, as SetText would set it.
  void TakeText(ObjText which, const SharedText& text);

  ObjClass Class() const { return class_; }
  // The root model.
  ModelRecord& Model() const;
  bool IsDeleted() const { return flags.Has(ObjFlag::kDeleted); }
  // Null for an object that is no link.
  virtual DictLink* AsLink() { return nullptr; }
  virtual const DictLink* AsLink() const { return nullptr; }

  int32_t id = 0;             // by which files name it in symbols and object lists
  int32_t persistent_id = 0;  // by which files name it everywhere else
  int32_t number = 0;         // given by the file writer
  Flags<ObjFlag> flags = ObjFlag::kNew;
  RareText description;
  RareText annotation;

  // The links that end here, of all classes. Their order is that of a table's columns, an index's
  // columns and so on: callers may reorder them, while only ObjSetLinkEnds adds and removes.
  std::vector<DictLink*> referrers;

  // See model/object_symbols.h.
  Handle<SymObject> main_symbol;
  RareList<Handle<SymObject>> synonyms;

 private:
  friend class ObjectStore;

  void Replace(ObjText which, const SharedText& text);

  // In an order that leaves no gaps: a model of fifty thousand tables has over a million objects.
  SharedText name_;
  SharedText code_;
  ModelRecord* owner_ = nullptr;
  ObjClass class_ = ObjClass::kNone;
  int position_ = kNoIndex;
};

// An object that hangs on one other object or joins two. It never outlives its ends.
struct DictLink : DictObject {
  // The bare ends, for code that walks links of any class. The accessors of each class, such as
  // DictColumn::Table, keep the ends of a const link const.
  DictObject* First() const { return first_; }
  DictObject* Second() const { return second_; }
  DictLink* AsLink() override { return this; }
  const DictLink* AsLink() const override { return this; }

 private:
  friend void ObjSetLinkEnds(DictLink& link, DictObject* first, DictObject* second);

  DictObject* first_ = nullptr;
  DictObject* second_ = nullptr;
};

// Null for null and for an object of another class.
template <typename T>
T* ObjCast(DictObject* object) {
  if (!object || object->Class() != T::kClass) return nullptr;
  return static_cast<T*>(object);
}
template <typename T>
const T* ObjCast(const DictObject* object) {
  if (!object || object->Class() != T::kClass) return nullptr;
  return static_cast<const T*>(object);
}

// The objects of a list that are of one class.
template <typename T, typename Element>
PtrList<T> ObjListOfClass(const std::vector<Element*>& list, Deleted deleted = Deleted::kSkip) {
  PtrList<T> found;
  for (Element* element : list) {
    T* object = ObjCast<T>(element);
    if (object && (deleted == Deleted::kInclude || !object->IsDeleted())) found.push_back(object);
  }
  return found;
}

// The links of one class that end at the object.
template <typename T>
PtrList<T> LinksOf(const DictObject& object, Deleted deleted = Deleted::kSkip) {
  return ObjListOfClass<T>(object.referrers, deleted);
}

// The texts that an object is created with, in place of the default name and code. They are cut
// as SetName and SetCode cut them, and the caller sees to their being unique.
struct ObjNameCode {
  std::string_view name;
  std::string_view code;
};

// The class must be registered. The object goes to the end of the root model, with a fresh id,
// and with the default name and code of its class and id unless it is given its own.
DictObject& ObjCreate(ModelRecord& model, ObjClass class_id);
DictObject& ObjCreate(ModelRecord& model, ObjClass class_id, const ObjNameCode& texts);
// With the name and code of another object.
DictObject& ObjCreateNamedAs(ModelRecord& model, ObjClass class_id, const DictObject& namesake);
DictLink& ObjCreateLink(ObjClass class_id, DictObject& first, DictObject* second = nullptr);
DictLink& ObjCreateLink(ObjClass class_id, const ObjNameCode& texts, DictObject& first,
                        DictObject* second = nullptr);
template <typename T>
T& ObjCreate(ModelRecord& model) {
  return static_cast<T&>(ObjCreate(model, T::kClass));
}
template <typename T>
T& ObjCreate(ModelRecord& model, const ObjNameCode& texts) {
  return static_cast<T&>(ObjCreate(model, T::kClass, texts));
}
template <typename T>
T& ObjCreateNamedAs(ModelRecord& model, const DictObject& namesake) {
  return static_cast<T&>(ObjCreateNamedAs(model, T::kClass, namesake));
}
template <typename T>
T& ObjCreateLink(DictObject& first, DictObject* second = nullptr) {
  return static_cast<T&>(ObjCreateLink(T::kClass, first, second));
}
template <typename T>
T& ObjCreateLink(const ObjNameCode& texts, DictObject& first, DictObject* second = nullptr) {
  return static_cast<T&>(ObjCreateLink(T::kClass, texts, first, second));
}

// The one way to delete an object. Its symbols and the links that end at it go with it.
void ObjDestroy(DictObject& object);

// The link becomes the last referrer of an end that is new to it.
void ObjSetLinkEnds(DictLink& link, DictObject* first, DictObject* second);

// Puts these referrers in this order, in the places that they hold among the others.
void ObjOrderLinks(DictObject& object, const std::vector<DictLink*>& order);
template <typename T>
void ObjOrderLinks(DictObject& object, const std::vector<T*>& order) {
  ObjOrderLinks(object, std::vector<DictLink*>(order.begin(), order.end()));
}

// Marks its model too.
void ObjSetModified(DictObject& object);

// Tab_12 and TAB_12 for the table of id 12.
void ObjSetDefaultNameCode(DictObject& object);
void ObjCopyNameCode(DictObject& target, const DictObject& source);
// The name, code, description and annotation.
void ObjCopyNameCodeTexts(DictObject& target, const DictObject& source);

// While a file is being read, new objects get no name or code and models keep their date.
class [[nodiscard]] ObjLoadingScope {
 public:
  ObjLoadingScope();
  ObjLoadingScope(const ObjLoadingScope&) = delete;
  ObjLoadingScope& operator=(const ObjLoadingScope&) = delete;
  ~ObjLoadingScope();
};

bool ObjIsLoading();

// While the caller gives each new object its name and code itself, none gets a default one first.
class [[nodiscard]] ObjNamedByCaller {
 public:
  explicit ObjNamedByCaller(bool named);
  ObjNamedByCaller(const ObjNamedByCaller&) = delete;
  ObjNamedByCaller& operator=(const ObjNamedByCaller&) = delete;
  ~ObjNamedByCaller();

 private:
  bool named_;
};
