#include "platform/file_chooser.h"

#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTreeView>

#include "platform/qt/convert.h"
#include "platform/qt/registry.h"
#include "platform/window.h"

namespace {

// Qt's dialog reads a name that holds double quotes as a list of names, and refuses one that is
// longer than the file system allows without a word. Such a name is taken as it was typed: the
// quotes belong to it, and writing the file says what the system thinks of its length.
class Chooser : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  std::optional<QString> typed;

 protected:
  void accept() override {
    if (fileMode() != QFileDialog::Directory) typed = TypedPath();
    if (typed) {
      QDialog::accept();
    } else {
      QFileDialog::accept();
    }
  }

 private:
  std::optional<QString> TypedPath() const {
    const auto* edit = findChild<QLineEdit*>("fileNameEdit");
    const QString text = edit ? edit->text() : QString();
    if (text.isEmpty()) return std::nullopt;
    QString path = QDir(directory()).absoluteFilePath(text);
    const QFileInfo info(path);
    if (info.isDir()) return std::nullopt;
    const long most = pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    const bool too_long = most > 0 && QFile::encodeName(info.fileName()).size() > most;
    if (!text.contains('"') && !too_long) return std::nullopt;
    if (acceptMode() == AcceptSave && info.suffix().isEmpty() && !defaultSuffix().isEmpty()) {
      path += '.' + defaultSuffix();
    }
    return path;
  }
};

QString NameFilter(const FileType& type) {
  QStringList patterns;
  for (const std::string& pattern : type.patterns) patterns << ToQt(pattern);
  return ToQt(type.description) + " (" + patterns.join(' ') + ')';
}

void OfferTypes(QFileDialog& dialog, const std::vector<FileType>& types) {
  if (types.empty()) return;
  QStringList filters;
  for (const FileType& type : types) filters << NameFilter(type);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setNameFilters(filters);
  dialog.setDefaultSuffix(ToQt(types.front().extension));
  QObject::connect(dialog.findChild<QComboBox*>("fileTypeCombo"), &QComboBox::activated,
                   [&](int type) { dialog.setDefaultSuffix(ToQt(types[type].extension)); });
}

void OfferHelp(QFileDialog& dialog, const std::function<void()>& show_help) {
  QPushButton* button = dialog.findChild<QDialogButtonBox*>()->addButton(QDialogButtonBox::Help);
  QObject::connect(new QShortcut(Qt::Key_F1, &dialog), &QShortcut::activated, show_help);
  QObject::connect(button, &QPushButton::clicked, show_help);
}

// The name takes what the other columns leave, and the type only repeats the filter.
void FitColumns(QFileDialog& dialog) {
  enum Column { kName, kSize, kType };
  QHeaderView* header = dialog.findChild<QTreeView*>("treeView")->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kName, QHeaderView::Stretch);
  header->hideSection(kType);
}

void Prepare(QFileDialog& dialog, const FileChooserSpec& spec) {
  dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialog.setWindowTitle(ToQt(spec.title));
  if (spec.choice == FileChoice::kSave) dialog.setAcceptMode(QFileDialog::AcceptSave);
  if (spec.choice == FileChoice::kDirectory) {
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
  }
  FitColumns(dialog);
  OfferTypes(dialog, spec.types);
  dialog.setDirectory(ToQt(spec.directory));
  dialog.selectFile(ToQt(spec.name));
}

}  // namespace

std::optional<std::string> FileChooserRun(Window owner, const FileChooserSpec& spec) {
  if (!qApp) return std::nullopt;
  const ArrowCursor arrow;
  const QPointer<QWidget> above = OwnerWidget(owner);
  auto* dialog = new Chooser(above);
  // It has a handle so that it can own the help window.
  const Window chooser = RecordAdd(owner, dialog).handle;
  Prepare(*dialog, spec);
  if (spec.on_help) OfferHelp(*dialog, [&] { spec.on_help(chooser); });
  std::optional<std::string> path;
  if (dialog->exec() == QDialog::Accepted) {
    path = PathFromQt(dialog->typed.value_or(dialog->selectedFiles().value(0)));
  }
  WinDestroy(chooser);
  // As the program's own dialogs do: without a window manager nobody else would.
  if (above) above->activateWindow();
  return path;
}
