// Tagloom's INI reader/writer with the rules a person editing Settings.ini by hand relies
// on. The file is UTF-8 text of lines; "[Name]" opens a section, "name=value" is a key,
// a line starting with ';' is a comment.
//
// Reading: section and key names match in any ASCII letter case; blanks around names and
// values are ignored; a value wrapped in double quotes is read without them; the first of
// duplicate sections, and within it the first of duplicate keys, wins; a text is read up
// to 2047 characters (code points).
//
// Lines end with CR LF, LF or a lone CR, in any mix. Writing replaces a value in place and
// keeps every other byte as it was (comments, unknown keys and sections, blank lines, each
// line's own end, a last line without one); a missing key is added after the last line of
// its section, a missing section at the end of the file, both ending like the file's first
// line.
//
// The desktop dialect reads the files of the desktop's own settings (such as
// mimeapps.list) the way the desktop does: names match only as spelled, '#' starts a
// comment, and quotes are part of a value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tagloom::settings {

// The longest text a read returns, in characters.
constexpr std::size_t kMaxTextLength = 2047;

enum class IniDialect { profile, desktop };

class IniFile {
 public:
  IniFile() = default;
  explicit IniFile(std::string_view bytes, IniDialect dialect = IniDialect::profile);

  // The value of a key, or nullopt when the section or key is missing.
  std::optional<std::string> read(std::string_view section, std::string_view key) const;
  std::string readString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;
  // Decimal, or hexadecimal after "0x", "0X" or "$" (a sign may stand first); a value
  // that is not such an integer gives the fallback.
  std::int32_t readInteger(std::string_view section, std::string_view key,
                           std::int32_t fallback) const;
  // An integer; any value other than 0 is true.
  bool readBool(std::string_view section, std::string_view key, bool fallback) const;

  // Line breaks in the value become blanks; a value that would not read back as it is
  // (blanks at an end, quotes around it) is written in double quotes.
  void writeString(std::string_view section, std::string_view key, std::string_view value);
  void writeInteger(std::string_view section, std::string_view key, std::int32_t value);
  void writeBool(std::string_view section, std::string_view key, bool value);

  // The file's bytes.
  std::string text() const;

 private:
  // Index of the header line of the first section named so, or npos.
  std::size_t findSection(std::string_view section) const;
  // Index of the first line of key `key` after header line `header` within its section.
  std::size_t findKey(std::size_t header, std::string_view key) const;
  // Index one past the last line of the section whose header is at `header`.
  std::size_t sectionEnd(std::size_t header) const;

  bool sameName(std::string_view a, std::string_view b) const;
  struct KeyLine {
    std::string_view name, value;
  };
  std::optional<KeyLine> keyLine(std::string_view line) const;
  // Inserts a line before index `at`, ending like the file's first line; a line before it
  // that has no end of its own gets one.
  void insertLine(std::size_t at, std::string text);

  struct Line {
    std::string text;  // without its end
    std::string end;   // "\r\n", "\n", "\r", or empty for a last line without one
  };
  std::vector<Line> lines_;
  std::string lineEnd_ = "\n";
  bool byteOrderMark_ = false;
  IniDialect dialect_ = IniDialect::profile;
};

// The integer forms of readInteger; nullopt for anything else.
std::optional<std::int32_t> parseInteger(std::string_view text);

}  // namespace tagloom::settings
