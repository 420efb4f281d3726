#include "settings/ini_file.h"

#include <limits>

namespace tagloom::settings {
namespace {

constexpr std::size_t npos = std::string::npos;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The name of a section header line, or nullopt when the line is no header.
std::optional<std::string_view> headerName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  std::size_t close = line.find(']');
  return trim(close == npos ? line : line.substr(0, close));
}

// Cuts a UTF-8 text after `count` code points.
std::string_view firstCharacters(std::string_view s, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (seen == count) return s.substr(0, i);
    ++seen;
  }
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::optional<std::int32_t> parseInteger(std::string_view s) {
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  if (s.front() == '$' || (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))) {
    // Up to 32 bits; values past 0x7FFFFFFF wrap to negative numbers, as colours may.
    s.remove_prefix(s.front() == '$' ? 1 : 2);
    if (s.empty() || s.size() > 8) return std::nullopt;
    std::uint32_t v = 0;
    for (char c : s) {
      int d = hexDigit(c);
      if (d < 0) return std::nullopt;
      v = v * 16 + std::uint32_t(d);
    }
    if (negative) v = 0u - v;
    return static_cast<std::int32_t>(v);
  }
  std::int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) v = -v;
  if (v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

IniFile::IniFile(std::string_view bytes, IniDialect dialect) : dialect_(dialect) {
  if (bytes.starts_with(kByteOrderMark)) {
    byteOrderMark_ = true;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == npos) {
      lines_.push_back({std::string(bytes.substr(start)), {}});
      break;
    }
    std::size_t endLength = bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    lines_.push_back(
        {std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, endLength))});
    start = end + endLength;
  }
  if (!lines_.empty() && !lines_.front().end.empty()) lineEnd_ = lines_.front().end;
}

bool IniFile::sameName(std::string_view a, std::string_view b) const {
  return dialect_ == IniDialect::desktop ? a == b : sameLetters(a, b);
}

// A key line split at its first '=': name and value, both trimmed.
std::optional<IniFile::KeyLine> IniFile::keyLine(std::string_view line) const {
  std::string_view t = trim(line);
  char comment = dialect_ == IniDialect::desktop ? '#' : ';';
  if (t.empty() || t.front() == comment || t.front() == '[') return std::nullopt;
  std::size_t eq = t.find('=');
  if (eq == npos) return std::nullopt;
  return KeyLine{trim(t.substr(0, eq)), trim(t.substr(eq + 1))};
}

void IniFile::insertLine(std::size_t at, std::string text) {
  if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = lineEnd_;
  lines_.insert(lines_.begin() + std::ptrdiff_t(at), Line{std::move(text), lineEnd_});
}

std::size_t IniFile::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = headerName(lines_[i].text);
    if (name && sameName(*name, section)) return i;
  }
  return npos;
}

std::size_t IniFile::sectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && !headerName(lines_[i].text)) ++i;
  return i;
}

std::size_t IniFile::findKey(std::size_t header, std::string_view key) const {
  std::size_t end = sectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    auto k = keyLine(lines_[i].text);
    if (k && sameName(k->name, key)) return i;
  }
  return npos;
}

std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const {
  std::size_t header = findSection(section);
  if (header == npos) return std::nullopt;
  std::size_t at = findKey(header, key);
  if (at == npos) return std::nullopt;
  std::string_view value = keyLine(lines_[at].text)->value;
  if (dialect_ == IniDialect::profile && value.size() >= 2 && value.front() == '"' &&
      value.back() == '"')
    value = value.substr(1, value.size() - 2);
  return std::string(firstCharacters(value, kMaxTextLength));
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  auto v = read(section, key);
  return v ? *v : std::string(fallback);
}

std::int32_t IniFile::readInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
  auto v = read(section, key);
  if (!v) return fallback;
  return parseInteger(*v).value_or(fallback);
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const {
  return readInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
  std::string v(value);
  for (char& c : v)
    if (c == '\r' || c == '\n') c = ' ';
  bool needsQuotes = dialect_ == IniDialect::profile && !v.empty() &&
                     (isBlank(v.front()) || isBlank(v.back()) ||
                      (v.size() >= 2 && v.front() == '"' && v.back() == '"'));
  if (needsQuotes) v = '"' + v + '"';

  std::size_t header = findSection(section);
  if (header == npos) {
    if (!lines_.empty() && !trim(lines_.back().text).empty()) insertLine(lines_.size(), {});
    insertLine(lines_.size(), "[" + std::string(section) + "]");
    insertLine(lines_.size(), std::string(key) + "=" + v);
    return;
  }
  std::size_t at = findKey(header, key);
  if (at != npos) {
    // Keep the name as the file spells it, and the line's end.
    lines_[at].text = std::string(keyLine(lines_[at].text)->name) + "=" + v;
    return;
  }
  std::size_t last = header;
  for (std::size_t i = header + 1, end = sectionEnd(header); i < end; ++i)
    if (!trim(lines_[i].text).empty()) last = i;
  insertLine(last + 1, std::string(key) + "=" + v);
}

void IniFile::writeInteger(std::string_view section, std::string_view key, std::int32_t value) {
  writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
  writeString(section, key, value ? "1" : "0");
}

std::string IniFile::text() const {
  std::string out = byteOrderMark_ ? std::string(kByteOrderMark) : std::string();
  for (const auto& line : lines_) {
    out += line.text;
    out += line.end;
  }
  return out;
}

}  // namespace tagloom::settings
