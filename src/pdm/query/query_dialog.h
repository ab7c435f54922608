// The lower part of the query window: a page for each clause, OK and Cancel.
// Only the page that shows holds changes of its own. They go into the draft when it is left.
#pragma once

#include <memory>
#include <vector>

#include "pdm/query/query_page.h"
#include "ui/dialog.h"

class QryDialogOwner {
 public:
  // The draft's tables have followed its from clause.
  virtual void OnObjectsChanged() = 0;
  // The draft is complete, and the window about to close.
  virtual void OnAccepted() = 0;

 protected:
  ~QryDialogOwner() = default;
};

class QryDialog : public DlgProc {
 public:
  QryDialog(QryDraft& draft, QryDialogOwner& owner);

  // Pages count from 0.
  int CurrentPage() const;
  void ShowPage(int page);
  bool TurnToMnemonic(char upper_case);
  void FocusPage();

  // From the draft into the page, and back.
  void Fill();
  void WriteBack();

 private:
  void OnInit() override;
  bool OnCommand(const Command& command) override;
  bool OnOk() override;
  bool OnCancel() override;
  void OnClicked(int control) override;
  void OnSelected(int control) override;
  void OnFocusLost(int control) override;

  QryPage& Page() const { return *pages_[CurrentPage()]; }
  void ShowCurrentPage();
  void AimZoom(int focus);
  void Zoom();

  QryDraft& draft_;
  QryDialogOwner& owner_;
  std::vector<std::unique_ptr<QryPage>> pages_;
  int zoom_field_ = 0;
};
