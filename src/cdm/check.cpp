/*
 * Checks a conceptual model and writes what it finds to the Messages window, line by line.
 * CdmCheckModel runs the data item, entity and association steps in turn and adds up their errors;
 * warnings are shown but not counted. The association step feeds inheritances and identifying
 * links into Dependencies, which refuses an edge that would close a cycle. Because the accepted
 * edges stay free of cycles, the same object can then sort parents before children for a caller
 * that asks for the graph.
 */
#include "cdm/check.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "cdm/objects.h"
#include "foundation/text_vars.h"
#include "model/message_vars.h"
#include "model/sub_model.h"
#include "platform/window.h"
#include "res/cdm/check.h"
#include "ui/messages_window.h"

namespace {

void Say(Window owner, StringId line) { MsgWndAppendString(owner, line); }

// The variable is set before the line is appended, so that the line can name this object.
void SayAbout(Window owner, const DictObject& object, StringId line) {
  ObjSetVarName(object);
  Say(owner, line);
}

// The graph while it is built: the children of each parent, and the parents in the order met.
class Dependencies {
 public:
  // The edge of an inheritance, or without one of an identifying link. False, after the two
  // lines, when it would close a cycle.
  bool AddEdge(Window owner, CdmEntity& parent, CdmEntity& child, CdmInheritance* inheritance) {
    // A new edge closes a cycle exactly when the parent can already be reached from the child.
    // With A to B and B to C in place, adding C to A asks whether A reaches C; it does, through B,
    // so the edge is refused and not stored. The self edge needs its own test, since Reaches never
    // compares its starting entity.
    if (&parent == &child || Reaches(child, parent)) {
      TextVarSet("@OBJTNAM1", parent.Name());
      TextVarSet("@OBJTNAM2", child.Name());
      Say(owner, str::kCdmCycle);
      Say(owner, str::kCdmCycle2);
      return false;
    }
    auto [place, is_new] = nodes_.try_emplace(&parent);
    // The hash map has no dependable order of its own, so this list keeps the order in which
    // parents were met, and Sorted starts from it.
    if (is_new) order_.push_back(&parent);
    AddChild(place->second, child, inheritance);
    return true;
  }

  // Parents before their children; among the others, in the order met.
  CdmDepGraph Sorted() const {
    CdmDepGraph graph;
    std::unordered_set<const CdmEntity*> placed;
    std::unordered_map<const CdmEntity*, int> parents_left;
    for (const auto& [parent, children] : nodes_) {
      for (const CdmDepChild& child : children) {
        // Only children that are parents themselves are counted, because the others get no node.
        // Parallel edges count separately: with A to B twice and B to C, B has 2 left and C is not
        // counted. A is placed first, its two entries bring B to 0, and the result is A, B.
        if (nodes_.contains(child.child)) ++parents_left[child.child];
      }
    }
    std::vector<CdmEntity*> ready;
    for (CdmEntity* parent : order_) {
      if (!parents_left.contains(parent)) ready.push_back(parent);
    }
    // The list grows inside the loop, so it is walked by index; a range loop would break when the
    // vector reallocates.
    for (std::size_t next = 0; next < ready.size(); ++next) {
      CdmEntity* parent = ready[next];
      const std::vector<CdmDepChild>& children = nodes_.at(parent);
      graph.push_back({parent, children});
      for (const CdmDepChild& child : children) {
        const auto left = parents_left.find(child.child);
        if (left != parents_left.end() && --left->second == 0) ready.push_back(child.child);
      }
    }
    return graph;
  }

 private:
  // Each identifying link between the same two entities keeps an entry of its own; an inheritance
  // takes over an entry.
  static void AddChild(std::vector<CdmDepChild>& children, CdmEntity& child,
                       CdmInheritance* inheritance) {
    const bool dependency = inheritance == nullptr;
    const auto found = std::ranges::find(children, &child, &CdmDepChild::child);
    if (found != children.end()) {
      found->inheritance = inheritance;
      if (!found->dependency) return;
      if (!dependency) {
        found->dependency = false;
        return;
      }
    }
    // Reached for a new child, and for a further identifying link when the entry found is itself a
    // dependency. Two such links leave two entries, and Sorted counts both.
    children.push_back({&child, dependency, inheritance});
  }

  // Breadth first, each entity once.
  bool Reaches(const CdmEntity& from, const CdmEntity& to) const {
    std::vector<const CdmEntity*> queue{&from};
    std::unordered_set<const CdmEntity*> seen{&from};
    for (std::size_t next = 0; next < queue.size(); ++next) {
      // The cast only fits the map's key type for the lookup; the entity is not changed.
      const auto node = nodes_.find(const_cast<CdmEntity*>(queue[next]));
      if (node == nodes_.end()) continue;
      for (const CdmDepChild& child : node->second) {
        if (child.child == &to) return true;
        // Each entity enters the queue once, so one reached by two paths is not walked twice.
        if (seen.insert(child.child).second) queue.push_back(child.child);
      }
    }
    return false;
  }

