#include "foundation/text_vars.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>

#include "foundation/hooks.h"
#include "foundation/text.h"
#include "platform/resource.h"

namespace {

// Of a name, and of all that stands between a reference's percent signs.
constexpr size_t kMaxNameLength = 20;
constexpr int kMaxWidth = 30;

std::unordered_map<std::string, std::string> g_variables;
const TextVars kMessageVarsOnly;

std::string KeyOf(std::string_view name) {
  std::string key(name.substr(0, kMaxNameLength));
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

struct Reference {
  std::string_view name;
  bool optional = false;
  bool justify = false;
  bool trim = false;
  int width = 0;
  char quote = 0;
  std::string (*change_case)(std::string_view) = nullptr;
};

void ReadOptions(std::string_view options, Reference& reference) {
  for (size_t i = 1; i < options.size(); ++i) {
    const char option = CharUpper(options[i]);
    if (CharIsDigit(option) && !CharIsDigit(options[i - 1])) {
      reference.width = std::min(StrToLong(options.substr(i)), kMaxWidth);
    }
    if (option == '\'' || option == '"') reference.quote = option;
    if (option == '?') reference.optional = true;
    if (option == 'J') reference.justify = true;
    if (option == 'T') reference.trim = true;
    if (option == 'U') reference.change_case = StrUpper;
    if (option == 'L') reference.change_case = StrLower;
  }
}

Reference ParseReference(std::string_view body) {
  Reference reference{.optional = body.starts_with('?')};
  if (reference.optional) body.remove_prefix(1);
  if (body.starts_with('.')) {
    const std::string_view options = body.substr(0, body.find(':'));
    ReadOptions(options, reference);
    body.remove_prefix(std::min(options.size() + 1, body.size()));
  }
  reference.name = body;
  return reference;
}

std::string Formatted(std::string value, const Reference& reference) {
  if (reference.width || reference.quote || reference.justify || reference.trim) {
    value = StrTrim(value);
  }
  if (reference.width) value = StrTruncate(value, reference.width);
  const size_t padding = reference.justify && reference.width ? reference.width - value.size() : 0;
  if (reference.change_case) value = reference.change_case(value);
  if (reference.quote) value = StrQuote(value, reference.quote);
  return value.append(padding, ' ');
}

// Each of the Take functions consumes what begins with the percent sign at the front of `text`.

// The first sign of the run only announces the others.
std::string_view TakePercentSigns(std::string_view& text, UnknownVars unknown) {
  const std::string_view run = text.substr(0, text.find_first_not_of('%'));
  text.remove_prefix(run.size());
  return unknown == UnknownVars::kKeep ? run : run.substr(1);
}

// Nothing when the reference is optional and has no value, unless `optional` says otherwise.
std::optional<std::string> TakeReference(std::string_view& text, const TextVars& vars,
                                         UnknownVars unknown, OptionalVars optional) {
  const size_t end = text.substr(0, kMaxNameLength + 2).find('%', 1);
  const std::string_view body = text.substr(1, end - 1);
  if (end != text.npos && body.find(' ') == body.npos) {
    const Reference reference = ParseReference(body);
    const auto value = vars.Format(reference.name);
    if (value || unknown == UnknownVars::kDrop) {
      text.remove_prefix(end + 1);
      const bool empties_text = optional == OptionalVars::kEmptyText;
      if (reference.optional && empties_text && (!value || value->empty())) return std::nullopt;
      return value ? Formatted(*value, reference) : "";
    }
  }
  text.remove_prefix(1);
  return "%";
}

// The entries of one kind that have been found. An entry, once there, never changes.
using FoundEntries = std::unordered_map<int, std::string_view>;

std::string Load(FoundEntries& found, std::string_view kind, int number, std::string_view label) {
  if (const auto known = found.find(number); known != found.end()) {
    return std::string(known->second);
  }
  const auto text = ResFind(kind, StrFromLong(number));
  if (!text) {
    g_foundation_hooks.show_missing_resource(fmt::format("{} #{} not found !", label, number));
    return {};
  }
  return std::string(found.emplace(number, *text).first->second);
}

std::string FormatNumber(double value) { return fmt::format("{:f}", value); }

}  // namespace

void TextVarSet(std::string_view name, std::string_view value) { g_variables[KeyOf(name)] = value; }
void TextVarSet(std::string_view name, int value) { TextVarSet(name, StrFromLong(value)); }
void TextVarSet(std::string_view name, double value) { TextVarSet(name, FormatNumber(value)); }

std::optional<std::string> TextVarFormat(std::string_view name) {
  const auto found = g_variables.find(KeyOf(name));
  if (found == g_variables.end()) return std::nullopt;
  return found->second;
}

void TextVars::Set(std::string_view name, std::string_view value) { values_[KeyOf(name)] = value; }
void TextVars::Set(std::string_view name, int value) { Set(name, StrFromLong(value)); }
void TextVars::Set(std::string_view name, double value) { Set(name, FormatNumber(value)); }

std::optional<std::string> TextVars::Format(std::string_view name) const {
  const std::string key = KeyOf(name);
  const TextVars* lowest = this;
  for (const TextVars* vars = this; vars; vars = vars->over_) {
    const auto found = vars->values_.find(key);
    if (found != vars->values_.end()) return found->second;
    lowest = vars;
  }
  if (lowest->message_vars_ == MessageVars::kProgramOnly && !key.starts_with('@')) {
    return std::nullopt;
  }
  const auto found = g_variables.find(key);
  if (found == g_variables.end()) return std::nullopt;
  return found->second;
}

std::optional<std::string> StrExpandVarsIfComplete(std::string_view text, const TextVars& vars,
                                                   UnknownVars unknown, OptionalVars optional) {
  std::string out;
  for (size_t percent; (percent = text.find('%')) != text.npos;) {
    out += text.substr(0, percent);
    text.remove_prefix(percent);
    if (text.starts_with("%%")) {
      out += TakePercentSigns(text, unknown);
    } else if (const auto value = TakeReference(text, vars, unknown, optional)) {
      out += *value;
    } else {
      return std::nullopt;
    }
  }
  return out.append(text);
}

std::string StrExpandVars(std::string_view text, const TextVars& vars, UnknownVars unknown) {
  return StrExpandVarsIfComplete(text, vars, unknown).value_or("");
}

std::string StrExpandVars(std::string_view text, UnknownVars unknown) {
  return StrExpandVars(text, kMessageVarsOnly, unknown);
}

std::string StrLoadRes(StringId string) {
  static FoundEntries found;
  return Load(found, "string", static_cast<int>(string), "String");
}

std::string StrLoadResExpanded(StringId string) { return StrExpandVars(StrLoadRes(string)); }

std::string StrLoadResExpanded(StringId string, const TextVars& vars) {
  return StrExpandVars(StrLoadRes(string), vars);
}

std::string StrLoadLongRes(LongStringId string) {
  static FoundEntries found;
  return Load(found, "long_string", static_cast<int>(string), "Long String");
}
