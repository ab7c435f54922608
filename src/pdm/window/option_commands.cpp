// The Options menu of the model window: what the symbols show, their fonts, and the title block.
#include <algorithm>

#include "diagram/editor/preferences.h"
#include "diagram/title.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/display.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/command_table.h"
#include "pdm/window/model_commands.h"
#include "res/model/classes.h"
#include "res/pdm/window/menu.h"
#include "res/pdm/window/window.h"

namespace {

using D = PdmDisplay;

// Turning `when` to `becomes` drags `then` along.
struct Implication {
  // The switch that the user flipped. A rule applies only when its new value equals `becomes`.
  PdmSwitch when;
  bool becomes;
  PdmSwitch then;
  bool value;
};

// Turning columns on also turns primary keys on, and turning view columns off also turns their
// data types off. Reference name and join exclude each other, though both may be off. Rules do not
// chain: Flip compares them with the flipped switch only, so each consequence needs a row of its
// own.
constexpr Implication kImplications[] = {
    {&D::primary_keys, false, &D::columns, false},
    {&D::columns, true, &D::primary_keys, true},
    {&D::reference_name, true, &D::reference_join, false},
    {&D::reference_join, true, &D::reference_name, false},
    {&D::view_columns, false, &D::view_data_types, false},
};

// While columns are shown, primary keys cannot be turned off, and while view columns are hidden,
// their data types cannot be turned on. Flip then returns without changing anything.
bool IsLocked(const PdmDisplay& display, PdmSwitch which) {
  return (which == &D::primary_keys && display.columns) ||
         (which == &D::view_data_types && !display.view_columns);
}

void Flip(PdmEditor& editor, PdmSwitch which) {
  PdmDisplay& display = PdmDisplayOf(*editor.model);
  if (IsLocked(display, which)) return;
  const WaitCursor wait;
  // The new value must be in place before the loop, which compares it with `becomes`.
  PdmDisplaySet(display, which, !(display.*which));
  for (const Implication& rule : kImplications) {
    if (rule.when == which && rule.becomes == display.*which) {
      PdmDisplaySet(display, rule.then, rule.value);
    }
  }
  // These switches renew the reference symbols instead of refreshing the whole model. Name and
  // join are both listed, so a rule that turns one off for the other needs no further refresh.
  if (which == &D::relational || which == &D::reference_name || which == &D::reference_join) {
    PdmRefRefreshSymbolsAll(*editor.model);
  } else {
    PdmRefreshWindows(*editor.model);
  }
}

// The display is read whenever the test is asked, so a check mark also follows changes that a rule
// made to another switch.
PdmCommand::Test Is(PdmSwitch which, bool on) {
  return [=](const PdmEditor& editor) { return PdmDisplayOf(*editor.model).*which == on; };
}

// `checked_when` lets two items share one member: Relational is checked while D::relational is
// true and Codasyl while it is false.
PdmCommand Switch(int id, PdmSwitch which, bool checked_when = true) {
  return {.id = id,
          .run = [which](PdmEditor& editor) { Flip(editor, which); },
          .undo = Undo::kKeep,
          .checked = Is(which, checked_when)};
}

// Unlike a switch, it does nothing while it is checked.
PdmCommand Choice(int id, PdmSwitch which, bool value) {
  PdmCommand command = Switch(id, which, value);
  // Display Names and Display Codes share D::names. While it is true, Names finds itself chosen
  // and does nothing, and Codes flips it to false. `chosen` is a copy of the check mark test, so
  // the mark and the action agree.
  command.run = [which, chosen = command.checked](PdmEditor& editor) {
    if (!chosen(editor)) Flip(editor, which);
  };
  return command;
}

void AddTitle(PdmEditor& editor) {
  std::unique_ptr<TitleSymbol> title = TitleCreate(GedDiagram(editor));
  if (editor.options.shadow) SymSetShadow(nullptr, *title);
  // The diagram takes ownership and `title` is empty after the move, so the repaint uses the
  // member that GobjGroupAddMember returns.
  SymInvalidate(&GedContext(editor), GobjGroupAddMember(GedDiagram(editor), std::move(title)));
}

struct FontUse {
  SymClassId class_id;
  // Serves as the key by which PdmFontsApply finds the row again, so it must be unique in
  // kFontUses. With a repeated name, the second row's font would go to the first row's member.
  StringId name;
  PdmFont font;
};

constexpr FontUse kFontUses[] = {
    {kTableSymbolClass, str::kFontTableName, &D::table_title_font},
    {kTableSymbolClass, str::kFontTablePrimaryKeys, &D::primary_key_font},
    {kTableSymbolClass, str::kFontTableColumns, &D::column_font},
    {kReferenceSymbolClass, str::kFontReferenceName, &D::reference_font},
    {kViewSymbolClass, str::kFontViewName, &D::view_title_font},
    {kViewSymbolClass, str::kFontViewColumns, &D::view_column_font},
    {kViewSymbolClass, str::kFontViewFormulas, &D::view_formula_font},
    {kViewSymbolClass, str::kFontViewTables, &D::view_table_font},
};

// Collects the rows of one class with their current fonts: three for a table, one for a reference
// and four for a view.
void AddClass(GedParamList& list, const PdmDisplay& display, SymClassId id, StringId name) {
  std::vector<GedFontParam> fonts;
  for (const FontUse& use : kFontUses) {
    if (use.class_id == id) fonts.emplace_back(use.name, display.*use.font);
  }
  GedParamListAddClass(list, id, name, std::move(fonts));
}

void PdmFontsApply(PdmDisplay& display, const GedParamList& list) {
  GedParamListApply(list);
  for (const GedClassParam& entry : list) {
    for (const GedFontParam& chosen : entry.fonts) {
      // The result is used without a test for a miss, which relies on AddClass having taken the
      // names from this same table. A list built in another way must not be passed in.
      const FontUse* use = std::ranges::find(kFontUses, chosen.use, &FontUse::name);
      // Fonts that the user left alone are not written back.
      if (chosen.Changed()) PdmDisplaySetFont(display, use->font, chosen.font);
    }
  }
}

}  // namespace

