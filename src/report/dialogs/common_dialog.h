// The base of the main dialog of a kind of report: its report types, and its buttons to the
// engine's dialogs. The template gives those controls the ids below.
#pragma once

#include "ui/dialog.h"

class RptDlgCommon : public DlgProc {
 public:
  using DlgProc::DlgProc;

 protected:
  static constexpr int kSaveType = 138;
  static constexpr int kTypes = 201;
  static constexpr int kGraphicsOptions = 205;
  static constexpr int kSetup = 206;
  static constexpr int kOptions = 207;

  // Between the settings and the dialog's own controls.
  virtual void Refresh() = 0;
  virtual void Store() = 0;

  void OnInit() override;
  void OnSelected(int control) override;
  void OnClicked(int control) override;

 private:
  void FillTypes();
  void SaveType();
  void OfferToDeleteType();
  void OfferToAddType(const std::string& name);
};
