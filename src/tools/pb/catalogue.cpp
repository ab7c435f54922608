/*
 * Reads, writes, deletes and compares the rows of the pbcat tables over ODBC. PbCatProbeServer has
 * to run first on a context: the flags it sets decide how names are prefixed, whether rows are
 * found by id or by name, and how texts compare. Four tables are described by layouts, from which
 * the select lists, the inserts and the decoding of fetched rows are all derived; pbcattbl is
 * handled by hand because of its fonts. A select, insert or delete that the server refuses is
 * reported where it fails and sets the stop mark in the context.
 */
#include "tools/pb/catalogue.h"

#include <algorithm>
#include <cstdint>
#include <variant>

#include "dbms/odbc/connection.h"
#include "dbms/odbc/statement.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "res/dbms/rev/odbc_run.h"
#include "res/tools/pb/catalogue.h"
#include "res/tools/tools.h"
#include "ui/message_box.h"

namespace {

// One column of a catalogue table and the field of the row that holds it.
template <typename Row>
struct Field {
  const char* column;
  // The alternative held here decides how the column is treated: texts are cut and trimmed,
  // numbers may be empty.
  std::variant<std::string Row::*, PbCatNumber Row::*> member;
  // Applied when a row is read. ValuesOf sends a text at its full length, so a writer has to keep
  // to the column's width itself. Number fields leave it at 0.
  std::size_t limit = 0;  // of a text
};

template <typename Row>
struct Layout {
  const char* table;
  // The order counts: it is the order of the select list, of the insert list and of the
  // parameters, and RowFrom finds a column by its place in it.
  std::vector<Field<Row>> fields;
};

// The fonts are fields of nested records, which a member pointer cannot reach; they go by hand.
constexpr const char* kFontPrefixes[] = {"pbd_", "pbh_", "pbl_"};

// A column added here joins the selects and inserts by itself, but not PbCatColRowEqual, which
// names its members one by one.
const Layout<PbCatColRow> kColumns{
    "pbcatcol", {{"pbc_tnam", &PbCatColRow::tnam, 129}, {"pbc_tid", &PbCatColRow::tid},
                 {"pbc_ownr", &PbCatColRow::ownr, 129}, {"pbc_cnam", &PbCatColRow::cnam, 129},
                 {"pbc_cid", &PbCatColRow::cid},        {"pbc_labl", &PbCatColRow::labl, 254},
                 {"pbc_lpos", &PbCatColRow::lpos},      {"pbc_hdr", &PbCatColRow::hdr, 254},
                 {"pbc_hpos", &PbCatColRow::hpos},      {"pbc_jtfy", &PbCatColRow::jtfy},
                 {"pbc_mask", &PbCatColRow::mask, 31},  {"pbc_case", &PbCatColRow::pcase},
                 {"pbc_hght", &PbCatColRow::hght},      {"pbc_wdth", &PbCatColRow::wdth},
                 {"pbc_ptrn", &PbCatColRow::ptrn, 31},  {"pbc_bmap", &PbCatColRow::bmap, 1},
                 {"pbc_init", &PbCatColRow::init, 254}, {"pbc_cmnt", &PbCatColRow::cmnt, 254},
                 {"pbc_edit", &PbCatColRow::edit, 31},  {"pbc_tag", &PbCatColRow::tag, 254}}};

const Layout<PbCatFmtRow> kFormats{"pbcatfmt",
                                   {{"pbf_name", &PbCatFmtRow::name, 31},
                                    {"pbf_frmt", &PbCatFmtRow::frmt, 254},
                                    {"pbf_type", &PbCatFmtRow::type},
                                    {"pbf_cntr", &PbCatFmtRow::cntr}}};

const Layout<PbCatVldRow> kRules{"pbcatvld",
                                 {{"pbv_name", &PbCatVldRow::name, 31},
                                  {"pbv_vald", &PbCatVldRow::vald, 254},
                                  {"pbv_type", &PbCatVldRow::type},
                                  {"pbv_cntr", &PbCatVldRow::cntr},
                                  {"pbv_msg", &PbCatVldRow::msg, 254}}};

const Layout<PbCatEdtRow> kEditStyles{"pbcatedt",
                                      {{"pbe_name", &PbCatEdtRow::name, 31},
                                       {"pbe_edit", &PbCatEdtRow::edit, 254},
                                       {"pbe_type", &PbCatEdtRow::type},
                                       {"pbe_cntr", &PbCatEdtRow::cntr},
                                       {"pbe_seqn", &PbCatEdtRow::seqn},
                                       {"pbe_flag", &PbCatEdtRow::flag},
                                       {"pbe_work", &PbCatEdtRow::work, 32}}};

// The table row's own columns after its first three, in the order of the statements.
std::vector<std::string> TableColumnNames() {
  // TableValues and TableRowFrom follow this order by position, so the three change together.
  // There are 25 names: 3 keys, 7 for each of the 3 fonts, and the comment.
  std::vector<std::string> names = {"pbt_tnam", "pbt_tid", "pbt_ownr"};
  for (const char* prefix : kFontPrefixes) {
    for (const char* part : {"fhgt", "fwgt", "fitl", "funl", "fchr", "fptc", "ffce"}) {
      names.push_back(std::string(prefix) + part);
    }
  }
  names.push_back("pbt_cmnt");
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

template <typename Row>
std::vector<std::string> ColumnNames(const Layout<Row>& layout) {
  std::vector<std::string> names;
  for (const Field<Row>& field : layout.fields) names.push_back(field.column);
  return names;
}

OdbcParam Param(const std::string& text) { return text; }
// An empty number becomes an empty parameter, not 0, so a value that was never set stays distinct
// from a zero.
OdbcParam Param(const PbCatNumber& number) {
  if (number) return *number;
  return std::nullopt;
}

std::string ReadText(const OdbcRow& row, int column, std::size_t limit) {
  return row.Name(column).substr(0, limit);
}

// Null is asked for before the value is taken; otherwise a null column could not be told from a
// stored 0.
PbCatNumber ReadNumber(const OdbcRow& row, int column) {
  if (row.IsNull(column)) return std::nullopt;
  return row.Long(column);
}

template <typename Row>
OdbcParams ValuesOf(const Layout<Row>& layout, const Row& row) {
  OdbcParams params;
  for (const Field<Row>& field : layout.fields) {
    // The lambda is compiled for both kinds of member pointer, and overloading picks the matching
    // Param.
    std::visit([&](auto member) { params.push_back(Param(row.*member)); }, field.member);
  }
  return params;
}

// Works only on a row whose select list came from ColumnNames of the same layout. Trailing blanks
// are still on the texts afterwards; TrimTexts takes them off.
template <typename Row>
Row RowFrom(const Layout<Row>& layout, const OdbcRow& fetched) {
  Row row{};
  // ODBC counts result columns from 1.
  int column = 1;
  for (const Field<Row>& field : layout.fields) {
    if (auto* text = std::get_if<std::string Row::*>(&field.member)) {
      row.** text = ReadText(fetched, column, field.limit);
    } else {
      row.*std::get<PbCatNumber Row::*>(field.member) = ReadNumber(fetched, column);
    }
    ++column;
  }
  return row;
}

OdbcParams TableValues(const PbCatTblRow& row) {
  OdbcParams params = {row.tnam, Param(row.tid), row.ownr};
  for (const PbCatFont& font : row.fonts) {
    // The seven values stand in the order of the name parts in TableColumnNames; a swap here would
    // put a value into its neighbour's column.
    params.insert(params.end(),
                  {Param(font.height), Param(font.weight), font.italic, font.underline,
                   Param(font.charset), Param(font.pitch), font.face});
  }
  params.push_back(row.cmnt);
  return params;
}

PbCatTblRow TableRowFrom(const OdbcRow& fetched) {
  PbCatTblRow row;
  row.tnam = ReadText(fetched, 1, 129);
  row.tid = ReadNumber(fetched, 2);
  row.ownr = ReadText(fetched, 3, 129);
  // The keys took columns 1 to 3, so the fonts start at 4, 11 and 18, and the counter stands at
  // 25, the comment, when the loop ends.
  int column = 4;
  for (PbCatFont& font : row.fonts) {
    font.height = ReadNumber(fetched, column++);
    font.weight = ReadNumber(fetched, column++);
    font.italic = ReadText(fetched, column++, 1);
    font.underline = ReadText(fetched, column++, 1);
    font.charset = ReadNumber(fetched, column++);
    font.pitch = ReadNumber(fetched, column++);
    font.face = ReadText(fetched, column++, 18);
  }
  row.cmnt = ReadText(fetched, column, 254);
  return row;
}

std::string TrimEnd(std::string text) {
  // Only the end is trimmed; leading and inner blanks belong to the value. A text of nothing but
  // blanks becomes empty.
  while (!text.empty() && std::string_view(" \t\r\n").find(text.back()) != std::string::npos) {
    text.pop_back();
  }
  return text;
}

template <typename Row>
void TrimTexts(const Layout<Row>& layout, Row& row) {
  for (const Field<Row>& field : layout.fields) {
    if (auto* text = std::get_if<std::string Row::*>(&field.member))
      row.** text = TrimEnd(row.**text);
  }
}

// A statement's WHERE clause with its values.
struct Where {
  // The question marks are filled from `params` by position, so both lists keep the same order.
  std::string sql;
  OdbcParams params;
};

// Besides building the name it leaves it in the TABLE text variable, so the variable holds the
// table of the statement built last.
std::string TableName(const PbGenContext& context, const char* table) {
  const std::string name = PbCatOwnerPrefix(context) + table;
  TextVarSet("TABLE", name);
  return name;
}

void ReportAndStop(PbGenContext& context, StringId message) {
  OdbcErrorShowSaved(context.window, *context.conn, message);
  // The functions here set this mark but do not test it, so a later call would still send its
  // statement. Whoever runs a series of calls has to look at it between them.
  context.stop = true;
}

bool Connected(const PbGenContext& context) {
  // The pointer is tested first, so a context without a connection counts as not connected. The
  // functions below rely on this before they dereference `conn`.
  return context.conn && OdbcIsConnected(*context.conn);
}

// Picks the key by what the server offers: the object id if there is one, else name and owner,
// else the name alone. With ids, a table whose id is 57 gives "where pbt_tid = ?" with 57.
std::optional<Where> TableWhere(PbGenContext& context, std::string_view table) {
  TextVarSet("TblName", table);
  if (context.object_ids) {
    const int id = PbCatObjectId(context, table);
    // An id of 0 means that none was found. No clause is returned then, and callers send no
    // statement.
    if (id == 0) return std::nullopt;
    return Where{"where pbt_tid = ?", {id}};
  }
  if (context.owners_in_use) {
    // The owner of the row is the login user, whereas the prefix of the catalogue table comes from
    // context.owner; the two can differ.
    return Where{"where pbt_tnam = ? and pbt_ownr = ?", {std::string(table), PbCatUser(context)}};
  }
  return Where{"where pbt_tnam = ?", {std::string(table)}};
}

std::optional<Where> ColumnWhere(PbGenContext& context, std::string_view table,
                                 std::string_view column) {
  TextVarSet("TblName", table);
  TextVarSet("ColName", column);
  if (context.object_ids) {
    const int table_id = PbCatObjectId(context, table);
    // The column is looked up only when the table has an id. PbCatColumnId asks for the table's id
    // again, so a column that is found costs three queries before the real statement.
    const int column_id = table_id ? PbCatColumnId(context, table, column) : 0;
    if (column_id == 0) return std::nullopt;
    return Where{"where pbc_cid = ? and pbc_tid = ?", {column_id, table_id}};
  }
  if (context.owners_in_use) {
    return Where{"where pbc_cnam = ? and pbc_tnam = ? and pbc_ownr = ?",
                 {std::string(column), std::string(table), PbCatUser(context)}};
  }
  return Where{"where pbc_cnam = ? and pbc_tnam = ?", {std::string(column), std::string(table)}};
}

// Runs a select; each fetched row goes to `take`. False when it failed, which has been said.
template <typename Take>
bool Select(PbGenContext& context, const std::string& sql, const OdbcParams& params,
            std::size_t most, Take take) {
  if (!Connected(context)) return false;
  // `sql` holds question marks and the values travel apart from it, so a quote inside a name needs
  // no escaping.
  OdbcStmt statement = OdbcPrepareExecute(*context.conn, sql, params);
  if (!statement) {
    ReportAndStop(context, str::kSelectFailed);
    return false;
  }
  // Rows handed to `take` before a failed fetch have already been stored by the caller, which is
  // why callers look at the result before they use them.
  if (!OdbcFetchEach(statement, take, most)) {
    ReportAndStop(context, str::kSelectFailed);
    return false;
  }
  return true;
}

// An empty result means either that no row matched or that the select failed; after a refused
// statement context.stop is set, after a plain miss it is not.
template <typename Row>
std::optional<Row> SelectOne(PbGenContext& context, const Layout<Row>& layout,
                             const std::string& key_sql, const OdbcParams& params) {
  std::optional<Row> found;
  const std::string sql = "select " + Joined(ColumnNames(layout)) + " from " +
                          TableName(context, layout.table) + " " + key_sql;
  if (!Select(context, sql, params, 1, [&](const OdbcRow& row) { found = RowFrom(layout, row); }))
    return std::nullopt;
  if (found) TrimTexts(layout, *found);
  return found;
}

bool Insert(PbGenContext& context, const char* table, const std::vector<std::string>& names,
            const std::vector<OdbcParams>& rows) {
  if (!Connected(context)) return false;
  std::string markers;
  // One marker for each name: three names give "?, ?, ?". Each set of parameters in `rows` must
  // have as many values as there are names.
  for (std::size_t i = 0; i < names.size(); ++i) markers += i ? ", ?" : "?";
  const std::string sql = "insert into " + TableName(context, table) + "(" + Joined(names) +
                          ") values(" + markers + ")";
  // Prepared once and executed for each row, so a chain of edit style rows shares one statement.
  OdbcStmt statement = OdbcPrepare(*context.conn, sql);
  // A statement that cannot be prepared stops the run as well: what it was to write is missing.
  if (!statement) {
    ReportAndStop(context, str::kInsertFailed);
    return false;
  }
  for (const OdbcParams& params : rows) {
    // The first row that fails ends the loop; the rows after it are not sent.
    if (!OdbcExecute(statement, params)) {
      ReportAndStop(context, str::kInsertFailed);
      return false;
    }
  }
  return true;
}

bool Delete(PbGenContext& context, const char* table, const std::optional<Where>& where) {
  // A missing clause means the id of the object was not found. Returning here keeps a delete
  // without a condition from ever being built.
  if (!where || !Connected(context)) return false;
  const std::string sql = "delete from " + TableName(context, table) + " " + where->sql;
  if (OdbcPrepareExecute(*context.conn, sql, where->params)) return true;
  ReportAndStop(context, str::kDeleteFailed);
  return false;
}

// The catalogue table in the catalogue's search: MariaDB's would search every database.
OdbcTableName CatalogueTable(const PbGenContext& context, std::string_view owner) {
  // Dereferences the connection without a test, so callers check Connected first.
  const OdbcConn& conn = *context.conn;
  const bool own_database = OdbcTraitsOf(conn).driver == DbmsDriverDialect::kMariaDb;
  return {.qualifier = own_database ? conn.database_name : "",
          .owner = std::string(owner),
          .name = OdbcApplyIdentifierCase(conn, "pbcattbl")};
}

bool TextsEqual(const PbGenContext& context, std::string_view a, std::string_view b) {
  // This rule covers all compared texts, not just names: on a server that ignores case, the
  // comments "Total" and "TOTAL" are equal as well.
  return context.case_sensitive ? a == b : StrIEqual(a, b);
}

template <typename Row>
bool TextsEqual(const PbGenContext& context, const Row& a, const Row& b,
                std::initializer_list<std::string Row::*> members) {
  for (auto member : members) {
    if (!TextsEqual(context, a.*member, b.*member)) return false;
  }
  return true;
}

template <typename Row>
bool NumbersEqual(const Row& a, const Row& b, std::initializer_list<PbCatNumber Row::*> members) {
  for (auto member : members) {
    // These are optionals: two empty numbers are equal, but an empty one differs from 0.
    if (a.*member != b.*member) return false;
  }
  return true;
}

// Returns 0 when there is no connection, when the query fails and when no row comes back, so
// callers take 0 as "no such id".
int ReadId(PbGenContext& context, const std::string& sql, const OdbcParams& params) {
  if (!Connected(context)) return 0;
  OdbcStmt statement = OdbcPrepareExecute(*context.conn, sql, params);
  if (!statement) {
    ReportAndStop(context, {});
    return 0;
  }
  OdbcRow row;
  const OdbcFetched fetched = OdbcFetch(statement, row);
  if (fetched == OdbcFetched::kError) OdbcErrorShowSaved(context.window, *context.conn);
  return fetched == OdbcFetched::kRow ? row.Long(1) : 0;
}

}  // namespace

bool PbCatProbeServer(PbGenContext& context) {
  if (!Connected(context)) return false;
  OdbcConn& conn = *context.conn;
  // An owner on the connection is taken as the sign that the server has owners at all.
  context.owners_in_use = !conn.owner.empty();
  // Tried out instead of derived from the driver: only whether the statement runs matters, not the
  // id it yields for "x".
  context.object_ids = static_cast<bool>(OdbcPrepareExecute(conn, "select object_id(?)", {"x"}));
  // A refusal above is an answer, not a failure, so the error it may have left on the connection
  // is wiped before anything can show it.
  conn.error = {};
  context.quote = OdbcIdentifierQuote(conn);
  context.case_sensitive = OdbcQuotedNamesAreCaseSensitive(conn);
  return true;
}

std::string PbCatOwnerPrefix(const PbGenContext& context) {
  // Without an owner the table name goes out bare, and the server resolves it for the logged-in
  // user.
  if (!context.owners_in_use || context.owner.empty()) return "";
  return OdbcQuoteName(context.quote, context.owner) + ".";
}

std::string PbCatUser(const PbGenContext& context) {
  // Gives an empty text without a connection, so it can be called before one is open.
  return context.conn && OdbcIsConnected(*context.conn) ? context.conn->login.user : "";
}

bool PbCatCheckTables(PbGenContext& context) {
  if (Connected(context)) {
    const std::string owner = context.owners_in_use ? context.owner : "";
    // Only pbcattbl is looked for; the other four tables are taken to exist along with it. A
    // closed connection falls through to the same message as a missing table.
    if (OdbcTableExists(*context.conn, CatalogueTable(context, owner))) return true;
  }
  MsgError(context.window, str::kPbCatNoTables);
  return false;
}

// An empty list means that the server has no owners, that there is no connection, or that no
// catalogue was found; no list at all means that the search could not be started.
std::optional<std::vector<std::string>> PbCatListOwners(PbGenContext& context) {
  std::vector<std::string> owners;
  if (!context.owners_in_use || !Connected(context)) return owners;
  OdbcStmt statement = OdbcCatTables(*context.conn, CatalogueTable(context, ""));
  if (!statement) {
    OdbcErrorShowSaved(context.window, *context.conn, str::kRevSelectTables);
    return std::nullopt;
  }
  OdbcRow row;
  for (OdbcFetched fetched; (fetched = OdbcFetch(statement, row)) != OdbcFetched::kEnd;) {
    if (fetched == OdbcFetched::kError) {
      OdbcErrorShowSaved(context.window, *context.conn, str::kRevSelectTables);
      break;
    }
    // Column 2 of an ODBC table listing is the schema, which is the owner here.
    const std::string owner = row.Name(2);
    // Keeps each owner once, in the order in which the server first names it.
    if (std::find(owners.begin(), owners.end(), owner) == owners.end()) owners.push_back(owner);
  }
  return owners;
}

int PbCatObjectId(PbGenContext& context, std::string_view table) {
  TextVarSet("ObjName", table);
  TextVarSet("TblName", table);
  return ReadId(context, "select object_id(?)", {std::string(table)});
}

int PbCatColumnId(PbGenContext& context, std::string_view table, std::string_view column) {
  const int table_id = PbCatObjectId(context, table);
  if (table_id == 0) return 0;
  TextVarSet("tid", table_id);
  TextVarSet("ColName", column);
  // In syscolumns `id` is the object id of the table, so the column name is searched within that
  // one table.
  return ReadId(context, "select colid from syscolumns where id = ? and name = ?",
                {table_id, std::string(column)});
}

std::optional<PbCatTblRow> PbCatSelectTable(PbGenContext& context, std::string_view table) {
  const std::optional<Where> where = TableWhere(context, table);
  if (!where) return std::nullopt;
  std::optional<PbCatTblRow> found;
  const std::string sql = "select " + Joined(TableColumnNames()) + " from " +
                          TableName(context, "pbcattbl") + " " + where->sql;
  if (!Select(context, sql, where->params, 1,
              [&](const OdbcRow& row) { found = TableRowFrom(row); }) ||
      !found) {
    return std::nullopt;
  }
  // Trimmed by hand, since TrimTexts needs a layout and this row has none.
  found->tnam = TrimEnd(found->tnam);
  found->ownr = TrimEnd(found->ownr);
  found->cmnt = TrimEnd(found->cmnt);
  for (PbCatFont& font : found->fonts) {
    font.italic = TrimEnd(font.italic);
    font.underline = TrimEnd(font.underline);
    font.face = TrimEnd(font.face);
    // Turns a positive height into a negative one, with the division rounding down: 100 gives 500
    // / 64 = 7 and so -14, while 12 gives 60 / 64 = 0. Empty, zero and negative heights stay as
    // they are. PbCatTblRowEqual compares heights as held, so the row on the other side must have
    // its heights in this converted form.
    if (font.height && *font.height > 0) font.height = -2 * (5 * *font.height / 64);
  }
  return found;
}

std::optional<PbCatColRow> PbCatSelectColumn(PbGenContext& context, std::string_view table,
                                             std::string_view column) {
  const std::optional<Where> where = ColumnWhere(context, table, column);
  if (!where) return std::nullopt;
  return SelectOne(context, kColumns, where->sql, where->params);
}

std::optional<PbCatFmtRow> PbCatSelectFormat(PbGenContext& context, std::string_view name) {
  TextVarSet("FmtName", name);
  // Formats, validations and edit styles are keyed by name alone; neither owner nor id takes part,
  // whatever the server offers.
  return SelectOne(context, kFormats, "where pbf_name = ?", {std::string(name)});
}

std::optional<PbCatVldRow> PbCatSelectValidation(PbGenContext& context, std::string_view name) {
  TextVarSet("VldName", name);
  return SelectOne(context, kRules, "where pbv_name = ?", {std::string(name)});
}

PbCatEdtChain PbCatSelectEditStyle(PbGenContext& context, std::string_view name) {
  TextVarSet("EdtName", name);
  PbCatEdtChain chain;
  const std::string sql = "select " + Joined(ColumnNames(kEditStyles)) + " from " +
                          TableName(context, kEditStyles.table) +
                          " where pbe_name = ? order by pbe_seqn";
  Select(context, sql, {std::string(name)}, SIZE_MAX, [&](const OdbcRow& fetched) {
    PbCatEdtRow row = RowFrom(kEditStyles, fetched);
    row.name = TrimEnd(row.name);
    row.edit = TrimEnd(row.edit);
    row.work = TrimEnd(row.work);
    // A null flag is read as 0, because the comparison of chains would otherwise see a difference
    // between the two.
    if (!row.flag) row.flag = 0;
    chain.push_back(std::move(row));
  });
  return chain;
}

namespace {

// An empty table gives an empty list, a failed select none. The texts come as fetched, with their
// trailing blanks, unlike those from SelectOne.
template <typename Row>
std::optional<std::vector<Row>> QueryAll(PbGenContext& context, const Layout<Row>& layout,
                                         std::string_view order) {
  std::vector<Row> rows;
  // `order` is appended straight after the table name, so a clause passed in has to begin with a
  // blank.
  const std::string sql = "select " + Joined(ColumnNames(layout)) + " from " +
                          TableName(context, layout.table) + std::string(order);
  if (!Select(context, sql, {}, SIZE_MAX,
              [&](const OdbcRow& row) { rows.push_back(RowFrom(layout, row)); })) {
    return std::nullopt;
  }
  return rows;
}

}  // namespace

std::optional<std::vector<PbCatFmtRow>> PbCatQueryFormats(PbGenContext& context) {
  return QueryAll(context, kFormats, "");
}

std::optional<std::vector<PbCatVldRow>> PbCatQueryValidations(PbGenContext& context) {
  return QueryAll(context, kRules, "");
}

std::optional<PbCatEdtChain> PbCatQueryEditStyles(PbGenContext& context) {
  // Sorting by name first puts the rows of one style next to each other and in sequence, so the
  // flat list can be cut into chains wherever the name changes.
  return QueryAll(context, kEditStyles, " order by pbe_name, pbe_seqn");
}

bool PbCatInsertTable(PbGenContext& context, const PbCatTblRow& row) {
  TextVarSet("TblName", row.tnam);
  // Heights are written as the row holds them; the conversion made in PbCatSelectTable is not
  // undone here.
  return Insert(context, "pbcattbl", TableColumnNames(), {TableValues(row)});
}

bool PbCatInsertColumn(PbGenContext& context, const PbCatColRow& row) {
  TextVarSet("TblName", row.tnam);
  TextVarSet("ColName", row.cnam);
  return Insert(context, kColumns.table, ColumnNames(kColumns), {ValuesOf(kColumns, row)});
}

bool PbCatInsertFormat(PbGenContext& context, const PbCatFmtRow& row) {
  TextVarSet("FmtName", row.name);
  return Insert(context, kFormats.table, ColumnNames(kFormats), {ValuesOf(kFormats, row)});
}

bool PbCatInsertValidation(PbGenContext& context, const PbCatVldRow& row) {
  TextVarSet("VldName", row.name);
  return Insert(context, kRules.table, ColumnNames(kRules), {ValuesOf(kRules, row)});
}

bool PbCatInsertEditStyle(PbGenContext& context, const PbCatEdtChain& chain) {
  // Nothing to write counts as success, even without a connection, and front() below needs at
  // least one row.
  if (chain.empty()) return true;
  TextVarSet("EdtName", chain.front().name);
  std::vector<OdbcParams> rows;
  for (const PbCatEdtRow& row : chain) rows.push_back(ValuesOf(kEditStyles, row));
  return Insert(context, kEditStyles.table, ColumnNames(kEditStyles), rows);
}

bool PbCatDeleteTable(PbGenContext& context, std::string_view table) {
  // False also when the server works with ids and the table has none; nothing is sent then.
  return Delete(context, "pbcattbl", TableWhere(context, table));
}

bool PbCatDeleteColumn(PbGenContext& context, std::string_view table, std::string_view column) {
  return Delete(context, kColumns.table, ColumnWhere(context, table, column));
}

bool PbCatDeleteFormat(PbGenContext& context, std::string_view name) {
  TextVarSet("FmtName", name);
  return Delete(context, kFormats.table, Where{"where pbf_name = ?", {std::string(name)}});
}

bool PbCatDeleteValidation(PbGenContext& context, std::string_view name) {
  TextVarSet("VldName", name);
  return Delete(context, kRules.table, Where{"where pbv_name = ?", {std::string(name)}});
}

bool PbCatDeleteEditStyle(PbGenContext& context, std::string_view name) {
  TextVarSet("EdtName", name);
  // The name matches all rows of the chain, so one statement removes the whole style.
  return Delete(context, kEditStyles.table, Where{"where pbe_name = ?", {std::string(name)}});
}

bool PbCatTblRowEqual(const PbGenContext& context, const PbCatTblRow& a, const PbCatTblRow& b) {
  // With object ids the id below identifies the table, and differing names or owners are ignored.
  // Without them the name decides, joined by the owner only where the server has owners.
  if (!context.object_ids) {
    if (context.owners_in_use && !TextsEqual(context, a.ownr, b.ownr)) return false;
    if (!TextsEqual(context, a.tnam, b.tnam)) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const PbCatFont &x = a.fonts[i], &y = b.fonts[i];
    if (!TextsEqual(context, x.italic, y.italic) ||
        !TextsEqual(context, x.underline, y.underline) || !TextsEqual(context, x.face, y.face)) {
      return false;
    }
  }
  if (!TextsEqual(context, a.cmnt, b.cmnt)) return false;
  if (context.object_ids && a.tid != b.tid) return false;
  for (int i = 0; i < 3; ++i) {
    const PbCatFont &x = a.fonts[i], &y = b.fonts[i];
    if (x.height != y.height || x.weight != y.weight || x.charset != y.charset ||
        x.pitch != y.pitch) {
      return false;
    }
  }
  return true;
}

bool PbCatColRowEqual(const PbGenContext& context, const PbCatColRow& a, const PbCatColRow& b) {
  using R = PbCatColRow;
  // Same choice of identity as for tables: names here, or the pair of ids further down.
  if (!context.object_ids) {
    if (context.owners_in_use && !TextsEqual(context, a.ownr, b.ownr)) return false;
    if (!TextsEqual(context, a, b, {&R::tnam, &R::cnam})) return false;
  }
  if (!TextsEqual(
          context, a, b,
          {&R::labl, &R::hdr, &R::mask, &R::ptrn, &R::edit, &R::bmap, &R::init, &R::cmnt})) {
    return false;
  }
  if (context.object_ids && !NumbersEqual(a, b, {&R::tid, &R::cid})) return false;
  return NumbersEqual(a, b, {&R::lpos, &R::hpos, &R::jtfy, &R::pcase, &R::hght, &R::wdth});
}

bool PbCatFmtRowEqual(const PbGenContext& context, const PbCatFmtRow& a, const PbCatFmtRow& b) {
  using R = PbCatFmtRow;
  // The counter `cntr` takes no part, so two rows that differ only in it are equal; the same holds
  // for validations.
  return TextsEqual(context, a, b, {&R::name, &R::frmt}) && NumbersEqual(a, b, {&R::type});
}

bool PbCatVldRowEqual(const PbGenContext& context, const PbCatVldRow& a, const PbCatVldRow& b) {
  using R = PbCatVldRow;
  return TextsEqual(context, a, b, {&R::name, &R::vald, &R::msg}) && NumbersEqual(a, b, {&R::type});
}

bool PbCatEdtRowsEqual(const PbGenContext& context, const PbCatEdtChain& a,
                       const PbCatEdtChain& b) {
  using R = PbCatEdtRow;
  // Rows are compared pairwise by position, so both chains must be in sequence order. The sequence
  // numbers themselves are not compared: a chain numbered 1, 2 equals one numbered 10, 20 if the
  // contents agree.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!TextsEqual(context, a[i], b[i], {&R::name, &R::edit, &R::work}) ||
        !NumbersEqual(a[i], b[i], {&R::type, &R::flag})) {
      return false;
    }
  }
  return true;
}
