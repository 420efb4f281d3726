// The encodings a page can be read and saved in, as data: the name people see and the
// command line accepts, the labels a page may declare, the converter's name.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tagloom::encoding {

enum class Charset { Windows1251, Utf8, Utf16LE, Utf16BE, Koi8R, Ibm866, Windows1252 };

// A document's encoding: the charset and whether the file starts with a byte-order mark.
// UTF-16 is only ever read and written with one.
struct Encoding {
  Charset charset = Charset::Windows1251;
  bool bom = false;
  bool operator==(const Encoding&) const = default;
};

struct CharsetInfo {
  Charset charset;
  std::string_view name;       // e.g. "Windows-1251"
  std::string_view shortName;  // e.g. "CP1251", for the status bar's narrow field
  std::string_view converter;  // the C library's converter name; empty: converted here
  std::string_view bom;        // the byte-order mark's bytes; empty: it has none
  bool declarable;             // a page's own declaration may choose it
  std::span<const std::string_view> labels;  // lower case, as browsers accept them
};

std::span<const CharsetInfo> charsets();
const CharsetInfo& info(Charset charset);

// "UTF-8", "UTF-8 с BOM", "KOI8-R"…
std::string nameOf(Encoding encoding);
// "UTF-8", "UTF-8 BOM", "CP1251"…
std::string shortNameOf(Encoding encoding);

// The charset a label names, ignoring letter case and surrounding white space (a name
// from the table counts as a label too).
std::optional<Charset> charsetLabelled(std::string_view label);

// The encodings a document can be set to be saved in, in menu order.
std::span<const Encoding> saveChoices();

}  // namespace tagloom::encoding
