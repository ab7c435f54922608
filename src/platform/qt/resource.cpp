/*
 * Turns JSON resources into trees of ResNode, each parsed on first request and then kept for the
 * life of the program.
 */
#include "platform/resource.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

#include "platform/qt/convert.h"

namespace {

ResNode NodeOf(const QJsonValue& value) {
  ResNode node{.present = !value.isNull()};
  if (value.isString()) {
    node.text = FromQt(value.toString());
  } else if (value.isDouble() || value.isBool()) {
    // True becomes 1, and a number that is not whole, such as 2.5, becomes 0.
    node.number = value.isBool() ? value.toBool() : static_cast<int>(value.toInteger());
    node.text = std::to_string(*node.number);
  }
  for (const QJsonValue item : value.toArray()) node.items.push_back(NodeOf(item));
  // Other kinds of value give an empty object here. Members come in the order of their keys, not
  // of the text.
  const QJsonObject members = value.toObject();
  for (auto member = members.begin(); member != members.end(); ++member) {
    node.items.push_back(NodeOf(member.value()));
    node.items.back().key = FromQt(member.key());
  }
  return node;
}

ResNode Parse(std::string_view json) {
  const auto document = QJsonDocument::fromJson(QByteArray(json.data(), json.size()));
  return document.isArray() ? NodeOf(document.array()) : NodeOf(document.object());
}

}  // namespace

const ResNode& ResLoad(std::string_view kind, std::string_view name) {
  static std::map<std::pair<std::string, std::string>, ResNode> loaded;
  // A resource that is not found also leaves its entry, so it is not looked for again.
  const auto [entry, is_new] = loaded.try_emplace({std::string(kind), std::string(name)});
  if (const auto json = is_new ? ResFind(kind, name) : std::nullopt) entry->second = Parse(*json);
  return entry->second;
}
