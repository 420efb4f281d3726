// The web-page association's texts. Properties: an executable path is either refused or
// carried by the Exec value as one quoted argument that gives the path back, with no
// control character and no field code but the final %f; mimeapps.list gets Tagloom.desktop
// first and once in the exact key the desktop reads, and a second pass changes nothing.
#include "base/errors.h"
#include "fuzz_support.h"
#include "settings/ini_file.h"
#include "settings/web_page_association.h"

namespace {

using namespace tagloom::settings;

bool carriable(std::string_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    auto c = static_cast<unsigned char>(path[i]);
    if (c == '%' || c < 0x20 || c == 0x7F) return false;
    if (c == 0xC2 && i + 1 < path.size() &&
        (static_cast<unsigned char>(path[i + 1]) & 0xE0) == 0x80)
      return false;  // U+0080..U+009F
  }
  return true;
}

// The one argument of an Exec value: string escapes undone, then the quoting.
std::optional<std::string> argumentOf(std::string_view value) {
  if (!value.starts_with('"') || !value.ends_with("\" %f")) return std::nullopt;
  std::string_view inner = value.substr(1, value.size() - 5);
  std::string unescaped;
  for (std::size_t i = 0; i < inner.size(); ++i) {
    if (inner[i] == '\\' && (++i == inner.size() || inner[i] != '\\')) return std::nullopt;
    unescaped += inner[i];
  }
  std::string argument;
  for (std::size_t i = 0; i < unescaped.size(); ++i) {
    char c = unescaped[i];
    if (c == '"' || c == '`' || c == '$') return std::nullopt;  // would end or expand
    if (c == '\\') {
      if (++i == unescaped.size()) return std::nullopt;
      c = unescaped[i];
    }
    argument += c;
  }
  return argument;
}

void execValueOf(std::string_view path) {
  std::string value;
  try {
    value = execValue(path);
  } catch (const tagloom::Error&) {
    FUZZ_CHECK(!carriable(path));
    return;
  }
  FUZZ_CHECK(carriable(path));
  FUZZ_CHECK(value.find('%') == value.size() - 2);
  for (char c : value) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
  FUZZ_CHECK(argumentOf(value) == std::string(path));
}

void defaultOf(std::string_view mimeapps) {
  std::string once = withDefaultForWebPages(mimeapps);
  FUZZ_CHECK(withDefaultForWebPages(once) == once);
  auto list = IniFile(once, IniDialect::desktop).read("Default Applications", "text/html");
  FUZZ_CHECK(list && list->starts_with("Tagloom.desktop;"));
  std::size_t count = 0;
  for (std::size_t at = 0; at < list->size();) {
    std::size_t semicolon = std::min(list->find(';', at), list->size());
    count += list->compare(at, semicolon - at, "Tagloom.desktop") == 0;
    at = semicolon + 1;
  }
  FUZZ_CHECK(count == 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tagloom::fuzz::Input in(data, size);
  if (in.byte() % 2)
    execValueOf(in.rest());
  else
    defaultOf(in.rest());
  return 0;
}
