// Checks a physical model as Generate Database does, and runs its creation script on a database.
#pragma once

#include "support/servers.h"

struct ModelRecord;

// Fails the test when the check or the script does; call it in ASSERT_NO_FATAL_FAILURE.
void RunCreationScript(const TestDatabase& database, ModelRecord& model);
