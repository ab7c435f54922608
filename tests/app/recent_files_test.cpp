/*
 * Opens five copies of one model, with an ampersand in each name, and reads the numbered entries
 * of the File menu before and after a restart.
 */
#include "support/driver.h"

namespace {

using testing::ElementsAre;

using RecentFiles = AppTest;

std::string ModelNamed(std::string_view letter) {
  static const std::string model = ReadBytes(SourcePath("examples/shop.pdm"));
  return WriteScratch(std::string(letter) + " & co.pdm", model);
}

TEST_F(RecentFiles, TheLastFourOpenedAreListedAlsoAfterARestart) {
  const std::string a = ModelNamed("A"), b = ModelNamed("B"), c = ModelNamed("C"),
                    d = ModelNamed("D"), e = ModelNamed("E");
  const auto listed = [&] {
    std::vector<std::string> items = app.MenuItems({"File"});
    std::erase_if(items, [](const std::string& item) { return !item.ends_with(".pdm"); });
    return items;
  };

  app.Start(a);
  // Five files compete for four places, so A drops out. Opening C again moves it to the front
  // without listing it twice.
  for (const std::string& path : {b, c, d, e, c}) app.Menu("File", "Open").ChooseFile(path);
  EXPECT_THAT(listed(), ElementsAre("1 " + c, "2 " + e, "3 " + d, "4 " + b));

  app.Stop();
  app.Start();
  EXPECT_THAT(listed(), ElementsAre("1 " + c, "2 " + e, "3 " + d, "4 " + b));
  // Key 2 opens E, which changes places with C; the others stay.
  app.Menu("File").Keys("2");
  EXPECT_THAT(listed(), ElementsAre("1 " + e, "2 " + c, "3 " + d, "4 " + b));
}

}  // namespace
