/*
 * Writes a recovery copy as bytes and reads it back. The toBytes overloads all end in one writer,
 * which puts the fields in a fixed order and closes with a hash over everything before it; parse
 * asks for the same fields in the same order, so the two must change together. The hash is
 * verified before the base file is opened and the text is joined from its pieces. What does not
 * fit ends in an Error, except a caret outside the text, which is reset.
 */
#include "recovery/recovery_record.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>

#include "base/contents_hash.h"
#include "base/document_file.h"
#include "base/errors.h"
#include "base/file_io.h"

namespace tagloom::recovery {
namespace {

// Copies of form 1 hold the whole text; form 2 adds the base and the pieces.
constexpr std::string_view kHeader = "Tagloom recovery copy 2\n";
constexpr std::string_view kHeaderWhole = "Tagloom recovery copy 1\n";
// The field reader starts at kHeader.size() for both forms, so the two first lines must be equally
// long.
static_assert(kHeader.size() == kHeaderWhole.size());
// In the order of Base::Kind: the writer indexes this by the enumerator, and parse turns the
// position found back into one.
constexpr std::string_view kKinds[] = {"none", "page", "copy"};

// Whatever is wrong inside, the copy cannot be trusted; the field says where it broke.
Error damaged(std::string_view field) {
  return Error("копия повреждена (поле " + std::string(field) + ")");
}

// The name "bom" with the value "1" gives "bom 1\n1\n". The length counts bytes, so a value may
// itself hold line breaks or zero bytes and needs no escaping.
void addField(std::string& out, std::string_view name, std::string_view value) {
  out += name;
  out += ' ';
  out += std::to_string(value.size());
  out += '\n';
  out += value;
  out += '\n';
}

// The inverse of textBytes, low byte first: the bytes 10 04 give U+0410. An odd number of bytes
// cannot be whole units and is refused.
std::u16string textOf(std::string_view bytes) {
  if (bytes.size() % 2) throw damaged("text");
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = char16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8);
  return text;
}

// from_chars stops at the first character that does not fit, so the end is compared as well: "12x"
// is refused, and so are an empty value, one too large for Int and a minus sign before an unsigned
// one.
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

