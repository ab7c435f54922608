// Builds small conceptual models for the tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "cdm/objects.h"

// Everything is added to the one model held by owned. The reference model is bound to it, so owned
// has to stay declared first.
struct CdmBuilder {
  std::unique_ptr<ModelRecord> owned = CdmNewModel();
  ModelRecord& model = *owned;

  // An attribute named "!X" is an identifier.
  CdmEntity& Entity(const std::string& code, std::initializer_list<std::string> attributes = {}) {
    CdmEntity& entity = CdmNewEntity(model);
    entity.SetName(code);
    entity.SetCode(code);
    // Each string is copied because the list's elements are const and the marker has to be cut
    // off: "!ID" gives an identifier on the item ID.
    for (std::string attribute : attributes) {
      const bool identifier = attribute.starts_with('!');
      if (identifier) attribute.erase(0, 1);
      CdmEntityAttr& link = CdmNewEntityAttr(entity, Item(attribute));
      link.identifier = identifier;
    }
    return entity;
  }

  CdmDataItem& Item(const std::string& code) {
    // An item is made once per code, so two entities that name NAME share one data item.
    if (auto* item = ModelFindByCode<CdmDataItem>(model, code)) return *item;
    CdmDataItem& item = CdmNewDataItem(model);
    item.SetName(code);
    item.SetCode(code);
    item.data_type = "A10";
    return item;
  }

  CdmAssociation& Association(const std::string& code) {
    CdmAssociation& association = CdmNewAssociation(model);
    association.SetName(code);
    association.SetCode(code);
    return association;
  }

  CdmLink& Link(CdmEntity& entity, CdmAssociation& association, const char* cardinality = "0n",
                bool relative = false) {
    CdmLink& link = CdmNewLink(entity, association);
    // The text needs at least two characters: "0n" gives minimum '0' and maximum 'n'.
    link.minimum = cardinality[0];
    link.maximum = cardinality[1];
    link.relative = relative;
    return link;
  }
};
