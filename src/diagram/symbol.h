// A symbol is any graphic element of a diagram. This is the record that all of them share and the
// operations on any of them; what each one really does is up to the class (symbol_class.h).
//
// An operation that takes a `DrawContext*` redraws what it changed there, and nothing when it is
// null. Whatever changes a symbol marks it and its diagram changed.
#pragma once

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "foundation/draw/font.h"
#include "foundation/draw/xform.h"
#include "foundation/list.h"
#include "foundation/pool.h"
#include "platform/flags.h"

struct DictObject;
struct DrawContext;
struct GobjContainer;
struct GobjGroup;
struct LinkObject;
struct SymClass;

// Files hold these numbers. Each kind of model adds ids of its own.
enum class SymClassId {
  kNone = 0,
  kLine = 1,
  kRectangle = 2,
  kEllipse = 3,
  kOval = 4,
  kText = 6,
  kPolyline = 7,
  kPolygon = 8,
  kBitmap = 10,
  kMetafile = 11,
  kGroup = 16,
  kGraph = 17,
  kLink = 18,
  kGrid = 20,
  kTitle = 21,
};

enum class SymKind {
  kLine = 0x0001,
  kBox = 0x0002,
  kPoints = 0x0004,
  kText = 0x0008,
  kGroup = 0x0010,
  kLink = 0x0020,
  kClosed = 0x0040,
  kMetafile = 0x0080,
  kBitmap = 0x0100,
  kGrid = 0x0800,
  kStartPinned = 0x1000,  // the end of the link stays on its anchor
  kEndPinned = 0x2000,
  kStartRelinkable = 0x4000,  // the end may be dragged to another symbol
  kEndRelinkable = 0x8000,
};

enum class SymState { kNew = 0x01, kChanged = 0x02, kDeleted = 0x04, kRemoved = 0x08 };

enum class SymView {
  kHidden = 0x01,
  kSelected = 0x02,
  kExcluded = 0x04,  // protected: never hit or selected
  kKeepRatio = 0x08,
  kShadow = 0x20,
  kSynonym = 0x40,       // a further symbol of a synonym chain
  kFirstSynonym = 0x80,  // the head of such a chain
  kFurther = 0x200,      // listed among its object's further symbols, not as the main one
};

// The place of a symbol in one group's members.
struct SymMembership {
  GobjGroup* group;
  std::list<struct SymObject*>::iterator place;
};

// A symbol belongs to a `unique_ptr` until a group takes it. However it ends, it leaves the groups
// and sets that list it. It does not tell its model object, which holds it by handle.
struct SymObject : PoolBlock {
  // The class must be registered.
  explicit SymObject(SymClassId id, const GeoRect& rect = {});
  SymObject(const SymObject&) = delete;
  SymObject& operator=(const SymObject&) = delete;
  ~SymObject() override;

  bool Hidden() const { return view.Has(SymView::kHidden); }
  bool Selected() const { return view.Has(SymView::kSelected); }
  bool Excluded() const { return view.Has(SymView::kExcluded); }
  bool Deleted() const { return state.Has(SymState::kDeleted); }
  bool InSynonymChain() const { return view.Has({SymView::kSynonym, SymView::kFirstSynonym}); }

  const SymClassId class_id;
  const SymClass& sym_class;
  Flags<SymKind> kind{SymKind::kBox, SymKind::kClosed};
  Flags<SymState> state = SymState::kNew;
  Flags<SymView> view;
  int32_t number;  // unique in the run
  int32_t order;   // files renumber it
  GeoRect rect;    // not normalised: the corners of a line are its ends
  Pen pen;
  Brush brush;
  Color text_color;

  Handle<DictObject> object;  // none for a plain drawing
  int32_t object_id = 0;
  // Files name the object by this id when it is set: that of an object which has no row of its own.
  int32_t own_object_id = 0;
  PtrList<LinkObject> attached_links;
  Handle<SymObject> synonym_first;
  Handle<SymObject> synonym_next;

