// The dictionary's answers to the diagram layer.
#include "diagram/container.h"
#include "diagram/links/link.h"
#include "diagram/object_hooks.h"
#include "foundation/date.h"
#include "model/classes.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"

namespace {

// The handle is followed without a test, so the symbol must still have its object.
DictObject& ObjectOf(const SymObject& symbol) { return *symbol.object.Get(); }

void Attach(Handle<DictObject> object, SymObject& symbol, GobjContainer* diagram) {
  if (object) ObjAttachSymbol(*object.Get(), symbol, diagram);
}

void LeaveSubModel(SymObject& symbol, GobjContainer& diagram) {
  if (diagram.model) ModelRemoveOwnObject(*diagram.model, ObjectOf(symbol));
}

// The symbol must already stand at its new end, for the new object is read from there. With a link
// from A to B whose start symbol now belongs to C, ObjSetLinkEnds gets C and B, and A, C and the
// link are marked as modified.
void Relink(LinkObject& symbol, LinkEnd end, SymObject& /*old_symbol*/) {
  DictLink* link = ObjectOf(symbol).AsLink();
  DictObject* new_end = symbol.SymbolAt(end)->object.Get();
  if (!link || !new_end) return;
  const bool at_start = end == LinkEnd::kStart;
  // The old end is marked before ObjSetLinkEnds, after which the link no longer leads to it.
  if (DictObject* old_end = at_start ? link->First() : link->Second()) ObjSetModified(*old_end);
  ObjSetLinkEnds(*link, at_start ? new_end : link->First(), at_start ? link->Second() : new_end);
  ObjSetModified(*new_end);
  ObjSetModified(*link);
}

TitleFields TitleOf(const GobjContainer& diagram) {
  const ModelRecord& model = *diagram.model;
  // A model that was never modified shows its creation date, and one with neither date an empty
  // text.
  const DateTime date = model.modification_date ? model.modification_date : model.creation_date;
  return {.type = model.type_text,
          .project = model.project_name,
          .model = model.Name(),
          .author = model.author,
          .version = model.version,
          .date = date ? DateFormatDateOf(date) : std::string()};
}

}  // namespace

// The assignment replaces the whole table, so an entry set earlier and not named here goes back to
// its default.
void ObjInstallSymbolHooks() {
  g_sym_object_hooks = {
      .class_name = [](const SymObject& symbol) { return ObjGetClassName(ObjectOf(symbol)); },
      .name = [](const SymObject& symbol) { return ObjectOf(symbol).Name(); },
      .attach = Attach,
      .detach = ObjSymbolUnbind,
      .hide_deleted = [](SymObject& symbol) { ObjHideDeleted(ObjectOf(symbol)); },
      .unhide_deleted = [](SymObject& symbol) { ObjUnhideDeleted(ObjectOf(symbol)); },
      .destroy = [](SymObject& symbol) { ObjDestroy(ObjectOf(symbol)); },
      .leave_sub_model = LeaveSubModel,
      .relink = Relink,
      .title_fields = TitleOf,
  };
}