void PdmFontsDialog(PdmEditor& editor) {
  PdmDisplay& display = PdmDisplayOf(*editor.model);
  GedParamList list;
  AddClass(list, display, kTableSymbolClass, str::kClassTable);
  AddClass(list, display, kReferenceSymbolClass, str::kClassReference);
  AddClass(list, display, kViewSymbolClass, str::kClassView);
  // The dialog works on the list alone, so leaving here on a cancel keeps the display as it was.
  if (!GedPrefsDialog(editor.window, list)) return;
  PdmFontsApply(display, list);
  GedApplyClassDefaults(editor, list);
  // New fonts change the room that text needs, so the symbols are fitted whatever the windows' own
  // setting says.
  GedRefreshModelViews(editor, AutoSize::kYes);
}

// Auto-migration is read and set without the editor, so its check mark is the same in every model
// window. The display items keep the undo through Switch, while Preferences and Add Title leave
// that field to its default.
std::vector<PdmCommand> PdmOptionCommands() {
  return {
      {.id = cmd::kAutoMigrate,
       .run = [](PdmEditor&) { PdmAutoMigrSet(!PdmAutoMigrGet()); },
       .undo = Undo::kKeep,
       .checked = [](const PdmEditor&) { return PdmAutoMigrGet(); }},
      Choice(cmd::kDisplayNames, &D::names, true),
      Choice(cmd::kDisplayCodes, &D::names, false),
      Switch(cmd::kDisplayPrimaryKeys, &D::primary_keys),
      Switch(cmd::kDisplayColumns, &D::columns),
      Switch(cmd::kDisplayDataTypes, &D::data_types),
      Switch(cmd::kDisplayKeyMarks, &D::key_marks),
      Switch(cmd::kDisplayNullMarks, &D::null_marks),
      Switch(cmd::kDisplayReferenceName, &D::reference_name),
      Switch(cmd::kDisplayReferenceJoin, &D::reference_join),
      Switch(cmd::kDisplayViewColumns, &D::view_columns),
      Switch(cmd::kDisplayViewDataTypes, &D::view_data_types),
      Switch(cmd::kDisplayViewFormulas, &D::view_formulas),
      Switch(cmd::kDisplayViewTables, &D::view_tables),
      Switch(cmd::kRelationalMode, &D::relational),
      Switch(cmd::kCodasylMode, &D::relational, false),
      {cmd::kPreferences, PdmFontsDialog},
      {cmd::kAddTitle, AddTitle},
  };
}
