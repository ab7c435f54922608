/*
 * Throws std::bad_alloc inside app.Run and expects a message box that reports it, after which the
 * program still runs further work.
 */
#include <new>

#include "support/driver.h"

namespace {

using OutOfMemory = AppTest;

TEST_F(OutOfMemory, AbandonsWhatWasBeingDoneSaysSoAndGoesOn) {
  app.Start();
  app.Run([] { throw std::bad_alloc(); });
  EXPECT_EQ(app.TakeMessageBox(), "Can't allocate enough memory !!!");
  bool went_on = false;
  app.Run([&] { went_on = true; });
  EXPECT_TRUE(went_on);
  EXPECT_TRUE(app.IsRunning());
}

}  // namespace
