// What the cards of all kinds of object share: how they follow each other, and their first lines.
#pragma once

#include "report/document.h"
#include "report/pdm/parts.h"
#include "report/pdm/settings.h"

// A run of cards of one kind. Only its first card is in the table of contents.
class PdmRptCards {
 public:
  PdmRptCards(StringId title, const PdmRptCardOptions& options) : options(options), title_(title) {}

  // `object` is what the page header calls the card.
  void Open(std::string_view object);
  void Close(int blank_lines = 1) const;

  // The box of fields, which has empty lines between them when each card has a page.
  void BeginFields(const DictObject& object) const;
  void Field(StringId label, std::string_view value) const;
  void Gap() const;
  void EndFields() const;

  // Each is written if the options ask for it.
  void Rules(const DictObject& object) const;
  void Description(const DictObject& object) const;
  void Annotation(const DictObject& object) const;
  void Attributes(const DictObject& object) const;

  const PdmRptCardOptions& options;

 private:
  StringId title_;
  bool first_ = true;
};

// Whether a sub-model's report keeps only the sub-model's own objects of the class when they are
// chosen. Rules and domains belong to the whole model.
constexpr bool PdmRptChoosesOwn(ObjClass class_id) {
  return class_id != ObjClass::kRule && class_id != ObjClass::kDomain;
}

// The chosen objects, or else all, in the report's order.
template <typename T>
PtrList<T> PdmRptObjects(const ModelRecord& model, const PdmRptSelection& selection) {
  PtrList<T> objects = selection ? selection->Of<T>() : ModelListOfClass<T>(model);
  if (selection && PdmRptChoosesOwn(T::kClass)) {
    std::erase_if(objects, [&](const T* object) { return !ModelHasObject(model, *object); });
  }
  ObjListSort(objects, RptSortText());
  return objects;
}

// Ends early when the report has failed.
template <typename T, typename Write>
void PdmRptWriteCards(PdmRptCards cards, const std::vector<T*>& objects, Write write) {
  for (const T* object : objects) {
    if (!RptGetFailed()) write(cards, *object);
  }
}
