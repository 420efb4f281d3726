// Settings.ini's reader and writer, in both dialects. Properties: any file is written back
// byte for byte when nothing changed; a value written reads back as written (line breaks
// as blanks), integers exactly; the write changes the reading of no other key; and the
// text written reads the same again.
#include "fuzz_support.h"
#include "settings/ini_file.h"

namespace {

using tagloom::settings::IniDialect;
using tagloom::settings::IniFile;

// A few names in a few spellings: the input picks among them, so writes hit keys and
// sections the file already has.
constexpr std::string_view kNames[] = {"A", "a", "Position", "POSITION", "Left", "left", "x_1"};

std::string_view name(std::uint8_t b) { return kNames[b % std::size(kNames)]; }

bool sameName(std::string_view a, std::string_view b, IniDialect dialect) {
  if (dialect == IniDialect::desktop) return a == b;
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if ((a[i] | 0x20) != (b[i] | 0x20)) return false;  // letters, digits and '_' only
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

using Readings = std::vector<std::optional<std::string>>;
Readings readAll(const IniFile& file) {
  Readings r;
  for (std::string_view s : kNames)
    for (std::string_view k : kNames) r.push_back(file.read(s, k));
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tagloom::fuzz::Input in(data, size);
  std::uint8_t how = in.byte();
  IniDialect dialect = how & 1 ? IniDialect::desktop : IniDialect::profile;
  std::string_view section = name(in.byte()), key = name(in.byte());
  std::string value(in.field().substr(0, tagloom::settings::kMaxTextLength));
  std::string_view bytes = in.rest();

  IniFile file(bytes, dialect);
  FUZZ_CHECK(file.text() == bytes);
  Readings before = readAll(file);

  std::string expected = value;
  for (char& c : expected)
    if (c == '\r' || c == '\n') c = ' ';
  if (dialect == IniDialect::desktop) expected = trimmed(expected);
  if (how & 2) {
    std::int32_t number = std::int32_t(std::hash<std::string>()(value));
    file.writeInteger(section, key, number);
    FUZZ_CHECK(file.readInteger(section, key, number ^ 1) == number);
    expected = std::to_string(number);
  } else {
    file.writeString(section, key, value);
  }
  FUZZ_CHECK(file.read(section, key) == expected);

  Readings after = readAll(file);
  std::size_t i = 0;
  for (std::string_view s : kNames)
    for (std::string_view k : kNames) {
      bool written = sameName(s, section, dialect) && sameName(k, key, dialect);
      FUZZ_CHECK(written || after[i] == before[i]);
      ++i;
    }
  IniFile again(file.text(), dialect);
  FUZZ_CHECK(again.text() == file.text());
  FUZZ_CHECK(readAll(again) == after);
  return 0;
}
