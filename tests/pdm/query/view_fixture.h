// A model window with two linked tables, and a third apart.
#pragma once

#include "foundation/text.h"
#include "pdm/query/sql/query_text.h"
#include "support/model_window.h"

class ViewTest : public ModelWindowTest {
 protected:
  ModelRecord& NewShop() {
    return NewModel([](ModelBuilder& m) {
      m.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30)"});
      m.Table("ORDERS", {"NUM INTEGER pk", "ID INTEGER"});
      m.Table("LINE", {"POS INTEGER pk", "NUM INTEGER"});
      m.Reference("CUSTOMER", "ORDERS", {"ID"});
    });
  }

  DictView& NewView(const std::vector<const DictObject*>& selected) {
    Select(selected);
    app.Menu("Dictionary", "Views", "New");
    return *ViewsOf(Model()).back();
  }

  // In the SQL editor, which is open.
  void TypeSql(std::string_view text) {
    app.Keys("Ctrl+A").Type(text);
    app.Dialog().Press("OK");
  }

  static std::string SqlOf(const DictView& view) {
    return StrReplaceAll(QryBuildSql(view.query, QrySqlText::kWhole), kCrLf, " ");
  }
};
