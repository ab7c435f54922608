// What finishes a diagram after a conceptual model was read: the conversion between the notation
// of associations and that of relationships, and symbols for the objects that have none.
#pragma once

struct ModelRecord;

enum class PlaceBoxes { kNo, kYes };

// An inheritance whose parent is drawn goes under it, toward its drawn children; the other
// entities and inheritances go in rows from the left, associations in rows below them, and then
// every link whose ends both have symbols gets one. Without boxes, only the links.
void CdmPlaceMissingSymbols(ModelRecord& model, PlaceBoxes boxes = PlaceBoxes::kYes);
// The line from its parent for each inheritance shown without one, as a duplicate of the
// inheritance's symbol alone leaves it.
void CdmJoinInheritancesToParents(ModelRecord& model);

// Each association becomes a relationship, or an entity with relationships to the entities that it
// joined; each relationship an association with two links. A model that had something to convert
// is left without a path, so that it is saved under a new name; the answer says whether it had.
[[nodiscard]] bool CdmConvertAssociations(ModelRecord& model);
[[nodiscard]] bool CdmConvertRelationships(ModelRecord& model);
