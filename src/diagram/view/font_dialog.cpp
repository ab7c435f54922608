/*
 * Runs a modal dialog for face, size and style, with a live sample. The controls hold the state:
 * Chosen reads them into a FontSpec, and both the sample and the OK handler go through it, so the
 * same limits apply to both. The sample is a text symbol in a small diagram that the dialog owns,
 * shown by a view control. The caller's specification is edited as a copy and handed back only on
 * acceptance.
 */
#include "diagram/view/font_dialog.h"

#include "diagram/container.h"
#include "diagram/shapes.h"
#include "diagram/view/view.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "res/diagram/font_dialog.h"
#include "ui/dialog.h"

namespace {

namespace ids = id::font_choice;

// Ties a check box to its style. ShowStyle and Chosen both walk the table, so a row added here is
// shown and read back alike.
struct StyleBox {
  int control;
  FontStyle style;
};

constexpr StyleBox kStyleBoxes[] = {{ids::kBold, FontStyle::kBold},
                                    {ids::kItalic, FontStyle::kItalic},
                                    {ids::kUnderline, FontStyle::kUnderline},
                                    {ids::kStrikeout, FontStyle::kStrikeout}};

constexpr int kLargestSize = 999;
// Larger than the view, so that only the view cuts the sample off.
constexpr GeoRect kSampleArea{-100000, -50000, 100000, 50000};

// False when the list has no such item.
bool SelectItem(Window list, std::string_view text) {
  // Case is ignored, and the first match is selected.
  for (int index = 0; index < ItemsCount(list); ++index) {
    if (StrIEqual(ItemsText(list, index), text)) return ItemsSetCurrent(list, index);
  }
  return false;
}

class FontDialog : public DlgProc {
 public:
  explicit FontDialog(FontSpec& spec) : DlgProc(help::kFontChoice), spec_(spec) {}

 private:
  // Without a face the dialog offers the first face in its first size.
  void OnInit() override {
    FillFaces();
    // A specification without a face counts as undescribed, and its style is then ignored in favor
    // of normal.
    const bool described = !spec_.face.empty();
    if (!described && ItemsCount(Item(ids::kFaces)) > 0) ItemsSetCurrent(Item(ids::kFaces), 0);
    FillSizes();
    if (!described && ItemsCount(Item(ids::kSizes)) > 0) {
      ShowSize(ItemsText(Item(ids::kSizes), 0));
    } else if (spec_.size > 0) {
      ShowSize(StrFromLong(spec_.size));
    }
    ShowStyle(described && !spec_.style.Empty() ? spec_.style : FontStyle::kNormal);
    // Comes last, because the sample takes its font from the controls filled above.
    MakeSample();
  }

  bool OnOk() override {
    const std::optional<FontSpec> chosen = Chosen();
    // Written only for a usable choice; otherwise spec_ stays as it was.
    if (chosen) spec_ = *chosen;
    return chosen.has_value();
  }

  void OnSelected(int control) override {
    if (control == ids::kSizes) DlgSetText(window, ids::kSize, SelectedText(ids::kSizes));
    if (control == ids::kFaces) {
      FillSizes();
      // Refilling cleared the selection, so the size in the edit field is looked up again. A typed
      // size that is not in the list stays in the field with no item selected.
      SelectItem(Item(ids::kSizes), DlgGetText(window, ids::kSize));
    }
    UpdateSample();
  }

  void OnClicked(int control) override {
    // Normal and the four styles exclude each other: clicking a style clears Normal, and checking
    // Normal clears the styles.
    if (control != ids::kNormal) {
      DlgSetChecked(window, ids::kNormal, false);
    } else if (DlgIsChecked(window, ids::kNormal)) {
      ShowStyle(FontStyle::kNormal);
    }
    UpdateSample();
  }

  // A face that this system lacks is listed too, so that its size and style can be changed.
  void FillFaces() {
    const Window faces = Item(ids::kFaces);
    for (const std::string& face : FontGetFaces()) ItemsAdd(faces, face);
    if (!spec_.face.empty() && !SelectItem(faces, spec_.face)) {
      ItemsSetCurrent(faces, ItemsInsert(faces, 0, spec_.face));
    }
  }

  // The sizes of the selected face. Every face scales, to the same sizes.
  void FillSizes() {
    const Window sizes = Item(ids::kSizes);
    ItemsClear(sizes);
    for (int size : FontGetSizes()) ItemsAdd(sizes, StrFromLong(size));
  }

  void ShowSize(const std::string& size) {
    DlgSetText(window, ids::kSize, size);
    // May find no item, which does no harm: Chosen reads the size from the edit field and not from
    // the list.
    SelectItem(Item(ids::kSizes), size);
  }

  void ShowStyle(Flags<FontStyle> style) {
    const bool normal = style.Has(FontStyle::kNormal);
    DlgSetChecked(window, ids::kNormal, normal);
    for (const StyleBox& box : kStyleBoxes) {
      DlgSetChecked(window, box.control, !normal && style.Has(box.style));
    }
  }

  std::string SelectedText(int list) const {
    const int index = ItemsCurrent(Item(list));
    return index == kNoIndex ? "" : ItemsText(Item(list), index);
  }

  std::optional<FontSpec> Chosen() const {
    FontSpec spec{SelectedText(ids::kFaces), StrToLong(DlgGetText(window, ids::kSize)), {}};
    // Nothing without a selected face or with a size outside 1 to 999, so "999" passes, while "0"
    // and "1000" are refused.
    if (spec.face.empty() || spec.size <= 0 || spec.size > kLargestSize) return std::nullopt;
    spec.style.Set(FontStyle::kNormal, DlgIsChecked(window, ids::kNormal));
    for (const StyleBox& box : kStyleBoxes) {
      spec.style.Set(box.style, DlgIsChecked(window, box.control));
    }
    return spec;
  }

  ViewData& SampleView() const { return *ViewGetData(Item(ids::kSample)); }

  void MakeSample() {
    sample_ =
        &GobjGroupAddMember(*diagram_, GobjTextCreate(kSampleArea, StrLoadRes(str::kFontSample), {},
                                                      {TextFlag::kCenter, TextFlag::kMiddle}));
    ViewData& view = SampleView();
    view.diagram = diagram_.get();
    ViewShowGrid(view, false);
    ViewSetBackColor(view, kWhite);
    UpdateSample();
  }

  void UpdateSample() {
    const std::optional<FontSpec> chosen = Chosen();
    // While the choice is unusable, the sample keeps its last font.
    if (!chosen) return;
    GobjTextSetFont(*sample_, FontGet(*chosen));
    ViewInvalidate(SampleView());
  }

  // Refers to the caller's variable, which has to outlive the dialog and receives the result.
  FontSpec& spec_;
  std::unique_ptr<GobjContainer> diagram_ = GobjContainerCreate();
  // Owned by diagram_ and valid as long as that is.
  TextSymbol* sample_ = nullptr;
};

}  // namespace

std::optional<FontSpec> FontRunDialog(Window owner, const FontSpec& initial) {
  FontSpec spec = initial;
  if (DlgRunModal(owner, dlg::kFontChoice, FontDialog(spec)) != kDlgAccepted) return std::nullopt;
  return spec;
}

bool FontChoose(Window owner, Font& font) {
  const std::optional<FontSpec> chosen = FontRunDialog(owner, FontGetSpec(font));
  if (!chosen) return false;
  // The font is replaced in either case; the result compares the old one with the new. Accepting
  // without a change gives false, provided that FontGet returns equal fonts for equal
  // specifications.
  return std::exchange(font, FontGet(*chosen)) != FontGet(*chosen);
}