  // The result is a view into the bytes given to the constructor, which must outlive it. The space
  // after the name is part of the match, so asking for "base" does not accept a "base-path" line.
  std::string_view next(std::string_view name) {
    const std::size_t lineEnd = bytes_.find('\n', at_);
    if (lineEnd == std::string_view::npos) throw damaged(name);
    std::string_view line = bytes_.substr(at_, lineEnd - at_);
    if (line.size() <= name.size() || line.substr(0, name.size()) != name ||
        line[name.size()] != ' ')
      throw damaged(name);
    const auto length = numberOf<std::size_t>(line.substr(name.size() + 1), name);
    const std::size_t start = lineEnd + 1;
    // Compared by subtraction, so that a huge length cannot wrap round in start + length. One more
    // byte must remain for the closing line break.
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

// Lower case without leading zeros: 255 gives "ff". parse compares the check as text, so this
// exact form matters; 16 digits hold any 64-bit value.
std::string hex(std::uint64_t value) {
  char digits[17] = {};
  auto [end, ec] = std::to_chars(digits, digits + 16, value, 16);
  return std::string(digits, end);
}

// The base's text, read and checked: the page as read, or the full copy.
std::u16string baseText(const Base& base) {
  // With no base the text is empty, and parse then refuses any base piece that asks for a unit of
  // it.
  if (base.kind == Base::Kind::None) return {};
  std::string bytes;
  try {
    bytes = readFileBytes(base.path);
  } catch (const Error&) {
    throw Error("нет файла, на котором построена копия: " + base.path);
  }
  ContentsHash hash;
  hash.add(bytes);
  // Pieces are offsets into the base's text, so a base with other contents would put wrong
  // stretches into the result without any sign of it. Hence the check on the raw bytes, before
  // they are decoded.
  if (bytes.size() != base.size || hash.value() != base.hash)
    throw Error("файл, на котором построена копия, изменился после неё: " + base.path);
  std::u16string text = base.kind == Base::Kind::Page
                            ? docfile::pageFromBytes(bytes, base.charset).text
                            : textOf(bytes);
  // Guards the decoding too: good bytes that now give another number of units would shift the
  // pieces.
  if (text.size() != base.length) throw damaged("base-length");
  return text;
}

}  // namespace

std::string textBytes(std::u16string_view text) {
  // UTF-16 little-endian as it stands: every unit comes back, a lone surrogate included.
  std::string bytes(text.size() * 2, '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    bytes[2 * i] = char(text[i] & 0xFF);
    bytes[2 * i + 1] = char(text[i] >> 8);
  }
  return bytes;
}

std::uint64_t contentHash(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  // The bytes must be taken as unsigned: a negative char would be sign-extended and alter the
  // upper bits too. The multiplication wraps modulo 2^64.
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string toBytes(const Record& record) { return toBytes(record, record.text); }

// The whole text becomes one new piece, so 5 units are listed as "n 5". An empty text gets no
// piece, and parse rebuilds it from an empty list.
std::string toBytes(const Record& record, std::u16string_view text) {
  std::vector<EditLog::Piece> pieces;
  if (!text.empty()) pieces.push_back({false, 0, text.size()});
  return toBytes(record, Base{}, pieces, text);
}

// The lengths of the new pieces must add up to the length of newText, or parse will refuse the
// copy.
std::string toBytes(const Record& record, const Base& base,
                    const std::vector<EditLog::Piece>& pieces, std::u16string_view newText) {
  std::string out(kHeader);
  out.reserve(kHeader.size() + record.currentFile.size() + newText.size() * 2 + pieces.size() * 24 +
              300);
  addField(out, "file", record.currentFile);
  addField(out, "charset", encoding::info(record.encoding.charset).name);
  addField(out, "bom", record.encoding.bom ? "1" : "0");
  addField(out, "caret", std::to_string(record.caret));
  addField(out, "time", std::to_string(record.savedAt));
  addField(out, "base", kKinds[int(base.kind)]);
  addField(out, "base-path", base.path);
  addField(out, "base-size", std::to_string(base.size));
  addField(out, "base-hash", hex(base.hash));
  addField(out, "base-length", std::to_string(base.length));
  addField(out, "base-charset", encoding::info(base.charset).name);
  std::string list;
  // "b 10 5" takes 5 units of the base from offset 10; "n 3" takes the next 3 units of the new
  // text. The start of a new piece is not written, since parse uses the new text up in order.
  for (const EditLog::Piece& p : pieces)
    list += p.fromBase ? "b " + std::to_string(p.start) + " " + std::to_string(p.length) + "\n"
                       : "n " + std::to_string(p.length) + "\n";
  addField(out, "pieces", list);
  addField(out, "text", textBytes(newText));
  // The hash is computed before addField appends anything, so it covers all bytes up to the line
  // break that closes "text".
  addField(out, "check", hex(contentHash(out)));
  return out;
}

Record parse(std::string_view bytes) {
  // Input shorter than the first line just compares unequal to both forms and is refused below.
  const bool whole = bytes.substr(0, kHeader.size()) == kHeaderWhole;
  if (!whole && bytes.substr(0, kHeader.size()) != kHeader)
    throw Error("это не копия для восстановления Tagloom");
  FieldReader fields(bytes);
  Record r;
  r.currentFile = fields.next("file");
  const std::string_view charset = fields.next("charset");
  const std::string_view bom = fields.next("bom");
  r.caret = numberOf<std::int64_t>(fields.next("caret"), "caret");
  r.savedAt = numberOf<std::int64_t>(fields.next("time"), "time");
  // A copy of form 1 has no base fields; it keeps these defaults and so passes the lookup of the
  // kind below.
  std::string_view kind = "none", pieces;
  if (!whole) {
    kind = fields.next("base");
    r.base.path = fields.next("base-path");
    r.base.size = numberOf<std::uint64_t>(fields.next("base-size"), "base-size");
    const std::string_view baseHash = fields.next("base-hash");
    auto [end, ec] =
        std::from_chars(baseHash.data(), baseHash.data() + baseHash.size(), r.base.hash, 16);
    if (ec != std::errc() || end != baseHash.data() + baseHash.size()) throw damaged("base-hash");
    r.base.length = numberOf<std::uint64_t>(fields.next("base-length"), "base-length");
    const auto baseCharset = encoding::charsetLabelled(fields.next("base-charset"));
    if (!baseCharset) throw damaged("base-charset");
    r.base.charset = *baseCharset;
    pieces = fields.next("pieces");
  }
  const std::string_view text = fields.next("text");
  // The offset just past "text" is where the hashed bytes end; it must be taken before "check" is
  // read.
  const std::size_t checked = fields.offset();
  const std::string_view check = fields.next("check");
  if (!fields.atEnd()) throw damaged("check");
  if (check != hex(contentHash(bytes.substr(0, checked)))) throw damaged("check");

  const auto known = encoding::charsetLabelled(charset);
  if (!known) throw damaged("charset");
  if (bom != "0" && bom != "1") throw damaged("bom");
  r.encoding = {*known, bom == "1"};
  const auto kindAt = std::find(std::begin(kKinds), std::end(kKinds), kind);
  if (kindAt == std::end(kKinds)) throw damaged("base");
  r.base.kind = Base::Kind(kindAt - std::begin(kKinds));
  const std::u16string added = textOf(text);
  if (whole) {
    r.text = added;
  } else {
    // The pieces in order: stretches of the base and of the new text.
    const std::u16string base = baseText(r.base);
    std::size_t next = 0;
    // With the base "abcdef", the new text "XY" and the pieces "b 0 2", "n 2", "b 4 2", the result
    // is "abXYef".
    while (!pieces.empty()) {
      const std::size_t lineEnd = pieces.find('\n');
      if (lineEnd == std::string_view::npos) throw damaged("pieces");
      std::string_view line = pieces.substr(0, lineEnd);
      pieces.remove_prefix(lineEnd + 1);
      if (line.starts_with("n ")) {
        const auto length = numberOf<std::size_t>(line.substr(2), "pieces");
        // next never passes the end of the new text, so the subtraction cannot wrap.
        if (length > added.size() - next) throw damaged("pieces");
        r.text.append(added, next, length);
        next += length;
      } else if (line.starts_with("b ")) {
        line.remove_prefix(2);
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) throw damaged("pieces");
        const auto start = numberOf<std::size_t>(line.substr(0, space), "pieces");
        const auto length = numberOf<std::size_t>(line.substr(space + 1), "pieces");
        if (start > base.size() || length > base.size() - start) throw damaged("pieces");
        r.text.append(base, start, length);
      } else {
        throw damaged("pieces");
      }
    }
    // New text left over means that the list and the text do not belong together.
    if (next != added.size()) throw damaged("pieces");
  }
  if (r.currentFile.empty()) throw damaged("file");
  // A bad caret costs only the position, not the copy. A caret equal to the text's size is its end
  // and is kept.
  if (r.caret < 0 || std::size_t(r.caret) > r.text.size()) r.caret = 0;
  return r;
}

}  // namespace tagloom::recovery
