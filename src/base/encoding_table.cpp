/*
 * Holds one constant row per supported charset and answers lookups on it: by enum value, by label,
 * or as whole lists. The rest of the encoding code takes its byte-order marks, display names and
 * declaration labels from these rows. A label is trimmed, then compared without regard to ASCII
 * case against each row in turn. The spans and references handed out point at static data, so
 * callers may keep them.
 */
#include "base/encoding_table.h"

#include <array>

namespace tagloom::encoding {
namespace {

using namespace std::string_view_literals;

// Labels after the browsers' table (the names shown count as labels too); as in browsers,
// ISO-8859-1 and ASCII are read as Windows-1252, its superset.
constexpr std::array kCp1251Labels = {"windows-1251"sv, "cp1251"sv, "x-cp1251"sv};
constexpr std::array kUtf8Labels = {"utf-8"sv,         "utf8"sv,          "unicode-1-1-utf-8"sv,
                                    "unicode11utf8"sv, "unicode20utf8"sv, "x-unicode20utf8"sv};
// A bare "utf-16" means little-endian. The first label in each list is also what redeclaration()
// writes into a page, so keep the preferred spelling in front.
constexpr std::array kUtf16LELabels = {"utf-16le"sv, "utf-16"sv};
constexpr std::array kUtf16BELabels = {"utf-16be"sv};
constexpr std::array kKoi8RLabels = {"koi8-r"sv, "koi8_r"sv, "koi8"sv, "koi"sv, "cskoi8r"sv};
constexpr std::array kIbm866Labels = {"ibm866"sv, "866"sv, "cp866"sv, "csibm866"sv};
constexpr std::array kCp1252Labels = {
    "windows-1252"sv, "cp1252"sv,        "x-cp1252"sv,        "iso-8859-1"sv, "iso8859-1"sv,
    "iso88591"sv,     "iso_8859-1"sv,    "iso_8859-1:1987"sv, "iso-ir-100"sv, "l1"sv,
    "latin1"sv,       "csisolatin1"sv,   "cp819"sv,           "ibm819"sv,     "ascii"sv,
    "us-ascii"sv,     "ansi_x3.4-1968"sv};

// Row order matters: info() falls back to the first row, and label lookup returns the first match.
// UTF-16 is not declarable, so decide() ignores a page's claim to be in it.
const CharsetInfo kCharsets[] = {
    {Charset::Windows1251, "Windows-1251", "CP1251", "", "", true, kCp1251Labels},
    {Charset::Utf8, "UTF-8", "UTF-8", "", "\xEF\xBB\xBF", true, kUtf8Labels},
    {Charset::Utf16LE, "UTF-16 LE", "UTF-16LE", "", "\xFF\xFE", false, kUtf16LELabels},
    {Charset::Utf16BE, "UTF-16 BE", "UTF-16BE", "", "\xFE\xFF", false, kUtf16BELabels},
    {Charset::Koi8R, "KOI8-R", "KOI8-R", "KOI8-R", "", true, kKoi8RLabels},
    {Charset::Ibm866, "IBM866", "CP866", "IBM866", "", true, kIbm866Labels},
    {Charset::Windows1252, "Windows-1252", "CP1252", "CP1252", "", true, kCp1252Labels},
};

// UTF-16 is offered only with its mark, because without one decide() has no rule that would
// recognise the saved file.
constexpr Encoding kSaveChoices[] = {
    {Charset::Windows1251},   {Charset::Utf8},  {Charset::Utf8, true}, {Charset::Utf16LE, true},
    {Charset::Utf16BE, true}, {Charset::Koi8R}, {Charset::Ibm866},     {Charset::Windows1252},
};

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

std::string_view trimmed(std::string_view s) {
  constexpr std::string_view kSpace = " \t\n\f\r";
  std::size_t from = s.find_first_not_of(kSpace);
  if (from == std::string_view::npos) return {};
  // For " utf-8 " the first kept index is 1 and the last is 5, giving length 5 - 1 + 1 = 5.
  return s.substr(from, s.find_last_not_of(kSpace) - from + 1);
}

}  // namespace

std::span<const CharsetInfo> charsets() { return kCharsets; }

const CharsetInfo& info(Charset charset) {
  for (const CharsetInfo& c : kCharsets)
    if (c.charset == charset) return c;
  return kCharsets[0];
}

std::string nameOf(Encoding encoding) {
  std::string name(info(encoding.charset).name);
  // Only UTF-8 is offered both with and without a mark, so only its name must tell the two apart.
  if (encoding.bom && encoding.charset == Charset::Utf8) name += " с BOM";
  return name;
}

std::string shortNameOf(Encoding encoding) {
  std::string name(info(encoding.charset).shortName);
  if (encoding.bom && encoding.charset == Charset::Utf8) name += " BOM";
  return name;
}

// An empty or blank label equals no entry and gives nullopt, so decide() can pass on a missing
// declaration unchecked.
std::optional<Charset> charsetLabelled(std::string_view label) {
  label = trimmed(label);
  for (const CharsetInfo& c : kCharsets) {
    if (equalNoCase(label, c.name) || equalNoCase(label, c.shortName)) return c.charset;
    for (std::string_view l : c.labels)
      if (equalNoCase(label, l)) return c.charset;
  }
  return std::nullopt;
}

std::span<const Encoding> saveChoices() { return kSaveChoices; }

}  // namespace tagloom::encoding
