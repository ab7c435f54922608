/*
 * Turns short texts into the tables, columns, references, indexes, keys, domains, views and rules
 * of a physical model. The adding methods create the object through a DictNew call, give it one
 * text as both name and code, and return it by reference so that the caller can set more. Parts
 * are looked up by code among what was built before, so tables come ahead of the references,
 * indexes and views that use them, and domains ahead of their columns. A code that is not found
 * ends the process.
 */
#include "support/model_builder.h"

#include <cstdio>
#include <cstdlib>

#include "foundation/text.h"
#include "model/business_rules.h"
#include "pdm/rules/rules.h"
#include "pdm/types/type_text.h"

namespace {

// Prints the missing code before it aborts, so the output of the test shows what the model lacks.
// The reference it returns lets lookups be chained without null checks.
template <typename T>
T& Found(T* object, std::string_view code) {
  if (object) return *object;
  std::fprintf(stderr, "The model has no %s\n", std::string(code).c_str());
  std::abort();
}

template <typename T>
T& Named(T& object, std::string_view code) {
  object.SetName(code);
  object.SetCode(code);
  return object;
}

DictColumn& ColumnIn(const DictTable& table, std::string_view code) {
  return Found(DictFindColumn(table, code), code);
}

// Length and precision are derived from the same text that is stored whole, so the three stay in
// step.
void SetType(DictTypeFields& fields, std::string_view type) {
  const DataTypeParts parts = DataTypeSplit(type);
  fields.data_type = type;
  fields.length = parts.length;
  fields.precision = parts.precision;
}

// The first word is the code, and words that are no keyword are collected as the type: "PRICE
// DOUBLE PRECISION mandatory" gets the type "DOUBLE PRECISION". A text without words makes at(0)
// throw.
DictColumn& NewColumn(DictTable& table, std::string_view text) {
  const std::vector<std::string> words = StrTokens(text, " ");
  DictColumn& column = Named(DictNewColumn(table), words.at(0));
  std::vector<std::string> type;
  for (auto word = words.begin() + 1; word != words.end(); ++word) {
    if (*word == "pk") {
      column.primary = column.mandatory = true;
    } else if (*word == "fk") {
      column.foreign = true;
    } else if (*word == "mandatory") {
      column.mandatory = true;
    } else if (word->starts_with("domain=")) {
      const std::string code = StrSplitKeyValue(*word)->second;
      column.domain = &Found(ModelFindByCode<DictDomain>(table.Model(), code), code);
      SetType(column, column.domain->data_type);
    } else {
      type.push_back(*word);
    }
  }
  // Done after the loop, so a type written out wins over the domain's wherever the two stand in
  // the text.
  if (!type.empty()) SetType(column, StrJoin(type, " "));
  return column;
}

}  // namespace

// owned_ is declared ahead of model and so is set before model is bound to it. Keep that order.
ModelBuilder::ModelBuilder() : owned_(DictNewPdmModel()), model(*owned_) { PdmRulesInit(); }

// owned_ stays null, so the model outlives the builder, and even a temporary builder may return
// references into it.
ModelBuilder::ModelBuilder(ModelRecord& existing) : model(existing) {}

DictTable& ModelBuilder::Table(std::string_view code, const Texts& columns) {
  DictTable& table = Named(DictNewTable(model), code);
  for (const std::string& column : columns) NewColumn(table, column);
  return table;
}

DictColumn& ModelBuilder::AddColumn(std::string_view table, std::string_view column) {
  return NewColumn(Table(table), column);
}

DictReference& ModelBuilder::Reference(std::string_view parent, std::string_view child,
                                       const Texts& joins) {
  DictReference& reference = DictNewReference(Table(parent), Table(child));
  for (const std::string& join : joins) {
    // "ID=CUST" gives ID for the parent and CUST for the child. For "ID" alone, front() and back()
    // are the same word, which both tables must have.
    const std::vector<std::string> codes = StrTokens(join, "=");
    DictColumn& foreign = ColumnIn(reference.Child(), codes.back());
    foreign.foreign = true;
    DictNewJoin(reference, ColumnIn(reference.Parent(), codes.front()), foreign);
  }
  return Named(reference, std::string(parent) + "_" + std::string(child));
}

DictIndex& ModelBuilder::Index(std::string_view table, std::string_view code,
                               const Texts& columns) {
  DictIndex& index = Named(DictNewIndex(Table(table)), code);
  for (const std::string& column : columns) {
    const std::vector<std::string> words = StrTokens(column, " ");
    DictNewIndexColumn(index, ColumnIn(index.Table(), words.at(0))).ascending =
        words.back() != "desc";
  }
  return index;
}

DictAltKey& ModelBuilder::AltKey(std::string_view table, std::string_view code,
                                 const Texts& columns) {
  DictAltKey& key = Named(DictNewAltKey(Table(table)), code);
  for (const std::string& column : columns) DictNewAltKeyColumn(key, ColumnIn(key.Table(), column));
  return key;
}

DictDomain& ModelBuilder::Domain(std::string_view code, std::string_view data_type) {
  DictDomain& domain = Named(DictNewDomain(model), code);
  SetType(domain, data_type);
  return domain;
}

DictView& ModelBuilder::View(std::string_view code, const Texts& tables) {
  DictView& view = Named(DictNewView(model), code);
  for (const std::string& table : tables) view.objects.Add(Table(table));
  ObjListCompleteLinks(view.objects, {ObjClass::kReference}, MissingEnds::kAdd);
  return view;
}

DictRule& ModelBuilder::Rule(std::string_view code, const std::vector<DictObject*>& objects) {
  DictRule& rule = Named(DictNewRule(model), code);
  DictRuleSetObjects(rule, objects);
  return rule;
}

DictTable& ModelBuilder::Table(std::string_view code) const {
  return Found(ModelFindByCode<DictTable>(model, code), code);
}

DictColumn& ModelBuilder::Column(std::string_view path) const {
  // "CUSTOMER.ID" is cut at its first dot. Without a dot, dot + 1 wraps to 0, and the whole path
  // serves as both codes.
  const size_t dot = path.find('.');
  return ColumnIn(Table(path.substr(0, dot)), path.substr(dot + 1));
}

std::vector<std::string> JoinTextsOf(const DictReference& reference) {
  std::vector<std::string> texts;
  for (const DictJoin* join : JoinsOf(reference)) {
    texts.push_back(join->ParentColumn().Code() + "=" + join->ChildColumn().Code());
  }
  return texts;
}
