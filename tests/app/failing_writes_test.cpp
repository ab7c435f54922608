// Saving, archiving, generating and reporting while a write fails, at each of its steps in turn:
// the user is told, nothing claims success, the model stays as it was and so does every file that
// was there before.
#include <functional>

#include "foundation/file_stream.h"
#include "foundation/text.h"
#include "model/file/model_file.h"
#include "platform/files.h"
#include "res/report/dialogs.h"
#include "support/model_window.h"
#include "ui/messages_window.h"

namespace {

using testing::AnyOf;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

constexpr int kMostSteps = 40;

class FailingWrites : public ModelWindowTest {
 protected:
  // The example, saved once in the scratch directory and then changed.
  void SetUp() override {
    OpenModel(WriteScratch("shop.pdm", ReadBytes(SourcePath("examples/shop.pdm"))));
    app.Run([&] {
      ModelBuilder(Model()).Table("SUPPLIER", {"ID INTEGER pk", "NAME VARCHAR(40)"});
    });
    app.Run([&] { ModelSetModified(Model()); });
  }

  void TearDown() override {
    SysFailWriteStep(0, "/");
    ModelWindowTest::TearDown();
  }

  std::string ModelBytes() {
    FileStream stream;
    app.Run([&] { ModelFileWriteStream(stream, Model()); });
    return stream.bytes;
  }

  // Every box that opens, and the lines of the Messages window. A question whether to replace a
  // file is answered Yes, any other No.
  std::vector<std::string> Said() {
    std::vector<std::string> said;
    while (app.HasMessageBox()) {
      const std::string text = app.MessageBoxText();
      const bool asks = text.find('?') != text.npos;
      app.TakeMessageBox(!asks ? "" : text.find("already exists") != text.npos ? "Yes" : "No");
      said.push_back(text);
    }
    for (std::string& line : StrTokens(MsgWndGetText(), kCrLf)) said.push_back(std::move(line));
    return said;
  }

  // Runs `attempt` with its n-th step of writing failing, for n = 1, 2, ... until no step fails,
  // and checks what each failure leaves. `attempt` returns what the user was shown (see Said);
  // of the one that succeeded, that is returned, with `success`, if there is one, among it.
  std::vector<std::string> FailEachStep(const std::function<std::vector<std::string>()>& attempt,
                                        std::string_view success) {
    ModelBytes();  // numbers the objects
    const std::string model = ModelBytes();
    const bool changed = ModelIsChanged(Model());
    const std::string path = Model().file_path;
    const std::vector<std::string> files = SysListDirectory(ScratchPath(""));
    std::vector<std::string> contents;
    for (const std::string& file : files) contents.push_back(ReadBytes(ScratchPath(file)));

    for (int step = 1; step < kMostSteps; ++step) {
      SCOPED_TRACE("failing step " + std::to_string(step));
      app.Run([] { MsgWndClear(); });
      SysFailWriteStep(step, ScratchPath(""));
      const std::vector<std::string> said = attempt();
      if (!SysWriteStepFailed()) {
        SysFailWriteStep(0, "/");
        EXPECT_GT(step, 1);
        if (!success.empty()) {
          EXPECT_THAT(said, Contains(HasSubstr(success)));
        }
        return said;
      }
      EXPECT_THAT(said, Contains(AnyOf(HasSubstr("Unable to write"), HasSubstr("Can't open"),
                                       HasSubstr("could not be printed"))));
      if (!success.empty()) {
        EXPECT_THAT(said, Not(Contains(HasSubstr(success))));
      }
      EXPECT_EQ(ModelBytes(), model);
      EXPECT_EQ(ModelIsChanged(Model()), changed);
      EXPECT_EQ(Model().file_path, path);
      EXPECT_EQ(SysListDirectory(ScratchPath("")), files);
      for (size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ(ReadBytes(ScratchPath(files[i])), contents[i]) << files[i];
      }
    }
    ADD_FAILURE() << "every step fails";
    return {};
  }
};

TEST_F(FailingWrites, Saving) {
  FailEachStep(
      [&] {
        app.Keys("Ctrl+S");
        return Said();
      },
      "");
  EXPECT_FALSE(ModelIsChanged(Model()));
  EXPECT_EQ(ReadBytes(ScratchPath("shop.pdm")), ModelBytes());
}

TEST_F(FailingWrites, Archiving) {
  app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("shop.apm"));
  FailEachStep(
      [&] {
        app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("shop.apm"));
        return Said();
      },
      "");
  EXPECT_THAT(ReadBytes(ScratchPath("shop.apm")), HasSubstr("SUPPLIER"));
}

TEST_F(FailingWrites, SavingUnderAnotherName) {
  FailEachStep(
      [&] {
        app.Menu("File", "Save As").ChooseFile(ScratchPath("other.pdm"));
        return Said();
      },
      "");
  EXPECT_EQ(Model().file_path, ScratchPath("other.pdm"));
  EXPECT_EQ(ReadBytes(ScratchPath("other.pdm")), ModelBytes());
}

// Each generator once first, so that there are files to replace.
TEST_F(FailingWrites, Generating) {
  const struct {
    const char* command;
    const char* success;
  } generators[] = {{"Generate Database", "Generation successful."},
                    {"Generate Triggers and Procedures", "Triggers have been"},
                    {"Modify Database", "Alter orders have been generated"}};
  app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("shop.apm"));
  for (const auto& generator : generators) {
    SCOPED_TRACE(generator.command);
    const auto generate = [&] {
      const auto dialog = app.Menu("Interface", generator.command).Dialog();
      dialog.Control("Directory").Fill(ScratchPath(""));
      if (std::string_view(generator.command) == "Modify Database") {
        dialog.Control("Archived Model").Fill(ScratchPath("shop.apm"));
      }
      dialog.Press("Generate Script");
      return Said();
    };
    generate();
    FailEachStep(generate, generator.success);
  }
}

TEST_F(FailingWrites, Reporting) {
  const auto report = [&](const char* format, const char* file) {
    const auto dialog = app.Keys("Ctrl+E").Dialog();
    for (const char* item :
         {"Title Page", "Graphics", "Model Card", "List of Tables", "Table Card"}) {
      if (!dialog.Control(item).IsChecked()) dialog.Press(item);
    }
    if (*format) {
      dialog.Press("Edit");
      app.Dialog().Control(id::report_editing::kFormat).Choose(format);
    } else {
      dialog.Press("Print");
    }
    app.Dialog().Press("OK");
    app.ChooseFile(ScratchPath(file));
    std::vector<std::string> said = Said();
    if (app.HasDialog()) app.Dialog().Press("Cancel");
    return said;
  };
  const struct {
    const char* format;
    const char* file;
    const char* success;
  } outputs[] = {{"WORD for WINDOWS (RTF)", "shop.rtf", "successfully generated"},
                 {"Text (ASCII)", "shop.txt", "successfully generated"},
                 {"", "shop.pdf", ""}};
  for (const auto& output : outputs) {
    SCOPED_TRACE(output.file);
    report(output.format, output.file);
    FailEachStep([&] { return report(output.format, output.file); }, output.success);
  }
}

}  // namespace
