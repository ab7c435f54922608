/*
 * Finds the text of help topics, which are Markdown, and shows them in a viewer dialog.
 * HelpRegisterClass hands TopicText to the page control as its source, so it must run before a
 * viewer is made; after that, ShowTopic passes only a topic's name. A file named in the settings
 * goes before the built-in resources, and text from either passes through ForThisBuild.
 */
#include "ui/help.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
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

// The one viewer. The window may be gone while the handle is still here, hence the WinExists test
// in ShowTopic.
Window g_viewer;

std::string TitleOf(std::string_view markdown) {
  // From a first line "# Using help" this leaves "Using help". In a line without a blank, find
  // gives npos, and adding 1 wraps to 0, so the whole line is the title.
  const std::string_view heading = markdown.substr(0, markdown.find('\n'));
  return StrTrim(heading.substr(heading.find(' ') + 1));
}

// The index ends in a link to every other topic, in the order of their titles.
std::string IndexText() {
  // A multimap, so that topics with equal titles all keep their links.
  std::multimap<std::string, std::string> topics_by_title;
  for (const std::string& topic : ResNames("help")) {
    if (topic != kIndexTopic) topics_by_title.emplace(TitleOf(*ResFind("help", topic)), topic);
  }
  // The index itself must be among the resources, as the result is used untested.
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

// A line that begins with a switch's mark, after its list mark if it has one, is shown only where
// that is built in; so are the indented lines that go on with it.
struct SwitchMark {
  // Includes the blank that follows, so erasing the mark leaves no gap.
  std::string_view mark;
  bool (*built_in)();
};

constexpr SwitchMark kSwitchMarks[] = {{"{sub_models} ", CfgSubModels},
                                       {"{synonyms} ", CfgSynonyms},
                                       {"{pb_extensions} ", CfgPbExtensions}};

// With synonyms built in, "- {synonyms} Names" becomes "- Names"; otherwise the line goes, along
// with the lines after it that begin with two blanks.
std::string ForThisBuild(std::string_view text) {
  std::string kept;
  bool dropping = false;
  for (size_t start = 0; start < text.size();) {
    // A last line without a line break ends at the end of the text, and start then lies beyond it,
    // which ends the loop.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (dropping && line.starts_with("  ")) continue;
    dropping = false;
    const size_t body = line.starts_with("- ") ? 2 : 0;
    for (const SwitchMark& mark : kSwitchMarks) {
      if (std::string_view(line).substr(body).starts_with(mark.mark)) {
        dropping = !mark.built_in();
        line.erase(body, mark.mark.size());
      }
    }
    if (!dropping) kept.append(line).append("\n");
  }
  return kept;
}

std::string TopicText(std::string_view topic) {
  if (const auto text = TopicFromHelpFile(topic)) return ForThisBuild(*text);
  const auto text = ResFind("help", topic);
  // An unknown topic shows the index. The built-in index goes through IndexText even when asked
  // for by name, as its links are added there.
  return ForThisBuild(text && topic != kIndexTopic ? std::string(*text) : IndexText());
}

class HelpViewer : public DlgProc {
 public:
  bool OnCommand(const Command& command) override {
    if (command.id != id::kHelp) return DlgProc::OnCommand(command);
    // Help asked for within the viewer explains the viewer, in the same page.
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
    // The button that was clicked has taken the focus; the page gets it back.
    WinSetFocus(Page());
  }

  void OnChanged(int) override {
    // Moving to another topic can change whether there is one to go back to.
    DlgEnableItem(window, id::help_viewer::kBack, HelpViewCanGoBack(Page()));
  }
};

// A modal dialog blocks every window but those that it owns, so the viewer goes to whoever asks.
void ShowTopic(Window owner, std::string_view topic) {
  // A viewer is used again only for the same owner; for another it is destroyed and made anew.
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

std::string HelpTopicText(std::string_view topic) { return TopicText(topic); }

void AppHelpContext(Window owner, int context) {
  // The context in decimal names a resource that holds the topic's name.
  ShowTopic(owner, ResFind("help_context", StrFromLong(context)).value_or(kIndexTopic));
}

void AppHelpIndex(Window owner) { ShowTopic(owner, kIndexTopic); }

void AppHelpOnHelp(Window owner) { ShowTopic(owner, kUsingHelpTopic); }

void DlgRunAbout(Window owner) { DlgRunModal(owner, dlg::kAbout, AboutDialog()); }