  GobjGroup* owner = nullptr;              // the diagram, or a group in it; see SymDiagram
  std::vector<SymMembership> memberships;  // in the owner and in temporary sets

  mutable int32_t filed_at = -1;  // its entry in the index of its diagram's members, if any
  bool in_undo_record = false;
  // A fit of all passed it over while a deletion had taken it off: undo fits it where it is cut.
  bool fit_when_restored = false;
  Flags<SymView> saved_view;
  GeoRect saved_rect;
};

// The symbol as its own record type; null when it is something else.
template <typename Record>
Record* SymAs(SymObject* symbol) {
  return dynamic_cast<Record*>(symbol);
}
template <typename Record>
const Record* SymAs(const SymObject* symbol) {
  return dynamic_cast<const Record*>(symbol);
}

// ---- Life ----

// Later symbols get higher numbers than this one.
void SymSetNumber(SymObject& symbol, int32_t number);
void SymReleaseLastNumber();
// The diagram that holds the symbol, directly or in a group.
GobjContainer* SymDiagram(const SymObject& symbol);
// The drawing context of the window that shows that diagram.
DrawContext* SymViewContext(const SymObject& symbol);
void SymSetChanged(SymObject& symbol);
// Tells the index of the diagram that holds the symbol, directly or in a group, that its bounds or
// its visibility may have changed: for a change that neither SymSetChanged nor SymInvalidate sees.
void GobjIndexTouch(const SymObject& symbol);
// What the status bar says of it.
std::string SymDescribe(const SymObject& symbol);

// Deletes a member of a group for good, with its links and whatever its class takes along.
void SymDestroy(SymObject& symbol);

enum class WithObject { kNo, kYes };

// A deletion that SymRestore can take back: the symbol stays in its diagram, hidden.
bool SymRemove(DrawContext* context, SymObject& symbol, WithObject with_object);
void SymRestore(SymObject& symbol);

// ---- Visibility and selection ----

void SymShow(DrawContext* context, SymObject& symbol);
void SymHide(DrawContext* context, SymObject& symbol);
// Where the marks of a selected symbol may show: a walk over many symbols finds it once.
struct SymMarksArea {
  explicit SymMarksArea(const DrawContext& context);
  GeoRect displayed;
  int32_t handle_width;
  int32_t handle_height;
};

// The area, where given, is that of the context.
void SymSelect(DrawContext* context, SymObject& symbol, const SymMarksArea* area = nullptr);
void SymDeselect(DrawContext* context, SymObject& symbol, const SymMarksArea* area = nullptr);
void SymExclude(DrawContext* context, SymObject& symbol);
void SymInclude(SymObject& symbol);

// ---- Drawing ----

void SymDraw(DrawContext& context, const SymObject& symbol);
// Draws what meets `clip`.
void SymPaint(DrawContext& context, const SymObject& symbol, const GeoRect& clip);
void SymDrawHandles(DrawContext& context, const SymObject& symbol, const GeoRect& clip);
// Inverts the selection marks.
void SymDrawMarks(DrawContext& context, const SymObject& symbol,
                  const SymMarksArea* area = nullptr);
// Passes over a hidden symbol.
void SymInvalidate(DrawContext* context, const SymObject& symbol);
void SymInvalidateAlways(DrawContext* context, const SymObject& symbol);
// The bounds, with room for the handles when it is selected.
GeoRect SymGetInvalidRect(DrawContext& context, const SymObject& symbol);

// Repaints where a symbol is now and where it is at the end of the scope.
class [[nodiscard]] SymRedraw {
 public:
  SymRedraw(DrawContext* context, const SymObject& symbol) : context_(context), symbol_(symbol) {
    SymInvalidate(context_, symbol_);
  }
  SymRedraw(const SymRedraw&) = delete;
  SymRedraw& operator=(const SymRedraw&) = delete;
  ~SymRedraw() { SymInvalidate(context_, symbol_); }

