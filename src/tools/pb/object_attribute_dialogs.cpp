// The dialogs of the PowerBuilder attributes of columns and domains.
#include "tools/pb/object_attribute_dialogs.h"

#include <array>

#include "diagram/container.h"
#include "diagram/shapes.h"
#include "diagram/view/view.h"
#include "foundation/draw/font.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "model/model.h"
#include "model/physical.h"
#include "platform/controls.h"
#include "res/diagram/font_dialog.h"
#include "res/tools/pb/object_attributes.h"
#include "tools/outside_tools.h"
#include "tools/pb/edit_style_editor.h"
#include "tools/pb/list_editors.h"
#include "tools/pb/object_attributes.h"
#include "tools/pb/pb_lists.h"
#include "tools/type_class.h"
#include "ui/dialog.h"

namespace {

namespace ids = id::pb_column_attributes;
namespace domain_ids = id::pb_domain_attributes;

// Limits the comment, initial value, label and header fields, and the comment of the table dialog.
constexpr int kMaxText = 80;
// Position is the item's index in the combo filled from kPbEditKinds, so the order must follow
// that resource. The closing 0 stands for no particular kind: it shows the styles of all kinds and
// is the fallback for an unknown one.
constexpr std::array<int, 7> kKindsOfItems{kPbEditDropDownList,
                                           kPbEditDropDownDataWindow,
                                           kPbEditCheckBox,
                                           kPbEditRadioButtons,
                                           kPbEditMask,
                                           kPbEditEdit,
                                           0};

// Compares exactly, case included, and gives -1 when no item matches.
int IndexOf(Window combo, std::string_view text) {
  for (int k = 0; k < ItemsCount(combo); ++k) {
    if (ItemsText(combo, k) == text) return k;
  }
  return -1;
}

// Refilling loses the former choice and selects the first item, so callers that want to keep a
// choice must read it before and select it again after.
void Fill(Window combo, const std::vector<std::string>& items) {
  ItemsClear(combo);
  for (const std::string& item : items) ItemsAdd(combo, item);
  ItemsSetCurrent(combo, 0);
}

// Selects the text, else the first item.
void Choose(Window combo, std::string_view text) {
  ItemsSetCurrent(combo, std::max(0, IndexOf(combo, text)));
}

// A face or size that this machine does not offer is offered all the same, so that it is kept.
void ChooseOrAdd(Window combo, std::string_view text) {
  // Case is ignored here, so "arial" selects an existing "Arial" instead of adding a second entry.
  for (int k = 0; k < ItemsCount(combo); ++k) {
    if (StrIEqual(ItemsText(combo, k), text)) {
      ItemsSetCurrent(combo, k);
      return;
    }
  }
  ItemsSetCurrent(combo, ItemsAdd(combo, text));
}

std::string Chosen(Window combo) {
  const int item = ItemsCurrent(combo);
  return item < 0 ? "" : ItemsText(combo, item);
}

// The "none" entry exists only in the lists; the attribute holds an empty text for it. The default
// entry passes through unchanged.
std::string OrNone(std::string text) { return text == kPbNoEntry ? "" : text; }

// The dialog of a column's or a domain's attributes; a domain's hands its values to its columns.
enum class AttributeKind { kColumn, kDomain };

// Edits one object at a time, chosen by its code in the combos. When the user picks another, the
// combos already show the new one while current_ still points to the former, so Store must run
// before Load, which moves current_ on. Columns and domains share the value controls and differ
// only in how the object is chosen.
class AttributeDialog : public DlgProc {
 public:
  AttributeDialog(ModelRecord& model, DictObject& object, AttributeKind kind)
      : DlgProc(kind == AttributeKind::kDomain ? help::kPbDomainAttributes
                                               : help::kPbColumnAttributes),
        model_(model),
        domains_(kind == AttributeKind::kDomain),
        current_(&object) {}

 private:
  void OnInit() override {
    for (int control : {ids::kComment, ids::kInitial, ids::kLabel, ids::kHeader}) {
      DlgSetLimit(window, control, kMaxText);
    }
    DlgSetLimit(window, ids::kWidth, 12);
    DlgSetLimit(window, ids::kHeight, 12);
    DlgFillFromLongRes(window, ids::kKind, long_str::kPbEditKinds);
    // Starts on the last item, which stands for no particular kind, so the style list is not
    // narrowed.
    ItemsSetCurrent(Item(ids::kKind), static_cast<int>(kKindsOfItems.size()) - 1);
    Fill(Item(ids::kInitial), {"Set To Zero", "Set To Null"});
    PbFillCaseCombo(window, ids::kCase);
    Fill(Item(ids::kLabelJustify), {"left", "right"});
    Fill(Item(ids::kHeaderJustify), {"left", "right", "center"});
    Fill(Item(ids::kDataJustify), {"left", "right", "center"});
    // The object combos must be filled before Load, which finds its object through them; the fixed
    // lists above must be there too, as Load only selects among their items.
    FillObjects();
    Load();
    DlgFocusItem(window, ids::kKind);
  }

