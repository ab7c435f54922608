/*
 * Keeps one record per class id in a map that fills itself with the built-in classes on first use.
 * A record starts from the default operations, may borrow those of another class, and takes its
 * sizes and colours from the settings when it is registered. Its address then stays the same:
 * forgetting the classes only marks their ids, and the next registration writes over the record in
 * place.
 */
#include "diagram/symbol_class.h"

#include <map>
#include <set>
#include <utility>

#include "diagram/builtin.h"
#include "diagram/undo.h"
#include "foundation/draw/color.h"
#include "foundation/settings.h"

namespace {

// Reading and saving both walk this table and the next, so a key added here takes part in both.
constexpr std::pair<const char*, int32_t SymClass::*> kSizeKeys[] = {
    {"Width", &SymClass::default_width},
    {"Height", &SymClass::default_height},
};

constexpr std::pair<const char*, Color SymClass::*> kColorKeys[] = {
    {"Pen", &SymClass::pen_color},
    {"Back", &SymClass::back_color},
    {"Text", &SymClass::text_color},
};

constexpr SymMethods kDefaultMethods = {
    .destroy = SymDefaultDestroy,
    .show = SymDefaultShow,
    .hide = SymDefaultHide,
    .draw = RectangleDraw,
    .paint = SymDefaultPaint,
    .set_pen = SymDefaultSetPen,
    .set_brush = SymDefaultSetBrush,
    .set_font = SymDefaultSetFont,
    .set_text_color = SymDefaultSetTextColor,
    .draw_handles = SymDefaultDrawHandles,
    .get_rect = SymDefaultGetRect,
    .hit_test = SymDefaultHitTest,
    .intersects = SymDefaultIntersects,
    .draw_marks = SymDefaultDrawMarks,
    .move = SymDefaultMove,
    .transform = SymDefaultResize,
    .auto_size = SymDefaultAutoSize,
    .outline_point = SymDefaultOutlinePoint,
    .undo_save = SymDefaultUndoSave,
    .undo_restore = SymDefaultUndoRestore,
    .undo_discard = SymDefaultUndoDiscard,
};

void RegisterBuiltinClasses() {
  ShapesRegisterClasses();
  PolyRegisterClasses();
  PicturesRegisterClasses();
  GroupRegisterClasses();
  LinkRegisterClass();
  GridRegisterClass();
  TitleRegisterClass();
}

// The classes of an earlier run of the program, which the next registration of their id replaces.
std::set<SymClassId> g_earlier_run;

std::map<SymClassId, SymClass>& Registry() {
  static std::map<SymClassId, SymClass> classes;
  static bool opened = false;
  // The flag goes up before the built-in classes register, because SymRegisterClass comes back
  // here and must get the map, not start the registration again.
  if (!std::exchange(opened, true)) RegisterBuiltinClasses();
  return classes;
}

void ReadSettings(SymClass& sym_class) {
  if (sym_class.name.empty()) return;
  for (const auto& [suffix, size] : kSizeKeys) {
    // Zero counts as no setting. A class named "Box" reads "BoxWidth"; if that gives 0, its own
    // default stays.
    if (const int value = ProfAppReadInt(sym_class.name + suffix, 0)) sym_class.*size = value;
  }
  for (const auto& [suffix, color] : kColorKeys) {
    sym_class.*color = ColorReadSetting(sym_class.name + suffix, sym_class.*color);
  }
}

}  // namespace

SymClass SymInitClass(SymClassId id, std::string name) {
  return {.id = id, .name = std::move(name), .methods = kDefaultMethods};
}

void SymCopyClassMethods(SymClass& sym_class, SymClassId base) {
  if (const SymClass* found = SymFindClass(base)) sym_class.methods = found->methods;
}

void SymRegisterClass(SymClass sym_class) {
  // Taken before ReadSettings, which may overwrite the defaults.
  sym_class.builtin_width = sym_class.default_width;
  sym_class.builtin_height = sym_class.default_height;
  ReadSettings(sym_class);
  const SymClassId id = sym_class.id;
  std::map<SymClassId, SymClass>& registry = Registry();
  // Erasing the id uses up its one replacement: a second registration in the same run goes to
  // try_emplace, which leaves the record that is there.
  if (g_earlier_run.erase(id) != 0) {
    // In place: a symbol refers to its class's record.
    registry.at(id) = std::move(sym_class);
  } else {
    registry.try_emplace(id, std::move(sym_class));
  }
}

void SymForgetClasses() {
  // The ids are marked before the built-in classes register; an unmarked one would keep its old
  // record.
  for (const auto& [id, sym_class] : Registry()) g_earlier_run.insert(id);
  RegisterBuiltinClasses();
}

SymClass* SymFindClass(SymClassId id) {
  const auto found = Registry().find(id);
  return found == Registry().end() ? nullptr : &found->second;
}

void SymSaveClassSettings(const SymClass& sym_class) {
  if (sym_class.name.empty()) return;
  for (const auto& [suffix, size] : kSizeKeys) {
    if (sym_class.*size != 0) ProfAppWriteInt(sym_class.name + suffix, sym_class.*size);
  }
  for (const auto& [suffix, color] : kColorKeys) {
    ColorWriteSetting(sym_class.name + suffix, sym_class.*color);
  }
}
