/*
 * Runs the tests inside a scratch directory, which is made before IsolationInstall records the
 * environment and removed at the end.
 */
#include <gmock/gmock.h>

#include "platform/system.h"
#include "support/files.h"
#include "support/isolation.h"
#include "support/stage.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  MakeScratchDirectory();
  StageUseOffscreenDesktop();
  IsolationInstall();
  const int result = RUN_ALL_TESTS();
  if (!StageIsRunning()) SysStop();
  RemoveScratchDirectory();
  return result;
}
