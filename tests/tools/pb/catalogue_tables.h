// PowerBuilder's catalogue tables, made in a test database as PowerBuilder would make them.
#pragma once

#include "support/servers.h"

// In the database's default schema; on PostgreSQL that is "public".
testing::AssertionResult PbMakeCatalogueTables(const TestDatabase& database);
// The owner under which the tables are found, as the dialog would offer it.
const char* PbCatalogueOwner(Server server);
