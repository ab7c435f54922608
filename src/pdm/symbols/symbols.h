// The symbols of a physical model: tables, references and views. They draw their objects as the
// model's PdmDisplay says, and need no window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "diagram/links/link.h"
#include "model/file/hooks.h"

struct DictColumn;

// Also lets model files and the editing rules make symbols. Further calls do nothing.
void PdmSymRegisterClasses();

// ---- Symbols that the caller binds to their object and adds to `diagram` ----

// Of the default size, centred on `at`.
std::unique_ptr<SymObject> PdmNewTableSymbol(const GobjContainer& diagram, GeoPoint at);
std::unique_ptr<SymObject> PdmNewViewSymbol(const GobjContainer& diagram, GeoPoint at);
// The points run from the parent to the child; without any it joins their centres.
std::unique_ptr<LinkObject> PdmNewReferenceSymbol(const DictReference& reference, SymObject& parent,
                                                  SymObject& child,
                                                  std::vector<GeoPoint> points = {});

// ---- Symbols that are bound, fitted, added to the model's diagram and shown. Null without one
// ----

// For a table or a view; without a place, in the middle of the window.
SymObject* PdmAddSymbol(ModelRecord& model, DictObject& object, std::optional<GeoPoint> at = {});
// In the window's line style, and hidden when either table is. Null when a table has no symbol.
LinkObject* PdmAddReferenceSymbol(ModelRecord& model, DictReference& reference);

// ---- A reference symbol keeps its label and arrow. These renew them and repaint. ----

void PdmSymRefreshReference(LinkObject& symbol);
void PdmRefRefreshObjectSymbols(const DictReference& reference);
// In every diagram of the model.
void PdmRefRefreshSymbolsAll(const ModelRecord& model);
// The same for the labels alone, of the references that the changes to the model since the last
// call may have touched, or all of them after a change of the display or a large one. The model
// window does it after each command and dialog.
void PdmRefRefreshLabels(const ModelRecord& model);

// ---- Texts ----

// Its name, its joins or nothing.
std::string PdmRefLabelText(const DictReference& reference);
// Such as "<pk,fk>"; empty for a column that is in no key.
std::string PdmColumnKeyMarks(const DictColumn& column);
