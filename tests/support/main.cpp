#include <gmock/gmock.h>

#include "platform/system.h"
#include "support/files.h"
#include "support/stage.h"

// Libraries that keep caches or driver state until the process ends.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libcups\nleak:libodbc\nleak:odbc/"
         "lib\nleak:psqlodbc\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  MakeScratchDirectory();
  StageUseOffscreenDesktop();
  const int result = RUN_ALL_TESTS();
  if (!StageIsRunning()) SysStop();
  RemoveScratchDirectory();
  return result;
}
