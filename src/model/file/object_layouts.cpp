/*
 * Builds the table that ties the sections of a model file to the objects in memory. A column pairs
 * a cell format with a getter, mostly a setter too, and a rule for when its value is taken on
 * open, merge, regenerate or paste. Small builders make single columns, the functions named after
 * a class string them together, and Section puts the state and two ids in front. MakeSections
 * gathers the sections, then lets NameEnds tie link columns to the sections they point at.
 * Relations are stored as ids, so setters depend on the id maps filled while the same data is
 * being read.
 */
#include "model/file/object_layouts.h"

#include <algorithm>

#include "foundation/id_map.h"
#include "foundation/text.h"
#include "model/business_rules.h"
#include "model/physical.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/query/sql/query_text.h"

namespace {

using enum Take;
using Fields = std::vector<ObjectField>;

// Each is {open, merge, regenerate, paste}.
constexpr Takes kAlways{kYes, kYes, kYes, kYes};
constexpr Takes kWhenGiven{kGiven, kGiven, kGiven, kGiven};
// Section gives this to both id columns, so an object that is merged, regenerated or pasted does
// not take over the ids stored in its row.
constexpr Takes kOnlyOpened{kYes, kNo, kNo, kNo};
// What stays within the history of one model.
constexpr Takes kOwnModel{kYes, kNo, kYes, kNo};
// Merging is the one way of reading that leaves such a value alone, as with the numbers of tables,
// columns and views.
constexpr Takes kUnlessMerged{kYes, kNo, kYes, kYes};
// What a conceptual model decides for the objects that are generated from it.
constexpr Takes kUnlessGenerated{kYes, kYes, kIfNew, kYes};

constexpr CellFormat kNameCell = Chars(kMaxNameLength);
// State applies this mask both when it writes and when it reads, so a flag missing here is neither
// stored nor accepted from a file.
constexpr Flags<ObjFlag> kStoredFlags{ObjFlag::kNew, ObjFlag::kModified, ObjFlag::kDeleted,
                                      ObjFlag::kHidden};

// ---- From a cell to a field ----

int32_t NumberIn(const DataTblCell& cell) { return static_cast<int32_t>(cell.number); }

// Field picks among these overloads by the type of the member. A new one has to stand above Field:
// declared below it, it would not be seen there, and the template for numbers could be chosen
// instead without a word.
void Assign(std::string& field, const DataTblCell& cell) { field = cell.bytes; }
void Assign(RareText& field, const DataTblCell& cell) { field = cell.bytes; }
void Assign(SharedText& field, const DataTblCell& cell) { field = cell.bytes; }

// Takes whatever has no overload of its own. A plain function wins over a template that matches
// equally well, which is how texts, RefRule and RuleType stay out of here.
template <typename Number>
void Assign(Number& field, const DataTblCell& cell) {
  // Nothing checks the range: a number too wide for the field is narrowed by the cast, and for a
  // bool whatever is not zero becomes true.
  field = static_cast<Number>(NumberIn(cell));
}

// A number that is none of the choices leaves the field as it is.
template <typename Enum>
void AssignChoice(Enum& field, const DataTblCell& cell, Enum first, Enum last) {
  const auto choice = static_cast<Enum>(NumberIn(cell));
  // Both ends count as valid. A refused number raises no error, so the object simply keeps what it
  // had, for instance the value it was created with.
  if (choice >= first && choice <= last) field = choice;
}

// The two names are the ends of the accepted range, so a rule added outside them would be ignored
// on reading until the range here is widened.
void Assign(RefRule& field, const DataTblCell& cell) {
  AssignChoice(field, cell, RefRule::kRestrict, RefRule::kSetNull);
}

// Needs the same care as RefRule: the types have to lie between these two values without foreign
// numbers among them.
void Assign(RuleType& field, const DataTblCell& cell) {
  AssignChoice(field, cell, RuleType::kDefinition, RuleType::kFormula);
}

// The record that holds a field: the object itself, one of its bases or its checks.
template <typename T, typename Holder>
Holder& HolderIn(const DictObject& object) {
  // Getters and setters share this one path, hence the cast from const; only setters write through
  // it, and they are handed an object that is not const. The cast to T is unchecked, so a field
  // may only be used on objects of the class it was built for.
  T& record = static_cast<T&>(const_cast<DictObject&>(object));
  if constexpr (std::is_same_v<Holder, DictChecks>) {
    // The checks are a member of the object and not a base, so a pointer to one of their members
    // needs this record and cannot be applied to the object.
    return record.checks;
  } else {
    return record;
  }
}

// `T` is the object's class, for a member that it has from another record.
template <typename T = void, typename Value, typename Holder>
ObjectField Field(std::string_view tag, CellFormat format, Value Holder::*member,
                  Takes takes = kAlways) {
  // Without T, the class in the member pointer serves for both: &DictIndex::cluster gives
  // HolderIn<DictIndex, DictIndex>. With T they differ: Field<DictColumn> with &DictChecks::unit
  // gives HolderIn<DictColumn, DictChecks>, which goes from the object to the column and on to its
  // checks. T is needed there because DictChecks alone does not tell which object holds it.
  constexpr auto holder = HolderIn<std::conditional_t<std::is_void_v<T>, Holder, T>, Holder>;
  ObjectField field{
      {tag, format},
      [member](const DictObject& object) { return CellValue(holder(object).*member); },
      [member](DictObject& object, const DataTblCell& cell) {
        // The overload is settled when the template is compiled, from the member's type; the cell
        // format plays no part in it.
        Assign(holder(object).*member, cell);
      },
      takes};
  if constexpr (std::is_same_v<Value, std::string>) {
    // Text members also offer a view of the object's own bytes, which spares building a cell. The
    // view lasts only as long as the member stays unchanged.
    field.text = [member](const DictObject& object) -> std::string_view {
      return holder(object).*member;
    };
  } else if constexpr (std::is_same_v<Value, RareText> || std::is_same_v<Value, SharedText>) {
    field.text = [member](const DictObject& object) -> std::string_view {
      return (holder(object).*member).str();
    };
  }
  return field;
}

// ---- Columns that several sections have ----

ObjectField State(Takes takes = kOwnModel) {
  return {{kStateTag, kShortCell},
          [](const DictObject& object) { return object.flags & kStoredFlags; },
          [](DictObject& object, const DataTblCell& cell) {
            // This replaces the whole flag word, so flags outside the mask are cleared on the
            // object as well, not kept.
            object.flags = Flags<ObjFlag>::FromBits(NumberIn(cell)) & kStoredFlags;
          },
          takes};
}

// Goes through Text and SetText instead of a member pointer, with the captured choice telling name
// from code, so one builder serves both columns.
ObjectField NameOrCode(std::string_view tag, ObjText which, Takes takes) {
  ObjectField field{
      {tag, kNameCell},
      [which](const DictObject& object) { return object.Text(which); },
      [which](DictObject& object, const DataTblCell& cell) { object.SetText(which, cell.bytes); },
      takes};
  field.text = [which](const DictObject& object) -> std::string_view { return object.Text(which); };
  return field;
}

ObjectField Name(Takes takes = kAlways) { return NameOrCode("NAME", ObjText::kName, takes); }
ObjectField Code(Takes takes = kAlways) { return NameOrCode("CODE", ObjText::kCode, takes); }

template <typename T>
ObjectField Label(Takes takes = kWhenGiven) {
  return Field("LABL", Chars(kMaxLabelLength), &T::label, takes);
}

ObjectField Description(Takes takes = kWhenGiven) {
  return Field("DESC", kTextCell, &DictObject::description, takes);
}

ObjectField Annotation(Takes takes = kWhenGiven) {
  return Field("NOTE", kTextCell, &DictObject::annotation, takes);
}

template <typename T>
ObjectField Options() {
  return Field("OPTS", kTextCell, &T::options, kWhenGiven);
}

ObjectField Number(Takes takes = kOwnModel) {
  return Field("NUMR", kLongCell, &DictObject::number, takes);
}

// The readers resolve these themselves, before there is an object.
ObjectField End(std::string_view tag, DictObject* (DictLink::*end)() const) {
  // There is a getter but no setter. Writing reads the id straight through the end, so the object
  // must be a link and the chosen end must be there.
  return {{tag, kLongCell},
          [end](const DictObject& link) { return (link.AsLink()->*end)()->persistent_id; }};
}

// The tag must be the very one that the section lists among its ends, since NameEnds finds the
// column by comparing the two.
ObjectField First(std::string_view tag) { return End(tag, &DictLink::First); }
ObjectField Second(std::string_view tag) { return End(tag, &DictLink::Second); }

// The left side is taken by value and handed on, so a chain of additions keeps appending to its
// own list. Order is kept, and it becomes the order of the columns in the layout.
Fields operator+(Fields fields, const Fields& more) {
  fields.insert(fields.end(), more.begin(), more.end());
  return fields;
}

template <typename T>
Fields Texts() {
  return {Name(), Code(), Label<T>(), Description(), Annotation()};
}

// An object that has no database code yet is written with its code, which opening would give it.
template <typename T>
ObjectField DatabaseCode(Takes takes) {
  ObjectField field = Field<T>("COBJ", kNameCell, &DictOrigin::database_code, takes);
  // Replaces the getter that Field made, while the setter still stores the cell in the database
  // code itself. With an empty database code and the code CLIENT, the cell written is CLIENT.
  field.get = [](const DictObject& object) {
    const std::string& code = static_cast<const T&>(object).database_code;
    return CellValue(code.empty() ? object.Code() : code);
  };
  // The text view made by Field still shows the bare member, which is empty just where the getter
  // answers with the code. The flag marks that the two can differ.
  field.gets_text_as_is = false;
  return field;
}

template <typename T>
Fields Origin(Takes takes) {
  return {Field<T>("SOID", kLongCell, &DictOrigin::source_id, takes),
          Field<T>("TOBJ", kShortCell, &DictOrigin::source_class, takes), DatabaseCode<T>(takes)};
}

// The first three columns live in the type fields and the rest in the checks; T leads to both.
// Only the rule for the list of values is left to the caller, because domains and columns differ
// in it on regeneration.
template <typename T>
Fields TypeAndChecks(Takes values) {
  return {
      Field<T>("DTTP", Chars(kMaxDataTypeLength), &DictTypeFields::data_type, kUnlessGenerated),
      Field<T>("MLEN", kLongCell, &DictTypeFields::length, kUnlessGenerated),
      Field<T>("PREC", Digits(2), &DictTypeFields::precision, kUnlessGenerated),
      Field<T>("UNIT", Chars(kMaxUnitLength), &DictChecks::unit),
      Field<T>("FRMT", Chars(kMaxFormatLength), &DictChecks::format, {kYes, kYes, kIfBlank, kYes}),
      Field<T>("LVAL", Chars(kMaxBoundLength), &DictChecks::minimum),
      Field<T>("HVAL", Chars(kMaxBoundLength), &DictChecks::maximum),
      Field<T>("DVAL", Chars(kMaxDefaultLength), &DictChecks::default_value),
      Field<T>("UPPR", kYesNoCell, &DictChecks::upper_case),
      Field<T>("LOWR", kYesNoCell, &DictChecks::lower_case),
      Field<T>("NMDF", kYesNoCell, &DictChecks::cannot_modify),
      Field<T>("VALS", kTextCell, &DictChecks::values, values),
      Field<T>("CRUL", kTextCell, &DictChecks::client_rule, kWhenGiven),
      Field<T>("SRUL", kTextCell, &DictChecks::server_rule, kWhenGiven),
  };
}

// ---- Columns that are not simply a field ----

ObjectField OwningModel() {
  // Written only: on reading, the model is handed to the function that creates the table, so the
  // cell has nothing to set.
  return {{"MODL", kLongCell},
          [](const DictObject& object) { return object.Model().persistent_id; }};
}

ObjectField ColumnDomain() {
  return {{"DOMN", kLongCell, IdUse::kNames, "ORVDOMN"},
          [](const DictObject& column) {
            const DictDomain* domain = ObjCast<DictColumn>(&column)->domain.Get();
            // Zero stands for a column without a domain.
            return domain ? domain->persistent_id : 0;
          },
          [](DictObject& column, const DataTblCell& cell) {
            // The lookup goes by persistent id, the one the getter writes. An id that finds no
            // domain leaves the column as it is, so reading can set a domain but not take one
            // away.
            auto* domain = IdMapFind2<DictDomain>(NumberIn(cell));
            if (domain) ObjCast<DictColumn>(&column)->domain = domain;
          },
          kAlways,
          /*built=*/true};
}

ObjectField ViewObjects() {
  return {{"LOBJ", kTextCell, IdUse::kNamesEach, kIdTag},
          [](const DictObject& view) {
            return ObjListToBlock(ObjCast<DictView>(&view)->objects.All());
          },
          [](DictObject& view, const DataTblCell& cell) {
            PtrList<DictObject> objects = ObjListFromBlock(cell.bytes).All();
            // Only tables, references and views may belong to a view. A block that names a table
            // and a rule leaves just the table.
            std::erase_if(objects, [](const DictObject* object) {
              return !ObjCast<DictTable>(object) && !ObjCast<DictReference>(object) &&
                     !ObjCast<DictView>(object);
            });
            // When nothing usable is left, the view keeps the objects it had instead of being
            // emptied.
            if (!objects.empty()) ObjCast<DictView>(&view)->objects = objects;
          },
          kAlways,
          /*built=*/true};
}

// The view holds its query parsed while the file holds SQL, so both directions convert. The text
// exists only once it is built, which is why this column offers no direct view of it.
ObjectField ViewQuery() {
  return {{"QURY", kTextCell},
          [](const DictObject& view) {
            return QryBuildSql(ObjCast<DictView>(&view)->query, QrySqlText::kWhole);
          },
          [](DictObject& view, const DataTblCell& cell) {
            ObjCast<DictView>(&view)->query = QryParseSql(cell.bytes);
          },
          kWhenGiven,
          /*built=*/true};
}

ObjectField RuleObjects(Takes takes) {
  return {
      {"LOBJ", kTextCell, IdUse::kNamesEach, kIdTag},
      [](const DictObject& rule) { return ObjListToBlock(ObjectsOf(*ObjCast<DictRule>(&rule))); },
      [](DictObject& rule, const DataTblCell& cell) {
        const ObjList objects = ObjListFromBlock(cell.bytes);
        // As with views, a list in which no living object is found changes nothing.
        if (!objects.Empty()) DictRuleSetObjects(*ObjCast<DictRule>(&rule), objects);
      },
      takes,
      /*built=*/true};
}

// ---- The columns of each section, after its state and its two ids ----

Fields ModelFields() {
  // Every rule used for the model's own columns ends in kNo, so pasting objects never alters the
  // record of the model that receives them.
  constexpr Takes kIdentity{kYes, kIfNew, kNo, kNo};
  constexpr Takes kFillsBlank{kYes, kIfBlank, kGiven, kNo};
  return {
      Name(kIdentity),
      Code(kIdentity),
      Label<ModelRecord>(kFillsBlank),
      Description(kFillsBlank),
      Annotation(kFillsBlank),
      Field("OPTS", kTextCell, &ModelRecord::options, {kGiven, kGiven, kGiven, kNo}),
      Field("DBMS", kNameCell, &ModelRecord::dbms_name, kOnlyOpened),
      Field("FILE", kNameCell, &ModelRecord::def_file, kOnlyOpened),
      Field("HEAD", kTextCell, &ModelRecord::begin_script, kOwnModel),
      Field("FOOT", kTextCell, &ModelRecord::end_script, kOwnModel),
      Field("POID", kLongCell, &ModelRecord::project_id, kOnlyOpened),
      Field("PNAM", kNameCell, &ModelRecord::project_name, kOnlyOpened),
      Field("PCOD", kNameCell, &ModelRecord::project_code, kOnlyOpened),
      Field("USER", kNameCell, &ModelRecord::author, kOnlyOpened),
      Field("VERS", Chars(kMaxVersionLength), &ModelRecord::version, kOnlyOpened),
      Field("CDAT", kDateCell, &ModelRecord::creation_date, {kGiven, kNo, kYes, kNo}),
      Field("MDAT", kDateCell, &ModelRecord::modification_date, {kGiven, kNo, kNo, kNo}),
      Field("EDAT", kDateCell, &ModelRecord::third_date, kOwnModel),
      Field("ACCS", kShortCell, &ModelRecord::access, kOnlyOpened),
      Number(),
  };
}

Fields DomainFields() {
  // A domain has a source id of its own but neither source class nor database code, so Origin does
  // not fit here.
  return Fields{Name(kUnlessGenerated), Code(kUnlessGenerated)} +
         TypeAndChecks<DictDomain>({kYes, kYes, kGiven, kYes}) +
         Fields{Field("SOID", kLongCell, &DictDomain::source_id, kOnlyOpened)};
}

Fields TableFields() {
  return Fields{OwningModel(),
                Name(kUnlessGenerated),
                Code(kUnlessGenerated),
                Label<DictTable>(),
                Description(),
                Annotation(),
                Field("NBRC", kLongCell, &DictTable::row_count, {kYes, kNo, kIfNew, kYes})} +
         Origin<DictTable>(kOnlyOpened) +
         Fields{Options<DictTable>(),
                Field("PKOP", kTextCell, &DictTable::primary_key_options, kWhenGiven),
                Number(kUnlessMerged)};
}

Fields ColumnFields() {
  return Texts<DictColumn>() + Fields{First("TABL"), ColumnDomain()} +
         TypeAndChecks<DictColumn>(kWhenGiven) +
         Fields{Field("PRIM", kYesNoCell, &DictColumn::primary, kUnlessGenerated),
                Field("FORN", kYesNoCell, &DictColumn::foreign, kUnlessGenerated),
                Field("MAND", kYesNoCell, &DictColumn::mandatory),
                Field("DISP", kYesNoCell, &DictColumn::displayed)} +
         Origin<DictColumn>(kOnlyOpened) + Fields{Number(kUnlessMerged)};
}

// References have no label, so Texts cannot be used. Their origin is also taken on regeneration,
// whereas that of tables and columns is taken only on opening.
Fields ReferenceFields() {
  constexpr Takes kText{kYes, kGiven, kYes, kYes};
  return Fields{Name(),
                Code(),
                Description(kText),
                Annotation(kText),
                First("TABL1"),
                Second("TABL2"),
                Field("URUL", kYesNoCell, &DictReference::update_rule),
                Field("DRUL", kYesNoCell, &DictReference::delete_rule),
                Field("MAND", kYesNoCell, &DictReference::mandatory, {kYes, kYes, kIfBlank, kYes}),
                Field("CPRT", kYesNoCell, &DictReference::change_parent_allowed)} +
         Origin<DictReference>(kOwnModel) + Fields{Number()};
}

Fields IndexFields() {
  // An index is written without a name or descriptive texts. Its database code is a plain field:
  // unlike DatabaseCode, an empty one is written empty.
  return {Code(),
          First("TABL"),
          Field("PRIM", kYesNoCell, &DictIndex::primary),
          Field("FORN", kYesNoCell, &DictIndex::foreign),
          Field("UNIQ", kYesNoCell, &DictIndex::unique, kUnlessGenerated),
          Field("CLUS", kYesNoCell, &DictIndex::cluster),
          Options<DictIndex>(),
          Field("COBJ", kNameCell, &DictIndex::database_code, {kYes, kNo, kGiven, kNo}),
          Number()};
}

Fields ProcedureFields() {
  return Texts<DictProcedure>() + Fields{Field("TEXT", kTextCell, &DictProcedure::text, kWhenGiven),
                                         Field("FUNC", kYesNoCell, &DictProcedure::is_function),
                                         Number()};
}

Fields ViewFields() {
  return Texts<DictView>() + Fields{ViewObjects(),
                                    ViewQuery(),
                                    Field("UPDT", kYesNoCell, &DictView::updatable),
                                    Field("GENE", kYesNoCell, &DictView::generate),
                                    Field("CHCK", kYesNoCell, &DictView::with_check_option),
                                    Number(kUnlessMerged)};
}

Fields RuleFields() {
  // Regeneration goes by the rule's flag word for these.
  constexpr Takes kFlagged{kGiven, kGiven, kNo, kGiven};
  // The last two origin columns are members of the rule itself, and COBJ holds its source code
  // here, not a database code as it does for tables.
  return {Name(),
          Code(),
          Label<DictRule>(),
          Description(kFlagged),
          Annotation(kFlagged),
          Field("TYPE", kShortCell, &DictRule::type),
          Field("FLAG", kShortCell, &DictRule::flag),
          Field("CEXP", kTextCell, &DictRule::client_expression, kFlagged),
          Field("SEXP", kTextCell, &DictRule::server_expression, kFlagged),
          RuleObjects(kFlagged),
          Field("SOID", kLongCell, &DictRule::source_id, kOnlyOpened),
          Field("COBJ", kNameCell, &DictRule::source_code, kOnlyOpened),
          Number()};
}

Fields OptionSetFields() {
  // All members used here belong to DictOptionSet, which lets tablespaces and storages share these
  // columns although each has its own section.
  return Texts<DictOptionSet>() + Fields{Options<DictOptionSet>(), Number()};
}

// ---- The sections ----

ObjectSection Section(ObjClass class_id, std::string_view name, const Fields& own_fields,
                      Takes state = kOwnModel) {
  // The tag of the persistent id is the section's name without its first three letters: ORVTABL
  // gives TABL.
  ObjectSection section{class_id, {name}, name.substr(std::string_view("ORV").size())};
  // The order is fixed: state, id, persistent id, then the section's own columns from place 3 on.
  // kIdColumn and kPersistentIdColumn index into this list, so nothing may be put in front or
  // between.
  section.fields =
      Fields{State(state), Field(kIdTag, kLongCell, &DictObject::id, kOnlyOpened),
             Field(section.id_tag, kLongCell, &DictObject::persistent_id, kOnlyOpened)} +
      own_fields;
  // The model's id is of another kind, which no row names; its persistent one, like those of the
  // objects, an attribute value names.
  section.fields[kPersistentIdColumn].column.ids = IdUse::kGives;
  // Persistent ids are told apart by section, so the domain column of ORVCOLN can name the kind
  // ORVDOMN and mean only domains.
  section.fields[kPersistentIdColumn].column.kind = name;
  if (class_id != ObjClass::kModel) {
    section.fields[kIdColumn].column.ids = IdUse::kGives;
    // Plain ids share one kind across all classes, which is what lets a single LOBJ list name
    // tables, references and views together.
    section.fields[kIdColumn].column.kind = kIdTag;
  }
  // The layout gets copies, so the id uses must be set before this loop. A later change to a
  // field's column would not reach the layout, and NameEnds therefore works on the layout itself.
  for (const ObjectField& field : section.fields) section.layout.columns.push_back(field.column);
  return section;
}

// T is deduced from the create function, so the section's class always agrees with what its rows
// create. The link ends are ignored, as these sections have none.
template <typename T>
ObjectSection Objects(std::string_view name, T& (*create)(ModelRecord&), const Fields& fields) {
  ObjectSection section = Section(T::kClass, name, fields);
  section.create = [create](ModelRecord& model, const LinkEndObjects&) -> T& {
    return create(model);
  };
  return section;
}

// Gives lookups for different classes one common signature, so that a link end can store whichever
// it needs.
template <typename T>
DictObject* FindEnd(int32_t id) {
  return IdMapFind2<T>(id);
}

template <typename T>
ObjectSection TableParts(std::string_view name, T& (*create)(DictTable&), const Fields& fields,
                         RowOrder order = RowOrder::kModel) {
  ObjectSection section = Section(T::kClass, name, fields);
  // The zero is only a start value: NameEnds puts in the real place of the TABL column, which the
  // given fields must therefore contain.
  section.ends = {{"TABL", ObjClass::kTable, 0, FindEnd<DictTable>}};
  section.order = order;
  section.create = [create](ModelRecord&, const LinkEndObjects& ends) -> T& {
    // The table has to be found before this is called, since it is dereferenced at once.
    return create(*ObjCast<DictTable>(ends[0]));
  };
  return section;
}

template <typename T, typename A, typename B>
ObjectSection Links(std::string_view name, T& (*create)(A&, B&), std::string_view first_tag,
                    std::string_view second_tag, const Fields& fields, RowOrder order,
                    Takes state = kOwnModel) {
  ObjectSection section = Section(T::kClass, name, fields, state);
  // The order of the ends is the order of the arguments to create: for ORVCIDX, ends[0] is the
  // index and ends[1] the column. Swapped tags would look up each id in the wrong class.
  section.ends = {{first_tag, A::kClass, 0, FindEnd<A>}, {second_tag, B::kClass, 0, FindEnd<B>}};
  section.order = order;
  section.create = [create](ModelRecord&, const LinkEndObjects& ends) -> T& {
    return create(*ObjCast<A>(ends[0]), *ObjCast<B>(ends[1]));
  };
  return section;
}

// The columns of a link's ends name the persistent ids that the section of their class gives.
void NameEnds(std::vector<ObjectSection>& sections) {
  for (ObjectSection& section : sections) {
    for (LinkEndColumn& end : section.ends) {
      // The result is used without a test, so the class of each end must have a section in this
      // list.
      const auto target = std::ranges::find(sections, end.class_id, &ObjectSection::class_id);
      std::vector<SectionColumn>& columns = section.layout.columns;
      for (int place = 0; place < ListCount(columns); ++place) {
        SectionColumn& column = columns[place];
        if (column.tag != end.tag) continue;
        // Keeps tag and format and adds what the id refers to: both COLN1 and COLN2 of ORVCCOL end
        // up naming ORVCOLN.
        column = {column.tag, column.format, IdUse::kNames, target->layout.name};
        // Places count from the start of the row. In ORVCOLN, TABL follows three leading columns
        // and five texts, so its place is 8; in ORVINDX, only the code comes between, so it is 4.
        end.place = place;
      }
    }
  }
}

// Sections stand after those that their link ends and the domain column name: columns after
// domains and tables, joins after references and column pairs. Going down the list thus meets an
// object before the links to it; a new section should keep to this.
std::vector<ObjectSection> MakeSections() {
  using enum RowOrder;
  // For the state and number of index and key columns: a merge or paste leaves both as the new
  // link has them.
  constexpr Takes kNewMember{kYes, kNo, kIfNew, kNo};
  std::vector<ObjectSection> sections{
      Section(ObjClass::kModel, "ORVMODL", ModelFields()),
      Objects("ORVDOMN", DictNewDomain, DomainFields()),
      Objects("ORVTABL", DictNewTable, TableFields()),
      TableParts("ORVCOLN", DictNewColumn, ColumnFields(), kByOwner),
      Links("ORVREFR", DictNewReference, "TABL1", "TABL2", ReferenceFields(), kModel),
      Links("ORVCCOL", DictNewColumnPair, "COLN1", "COLN2", {First("COLN1"), Second("COLN2")},
            kModel, kOnlyOpened),
      Links<DictJoin, DictReference, DictColumnPair>(
          "ORVCREF", DictNewJoin, "REFR", "CCOL",
          {First("REFR"), Second("CCOL"), Number(kOnlyOpened)}, kByOwner, kOnlyOpened),
      TableParts("ORVINDX", DictNewIndex, IndexFields()),
      Links("ORVCIDX", DictNewIndexColumn, "INDX", "COLN",
            {First("INDX"), Second("COLN"), Field("ASCD", kYesNoCell, &DictIndexColumn::ascending),
             Number(kNewMember), Field("PRFX", kShortCell, &DictIndexColumn::prefix_length)},
            kByOwner, kNewMember),
      TableParts("ORVAKEY", DictNewAltKey,
                 {Name(), Code(), First("TABL"), Options<DictAltKey>(), Number()}),
      Links("ORVCKEY", DictNewAltKeyColumn, "AKEY", "COLN",
            {First("AKEY"), Second("COLN"), Number(kNewMember)}, kByOwner, kNewMember),
      Objects("ORVPROC", DictNewProcedure, ProcedureFields()),
      Objects("ORVVIEW", DictNewView, ViewFields()),
      Objects("ORVRULE", DictNewRule, RuleFields()),
      Objects("ORVTSPC", DictNewTablespace, OptionSetFields()),
      Objects("ORVSTOR", DictNewStorage, OptionSetFields()),
  };
  // Has to wait until the list is complete, because ends are resolved by searching it.
  NameEnds(sections);
  return sections;
}

}  // namespace

const std::vector<ObjectSection>& ObjectSections() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // reference and to the sections in it.
  static const std::vector<ObjectSection> sections = MakeSections();
  return sections;
}

// Writes plain ids, not persistent ones, one to a line: objects 12 and 15 give 12, a line break
// and 15. No objects give an empty text. The pointers must not be null.
std::string ObjListToBlock(const std::vector<DictObject*>& objects) {
  std::vector<std::string> ids;
  for (const DictObject* object : objects) ids.push_back(StrFromLong(object->id));
  return StrJoin(ids, kCrLf);
}

// The counterpart of ObjListToBlock. Ids mean something only through the map of plain ids in force
// at the time, so call it while that map still belongs to the data being read.
ObjList ObjListFromBlock(std::string_view block) {
  ObjList objects;
  for (const std::string& line : StrLines(block)) {
    auto* object = IdMapFind1<DictObject>(StrToLong(line));
    // Lines that find no object, or a deleted one, are passed over: 12, 99 and 15 with 99 unknown
    // give the objects of 12 and 15. Callers thus see an empty list both for an empty block and
    // for one where nothing was found.
    if (object && !object->IsDeleted()) objects.Add(*object);
  }
  return objects;
}