  void FillObjects() {
    if (domains_) {
      std::vector<std::string> codes;
      for (DictDomain* domain : DomainsOf(model_)) codes.push_back(domain->Code());
      Fill(Item(domain_ids::kDomain), codes);
      Choose(Item(domain_ids::kDomain), current_->Code());
      return;
    }
    std::vector<std::string> tables;
    for (DictTable* table : ModelListOfClass<DictTable>(model_)) tables.push_back(table->Code());
    Fill(Item(ids::kTable), tables);
    // An object that is no column selects the first table.
    const auto* column = ObjCast<DictColumn>(current_);
    Choose(Item(ids::kTable), column ? column->Table().Code() : "");
    // The columns depend on the table chosen just above, and the column can be chosen only once
    // they are listed.
    FillColumns();
    Choose(Item(ids::kColumn), current_->Code());
  }

  // Looked up anew by the code shown, so the combo itself need not hold pointers to tables.
  DictTable* SelectedTable() const {
    return ModelFindByCode<DictTable>(model_, Chosen(Item(ids::kTable)));
  }

  void FillColumns() {
    std::vector<std::string> codes;
    if (DictTable* table = SelectedTable()) {
      for (DictColumn* column : ColumnsOf(*table)) codes.push_back(column->Code());
    }
    Fill(Item(ids::kColumn), codes);
  }

  // A column is sought only within the chosen table, so an equal code in another table is not
  // mistaken for it. Null when there is no such object.
  DictObject* Selected() const {
    if (domains_) return ModelFindByCode<DictDomain>(model_, Chosen(Item(domain_ids::kDomain)));
    DictTable* table = SelectedTable();
    if (!table) return nullptr;
    const std::string code = Chosen(Item(ids::kColumn));
    for (DictColumn* column : ColumnsOf(*table)) {
      if (column->Code() == code) return column;
    }
    return nullptr;
  }

  // 0 means that there is no data type to go by, and FillEntries then offers the formats and rules
  // of all types.
  int TypeClass() const {
    const auto* fields = dynamic_cast<const DictTypeFields*>(current_);
    if (!fields || fields->data_type.empty()) return 0;
    return ToolGenTypeClassCode(model_, fields->data_type);
  }

  // Offers the two fixed entries and then those formats and rules that fit the type of current_,
  // which must therefore be set first. Both lists lose their choices, so callers select again
  // afterwards.
  void FillEntries() {
    const PbLists* lists = PbListsOf(model_);
    const int type = TypeClass();
    std::vector<std::string> formats{kPbNoEntry, kPbDefaultValue};
    std::vector<std::string> rules{kPbNoEntry, kPbDefaultValue};
    if (lists) {
      for (const PbFormat* format : PbFormats(*lists)) {
        if (type == 0 || format->type == type) formats.push_back(format->name);
      }
      for (const PbValidation* rule : PbValidations(*lists)) {
        if (type == 0 || rule->type == type) rules.push_back(rule->name);
      }
    }
    Fill(Item(ids::kFormat), formats);
    Fill(Item(ids::kRule), rules);
  }

  // No selection and an index beyond the table both count as 0.
  int Kind() const {
    const int item = ItemsCurrent(Item(ids::kKind));
    return item < 0 || item >= static_cast<int>(kKindsOfItems.size()) ? 0 : kKindsOfItems[item];
  }

  void FillStyles() {
    std::vector<std::string> styles{kPbNoEntry};
    if (const PbLists* lists = PbListsOf(model_)) {
      for (const PbEditStyle* head : PbEditStyleHeads(*lists)) {
        // The "none" entry stays at the top for every kind, and so is what remains chosen when the
        // wanted style is not in the list.
        if (Kind() == 0 || head->type == Kind()) styles.push_back(head->name);
      }
    }
    Fill(Item(ids::kStyle), styles);
  }

