// Reads a test database's catalogue with one script, each of whose rows is "list|text".
#include <algorithm>

#include "support/servers.h"

namespace {

constexpr char kSqliteScript[] = R"(
create temp view t as select name from sqlite_master
  where type = 'table' and substr(name, 1, 7) <> 'sqlite_';
select 'tables', name from t;
select 'columns', t.name || '.' || c.name || ' ' || c.type || iif(c."notnull", ' not null', '')
  from t, pragma_table_info(t.name) c order by t.name, c.cid;
select 'keys', tab || '(' || group_concat(col) || ')' from (select t.name tab, c.name col
  from t, pragma_table_info(t.name) c where pk > 0 order by t.name, pk) group by tab;
select 'joins', tab || '(' || group_concat("from") || ') -> ' || "table" || '(' ||
    group_concat(coalesce("to", (select name from pragma_table_info("table") where pk = seq + 1))) ||
    ')' || iif(on_delete in ('CASCADE', 'SET NULL'), ' on delete ' || on_delete, '')
  from (select t.name tab, f.* from t, pragma_foreign_key_list(t.name) f order by 1, id, seq)
  group by tab, id;
select 'indexes', t.name || '(' || (select group_concat(name || iif("desc", ' desc', ''))
    from pragma_index_xinfo(i.name) where key) || ')' || iif("unique", ' unique', '')
  from t, pragma_index_list(t.name) i where origin <> 'pk';
select 'views', name from sqlite_master where type = 'view';
select 'triggers', tbl_name || '.' || name from sqlite_master where type = 'trigger';
)";

// The view and the function are temporary, so reading leaves no object behind. pg_temp.cols turns
// column numbers into "(a,b)" and keeps their order through the ordinality, which pairs the two
// sides of a join. Positive attnum values leave out the system columns. Constraints that are no
// foreign key have a confrelid of 0 and drop out in the join with p. indoption counts from 0 but n
// from 1, hence n - 1; its lowest bit means descending.
constexpr char kPostgresScript[] = R"(
create temp view t as select oid, relname, relkind from pg_class
  where relnamespace = 'public'::regnamespace;
create function pg_temp.cols(oid, int2[]) returns text language sql as $$
  select '(' || string_agg(attname, ',' order by n) || ')'
  from unnest($2) with ordinality k(num, n) join pg_attribute on attrelid = $1 and attnum = num $$;
select 'tables', relname from t where relkind = 'r';
select 'columns', relname || '.' || attname || ' ' || format_type(atttypid, atttypmod) ||
    case when attnotnull then ' not null' else '' end
  from t join pg_attribute on attrelid = t.oid
  where relkind = 'r' and attnum > 0 and not attisdropped order by relname, attnum;
select 'keys', relname || pg_temp.cols(conrelid, conkey)
  from t join pg_constraint on conrelid = t.oid where contype = 'p';
select 'joins', c.relname || pg_temp.cols(conrelid, conkey) || ' -> ' ||
    p.relname || pg_temp.cols(confrelid, confkey) || case confdeltype
    when 'c' then ' on delete cascade' when 'n' then ' on delete set null' else '' end
  from pg_constraint join t c on conrelid = c.oid join t p on confrelid = p.oid;
select 'indexes', relname || '(' || (select string_agg(attname ||
      case when indoption[n - 1] & 1 = 1 then ' desc' else '' end, ',' order by n)
    from unnest(indkey) with ordinality k(num, n)
    join pg_attribute on attrelid = indrelid and attnum = num) || ')' ||
    case when indisunique then ' unique' else '' end
  from t join pg_index on indrelid = t.oid where not indisprimary;
select 'views', relname from t where relkind = 'v';
select 'triggers', relname || '.' || tgname from t join pg_trigger on tgrelid = t.oid
  where not tgisinternal;
)";

// The name of the tested database is kept in @db before "use" moves to information_schema. Display
// widths are removed, so int(11) reads int. The index of a primary key is called PRIMARY, which
// sends it to the keys instead of the indexes.
constexpr char kMariaDbScript[] = R"(
set @db = database();
use information_schema;
select if(table_type = 'VIEW', 'views', 'tables'), table_name from tables where table_schema = @db;
select 'columns', concat(table_name, '.', column_name, ' ',
    regexp_replace(column_type, 'int\\([0-9]+\\)', 'int'), if(is_nullable = 'NO', ' not null', ''))
  from columns where table_schema = @db
    and binary table_name not in (select table_name from views where table_schema = @db)
  order by table_name, ordinal_position;
