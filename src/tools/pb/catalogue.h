// PowerBuilder's five catalogue tables in the model's database: their rows in memory, what the
// data source allows, and the statements that read, write and remove one row. Keys and values
// travel as parameters; only the owner of the tables is written into the statements, quoted.
// A failed statement says so and sets the stop mark of the run; nothing here commits.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

struct ModelRecord;
struct OdbcConn;

// What one generation or reverse engineering works with.
struct PbGenContext {
  ModelRecord* model = nullptr;
  OdbcConn* conn = nullptr;  // none while the lists are made from the columns
  Window window{};           // the owner of its messages

  std::string owner;  // of the catalogue tables, at most 129 characters
  char quote = ' ';   // of identifiers; a blank for none
  bool case_sensitive = false;
  bool owners_in_use = false;
  bool object_ids = false;
  bool stop = false;  // a statement failed: nothing more is written

  struct {
    bool tables = true, columns = true, formats = true, rules = true, edit_styles = false;
  } exports;
  struct {
    bool values = false, formats = true, rules = true, edit_styles = true;
  } imports;

  bool library = false;  // the library interface loaded
  std::string library_name;
  std::string application;
};

inline constexpr int kPbCatLeft = 23;
inline constexpr int kPbCatRight = 24;
inline constexpr int kPbCatCenter = 25;
inline constexpr int kPbCatAnyCase = 26;
inline constexpr int kPbCatUpper = 27;
inline constexpr int kPbCatLower = 28;

using PbCatNumber = std::optional<int>;  // none for a null

struct PbCatFont {
  PbCatNumber height, weight;
  std::string italic, underline;
  PbCatNumber charset, pitch;
  std::string face;
};

struct PbCatTblRow {
  std::string tnam;
  PbCatNumber tid;
  std::string ownr;
  PbCatFont fonts[3];  // data, heading, label
  std::string cmnt;
  int comment_source = 0;
};

struct PbCatFmtRow {
  std::string name, frmt;
  PbCatNumber type = 80, cntr = 0;
};

struct PbCatVldRow {
  std::string name, vald;
  PbCatNumber type = 80, cntr = 0;
  std::string msg;
};

struct PbCatColRow {
  std::string tnam;
  PbCatNumber tid;
  std::string ownr, cnam;
  PbCatNumber cid;
  std::string labl;
  PbCatNumber lpos;
  std::string hdr;
  PbCatNumber hpos, jtfy;
  std::string mask;
  PbCatNumber pcase, hght, wdth;
  std::string ptrn, bmap, init, cmnt, edit, tag;

  std::optional<PbCatFmtRow> format;
  std::optional<PbCatVldRow> rule;
  // Where the label, header, initial value, comment, format and rule come from.
  int label_source = 0, header_source = 0, init_source = 0, comment_source = 0, format_source = 0,
      rule_source = 0;
  int type_code = 80;
};

struct PbCatEdtRow {
  std::string name, edit;
  PbCatNumber type, cntr, seqn, flag;
  std::string work;
};

using PbCatEdtChain = std::vector<PbCatEdtRow>;

// Runs when a context opens on a connection: owners, object ids, quote and case. The object-id
// probe is executed, outside any transaction of the run.
bool PbCatProbeServer(PbGenContext& context);
// Says 14500 when the tables are missing for the catalogue owner.
bool PbCatCheckTables(PbGenContext& context);
// The owners of catalogue tables, once each; empty when the data source has no owners. None when
// the catalogue could not be read, which has been said; a fetch that fails ends the list.
std::optional<std::vector<std::string>> PbCatListOwners(PbGenContext& context);
// "owner." or nothing, with the owner quoted.
std::string PbCatOwnerPrefix(const PbGenContext& context);
// The user under which the rows are written; empty without a connection.
std::string PbCatUser(const PbGenContext& context);

std::optional<PbCatTblRow> PbCatSelectTable(PbGenContext& context, std::string_view table);
std::optional<PbCatColRow> PbCatSelectColumn(PbGenContext& context, std::string_view table,
                                             std::string_view column);
std::optional<PbCatFmtRow> PbCatSelectFormat(PbGenContext& context, std::string_view name);
std::optional<PbCatVldRow> PbCatSelectValidation(PbGenContext& context, std::string_view name);
PbCatEdtChain PbCatSelectEditStyle(PbGenContext& context, std::string_view name);

// Every row, as fetched; none when the read failed, which has been said. A fetch that fails is
// said once and ends that read.
std::optional<std::vector<PbCatFmtRow>> PbCatQueryFormats(PbGenContext& context);
std::optional<std::vector<PbCatVldRow>> PbCatQueryValidations(PbGenContext& context);
// Ordered by name and sequence.
std::optional<PbCatEdtChain> PbCatQueryEditStyles(PbGenContext& context);

bool PbCatInsertTable(PbGenContext& context, const PbCatTblRow& row);
bool PbCatInsertColumn(PbGenContext& context, const PbCatColRow& row);
bool PbCatInsertFormat(PbGenContext& context, const PbCatFmtRow& row);
bool PbCatInsertValidation(PbGenContext& context, const PbCatVldRow& row);
bool PbCatInsertEditStyle(PbGenContext& context, const PbCatEdtChain& chain);

bool PbCatDeleteTable(PbGenContext& context, std::string_view table);
bool PbCatDeleteColumn(PbGenContext& context, std::string_view table, std::string_view column);
bool PbCatDeleteFormat(PbGenContext& context, std::string_view name);
bool PbCatDeleteValidation(PbGenContext& context, std::string_view name);
bool PbCatDeleteEditStyle(PbGenContext& context, std::string_view name);

// 0 when the server has none for it.
int PbCatObjectId(PbGenContext& context, std::string_view table);
int PbCatColumnId(PbGenContext& context, std::string_view table, std::string_view column);

bool PbCatTblRowEqual(const PbGenContext& context, const PbCatTblRow& a, const PbCatTblRow& b);
bool PbCatColRowEqual(const PbGenContext& context, const PbCatColRow& a, const PbCatColRow& b);
bool PbCatFmtRowEqual(const PbGenContext& context, const PbCatFmtRow& a, const PbCatFmtRow& b);
bool PbCatVldRowEqual(const PbGenContext& context, const PbCatVldRow& a, const PbCatVldRow& b);
bool PbCatEdtRowsEqual(const PbGenContext& context, const PbCatEdtChain& a, const PbCatEdtChain& b);
