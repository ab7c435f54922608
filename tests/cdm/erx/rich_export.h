// The richest export of the tests, and what a database made from it holds, whichever kind of
// model the import went through.
#pragma once

#include <string>
#include <vector>

#include "support/files.h"

inline std::string RichExport() { return ReadBytes(SourcePath("tests/cdm/erx/rich.erx")); }

inline const std::vector<std::string> kRichExportTables = {
    "company", "customer", "employee", "order_line", "party", "person", "product", "shop_orders"};

inline const std::vector<std::string> kRichExportKeys = {
    "company(party_id)",     "customer(customer_id)",
    "employee(employee_id)", "order_line(order_id,product_id)",
    "party(party_id)",       "person(party_id)",
    "product(product_id)",   "shop_orders(order_id)"};