  std::unordered_map<CdmEntity*, std::vector<CdmDepChild>> nodes_;
  std::vector<CdmEntity*> order_;
};

// What the association step needs to know of one association's links. `one_one` and `maximum_one`
// include the identifying link, and `other` is the last link that is not identifying.
struct LinkCounts {
  int links = 0;
  int one_one = 0;
  int maximum_one = 0;
  CdmLink* identifying = nullptr;
  CdmLink* other = nullptr;
  bool two_identifying = false;
};

LinkCounts CountLinks(const CdmAssociation& association) {
  LinkCounts counts;
  for (CdmLink* link : CdmLinksOf(association)) {
    ++counts.links;
    if (link->relative) {
      if (counts.identifying) {
        // The walk stops here, so the other counts are partial and the caller must test this flag
        // first. `links` is at least 2 by now, which keeps the later tests for no link or one link
        // from firing as well.
        counts.two_identifying = true;
        return counts;
      }
      // An identifying link counts as 1,1 whatever its own cardinality says. Beside another link
      // that is 1,1 it gives `one_one` 2, which is the one-to-one case.
      counts.identifying = link;
      ++counts.one_one;
      ++counts.maximum_one;
      continue;
    }
    if (link->minimum == '1' && link->maximum == '1') ++counts.one_one;
    if (link->maximum == '1') ++counts.maximum_one;
    counts.other = link;
  }
  return counts;
}

}  // namespace

// Both findings are warnings, so the count of errors is 0 in every case and hidden warnings make
// the walk needless.
int CdmCheckDataItems(Window owner, const ModelRecord& model, Warnings warnings) {
  if (warnings == Warnings::kHide) return 0;
  for (const CdmDataItem* item : ModelListOfClassOwn<CdmDataItem>(model)) {
    int uses = 0;
    for (const DictLink* link : item->referrers) {
      if (link->IsDeleted()) continue;
      if (ObjCast<CdmEntityAttr>(link) || ObjCast<CdmAssocAttr>(link)) ++uses;
      // Two uses already prove that the item is shared.
      if (uses == 2) break;
    }
    if (uses == 0) SayAbout(owner, *item, str::kCdmDataItemUnused);
    if (uses >= 2) SayAbout(owner, *item, str::kCdmDataItemShared);
  }
  return 0;
}

int CdmCheckEntities(Window owner, const ModelRecord& model, Warnings warnings) {
  int errors = 0;
  for (const CdmEntity* entity : ModelListOfClassOwn<CdmEntity>(model)) {
    int counted = 0;
    int attributes = 0;
    int identifiers = 0;
    bool dependent = false;
    for (const DictLink* link : entity->referrers) {
      if (link->IsDeleted()) continue;
      if (const auto* cdm_link = ObjCast<CdmLink>(link)) {
        ++counted;
        // The dependent side differs by kind of link: the first object of an association link, but
        // the second of a relationship or an inheritance link.
        dependent = dependent || (cdm_link->First() == entity && cdm_link->relative);
      } else if (const auto* relationship = ObjCast<CdmRelationship>(link)) {
        ++counted;
        dependent = dependent || (relationship->Second() == entity && relationship->relative);
      } else if (const auto* attribute = ObjCast<CdmEntityAttr>(link)) {
        ++attributes;
        if (attribute->identifier) ++identifiers;
      } else if (ObjCast<CdmInheritanceLink>(link)) {
        ++counted;
        dependent = dependent || link->Second() == entity;
      } else if (ObjCast<CdmInheritance>(link)) {
        ++counted;
      }
    }
    if (counted == 0 && warnings == Warnings::kReport) {
      SayAbout(owner, *entity, str::kCdmEntityUnlinked);
    }
    // A dependent entity takes keys from its parent, so it may lack attributes or identifiers of
    // its own. The warning about an unlinked entity cannot concern it, as whatever made it
    // dependent was also counted.
    if (dependent) continue;
    if (attributes == 0) {
      SayAbout(owner, *entity, str::kCdmEntityNoAttribute);
      ++errors;
    } else if (identifiers == 0 && warnings == Warnings::kReport) {
      SayAbout(owner, *entity, str::kCdmEntityNoIdentifier);
    }
  }
  return errors;
}