select if(index_name = 'PRIMARY', 'keys', 'indexes'), concat(table_name, '(',
    group_concat(column_name, if(collation = 'D', ' desc', '') order by seq_in_index), ')',
    if(non_unique or index_name = 'PRIMARY', '', ' unique'))
  from statistics where table_schema = @db group by table_name, index_name;
select 'joins', concat(k.table_name, '(', group_concat(column_name order by ordinal_position),
    ') -> ', k.referenced_table_name, '(',
    group_concat(referenced_column_name order by ordinal_position), ')',
    if(delete_rule in ('CASCADE', 'SET NULL'), concat(' on delete ', delete_rule), ''))
  from key_column_usage k join referential_constraints r using (table_name, constraint_name)
  where k.table_schema = @db and r.constraint_schema = @db and k.referenced_table_name is not null
  group by k.table_name, constraint_name;
select 'triggers', concat(event_object_table, '.', trigger_name) from triggers
  where trigger_schema = @db;
)";

// The names are the first fields of the scripts' rows. None may be the start of another, because
// rows are matched by prefix.
constexpr std::pair<std::string_view, Catalogue::Lines Catalogue::*> kLists[] = {
    {"tables", &Catalogue::tables},    {"columns", &Catalogue::columns},
    {"keys", &Catalogue::keys},        {"joins", &Catalogue::joins},
    {"indexes", &Catalogue::indexes},  {"views", &Catalogue::views},
    {"triggers", &Catalogue::triggers}};

// Expects lower case. The space added at the end lets " int " match a type that ends the text:
// "orders.num int" becomes "orders.num integer". It is taken off again afterwards. Each synonym is
// replaced once, at its first place.
std::string WithCommonTypeName(std::string column) {
  constexpr std::pair<std::string_view, std::string_view> kSynonyms[] = {
      {" character varying", " varchar"}, {" character(", " char("}, {" without time zone", ""},
      {" decimal", " numeric"},           {" int ", " integer "},    {", ", ","}};
  column += ' ';
  for (const auto& [from, to] : kSynonyms) {
    if (const size_t at = column.find(from); at != column.npos) column.replace(at, from.size(), to);
  }
  column.pop_back();
  return column;
}

std::string_view TableOf(std::string_view line) { return line.substr(0, line.find('.')); }

}  // namespace

Catalogue TestDatabase::ReadCatalogue() const {
  // Indexed by the server's value, so the scripts must stand in the order of the enumerators.
  constexpr const char* kScripts[] = {kSqliteScript, kPostgresScript, kMariaDbScript};
  Catalogue catalogue;
  for (std::string row : Query(kScripts[static_cast<int>(server)])) {
    // Servers differ in the case they keep for names, so A to Z are lowered to make catalogues
    // comparable. Other bytes stay as they are.
    for (char& c : row) c = c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    for (const auto& [name, list] : kLists) {
      // The 1 skips the bar: "tables|orders" leaves "orders".
      if (row.starts_with(name)) (catalogue.*list).push_back(row.substr(name.size() + 1));
    }
  }
  for (const auto& [name, list] : kLists) {
    // Columns are left out, as their order within a table is part of what is compared.
    if (list != &Catalogue::columns) std::ranges::sort(catalogue.*list);
  }
  // Sorts by table alone and keeps the order within each: b.y, b.x, a.z becomes a.z, b.y, b.x.
  std::ranges::stable_sort(catalogue.columns, {}, TableOf);
  for (std::string& column : catalogue.columns) column = WithCommonTypeName(column);
  return catalogue;
}

// GoogleTest calls this when an expectation on a Catalogue fails.
void PrintTo(const Catalogue& catalogue, std::ostream* out) {
  for (const auto& [name, list] : kLists) {
    for (const std::string& line : catalogue.*list) *out << "\n" << name << ": " << line;
  }
}