  // Works from the style back to its kind: a check box style sits at index 2 of the table, so item
  // 2 is selected, and FillStyles then lists that kind with the style among them. An empty or
  // unknown name falls back to all kinds and no style.
  void ShowStyle(std::string_view name) {
    const PbLists* lists = PbListsOf(model_);
    const PbEditStyle* style = lists && !name.empty() ? PbEditStyleFind(*lists, name) : nullptr;
    const auto found = style ? std::ranges::find(kKindsOfItems, style->type) : kKindsOfItems.end();
    const int item = found == kKindsOfItems.end() ? static_cast<int>(kKindsOfItems.size()) - 1
                                                  : static_cast<int>(found - kKindsOfItems.begin());
    ItemsSetCurrent(Item(ids::kKind), item);
    FillStyles();
    Choose(Item(ids::kStyle), name);
  }

  void Load() {
    current_ = Selected();
    // With nothing selected the controls keep their contents, but a null current_ stops Store and
    // the buttons from using them.
    if (!current_) return;
    const PbObjectAttributes attributes = PbObjectAttributesRead(*current_);
    // Needs the new current_ for its type and must come before the choices of format and rule
    // below, which it would otherwise reset.
    FillEntries();
    DlgSetText(window, ids::kComment, attributes.comment);
    ShowStyle(attributes.edit_code);
    Choose(Item(ids::kFormat), attributes.format_code);
    Choose(Item(ids::kRule), attributes.valid_code);
    DlgSetText(window, ids::kInitial, attributes.init_value);
    DlgSetText(window, ids::kLabel, attributes.label);
    DlgSetText(window, ids::kHeader, attributes.header);
    DlgSetText(window, ids::kWidth, attributes.width);
    DlgSetText(window, ids::kHeight, attributes.height);
    // A value that is none of the items must not leave the former object's choice there.
    for (const auto& [control, value] : {std::pair{ids::kLabelJustify, &attributes.label_justify},
                                         {ids::kHeaderJustify, &attributes.header_justify},
                                         {ids::kDataJustify, &attributes.data_justify}}) {
      ItemsSetCurrent(Item(control), IndexOf(Item(control), *value));
    }
    DlgSetChecked(window, ids::kBitmap, attributes.bitmap);
    Choose(Item(ids::kCase), attributes.letter_case);
  }

  // Stores what is shown into the object shown. A domain whose values changed hands them to its
  // columns after a question, unless they go to the outside tool.
  enum class ToColumns { kAsk, kLeave };
  void Store(ToColumns to_columns = ToColumns::kAsk) {
    if (!current_) return;
    PbObjectAttributes attributes{.comment = DlgGetText(window, ids::kComment),
                                  .edit_code = OrNone(Chosen(Item(ids::kStyle))),
                                  .format_code = OrNone(Chosen(Item(ids::kFormat))),
                                  .valid_code = OrNone(Chosen(Item(ids::kRule))),
                                  .init_value = DlgGetText(window, ids::kInitial),
                                  .label = DlgGetText(window, ids::kLabel),
                                  .label_justify = Chosen(Item(ids::kLabelJustify)),
                                  .header = DlgGetText(window, ids::kHeader),
                                  .header_justify = Chosen(Item(ids::kHeaderJustify)),
                                  .data_justify = Chosen(Item(ids::kDataJustify)),
                                  .width = DlgGetText(window, ids::kWidth),
                                  .height = DlgGetText(window, ids::kHeight),
                                  .bitmap = DlgIsChecked(window, ids::kBitmap),
                                  .letter_case = Chosen(Item(ids::kCase))};
    // Writes to current_, which after a change of selection is still the object whose values the
    // controls show, not the one the combos name.
    const bool domain_changed = PbObjectAttributesStore(*current_, attributes);
    const auto* domain = ObjCast<DictDomain>(current_);
    if (domain && domain_changed && to_columns == ToColumns::kAsk) {
      ExaAskPropagateDomainValues(window, *domain);
    }
  }

  void OnSelected(int control) override {
    if (control == ids::kTable) {
      // The values still belong to a column of the former table. They are stored first; then the
      // new table's columns are listed, the first is selected, and Load shows it.
      Store();
      FillColumns();
      Load();
    } else if (control == ids::kColumn || control == domain_ids::kDomain) {
      Store();
      Load();
    } else if (control == ids::kKind) {
      // The style chosen before is kept if it also belongs to the new kind; else the list falls
      // back to no style. Nothing is stored until the next Store.
      const std::string kept = Chosen(Item(ids::kStyle));
      FillStyles();
      Choose(Item(ids::kStyle), kept);
    }
  }

