/*
 * Puts the process back into its starting state around each test. IsolationInstall registers
 * control classes and appends a listener to GoogleTest; the listener copies the environment, the
 * build switches and the hooks when it is made, and writes them back after each test. Other shared
 * state is cleared rather than restored. Installing it after MakeScratchDirectory matters, because
 * the kept environment then names the scratch directories.
 */
#include "support/isolation.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/app.h"
#include "cdm/window.h"
#include "dbms/rev/progress.h"
#include "dbms/sql/check_expr.h"
#include "diagram/object_hooks.h"
#include "foundation/draw/font.h"
#include "foundation/hooks.h"
#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/file/hooks.h"
#include "model/physical_hooks.h"
#include "pdm/dialogs/pb_hooks.h"
#include "pdm/rules/migration.h"
#include "pdm/rules/rules.h"
#include "pdm/window/commands.h"
#include "platform/ini.h"
#include "platform/resource.h"
#include "support/files.h"
#include "ui/controls/register.h"
#include "ui/file_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"
#include "ui/text_editor.h"

extern char** environ;

namespace {

using Environment = std::map<std::string, std::string>;

Environment CurrentEnvironment() {
  Environment variables;
  for (char** entry = environ; *entry; ++entry) {
    const std::string_view text(*entry);
    const size_t equals = text.find('=');
    if (equals == text.npos) continue;
    variables.emplace(text.substr(0, equals), text.substr(equals + 1));
  }
  return variables;
}

void RestoreEnvironment(const Environment& kept) {
  // CurrentEnvironment returns a copy, so unsetenv can change environ during the loop. Variables
  // that a test added go first; those it changed or removed are then set again.
  for (const auto& [name, value] : CurrentEnvironment()) {
    if (!kept.contains(name)) unsetenv(name.c_str());
  }
  for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), /*overwrite=*/1);
}

// What the program fills at start-up and the tests replace: as before any of either ran.
struct Hooks {
  // The initializers copy the globals at the moment a Hooks is made. A hook added here needs its
  // line in Restore as well, or a test's replacement would last into the next test.
  FoundationHooks foundation = g_foundation_hooks;
  ModelFileHooks model_file = g_model_file_hooks;
  ExaStoreHooks exa_store = g_exa_store_hooks;
  PhysicalHooks physical = g_physical_hooks;
  SymObjectHooks sym_object = g_sym_object_hooks;
  TextEdHooks text_ed = g_text_ed_hooks;
  PdmSymbolHooks pdm_symbol = g_pdm_symbol_hooks;
  PdmPbHooks pdm_pb = g_pdm_pb_hooks;
  CheckExprHooks check_expr = g_check_expr_hooks;
  PdmDialogs pdm_dialogs = g_pdm_dialogs;
  decltype(g_cdm_import_command) cdm_import = g_cdm_import_command;
  decltype(g_file_dlg_may_replace) may_replace = g_file_dlg_may_replace;

  void Restore() const {
    g_foundation_hooks = foundation;
    g_model_file_hooks = model_file;
    g_exa_store_hooks = exa_store;
    g_physical_hooks = physical;
    g_sym_object_hooks = sym_object;
    g_text_ed_hooks = text_ed;
    g_pdm_symbol_hooks = pdm_symbol;
    g_pdm_pb_hooks = pdm_pb;
    g_check_expr_hooks = check_expr;
    g_pdm_dialogs = pdm_dialogs;
    g_cdm_import_command = cdm_import;
    g_file_dlg_may_replace = may_replace;
  }
};

class Isolation : public testing::EmptyTestEventListener {
 public:
  Isolation() : environment_(CurrentEnvironment()), switches_(CfgSwitches()) {}

 private:
  // Files made by a suite's shared set-up are gone after this too, so each test has to make its
  // own.
  void OnTestStart(const testing::TestInfo&) override { EmptyScratchDirectory(); }

  void OnTestEnd(const testing::TestInfo&) override {
    // GoogleTest calls this after the test object is destroyed, so its clean-up code still sees
    // the test's own hooks and environment.
    RestoreEnvironment(environment_);
    CfgSwitches() = switches_;
    CfgSetQuietSave(false);
    hooks_.Restore();
    MsgSetPresenter({});
    MsgWndClose(MsgWndText::kDiscard);
    MsgWndClear();
    EmptyScratchDirectory();
    IniForgetAll();
    AppForgetRun();
    TextVarClearAll();
    ResForgetAddedBundles();
  }

  const Environment environment_;
  const BuildSwitches switches_;
  const Hooks hooks_;
};

}  // namespace

void IsolationInstall() {
  // The controls of the dialogs, as the program registers them at its start: a test that opens a
  // dialog finds them whether or not an earlier test started the window system.
  CtlRegisterClasses();
  MsgTextRegisterClass();
  HelpRegisterClass();
  RevProgressRegisterClass();
  // The listener list takes ownership and deletes the object at the end.
  testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
}
