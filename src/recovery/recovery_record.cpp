#include "recovery/recovery_record.h"

#include <charconv>
#include <cstring>

#include "base/errors.h"

namespace tagloom::recovery {
namespace {

constexpr std::string_view kHeader = "Tagloom recovery copy 1\n";

// Whatever is wrong inside, the copy cannot be trusted; the field says where it broke.
Error damaged(std::string_view field) {
  return Error("копия повреждена (поле " + std::string(field) + ")");
}

void addField(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += ' ';
  out += std::to_string(value.size());
  out += '\n';
  out += value;
  out += '\n';
}

std::string textBytes(std::u16string_view text) {
  // UTF-16 little-endian as it stands: every unit comes back, a lone surrogate included.
  std::string bytes(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = char(text[i] & 0xFF);
    bytes[2 * i + 1] = char(text[i] >> 8);
  }
  return bytes;
}

std::u16string textOf(std::string_view bytes) {
  if (bytes.size() % 2) throw damaged("text");
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = char16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8);
  return text;
}

template <class Int>
Int numberOf(std::string_view digits, std::string_view field) {
  Int value{};
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
    throw damaged(field);
  return value;
}

// Reads the fields one after another, each named as expected.
class FieldReader {
 public:
  explicit FieldReader(std::string_view bytes) : bytes_(bytes) {}

  std::string_view next(std::string_view name) {
    const std::size_t lineEnd = bytes_.find('\n', at_);
    if (lineEnd == std::string_view::npos) throw damaged(name);
    std::string_view line = bytes_.substr(at_, lineEnd - at_);
    if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
        line[name.size()] != ' ')
      throw damaged(name);
    const auto length = numberOf<std::size_t>(line.substr(name.size() + 1), name);
    const std::size_t start = lineEnd + 1;
    if (length > bytes_.size() - start || bytes_.size() - start - length < 1 ||
        bytes_[start + length] != '\n')
      throw damaged(name);
    at_ = start + length + 1;
    return bytes_.substr(start, length);
  }
  std::size_t offset() const { return at_; }
  bool atEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = kHeader.size();
};

std::string hex(std::uint64_t value) {
  char digits[17] = {};
  auto [end, ec] = std::to_chars(digits, digits + 16, value, 16);
  return std::string(digits, end);
}

}  // namespace

std::uint64_t contentHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string toBytes(const Record& record) { return toBytes(record, record.text); }

std::string toBytes(const Record& record, std::u16string_view text) {
  std::string out(kHeader);
  out.reserve(kHeader.size() + record.currentFile.size() + text.size() * 2 + 200);
  addField(out, "file", record.currentFile);
  addField(out, "charset", encoding::info(record.encoding.charset).name);
  addField(out, "bom", record.encoding.bom ? "1" : "0");
  addField(out, "caret", std::to_string(record.caret));
  addField(out, "time", std::to_string(record.savedAt));
  addField(out, "text", textBytes(text));
  addField(out, "check", hex(contentHash(out)));
  return out;
}

Record parse(std::string_view bytes) {
  if (bytes.substr(0, kHeader.size()) != kHeader)
    throw Error("это не копия для восстановления Tagloom");
  FieldReader fields(bytes);
  Record r;
  r.currentFile = fields.next("file");
  const std::string_view charset = fields.next("charset");
  const std::string_view bom = fields.next("bom");
  r.caret = numberOf<std::int64_t>(fields.next("caret"), "caret");
  r.savedAt = numberOf<std::int64_t>(fields.next("time"), "time");
  const std::string_view text = fields.next("text");
  const std::size_t checked = fields.offset();
  const std::string_view check = fields.next("check");
  if (!fields.atEnd()) throw damaged("check");
  if (check != hex(contentHash(bytes.substr(0, checked)))) throw damaged("check");

  const auto known = encoding::charsetLabelled(charset);
  if (!known) throw damaged("charset");
  if (bom != "0" && bom != "1") throw damaged("bom");
  r.encoding = {*known, bom == "1"};
  r.text = textOf(text);
  if (r.currentFile.empty()) throw damaged("file");
  if (r.caret < 0 || std::size_t(r.caret) > r.text.size()) r.caret = 0;
  return r;
}

}  // namespace tagloom::recovery
