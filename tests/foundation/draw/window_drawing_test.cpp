/*
 * Draws through two contexts opened on one window while the window grows from 40 to 300 pixels,
 * shrinks to 20 and is finally destroyed.
 */
#include "foundation/draw/dc.h"
#include "platform/window.h"
#include "support/driver.h"

namespace {

using WindowDrawing = AppTest;

TEST_F(WindowDrawing, TwoContextsOutlastAResizeAndTheirWindow) {
  constexpr Color kRed = 0xFF0000;
  app.Start();
  const Window window = WinCreate({.parent = app.Frame().window(), .rect = {0, 0, 40, 40}},
                                  std::make_shared<WindowProc>());
  const WindowDriver seen(window);
  const DcState first = DcOpen(window);
  const DcState second = DcOpen(window);

  for (const int side : {40, 300, 20}) {
    app.Run([&] {
      WinMove(window, {0, 0, side, side});
      WinInvalidate(window);
      WinUpdate(window);
      // The page rectangle is read afresh each round because the size changes. Filling after the
      // inversion would turn its corner plain red.
      DcFillRectWith(first, DcGetPageRect(first), kRed);
      DcInvertRect(second, {0, 0, 5, 5});
    });
    EXPECT_EQ(seen.Pixel({side - 1, side - 1}), kRed);
    EXPECT_EQ(seen.Pixel({2, 2}), kRed ^ kWhite);
  }
  WinDestroy(window);
  DcFillRectWith(first, {0, 0, 20, 20}, kRed);
}

}  // namespace
