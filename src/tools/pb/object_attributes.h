// The PowerBuilder attributes of a column or a domain as their dialog shows them, read and stored
// in one go. Nothing here speaks to the user.
#pragma once

#include <string>

struct DictObject;

inline constexpr char kPbNoEntry[] = "(None)";

struct PbObjectAttributes {
  std::string comment;
  std::string edit_code;
  std::string format_code;  // kPbDefaultValue asks for the object's own entry
  std::string valid_code;
  std::string init_value;
  std::string label;
  std::string label_justify;  // lower case
  std::string header;
  std::string header_justify;
  std::string data_justify;
  std::string width;
  std::string height;
  bool bitmap = false;
  std::string letter_case;  // "Any", "lower" or "UPPER"
};

PbObjectAttributes PbObjectAttributesRead(const DictObject& column_or_domain);
// "(Default)" gives the object's own display format or validation rule, when it has the source of
// one, and the texts of a named entry go with its name. A domain's case reaches its columns at
// once. True when a value of a domain changed.
bool PbObjectAttributesStore(DictObject& column_or_domain, const PbObjectAttributes& attributes);
