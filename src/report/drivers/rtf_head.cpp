#include "report/drivers/rtf_head.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>

#include "foundation/text.h"
#include "platform/encoding.h"
#include "report/measure.h"

namespace {

constexpr char kColorTable[] =
    R"({\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;)"
    R"(\red0\green255\blue0;)"
    "\n"
    R"(\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;)"
    R"(\red255\green255\blue255;})";

// By which a reader that lacks the face finds a substitute.
const char* FamilyOf(std::string_view face) {
  static constexpr std::pair<const char*, const char*> kFamilyByWord[] = {
      {"Mono", "fmodern"},   {"Courier", "fmodern"}, {"Sans", "fswiss"},  {"Arial", "fswiss"},
      {"Helv", "fswiss"},    {"Serif", "froman"},    {"Times", "froman"}, {"Roman", "froman"},
      {"Script", "fscript"}, {"Symbol", "fdecor"}};
  for (const auto& [word, family] : kFamilyByWord) {
    if (StrIFind(face, word) != face.npos) return family;
  }
  return "fnil";
}

std::string FontTable() {
  std::string table = R"(\deff0{\fonttbl)";
  for (RptRole role : {RptRole::kBody, RptRole::kHeader, RptRole::kFooter}) {
    const std::string& face = RptFontOf(role).face;
    table += fmt::format(R"({{\f{}\{} {};}})", static_cast<int>(role), FamilyOf(face),
                         RptRtfEscape(face));
  }
  return table + "}";
}

std::string Style(RptRole role, std::string_view format, std::string_view name) {
  return fmt::format(R"({{\s{0}\f{0}\fs{1}{2}\snext{0} {3};}})", static_cast<int>(role),
                     2 * RptFontOf(role).size, format, name);
}

std::string Stylesheet(const RptOptions& options) {
  std::string styles = Style(RptRole::kBody, "", "Normal");
  if (options.mode == RptOutputMode::kRtfAmiPro) {
    const int width = RptPageGeometry(options).area.width;
    const std::string band = fmt::format(R"(\b\tqc\tx{}\tqr\tx{}\sb0)", width / 2, width - 320);
    styles = Style(RptRole::kBody, R"(\sb0)", "Normal") + Style(RptRole::kHeader, band, "Header") +
             Style(RptRole::kFooter, band, "Footer");
  }
  return R"({\stylesheet)" + styles + "}";
}

std::string PageSetup(const RptPageSetup& page) {
  const auto [left, right, top, bottom] = page.margins;
  return fmt::format(R"(\paperw{}\paperh{}\margl{}\margr{}\margt{}\margb{})"
                     R"(\deftab708\widowctrl\ftnbj\hyphhotz425 )",
                     page.paper.width, page.paper.height, left, right, top, bottom);
}

// A character beyond the code page, in UTF-16 units as every reader takes them, each followed by
// the question mark that a reader without Unicode shows in its place.
void AppendUnicode(std::string& rtf, char32_t code) {
  const auto unit = [&](char32_t value) {
    rtf.append(R"(\u)").append(std::to_string(static_cast<int16_t>(value))).append("?");
  };
  if (code < 0x10000) return unit(code);
  unit(0xD800 + ((code - 0x10000) >> 10));
  unit(0xDC00 + ((code - 0x10000) & 0x3FF));
}

}  // namespace

std::string RptRtfEscape(std::string_view text) {
  std::string escaped;
  RptRtfEscapeTo(escaped, text);
  return escaped;
}

void RptRtfEscapeTo(std::string& rtf, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  while (!text.empty()) {
    // Most of a text is written as it stands.
    const auto plain = std::ranges::find_if(text, [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return c == '{' || c == '}' || c == '\\' || byte < ' ' || byte > '~';
    });
    const auto length = static_cast<size_t>(plain - text.begin());
    rtf.append(text.substr(0, length));
    if (length == text.size()) return;
    const char c = text[length];
    const auto byte = static_cast<unsigned char>(c);
    text.remove_prefix(length);
    if (byte > '~') {
      std::string_view rest = text;
      if (const auto carried = TextTakeCarried(rest)) {
        AppendUnicode(rtf, *carried);
        text = rest;
      } else {
        rtf.append(R"(\')").append(1, kHex[byte / 16]).append(1, kHex[byte % 16]);
        text.remove_prefix(1);
      }
      continue;
    }
    text.remove_prefix(1);
    if (c == '{' || c == '}' || c == '\\') {
      rtf.append(1, '\\').append(1, c);
    } else if (c == '\t') {
      rtf += R"(\tab )";
    }
  }
}

std::string RptRtfHeader(const RptOptions& options) {
  return StrJoin(
      {R"({\rtf1\ansi )", FontTable(), kColorTable, Stylesheet(options), PageSetup(options.page)},
      kCrLf);
}