// With a graph, warnings about associations are silenced and relationships are left out.
// `errors_shown` governs the lines about associations only; a cycle is written by AddEdge in
// either case. Errors are counted whether shown or not.
int CdmCheckAssociations(Window owner, const ModelRecord& model, CdmDepGraph* graph,
                         Errors errors_shown, Warnings warnings) {
  const bool report_errors = errors_shown == Errors::kReport;
  const bool report_warnings = warnings == Warnings::kReport && !graph;
  Dependencies dependencies;
  int errors = 0;
  for (CdmInheritance* inheritance : ModelListOfClassOwn<CdmInheritance>(model)) {
    CdmEntity* parent = inheritance->Parent();
    if (!parent) continue;
    for (CdmInheritanceLink* link : CdmChildLinksOf(*inheritance)) {
      if (CdmEntity* child = link->Child();
          child && !dependencies.AddEdge(owner, *parent, *child, inheritance)) {
        ++errors;
      }
    }
  }
  for (CdmAssociation* association : ModelListOfClassOwn<CdmAssociation>(model)) {
    ObjSetVarName(*association);
    const LinkCounts counts = CountLinks(*association);
    const auto say = [&](StringId line, bool shown) {
      if (shown) SayAbout(owner, *association, line);
    };
    if (counts.two_identifying) {
      say(str::kCdmTwoIdentifyingLinks, report_errors);
      ++errors;
    } else if (!counts.identifying) {
      if (counts.links == 2 && counts.one_one == 2) {
        say(str::kCdmOneToOne, report_warnings);
        say(str::kCdmOneToOne2, report_warnings);
      } else if (counts.links > 2 && counts.maximum_one > 0) {
        say(str::kCdmNaryMaximumOne, report_warnings);
        say(str::kCdmNaryMaximumOne2, report_warnings);
      }
    } else if (counts.links == 2) {
      if (counts.one_one == 2) {
        say(str::kCdmOneToOne, report_warnings);
        say(str::kCdmOneToOne2, report_warnings);
      }
      if (!CdmAttributesOf(*association).empty()) {
        say(str::kCdmIdentifyingAttributes, report_errors);
        say(str::kCdmIdentifyingAttributes2, report_errors);
        ++errors;
      }
      // The entity on the identifying link depends on the one at the other end. If the identifying
      // link leads to Line and the other to Order, the edge runs from Order to Line.
      CdmEntity* child = counts.identifying->Entity();
      CdmEntity* parent = counts.other ? counts.other->Entity() : nullptr;
      if (child && child == parent) {
        TextVarSet("@OBJTNAM1", child->Name());
        say(str::kCdmSameEntity, report_errors);
        ++errors;
      } else if (child && parent && !dependencies.AddEdge(owner, *parent, *child, nullptr)) {
        ++errors;
      }
    } else if (counts.links > 2) {
      say(str::kCdmIdentifyingTooManyLinks, report_errors);
      ++errors;
    }
    // Counted even when they are not reported: they stop a generation.
    if (counts.links == 0) {
      say(str::kCdmAssociationNoLink, report_errors);
      ++errors;
    } else if (counts.links == 1) {
      say(str::kCdmAssociationOneLink, report_errors);
      ++errors;
    }
  }
  // A relationship is generated as the two-link association that it stands for, so an identifying
  // one is a dependency too. The generation's own graph keeps to associations and inheritances.
  if (!graph) {
    for (CdmRelationship* relationship : ModelListOfClassOwn<CdmRelationship>(model)) {
      CdmEntity* parent = relationship->Entity1();
      CdmEntity* child = relationship->Entity2();
      if (relationship->relative && parent && child &&
          !dependencies.AddEdge(owner, *parent, *child, nullptr)) {
        ++errors;
      }
    }
  }
  // The graph is filled even when errors were found, and then holds only the accepted edges, so
  // the caller has to look at the returned count.
  if (graph) *graph = dependencies.Sorted();
  return errors;
}

// The window is cleared before the first line, and the steps write under their own headings. With
// no graph passed, identifying relationships take part in the search for cycles.
bool CdmCheckModel(Window owner, ModelRecord& model, Warnings warnings) {
  const WaitCursor wait;
  ModelSetVarName(model);
  MsgWndClear();
  Say(owner, str::kCdmCheckTitle);
  MsgWndAppendText(owner, "");
  Say(owner, str::kCdmCheckDataItems);
  int errors = CdmCheckDataItems(owner, model, warnings);
  Say(owner, str::kCdmCheckEntities);
  errors += CdmCheckEntities(owner, model, warnings);
  Say(owner, str::kCdmCheckAssociations);
  errors += CdmCheckAssociations(owner, model, nullptr, Errors::kReport, warnings);
  MsgWndAppendText(owner, "");
  if (errors == 0) {
    Say(owner, str::kCdmCheckNoError);
  } else {
    TextVarSet("@NBERR", errors);
    Say(owner, str::kCdmCheckErrors);
  }
  return errors == 0;
}
