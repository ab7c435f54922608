#include "ui/help.h"

#include <fmt/core.h>

#include <map>

#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/files.h"
#include "platform/help_view.h"
#include "res/app/program.h"
#include "res/ui/help.h"
#include "ui/dialog.h"

namespace {

constexpr char kHelpFileKey[] = "HelpFile";
constexpr char kIndexTopic[] = "index";
constexpr char kUsingHelpTopic[] = "using_help";

Window g_viewer;

std::string TitleOf(std::string_view markdown) {
  const std::string_view heading = markdown.substr(0, markdown.find('\n'));
  return StrTrim(heading.substr(heading.find(' ') + 1));
}

// The index ends in a link to every other topic, in the order of their titles.
std::string IndexText() {
  std::multimap<std::string, std::string> topics_by_title;
  for (const std::string& topic : ResNames("help")) {
    if (topic != kIndexTopic) topics_by_title.emplace(TitleOf(*ResFind("help", topic)), topic);
  }
  std::string text(*ResFind("help", kIndexTopic));
  for (const auto& [title, topic] : topics_by_title) {
    text += fmt::format("- [{}]({}.md)\n", title, topic);
  }
  return text;
}

// The settings may name a Markdown file to be the index. Its topics lie beside it.
std::optional<std::string> TopicFromHelpFile(std::string_view topic) {
  const std::string index = ProfAppReadString(kHelpFileKey);
  if (!SysFileExists(index)) return std::nullopt;
  if (topic == kIndexTopic) return SysReadFile(index);
  return SysReadFile(fmt::format("{}/{}.md", FileDirOf(FileFullPath(index)), topic));
}

std::string TopicText(std::string_view topic) {
  if (const auto text = TopicFromHelpFile(topic)) return *text;
  const auto text = ResFind("help", topic);
  return text && topic != kIndexTopic ? std::string(*text) : IndexText();
}

class HelpViewer : public DlgProc {
 public:
  bool OnCommand(const Command& command) override {
    if (command.id != id::kHelp) return DlgProc::OnCommand(command);
    HelpViewShow(Page(), kUsingHelpTopic);
    return true;
  }

 private:
  Window Page() const { return Item(id::help_viewer::kPage); }

  void OnInit() override { WinSetFocus(Page()); }
  bool OnOk() override { return false; }

  void OnClicked(int control) override {
    if (control == id::help_viewer::kIndex) HelpViewShow(Page(), kIndexTopic);
    if (control == id::help_viewer::kBack) HelpViewBack(Page());
    WinSetFocus(Page());
  }

  void OnChanged(int) override {
    DlgEnableItem(window, id::help_viewer::kBack, HelpViewCanGoBack(Page()));
  }
};

// A modal dialog blocks every window but those that it owns, so the viewer goes to whoever asks.
void ShowTopic(Window owner, std::string_view topic) {
  if (!WinExists(g_viewer) || WinParent(g_viewer) != owner) {
    WinDestroy(g_viewer);
    g_viewer = DialogCreate(owner, dlg::kHelpViewer, std::make_shared<HelpViewer>());
  }
  HelpViewShow(DialogItem(g_viewer, id::help_viewer::kPage), topic);
  WinRaise(g_viewer);
}

class AboutDialog : public DlgProc {
  void OnInit() override {
    DlgSetTextRes(window, id::about::kProduct, str::kProgramName);
    DlgSetTextRes(window, id::about::kVersion, str::kVersion);
  }
};

}  // namespace

void HelpRegisterClass() { HelpViewRegister("HelpView", TopicText); }

void AppHelpContext(Window owner, int context) {
  ShowTopic(owner, ResFind("help_context", StrFromLong(context)).value_or(kIndexTopic));
}

void AppHelpIndex(Window owner) { ShowTopic(owner, kIndexTopic); }

void AppHelpOnHelp(Window owner) { ShowTopic(owner, kUsingHelpTopic); }

void DlgRunAbout(Window owner) { DlgRunModal(owner, dlg::kAbout, AboutDialog()); }
