/*
 * Plays through one conflict over a model file, with the change and the save supplied by the
 * caller, so that different ways of saving can be held to the same behaviour.
 */
#include "support/shared_file.h"

#include <gmock/gmock.h>

#include "model/model.h"
#include "support/files.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

void ExpectSaveAsksOverAnotherProgram(CapturedMessages& messages, const ModelRecord& model,
                                      const std::string& theirs,
                                      const std::function<void(std::string_view name)>& change,
                                      const std::function<bool()>& save) {
  change("MINE");
  // The answer must be queued before the save that asks for it.
  messages.Answer(BoxAnswer::kNo);
  EXPECT_FALSE(save());
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("changed by another program")));
  EXPECT_EQ(ReadBytes(model.file_path), theirs);
  EXPECT_TRUE(ModelIsChanged(model));
  messages.Answer(BoxAnswer::kYes);
  EXPECT_TRUE(save());
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("changed by another program")));

  // No answer is queued here, as the box must not appear.
  change("MORE");
  EXPECT_TRUE(save());
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
}