  void OnClicked(int control) override {
    if (!current_) return;
    if (control == ids::kStyles) {
      // Read before the editor opens, because Refill empties the list that holds the choice.
      const std::string kept = Chosen(Item(ids::kStyle));
      if (PbEditStyleEditor(window, model_, Kind(), current_))
        Refill(ids::kStyle, kept, kPbEditAttribute);
    } else if (control == ids::kFormats) {
      const std::string kept = Chosen(Item(ids::kFormat));
      if (PbFormatEditor(window, model_)) Refill(ids::kFormat, kept, kPbFormatAttribute);
    } else if (control == ids::kRules) {
      const std::string kept = Chosen(Item(ids::kRule));
      if (PbValidationEditor(window, model_, current_)) Refill(ids::kRule, kept, kPbValidAttribute);
    } else if (control == ids::kValues) {
      // What was typed has to be in the object before the value dialog opens on it, and Load then
      // shows what that dialog changed. If it is not accepted, the controls stay as they are.
      Store();
      ExaStore* store = ExaStoreOf(model_);
      if (!store || !ExaValuesDialog(window, *store, current_->Class(), current_)) return;
      Load();
      // What the attribute values changed of a domain reaches its columns after a question.
      if (const auto* domain = ObjCast<DictDomain>(current_)) {
        ExaAskPropagateDomainValues(window, *domain);
      }
    } else if (control == ids::kReverse) {
      // The tool works on the model, so the shown values are stored first. Load afterwards finds
      // the object again by its code rather than relying on the old pointer.
      Store(ToColumns::kLeave);
      if (ToolGenRevPowerBuilder(window, model_)) Load();
    } else if (control == ids::kGenerate) {
      Store(ToColumns::kLeave);
      ToolGenPowerBuilder(window, model_);
    }
  }

  // After an editor: the kept choice, else what the object holds now.
  // The formats and the rules are filled together: the list that was not edited keeps its choice.
  void Refill(int combo, const std::string& kept, std::string_view attribute) {
    if (combo == ids::kStyle) {
      FillStyles();
    } else {
      const int other = combo == ids::kFormat ? ids::kRule : ids::kFormat;
      // FillEntries resets both lists, so an unedited rule choice would be lost when only the
      // formats were edited, and the other way round.
      const std::string other_kept = Chosen(Item(other));
      FillEntries();
      Choose(Item(other), other_kept);
    }
    // The editor may have renamed or removed the kept entry. Then the object's stored value is
    // tried, and if the list lacks that too, Choose takes the first entry, "none".
    if (IndexOf(Item(combo), kept) >= 0) return Choose(Item(combo), kept);
    Choose(Item(combo),
           ExaGetValue(*current_, attribute, ExaConstantNames::kTranslate).value_or(""));
  }

  bool OnOk() override {
    // Only the object still shown needs storing; the ones before it were stored when the selection
    // moved on.
    Store();
    return true;
  }

  ModelRecord& model_;
  // True when the dialog lists domains; it then has one object combo in place of the table and
  // column pair.
  bool domains_;
  // The object whose values the controls show, or null when the combos name none.
  DictObject* current_;
};

namespace tables = id::pb_table_attributes;

// Ties a radio button to the attribute whose font it brings into the shared font controls.
struct FontChoice {
  int radio;
  const char* attribute;
};
constexpr FontChoice kFonts[] = {{tables::kLabelFont, "PB_LabelFont"},
                                 {tables::kHeaderFont, "PB_HeaderFont"},
                                 {tables::kDataFont, "PB_DataFont"}};

// One set of font controls serves the three fonts of a table, and font_ says which of them is
// shown. The controls must therefore be stored under the old font_ or table_ before either
// changes. Face, size and style changes only redraw the sample until a Store writes them to the
// attribute.
class TableDialog : public DlgProc {
 public:
  TableDialog(ModelRecord& model, DictTable& table)
      : DlgProc(help::kPbTableAttributes), model_(model), table_(&table) {}

