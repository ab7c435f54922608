/*
 * Frames a run of cards: Open starts one, BeginFields and EndFields surround its box of fields,
 * and Close parts it from the next. With options.page, each card opens an item of its own and ends
 * in a flush. Without it, the first card alone opens an item, and blank lines separate the cards.
 */
#include "report/pdm/card.h"

#include <utility>

#include "report/items.h"
#include "report/pdm/items.h"

void PdmRptCards::Open(std::string_view object) {
  const bool first = std::exchange(first_, false);
  // Later cards then stay in the item that the first one opened.
  if (!first && !options.page) return;
  RptItemOpen(title_, first ? RptInContents::kYes : RptInContents::kNo, options.page ? object : "");
}

void PdmRptCards::Close(int blank_lines) const {
  if (options.page) {
    RptFlush();
  } else {
    RptBlankLines(blank_lines);
  }
}

void PdmRptCards::BeginFields(const DictObject& object) const {
  RptFieldsBegin({4, 14, 16});
  Field(str::kRptName, object.Name());
  Field(str::kRptCode, object.Code());
}

void PdmRptCards::Field(StringId label, std::string_view value) const {
  Gap();
  RptFieldLine(label, value);
}

void PdmRptCards::Gap() const {
  if (options.page) RptLineBreak();
}

void PdmRptCards::EndFields() const {
  Gap();
  RptBlockEnd();
}

void PdmRptCards::Rules(const DictObject& object) const {
  if (options.rules) PdmRptObjectRules(object);
}

void PdmRptCards::Description(const DictObject& object) const {
  if (options.description) RptDescription(object);
}

void PdmRptCards::Annotation(const DictObject& object) const {
  if (options.annotation) RptAnnotation(object);
}

void PdmRptCards::Attributes(const DictObject& object) const {
  if (options.attributes) RptExaValueCard(object);
}
