// Builds physical models for tests, in few words. Objects are given and found by code.
//
//   ModelBuilder m;
//   m.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30) mandatory"});
//   m.Table("ORDERS", {"NUM INTEGER pk", "CUST INTEGER"});
//   m.Reference("CUSTOMER", "ORDERS", {"ID=CUST"});
//   m.Index("ORDERS", "BY_CUSTOMER", {"CUST", "NUM desc"}).unique = true;
//   EXPECT_THAT(CodesOf(ColumnsOf(m.Table("ORDERS"))), ElementsAre("NUM", "CUST"));
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/physical.h"

class ModelBuilder {
 public:
  using Texts = std::vector<std::string>;

  // A new model with the editing rules installed, or one that exists already.
  ModelBuilder();
  explicit ModelBuilder(ModelRecord& existing);

  // A column is its code, its data type if any, and any of the words pk (which implies mandatory),
  // fk, mandatory and domain=CODE. Every name starts out equal to the code.
  DictTable& Table(std::string_view code, const Texts& columns);
  DictColumn& AddColumn(std::string_view table, std::string_view column);
  // A join is "PARENT_COLUMN=CHILD_COLUMN", or one code for both. The reference is PARENT_CHILD.
  DictReference& Reference(std::string_view parent, std::string_view child, const Texts& joins);
  // A column may be followed by "desc".
  DictIndex& Index(std::string_view table, std::string_view code, const Texts& columns);
  DictAltKey& AltKey(std::string_view table, std::string_view code, const Texts& columns);
  DictDomain& Domain(std::string_view code, std::string_view data_type);
  // Its query is still empty.
  DictView& View(std::string_view code, const Texts& tables);
  DictRule& Rule(std::string_view code, const std::vector<DictObject*>& objects);

  // These end the test when there is no such object. A column is "TABLE.COLUMN".
  DictTable& Table(std::string_view code) const;
  DictColumn& Column(std::string_view path) const;

 private:
  std::unique_ptr<ModelRecord> owned_;

 public:
  ModelRecord& model;
};

template <typename T>
std::vector<std::string> CodesOf(const std::vector<T*>& objects) {
  std::vector<std::string> codes;
  for (const T* object : objects) codes.push_back(object->Code());
  return codes;
}

// "PARENT_COLUMN=CHILD_COLUMN" for each join.
std::vector<std::string> JoinTextsOf(const DictReference& reference);
