// Reads a test database's catalogue into a model, without a window.
#pragma once

#include <gmock/gmock.h>

#include "dbms/def/model_dbms.h"
#include "dbms/rev/odbc_readers.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/model_builder.h"
#include "support/servers.h"

struct CatalogueFixture {
  explicit CatalogueFixture(Server server) : database(server) {}

  // All that is available, of every table that `wanted` accepts.
  template <typename Test>
  void Read(const std::string& definition_file, Test wanted) {
    ReadInto(m.model, definition_file, wanted);
  }

  template <typename Test>
  void ReadInto(ModelRecord& model, const std::string& definition_file, Test wanted) {
    ASSERT_TRUE(ModelLoadDbmsDef({}, model, SourcePath("definitions/" + definition_file)));
    RevRun run({}, conn, model);
    run.options = RevOptAvailable(run);
    run.types = DataTypeLoadOdbc({}, conn);
    for (RevCatEntry& entry : RevCatReadTables(run).value_or(RevCatalogue{})) {
      const bool listed = entry.type == "TABLE" || (with_views && entry.type == "VIEW");
      if (listed && wanted(entry)) run.entries.push_back(entry);
    }
    const bool read = RevReadAll(run);
    ASSERT_THAT(messages.TakeBoxes(), testing::IsEmpty());
    ASSERT_TRUE(read);
  }

  bool with_views = false;  // as with the table type "View" ticked
  CapturedMessages messages;
  TestDatabase database;
  OdbcConn conn;
  ModelBuilder m;
};
