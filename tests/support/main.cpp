#include <gmock/gmock.h>

#include <cstdlib>

#include "platform/encoding.h"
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

// The smallest screen that the program is meant for.
static void UseOffscreenDesktop() {
  const std::string screens = WriteScratch("../screens.json", R"({"screens": [{"name": "test",
      "width": 1280, "height": 720, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
  const std::string platform = "offscreen:configfile=" + PathToNative(screens);
  setenv("QT_QPA_PLATFORM", platform.c_str(), /*overwrite=*/1);
  setenv("QT_NO_GLIB", "1", /*overwrite=*/1);
  // Qt warns of each thing that the offscreen platform cannot do, such as grabbing the keyboard.
  setenv("QT_LOGGING_RULES", "default.warning=false", /*overwrite=*/0);
}

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  MakeScratchDirectory();
  UseOffscreenDesktop();
  const int result = RUN_ALL_TESTS();
  if (!StageIsRunning()) SysStop();
  RemoveScratchDirectory();
  return result;
}