 private:
  void OnInit() override {
    DlgSetLimit(window, tables::kComment, kMaxText);
    std::vector<std::string> codes;
    for (DictTable* table : ModelListOfClass<DictTable>(model_)) codes.push_back(table->Code());
    Fill(Item(tables::kTable), codes);
    Choose(Item(tables::kTable), table_->Code());
    Fill(Item(tables::kFace), FontGetFaces());
    std::vector<std::string> sizes;
    for (int size : FontGetSizes()) sizes.push_back(StrFromLong(size));
    Fill(Item(tables::kSize), sizes);
    // Set before Load, because ShowFont asks FontAttribute which attribute to read.
    font_ = tables::kLabelFont;
    DlgSetChecked(window, font_);
    // Made before Load so that the first font shown already reaches the sample; ShowSample does
    // nothing without it.
    MakeSample();
    Load();
    DlgFocusItem(window, tables::kLabelFont);
  }

  // Null as long as font_ is none of the radio buttons, which holds for its initial 0.
  const char* FontAttribute() const {
    for (const FontChoice& choice : kFonts) {
      if (choice.radio == font_) return choice.attribute;
    }
    return nullptr;
  }

  void Load() {
    // Null when the combo names no table; the comment is then emptied and the default font shown.
    table_ = ModelFindByCode<DictTable>(model_, Chosen(Item(tables::kTable)));
    DlgSetText(window, tables::kComment,
               table_
                   ? ExaGetValue(*table_, "PB_Comment", ExaConstantNames::kTranslate).value_or("")
                   : "");
    ShowFont();
  }

  void ShowFont() {
    const std::string text =
        table_ ? ExaGetValue(*table_, FontAttribute(), ExaConstantNames::kTranslate).value_or("")
               : "";
    // An absent value or one that is no font text is shown as this font, in the regular style.
    const FontSpec spec = FontParseSpec(text, FontSizeForm::kPoints)
                              .value_or(FontSpec{.face = "MS Sans Serif", .size = 8});
    ChooseOrAdd(Item(tables::kFace), spec.face);
    ChooseOrAdd(Item(tables::kSize), StrFromLong(spec.size));
    DlgSetChecked(window, tables::kBold, spec.style.Has(FontStyle::kBold));
    DlgSetChecked(window, tables::kItalic, spec.style.Has(FontStyle::kItalic));
    DlgSetChecked(window, tables::kUnderline, spec.style.Has(FontStyle::kUnderline));
    ShowSample();
  }

  // Builds the font from the controls alone, so it also reflects changes not yet stored. A size
  // that is missing or not positive becomes 8.
  FontSpec ShownFont() const {
    FontSpec spec{.face = Chosen(Item(tables::kFace)),
                  .size = StrToLong(Chosen(Item(tables::kSize)))};
    if (spec.size <= 0) spec.size = 8;
    if (DlgIsChecked(window, tables::kBold)) spec.style.Set(FontStyle::kBold);
    if (DlgIsChecked(window, tables::kItalic)) spec.style.Set(FontStyle::kItalic);
    if (DlgIsChecked(window, tables::kUnderline)) spec.style.Set(FontStyle::kUnderline);
    return spec;
  }

  // The sample is the one text of a diagram of its own, drawn in the font shown.
  void MakeSample() {
    constexpr GeoRect kSampleArea{-100000, -50000, 100000, 50000};
    // sample_ points into sample_diagram_, so it must not be used beyond that diagram's life.
    sample_ = &GobjGroupAddMember(*sample_diagram_,
                                  GobjTextCreate(kSampleArea, StrLoadRes(str::kFontSample), {},
                                                 {TextFlag::kCenter, TextFlag::kMiddle}));
    ViewData& view = *ViewGetData(Item(tables::kSample));
    // The view gets a plain pointer, while the dialog object keeps the diagram alive as its owner.
    view.diagram = sample_diagram_.get();
    ViewShowGrid(view, false);
    ViewSetBackColor(view, kWhite);
  }

  // Called on each change of the font controls; without a chosen face the previous sample stays.
  void ShowSample() {
    const FontSpec spec = ShownFont();
    if (spec.face.empty() || !sample_) return;
    GobjTextSetFont(*sample_, FontGet(spec));
    ViewInvalidate(*ViewGetData(Item(tables::kSample)));
  }

  // The comment is stored with the font, except when only the kind of font shown changes.
  enum class Comment { kStore, kLeave };
  void Store(Comment comment) {
    if (!table_) return;
    if (comment == Comment::kStore) {
      ExaSetValue(*table_, "PB_Comment", DlgGetText(window, tables::kComment),
                  ExaConstantNames::kTranslate);
    }
    const FontSpec spec = ShownFont();
    // Without a face no font is written, though the comment above may already have been stored.
    if (spec.face.empty() || !FontAttribute()) return;
    const std::string text = FontFormatSpec(spec, FontSizeForm::kPoints);
    // Equal text is not written again, so looking through the fonts without changing them leaves
    // stored values untouched.
    if (ExaGetValue(*table_, FontAttribute(), ExaConstantNames::kTranslate) == text) return;
    ExaSetValue(*table_, FontAttribute(), text, ExaConstantNames::kTranslate);
  }

