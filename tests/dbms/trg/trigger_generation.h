// What the tests of trigger scripts share.
#pragma once

#include "dbms/gen/generation.h"
#include "dbms/trg/trigger_script.h"

// Every rule of a reference, a key of two columns, a chain of cascades and a fixed column:
//   CLIENT <- ORDERS <- LINE <- DELIVERY, ITEM <- LINE, AGENT <- CLIENT, AGENT <- AGENT
inline void BuildSales(ModelBuilder& m) {
  using enum RefRule;
  m.Table("AGENT", {"ID integer pk", "BOSS integer fk"});
  m.Table("CLIENT", {"ID integer pk", "AGENT integer fk", "NAME varchar(20)"});
  m.Table("ITEM", {"ID integer pk"});
  m.Table("ORDERS", {"NUM integer pk", "CLIENT integer fk", "TOTAL integer"});
  m.Table("LINE", {"NUM integer pk fk", "POS integer pk", "ITEM integer fk"});
  m.Table("DELIVERY", {"ID integer pk", "NUM integer fk", "POS integer fk"});
  m.Column("ORDERS.TOTAL").checks.cannot_modify = true;

  const auto rules = [](DictReference & reference, RefRule update, RefRule erase) -> auto& {
    reference.update_rule = update;
    reference.delete_rule = erase;
    return reference;
  };
  rules(m.Reference("AGENT", "AGENT", {"ID=BOSS"}), kCascade, kCascade);
  rules(m.Reference("AGENT", "CLIENT", {"ID=AGENT"}), kCascade, kSetNull).change_parent_allowed =
      false;
  rules(m.Reference("CLIENT", "ORDERS", {"ID=CLIENT"}), kCascade, kCascade).mandatory = true;
  rules(m.Reference("ORDERS", "LINE", {"NUM"}), kCascade, kCascade).mandatory = true;
  rules(m.Reference("ITEM", "LINE", {"ID=ITEM"}), kRestrict, kRestrict);
  rules(m.Reference("LINE", "DELIVERY", {"NUM", "POS"}), kCascade, kSetNull);
}

class TriggerGeneration : public Generation {
 protected:
  // The main script, which is also left in cretrg.sql.
  std::string GenerateTriggers() {
    options.trigger_file = "cretrg.sql";
    GenRun run({}, m.model);
    EXPECT_TRUE(TrgGenerateScript(run));
    return Read("cretrg.sql");
  }

  DictProcedure& Procedure(std::string_view code, std::string text, bool is_function = false) {
    DictProcedure& procedure = DictNewProcedure(m.model);
    procedure.SetName(code);
    procedure.SetCode(code);
    procedure.text = std::move(text);
    procedure.is_function = is_function;
    return procedure;
  }

  std::string Template(std::string_view item) {
    return TrgItemCurrentTextByName(def.triggers, item);
  }
};
