/*
 * Builds one SQL script that creates five empty PowerBuilder catalogue tables and runs it in a
 * test database. The three groups of font columns in pbcattbl come from one helper, so they differ
 * in their prefix alone.
 */
#include "tools/pb/catalogue_tables.h"

#include <string>

namespace {

// Each column is put after a comma, so the result fits straight behind an existing column: "pbd_"
// gives ", pbd_fhgt smallint, pbd_fwgt smallint" and so on through seven columns.
std::string FontColumns(const char* prefix) {
  std::string columns;
  for (const char* part : {"fhgt smallint", "fwgt smallint", "fitl char(1)", "funl char(1)",
                           "fchr smallint", "fptc smallint", "ffce varchar(18)"}) {
    columns += std::string(", ") + prefix + part;
  }
  return columns;
}

}  // namespace

// The tables have no keys, so they accept duplicate rows. Many columns may be null, which lets
// tests tell a missing value from zero. Creating them twice in one database fails, as the
// statements do not check for existing tables.
testing::AssertionResult PbMakeCatalogueTables(const TestDatabase& database) {
  const std::string script =
      "create table pbcattbl (pbt_tnam varchar(129) not null, pbt_tid int, pbt_ownr "
      "varchar(129) not null" +
      FontColumns("pbd_") + FontColumns("pbh_") + FontColumns("pbl_") +
      ", pbt_cmnt varchar(254));\n"
      "create table pbcatcol (pbc_tnam varchar(129) not null, pbc_tid int, pbc_ownr "
      "varchar(129) not null, pbc_cnam varchar(129) not null, pbc_cid smallint, pbc_labl "
      "varchar(254), pbc_lpos smallint, pbc_hdr varchar(254), pbc_hpos smallint, pbc_jtfy "
      "smallint, pbc_mask varchar(31), pbc_case smallint, pbc_hght smallint, pbc_wdth "
      "smallint, pbc_ptrn varchar(31), pbc_bmap char(1), pbc_init varchar(254), pbc_cmnt "
      "varchar(254), pbc_edit varchar(31), pbc_tag varchar(254));\n"
      "create table pbcatfmt (pbf_name varchar(30) not null, pbf_frmt varchar(254) not null, "
      "pbf_type smallint not null, pbf_cntr int);\n"
      "create table pbcatvld (pbv_name varchar(30) not null, pbv_vald varchar(254) not null, "
      "pbv_type smallint not null, pbv_cntr int, pbv_msg varchar(254));\n"
      "create table pbcatedt (pbe_name varchar(30) not null, pbe_edit varchar(254), pbe_type "
      "smallint not null, pbe_cntr int, pbe_seqn smallint not null, pbe_flag int, pbe_work "
      "char(32));\n";
  return database.Run(script);
}

// Servers other than PostgreSQL get an empty owner.
const char* PbCatalogueOwner(Server server) { return server == Server::kPostgres ? "public" : ""; }