  void OnSelected(int control) override {
    if (control == tables::kTable) {
      // table_ is still the former table here, so its comment and font go to the right object
      // before Load switches.
      Store(Comment::kStore);
      Load();
    }
    if (control == tables::kFace || control == tables::kSize) ShowSample();
  }

  void OnClicked(int control) override {
    for (const FontChoice& choice : kFonts) {
      if (control != choice.radio) continue;
      // Store must run while font_ still names the old button. With a bold label font shown, a
      // click on the header button writes bold to "PB_LabelFont"; in the other order it would land
      // in "PB_HeaderFont".
      Store(Comment::kLeave);
      font_ = control;
      ShowFont();
    }
    if (control == tables::kBold || control == tables::kItalic || control == tables::kUnderline) {
      ShowSample();
    }
    if (control == tables::kValues && table_) {
      // Stored first so that the value dialog starts from what is shown; its changes are loaded
      // only when it succeeds.
      Store(Comment::kStore);
      ExaStore* store = ExaStoreOf(model_);
      if (store && ExaValuesDialog(window, *store, ObjClass::kTable, table_)) Load();
    }
    if (control == tables::kReverse) {
      // The tool works from the model, so pending edits go in first. Load then looks the table up
      // again by its code and shows what came back.
      Store(Comment::kStore);
      if (ToolGenRevPowerBuilder(window, model_)) Load();
    }
    if (control == tables::kGenerate) {
      Store(Comment::kStore);
      ToolGenPowerBuilder(window, model_);
    }
  }

  bool OnOk() override {
    Store(Comment::kStore);
    return true;
  }

  ModelRecord& model_;
  DictTable* table_;
  // The control id of the selected radio button, not an index; 0 until OnInit.
  int font_ = 0;
  std::unique_ptr<GobjContainer> sample_diagram_ = GobjContainerCreate();
  // Null until MakeSample has run, which ShowSample checks.
  TextSymbol* sample_ = nullptr;
};

// The dialogs edit the attributes that the PowerBuilder file defines. A model that lacks them takes
// them first, as reverse engineering does, or else nothing typed in the dialog would be kept.
void TakeDefinitions(Window owner, ModelRecord& model) {
  // The definitions go to the root model. The result is dropped on purpose: the dialog opens
  // whether or not they could be loaded.
  static_cast<void>(ExaLoadNamedFile(owner, ModelGetRoot(model), kPowerBuilderAttributes));
}

// Shared by columns and domains. Without an attribute store there is nothing to edit, so no dialog
// opens and the result is false, the same as for a cancelled one.
bool RunFor(Window owner, DictObject& object, AttributeKind kind) {
  ModelRecord& model = object.Model();
  if (!ExaStoreOf(model)) return false;
  TakeDefinitions(owner, model);
  AttributeDialog dialog(model, object, kind);
  const DialogId id =
      kind == AttributeKind::kDomain ? dlg::kPbDomainAttributes : dlg::kPbColumnAttributes;
  return DlgRunModal(owner, id, dialog) == kDlgAccepted;
}

}  // namespace

bool PbTableAttrDialog(Window owner, DictObject& table) {
  auto* shown = ObjCast<DictTable>(&table);
  if (!shown || !ExaStoreOf(table.Model())) return false;
  TakeDefinitions(owner, table.Model());
  // The setting outlives the dialog, so it is remembered, switched off while the dialog runs and
  // put back afterwards. The early return stands before the change, so it needs no restoring.
  const bool wysiwyg = FontGetWysiwyg();
  FontSetWysiwyg(false);
  TableDialog dialog(table.Model(), *shown);
  const int result = DlgRunModal(owner, dlg::kPbTableAttributes, dialog);
  FontSetWysiwyg(wysiwyg);
  return result == kDlgAccepted;
}

bool PbColumnAttrDialog(Window owner, DictObject& column) {
  return RunFor(owner, column, AttributeKind::kColumn);
}

bool PbDomainAttrDialog(Window owner, DictObject& domain) {
  return RunFor(owner, domain, AttributeKind::kDomain);
}