 private:
  DrawContext* context_;
  const SymObject& symbol_;
};

// ---- Geometry ----

// The normalised bounds, shadow included.
GeoRect SymGetRect(const SymObject& symbol);
void SymMove(DrawContext* context, SymObject& symbol, int32_t dx, int32_t dy);
void SymTransform(DrawContext* context, SymObject& symbol, const GeoXform& xform);
// Moves and resizes it so that its bounds become `rect`.
void SymSetRectFrom(DrawContext* context, SymObject& symbol, const GeoRect& rect);
void SymFitNaturalSize(DrawContext& context, SymObject& symbol);
// Fits it to its contents.
void SymAutoSize(DrawContext& context, SymObject& symbol);
// The same, but only when its contents no longer fit in it, such as after a change of what the
// symbols of its class show.
void SymAutoSizeIfCut(DrawContext& context, SymObject& symbol);
// Where the segment between the corners of `segment` crosses the outline.
std::optional<GeoPoint> SymOutlinePoint(const SymObject& symbol, const GeoRect& segment);

// ---- Hit testing ----

inline constexpr int kSymBody = 0;

// One of the two is set.
struct SymHit {
  int handle = kNoIndex;  // a handle of the bounds, an end of a line or a vertex
  int part = kNoIndex;    // kSymBody, or the number from 1 of a segment or a grid's border

  bool operator==(const SymHit&) const = default;
};

enum class WithHandles { kNo, kYes };

// Handles and tolerances have a size on the screen, so they count only with a context.
std::optional<SymHit> SymHitTest(DrawContext* context, const SymObject& symbol, GeoPoint point,
                                 WithHandles handles);
// Whether an end of the link may lie at that point of the symbol.
bool SymAcceptsPoint(DrawContext* context, const SymObject& symbol, const LinkObject& link,
                     GeoPoint point);
bool SymIntersects(const SymObject& symbol, const GeoRect& rect);
// Visible, not protected and wholly inside.
bool SymInsideRect(const SymObject& symbol, const GeoRect& rect);

// ---- Look ----

struct PenColor {
  Color value;
};
struct PenWidth {
  int value;
};
// A whole pen, or one attribute of the present one.
using PenChange = std::variant<Pen, LineType, PenColor, PenWidth>;

// These three are true when the symbol took the change.
bool SymSetPen(DrawContext* context, SymObject& symbol, const PenChange& change);
bool SymSetBrush(DrawContext* context, SymObject& symbol, const Brush& brush);
bool SymSetFont(DrawContext* context, SymObject& symbol, Font font);
void SymSetTextColor(DrawContext* context, SymObject& symbol, Color color);

// A group has a shadow when all its members have one.
bool SymHasShadow(const SymObject& symbol);
void SymSetShadow(DrawContext* context, SymObject& symbol);
void SymClearShadow(DrawContext* context, SymObject& symbol);

// Refreshes it from its model object and the window's options. True when something changed.
bool SymUpdateFromObject(DrawContext* context, SymObject& symbol);

// ---- Copies ----

// Everything but the state, the number, the owner and the place in a synonym chain.
void SymCopyAttributes(SymObject& to, const SymObject& from);

// Each symbol that was copied, with its copy.
using SymCopies = std::unordered_map<const SymObject*, SymObject*>;

struct SymCopyRequest {
  GobjContainer& diagram;                     // where the copy will go; the caller adds it
  WithObject with_object = WithObject::kYes;  // kNo: the copy shows the same object
  SymObject* from = nullptr;                  // the ends of a link's copy; null keeps that end
  SymObject* to = nullptr;
  // Collects the copies, those inside groups too. A link whose ends are not given above is copied
  // between the copies found here.
  SymCopies* copies = nullptr;
};

bool SymCanDuplicate(const SymObject& symbol);
// Null when the class makes no copies.
std::unique_ptr<SymObject> SymDuplicate(const SymObject& symbol, const SymCopyRequest& request);
