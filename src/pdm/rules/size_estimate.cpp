/*
 * Multiplies row counts by the summed byte lengths of table and index columns, and adds up the
 * kilobytes. Figures reach the message strings through text variables, so these are set before the
 * string that shows them is appended.
 */
#include "pdm/rules/size_estimate.h"

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/message_vars.h"
#include "pdm/types/type_text.h"
#include "platform/window.h"
#include "res/pdm/rules/rules.h"
#include "ui/messages_window.h"

namespace {

constexpr int64_t kKilobyte = 1000;
constexpr int kTotalRuleLength = 44;

constexpr int kNumberOrDateBytes = 8;
constexpr int kLongTextBytes = 255;
constexpr int kOtherTypeBytes = 10;

int64_t ByteLength(const PtrList<DictColumn>& columns) {
  int64_t bytes = 0;
  for (const DictColumn* column : columns) bytes += PdmColumnByteLength(*column);
  return bytes;
}

// Rounded up. Dividing first keeps the products in range.
int64_t Kilobytes(int64_t rows, int64_t row_bytes) {
  // For 3 rows of 1500 bytes: 3 * 1 for the whole kilobytes, plus (3 * 500 + 999) / 1000 = 2 for
  // the rest, gives 5.
  return rows * (row_bytes / kKilobyte) +
         (rows * (row_bytes % kKilobyte) + kKilobyte - 1) / kKilobyte;
}

int64_t TableSize(Window owner, const DictTable& table) {
  if (table.referrers.empty()) return 0;
  ObjSetVarCode(table);
  if (table.row_count == 0) {
    MsgWndAppendString(owner, str::kTableWithoutRowCount);
    return 0;
  }

  // A column counts once for each index that holds it.
  int64_t index_bytes = 0;
  for (const DictIndex* index : IndexesOf(table)) index_bytes += ByteLength(ColumnsOf(*index));
  // Data and indexes are rounded separately, so the size shown is exactly the sum of its two
  // parts.
  const int64_t data = Kilobytes(table.row_count, ByteLength(ColumnsOf(table)));
  const int64_t indexes = Kilobytes(table.row_count, index_bytes);
  TextVarSet("SIZE", StrFromLong(data + indexes));
  TextVarSet("TSIZE", StrFromLong(data));
  TextVarSet("ISIZE", StrFromLong(indexes));
  MsgWndAppendString(owner, str::kTableSize);
  return data + indexes;
}

}  // namespace

int64_t PdmDatabaseSize(Window owner, const ModelRecord& model) {
  const WaitCursor wait;
  ModelSetVarName(model);
  MsgWndClear();
  MsgWndAppendString(owner, str::kComputingSize);
  MsgWndAppendText(owner, "");

  int64_t total = 0;
  for (const DictTable* table : TablesOf(model)) total += TableSize(owner, *table);

  MsgWndAppendText(owner, "");
  MsgWndAppendText(owner, std::string(kTotalRuleLength, '-'));
  // SIZE may still hold the figure of the last table listed.
  TextVarSet("SIZE", StrFromLong(total));
  MsgWndAppendString(owner, str::kTotalSize);
  return total;
}

// The column's own length comes first, then one within its type text, and then the guess: without
// a length, VARCHAR counts as 255 and CHAR as 10.
int32_t PdmColumnByteLength(const DictColumn& column) {
  if (column.length != 0) return column.length;
  const DataTypeParts type = DataTypeSplit(column.data_type);
  if (type.length != 0) return type.length;
  switch (CharUpper(type.name[0])) {
    case 'D':
    case 'I':
    case 'N':
    case 'T':
      return kNumberOrDateBytes;
    case 'G':
    case 'V':
      return kLongTextBytes;
    default:
      return kOtherTypeBytes;
  }
}
