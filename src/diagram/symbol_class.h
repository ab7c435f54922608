// The registry of symbol classes: each has a default look and a table of operations. A kind of
// model registers its own classes beside the built-in ones.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "diagram/symbol.h"

enum class UndoKind;

// The operations of a class. The generic `Sym...` functions call them and add what all classes
// share; a null slot is an operation that the class lacks.
struct SymMethods {
  void (*destroy)(SymObject&);
  void (*show)(DrawContext*, SymObject&);
  void (*hide)(DrawContext*, SymObject&);
  void (*draw)(DrawContext&, const SymObject&);
  void (*paint)(DrawContext&, const SymObject&, const GeoRect& clip);
  bool (*set_pen)(SymObject&, const PenChange&);
  bool (*set_brush)(SymObject&, const Brush&);
  bool (*set_font)(DrawContext*, SymObject&, Font);
  void (*set_text_color)(SymObject&, Color);
  bool (*update_from_object)(DrawContext*, SymObject&);
  void (*draw_handles)(DrawContext&, const SymObject&, const GeoRect& clip);
  GeoRect (*get_rect)(const SymObject&);
  std::optional<SymHit> (*hit_test)(DrawContext*, const SymObject&, GeoPoint, WithHandles);
  bool (*accepts_point)(DrawContext*, const SymObject&, const LinkObject&, GeoPoint);
  bool (*intersects)(const SymObject&, const GeoRect&);
  void (*draw_marks)(DrawContext&, const SymObject&);
  void (*move)(DrawContext*, SymObject&, int32_t dx, int32_t dy);
  void (*transform)(DrawContext*, SymObject&, const GeoXform&);
  // These two give the rectangle to store, around the centre of the present one.
  std::optional<GeoRect> (*natural_size)(DrawContext&, const SymObject&);
  std::optional<GeoRect> (*measure)(DrawContext&, const SymObject&);
  void (*auto_size)(DrawContext&, SymObject&);
  std::optional<GeoPoint> (*outline_point)(const SymObject&, const GeoRect& segment);
  bool (*undo_save)(SymObject&, UndoKind);
  void (*undo_restore)(SymObject&, UndoKind);
  void (*undo_discard)(SymObject&, UndoKind);
  std::unique_ptr<SymObject> (*duplicate)(const SymObject&, const SymCopyRequest&);
  // The anchors of a link; without them, the centres of its end symbols.
  std::optional<GeoPoint> (*link_start)(const LinkObject&);
  std::optional<GeoPoint> (*link_end)(const LinkObject&);
};

inline constexpr Color kSymDefaultPenColor = 0x0000FF;

struct SymClass {
  SymClassId id = SymClassId::kNone;
  std::string name;  // also the stem of its settings keys
  int32_t default_width = 0;
  int32_t default_height = 0;
  int32_t builtin_width = 0;  // the two defaults before the settings changed them
  int32_t builtin_height = 0;
  Color pen_color = kSymDefaultPenColor;
  Color back_color = kWhite;
  Color text_color = kBlack;
  bool transformable = false;  // otherwise only its centre follows a rotation
  bool synonyms_allowed = false;
  bool copyable = false;
  SymMethods methods{};
};

// A class with the default look and operations.
SymClass SymInitClass(SymClassId id, std::string name);
void SymCopyClassMethods(SymClass& sym_class, SymClassId base);
// The settings override the size and the colours. The first registration of an id stands, until
// SymForgetClasses.
void SymRegisterClass(SymClass sym_class);
// For a new run of the program: the next registration of each id replaces its class, with the
// settings as they are then, and the built-in classes read theirs again now.
void SymForgetClasses();
// The built-in classes are always there.
SymClass* SymFindClass(SymClassId id);
void SymSaveClassSettings(const SymClass& sym_class);

// Lets a function that takes a class's own record fill a slot: `methods.draw = kSlot<DrawTable>`.
template <auto function>
struct SymSlotAdapter;

template <typename Result, typename... Own, Result (*function)(Own...)>
struct SymSlotAdapter<function> {
  template <typename SlotResult, typename... Common>
  using Slot = SlotResult (*)(Common...);

  template <typename SlotResult, typename... Common>
  operator Slot<SlotResult, Common...>() const {
    return
        [](Common... arguments) -> SlotResult { return function(static_cast<Own>(arguments)...); };
  }
};

template <auto function>
inline constexpr SymSlotAdapter<function> kSlot;

// ---- The default operations, for classes that add to them; those of undo are in undo.h ----

void SymDefaultDestroy(SymObject& symbol);
void SymDefaultShow(DrawContext* context, SymObject& symbol);
void SymDefaultHide(DrawContext* context, SymObject& symbol);
void SymDefaultPaint(DrawContext& context, const SymObject& symbol, const GeoRect& clip);
bool SymDefaultSetPen(SymObject& symbol, const PenChange& change);
bool SymDefaultSetBrush(SymObject& symbol, const Brush& brush);
bool SymDefaultSetFont(DrawContext* context, SymObject& symbol, Font font);
void SymDefaultSetTextColor(SymObject& symbol, Color color);
void SymDefaultDrawHandles(DrawContext& context, const SymObject& symbol, const GeoRect& clip);
void SymDefaultDrawMarks(DrawContext& context, const SymObject& symbol);
GeoRect SymDefaultGetRect(const SymObject& symbol);
std::optional<SymHit> SymDefaultHitTest(DrawContext* context, const SymObject& symbol,
                                        GeoPoint point, WithHandles handles);
bool SymDefaultIntersects(const SymObject& symbol, const GeoRect& rect);
void SymDefaultMove(DrawContext* context, SymObject& symbol, int32_t dx, int32_t dy);
void SymDefaultResize(DrawContext* context, SymObject& symbol, const GeoXform& xform);
void SymDefaultAutoSize(DrawContext& context, SymObject& symbol);
std::optional<GeoPoint> SymDefaultOutlinePoint(const SymObject& symbol, const GeoRect& segment);

// For classes without handles, and for those whose size never changes.
std::optional<SymHit> SymHitTestBody(DrawContext* context, const SymObject& symbol, GeoPoint point,
                                     WithHandles handles);
void SymDefaultMoveCentre(DrawContext* context, SymObject& symbol, const GeoXform& xform);
