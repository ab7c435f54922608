/*
 * Gives the files of a run names of at most eight and three characters, and shows the files
 * afterwards. FileDlgListAddUnique shortens, numbers and records a name, FileDlgListFind looks it
 * up by what was asked, and FileDlgListView opens the files by the recorded names. These have no
 * directory, so the one written to must still be current.
 */
#include "ui/generated_files.h"

#include "foundation/file_name.h"
#include "foundation/text.h"
#include "platform/files.h"
#include "res/ui/file_dialog.h"
#include "ui/dialog.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::list_of_files;

constexpr int kMaxStem = 8;
constexpr int kMaxExtension = 3;

struct ShortName {
  std::string stem;
  std::string extension;

  std::string Text() const { return extension.empty() ? stem : stem + '.' + extension; }
};

// For example, sub/customer.ddl becomes sub_customer.ddl, and then sub_cust.ddl.
ShortName Shorten(std::string_view asked) {
  const std::string name = StrReplaceChars(asked, "/\\", '_');
  const std::string stem = StrTruncate(name.substr(0, name.rfind('.')), kMaxStem);
  // Also true of an empty stem, so .sql becomes _.sql.
  const bool only_dots = stem.find_first_not_of('.') == std::string::npos;
  return {only_dots ? "_" : stem, StrTruncate(FileExtOf(name), kMaxExtension)};
}

// Each number goes onto the stem that the one before it left: a, a2, a23.
void NumberUntilFree(FileDlgList& list, ShortName& name) {
  // try_emplace leaves an existing entry alone, and the references write into it, so the next
  // request goes on from there.
  auto& [stem, number] = list.last_numbered.try_emplace(name.Text(), name.stem, 1).first->second;
  for (name.stem = stem; list.taken.contains(name.Text()); name.stem = stem) {
    const std::string digits = StrFromLong(++number);
    // The stem gives way to the digits: customer is followed by custome2, then custome3.
    stem = StrTruncate(stem, kMaxStem - std::ssize(digits)) + digits;
  }
}

class FileListDialog : public DlgProc {
 public:
  explicit FileListDialog(const FileDlgList& list) : DlgProc(help::kListOfFiles), list_(list) {}

 private:
  void OnInit() override {
    for (const std::string& name : list_.names) {
      const std::optional<std::string> contents = SysReadFile(name);
      // A file that cannot be read is left out, but not deleted.
      if (!contents) continue;
      if (contents->empty()) {
        SysDeleteFile(name);
      } else {
        ItemsAdd(Files(), name);
      }
    }
    DlgEnableItem(window, ids::kView, ItemsSetCurrent(Files(), 0));
    DlgSetText(window, ids::kDirectory, SysCurrentDirectory());
  }

  bool OnOk() override {
    View();
    return false;
  }

  void OnDoubleClicked(int) override { View(); }

  Window Files() const { return Item(ids::kFiles); }
  void View() { TextEdViewFile(window, ItemsText(Files(), ItemsCurrent(Files()))); }

  // Only a reference, so the list must outlive the dialog.
  const FileDlgList& list_;
};

}  // namespace

std::string FileDlgListAddUnique(FileDlgList& list, std::string_view name, MakeUnique unique) {
  if (name.empty()) return {};
  const std::string asked = StrLower(name);
  ShortName short_name = Shorten(asked);
  if (unique == MakeUnique::kYes) NumberUntilFree(list, short_name);
  const std::string written = short_name.Text();
  // A name already given out is returned again without being listed twice.
  if (list.taken.insert(written).second) {
    list.names.push_back(written);
    // emplace keeps the entry of the first request.
    list.name_by_asked.emplace(asked, written);
  }
  return written;
}

std::optional<std::string> FileDlgListFind(const FileDlgList& list, std::string_view asked) {
  const auto found = list.name_by_asked.find(StrLower(asked));
  if (found == list.name_by_asked.end()) return std::nullopt;
  return found->second;
}

void FileDlgListView(Window owner, const FileDlgList& list) {
  if (list.names.size() == 1) TextEdViewFile(owner, list.names.front());
  if (list.names.size() > 1) DlgRunModal(owner, dlg::kListOfFiles, FileListDialog(list));
}
