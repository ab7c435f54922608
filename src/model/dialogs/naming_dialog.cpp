/*
 * Edits the rules for names and those for codes on two pages of one dialog. A table lists the
 * controls of both pages, and the same loops fill, check and store them. Until OK the edits exist
 * only in the controls; then the character lists of both pages must pass before any rule is
 * changed and the settings are written. A rule added to the dialog has to be covered in both
 * directions, by Fill and by Store.
 */
#include "model/dialogs/naming_dialog.h"

#include "model/naming.h"
#include "res/model/dialogs/naming_dialog.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::name_and_code;

// The controls for one of the two sets of conventions.
struct Page {
  ObjText which;
  int choice;
  int length;
  int listed;
  int valid_chars;
  int invalid_chars;
  int upper_case;
  int lower_case;
  // Check boxes that map straight to a member. Upper and lower case are kept apart from them
  // because each switches the other off.
  DlgCheck<NameChkRules> other_checks[4];
};

// The position in this array is the page number that TurnTo shows, so the order must be that of
// the dialog's pages.
constexpr Page kPages[] = {
    {.which = ObjText::kName,
     .choice = ids::kName,
     .length = ids::kNameLength,
     .listed = ids::kNameListed,
     .valid_chars = ids::kNameValid,
     .invalid_chars = ids::kNameInvalid,
     .upper_case = ids::kNameUpper,
     .lower_case = ids::kNameLower,
     .other_checks = {{ids::kNameDefaults, &NameChkRules::use_defaults},
                      {ids::kNameSensitive, &NameChkRules::case_sensitive},
                      {ids::kNameAll, &NameChkRules::all_valid},
                      {ids::kNameNoAccents, &NameChkRules::no_accents}}},
    {.which = ObjText::kCode,
     .choice = ids::kCode,
     .length = ids::kCodeLength,
     .listed = ids::kCodeListed,
     .valid_chars = ids::kCodeValid,
     .invalid_chars = ids::kCodeInvalid,
     .upper_case = ids::kCodeUpper,
     .lower_case = ids::kCodeLower,
     .other_checks = {{ids::kCodeDefaults, &NameChkRules::use_defaults},
                      {ids::kCodeSensitive, &NameChkRules::case_sensitive},
                      {ids::kCodeAll, &NameChkRules::all_valid},
                      {ids::kCodeNoAccents, &NameChkRules::no_accents}}},
};

class NamingDialog : public DlgProc {
 public:
  NamingDialog() : DlgProc(help::kNameAndCode) {}

 private:
  void OnInit() override {
    for (const Page& page : kPages) {
      DlgSetLimit(window, page.valid_chars, kMaxCharListLength);
      DlgSetLimit(window, page.invalid_chars, kMaxCharListLength);
      Fill(page, NameChkRulesOf(page.which));
    }
    TurnTo(kPages[0]);
  }

  void TurnTo(const Page& page) {
    DlgSetChecked(window, page.choice);
    // The subtraction gives 0 for names and 1 for codes. It needs a reference into kPages itself;
    // a copy of a Page would give a meaningless index.
    DialogShowPage(Item(ids::kPages), static_cast<int>(&page - kPages));
  }

  void Fill(const Page& page, const NameChkRules& rules) {
    DlgSetChecks(window, page.other_checks, rules);
    // The opposite of `all_valid`, shown as a choice of its own. Store does not read it, but takes
    // the rule from the box for `all_valid`.
    DlgSetChecked(window, page.listed, !rules.all_valid);
    DlgSetChecked(window, page.upper_case, rules.upper_case);
    DlgSetChecked(window, page.lower_case, rules.lower_case);
    DlgSetLong(window, page.length, rules.max_length);
    DlgSetText(window, page.valid_chars, rules.valid_chars);
    DlgSetText(window, page.invalid_chars, rules.invalid_chars);
  }

  bool OnCommand(const Command& command) override {
    for (const Page& page : kPages) {
      // Entering the list of valid characters selects the choice that goes with it. The command
      // still goes on to the base class, which does the usual handling.
      if (command.code == Notify::kFocusGained && command.id == page.valid_chars) {
        DlgSetChecked(window, page.listed);
      }
    }
    return DlgProc::OnCommand(command);
  }

  void OnClicked(int control) override {
    for (const Page& page : kPages) {
      if (control == page.choice) TurnTo(page);
      // Clicking one case clears the other, so clicks cannot leave both set, though both may be
      // off.
      if (control == page.upper_case) DlgSetChecked(window, page.lower_case, false);
      if (control == page.lower_case) DlgSetChecked(window, page.upper_case, false);
      // One button serves both pages, so the match in each round of the loop resets names and
      // codes alike. Only the controls change; the rules wait for OK.
      if (control == ids::kDefault) Fill(page, NameChkDefaults(page.which));
    }
  }

  bool OnOk() override {
    for (const Page& page : kPages) {
      // Both pages are checked before the loop that stores, so an invalid list of codes does not
      // leave the new rules for names already in force.
      if (!CheckList(page, page.valid_chars) || !CheckList(page, page.invalid_chars)) return false;
    }
    for (const Page& page : kPages) Store(page, NameChkRulesOf(page.which));
    NameChkWriteIni();
    return true;
  }

  bool CheckList(const Page& page, int field) {
    if (NameChkListValid(DlgGetText(window, field))) return true;
    // The faulty field may be on the hidden page, so its page is shown before the error points to
    // it.
    TurnTo(page);
    MsgFieldError(window, field, str::kInvalidValue);
    return false;
  }

  // `rules` refers to the rules in force, so each assignment takes effect at once.
  void Store(const Page& page, NameChkRules& rules) {
    DlgGetChecks(window, page.other_checks, rules);
    rules.upper_case = DlgIsChecked(window, page.upper_case);
    rules.lower_case = DlgIsChecked(window, page.lower_case);
    rules.valid_chars = DlgGetText(window, page.valid_chars);
    rules.invalid_chars = DlgGetText(window, page.invalid_chars);
    const int length = DlgGetLong(window, page.length, rules.max_length).value_or(rules.max_length);
    // A length out of range becomes the maximum, not the nearest limit: 0 gives kMaxNameLength,
    // not 1. When no number can be read, the present length is kept.
    rules.max_length = length >= 1 && length <= kMaxNameLength ? length : kMaxNameLength;
  }
};

}  // namespace

bool NameChkDialog(Window owner) {
  return DlgRunModal(owner, dlg::kNameAndCode, NamingDialog()) == kDlgAccepted;
}
