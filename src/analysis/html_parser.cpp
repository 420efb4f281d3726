#include "analysis/html_parser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

#include "analysis/folded_search.h"
#include "analysis/scan_form.h"
#include "base/cp1251.h"
#include "base/errors.h"
#include "base/file_io.h"

namespace tagloom::analysis {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Positions are 32-bit; a text must leave room for "just after" its last character and
// for an end tag's length added to its position.
constexpr std::size_t kLongestText = std::numeric_limits<std::int32_t>::max() / 2;

std::optional<std::int32_t> decimal(const std::string& s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    value = value * 10 + (s[i] - '0');
    if (value > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::int32_t toInteger(const std::string& line) {
  if (auto v = decimal(line)) return *v;
  throw Error("'" + line + "' is not a valid integer value");
}

// A start tag longer than two characters that ends with ">" also matches the tag with
// attributes: only the part before the ">" is searched.
bool isOpenEnded(const std::string& startTag) {
  return startTag.size() > 2 && startTag.back() == '>';
}

std::int32_t position(std::size_t offset) {
  return offset == npos ? 0 : static_cast<std::int32_t>(offset + 1);
}

// text[textStart, textEnd) with 1-based positions, empty when the range is, and cut at the
// end of the text.
std::string_view selected(std::string_view text, std::int32_t textStart, std::int32_t textEnd) {
  if (textEnd <= textStart) return {};
  std::size_t from = static_cast<std::size_t>(std::max(textStart, 1) - 1);
  if (from >= text.size()) return {};
  std::size_t to = std::min(static_cast<std::size_t>(textEnd - 1), text.size());
  return text.substr(from, to - from);
}

// Sets a flag for the length of a scope, so that a handler cannot start a nested scan.
struct ScanningFlag {
  bool& flag;
  explicit ScanningFlag(bool& f) : flag(f) { flag = true; }
  ~ScanningFlag() { flag = false; }
};

}  // namespace

std::string joinFileLines(std::string bytes) {
  if (std::size_t nul = bytes.find('\0'); nul != npos) bytes.resize(nul);
  const char* data = bytes.data();
  const std::size_t n = bytes.size();
  // Offset of the first c in [from, to), or `to`.
  auto find = [data](char c, std::size_t from, std::size_t to) {
    const void* p = std::memchr(data + from, c, to - from);
    return p ? static_cast<std::size_t>(static_cast<const char*>(p) - data) : to;
  };

  // A file whose line breaks are all CR LF already is the text, but for the last line's.
  // (One branch-free pass: a CR not followed by LF, or an LF not after a CR, spoils it.)
  bool lone = n > 0 && (data[0] == '\n' || data[n - 1] == '\r');
  const auto* u = reinterpret_cast<const unsigned char*>(data);
  unsigned char spoilt = 0;
  for (std::size_t i = 1; i < n; ++i)
    spoilt |= static_cast<unsigned char>((u[i - 1] == '\r') ^ (u[i] == '\n'));
  if (!lone && !spoilt) {
    if (n > 0 && data[n - 1] != '\n') bytes += "\r\n";
    return bytes;
  }

  std::string text;
  text.reserve(n + n / 16 + 2);
  for (std::size_t pos = 0; pos < n;) {
    const std::size_t lineStart = pos, lf = find('\n', pos, n);
    // Lone CRs before the next LF end lines of their own; a CR right before it joins it.
    for (std::size_t cr = find('\r', pos, lf); cr < lf; cr = find('\r', pos, lf)) {
      text.append(data + pos, cr - pos);
      text += "\r\n";
      pos = cr + 1;
    }
    if (lf == n) {
      if (pos < n) text.append(data + pos, n - pos) += "\r\n";
      break;
    }
    if (!(pos == lf && pos > lineStart && data[lf - 1] == '\r'))
      text.append(data + pos, lf - pos) += "\r\n";
    pos = lf + 1;
  }
  return text;
}

TJvHTMLParser::TJvHTMLParser() = default;
TJvHTMLParser::~TJvHTMLParser() = default;

void TJvHTMLParser::setFileName(const std::string& path) {
  if (path == fileName_) return;
  fileName_ = path;
  charset_.reset();
  ScanFile();
}

void TJvHTMLParser::setParser(const std::vector<std::string>& lines) {
  if (&lines != &parser_) parser_ = lines;
  buildKeyList();
}

void TJvHTMLParser::buildKeyList() {
  keys_.clear();
  for (std::size_t i = 0; i < parser_.size(); i += 5) {
    KeyListEntry& entry = keys_.emplace_back();
    // Reads line i + k of the group, or fails naming the missing line.
    auto line = [&](std::size_t k) -> const std::string& {
      if (i + k >= parser_.size()) {
        char message[64];
        std::snprintf(message, sizeof message, "List index out of bounds (%zu)", i + k);
        throw Error(message);
      }
      return parser_[i + k];
    };
    entry.keyword = line(0);
    entry.pair.startTag = line(1);
    entry.pair.endTag = line(2);
    entry.pair.spare = toInteger(line(3));
    entry.pair.mode = toInteger(line(4));
  }
}

void TJvHTMLParser::AddKeyPair(std::string keyword, std::string startTag, std::string endTag,
                               std::int32_t mode) {
  keys_.push_back({std::move(keyword), {std::move(startTag), std::move(endTag), 0, mode}});
}

void TJvHTMLParser::ClearKeyPairs() {
  parser_.clear();
  keys_.clear();
}

void TJvHTMLParser::refuseNestedScan() const {
  if (scanning_) throw std::logic_error("TJvHTMLParser: a handler cannot start another scan");
}

void TJvHTMLParser::ScanFile() {
  refuseNestedScan();
  // Stamped before the read: a change during the read shows as a new stamp next time.
  FileStamp stamp = stampOf(fileName_);
  scannedMarked_ = false;
  if (!stamp.exists) return;
  if (!reading_ || reading_->fileName != fileName_ || reading_->charset != charset_ ||
      reading_->stamp != stamp) {
    reading_.reset();
    ScannedPage read = scanPage(readFileBytes(fileName_), charset_);
    auto text = std::make_shared<const std::string>(joinFileLines(std::move(read.bytes)));
    scannedMarked_ = read.marked;
    if (sharedReads_ == 0) return ScanText(*text);
    reading_ = Reading{fileName_, charset_, stamp, std::move(text), read.marked};
  }
  scannedMarked_ = reading_->marked;
  // Held here too, so that the text outlives the reading kept if that is let go.
  std::shared_ptr<const std::string> text = reading_->text;
  ScanText(*text);
}

TJvHTMLParser::SharedRead::SharedRead(TJvHTMLParser& parser) : parser_(parser) {
  ++parser_.sharedReads_;
}

TJvHTMLParser::SharedRead::~SharedRead() {
  if (--parser_.sharedReads_ == 0) parser_.reading_.reset();
}

void TJvHTMLParser::ScanText(std::string_view text) {
  refuseNestedScan();
  if (keys_.empty() && !parser_.empty()) buildKeyList();
  matches_.clear();
  if (keys_.empty()) return;
  if (text.size() > kLongestText) throw Error("The text is too long to scan");
  findMatches(text);
  reportMatches(text);
}

void TJvHTMLParser::findMatches(std::string_view text) {
  for (std::size_t key = 0; key < keys_.size(); ++key) {
    const TJvParserInfo& pair = keys_[key].pair;
    const bool openEnded = isOpenEnded(pair.startTag);
    const CaselessPattern search(
        openEnded ? std::string_view(pair.startTag).substr(0, pair.startTag.size() - 1)
                  : std::string_view(pair.startTag));
    if (search.empty()) continue;
    // Where the count costs one reading of the text (the text's and the tags' keys, of
    // one byte, match at every "<" or ">"), the matches take their room at once instead of
    // being moved to fresh memory again and again as they grow.
    if (auto count = search.quickCount(text)) matches_.reserve(matches_.size() + *count);
    // Start-tag positions only grow, so each of these searches moves forward only.
    ForwardFinder endTags(text, pair.endTag);
    ForwardFinder closers(text, ">");
    ForwardFinder lineFeeds(text, "\n");
    const auto textLength = static_cast<std::int32_t>(text.size());
    const auto startLength = static_cast<std::int32_t>(pair.startTag.size());
    const auto endLength = static_cast<std::int32_t>(pair.endTag.size());
    const std::size_t firstOfKey = matches_.size();

    for (std::size_t at = search.findIn(text, 0); at != npos;
         at = search.findIn(text, at + pair.startTag.size())) {
      TTagInfo m;
      m.startPos = position(at);
      std::int32_t endTag = position(endTags.find(at));
      m.endPos = endTag + endLength;
      m.keyIndex = static_cast<std::int32_t>(key);
      // Just after the start tag; for an open-ended one, just after the first ">" at or
      // after it (1 when there is none).
      auto afterStartTag = [&] {
        return openEnded ? position(closers.find(at)) + 1 : m.startPos + startLength;
      };
      switch (pair.mode) {
        case 0:
          m.textStart = afterStartTag();
          m.textEnd = endTag;
          break;
        case 1:
          m.textStart = 1;
          m.textEnd = m.startPos;
          break;
        case 2:
          m.textStart = afterStartTag();
          m.textEnd = textLength + 1;
          break;
        case 3:
          m.textStart = m.startPos;
          m.textEnd = position(lineFeeds.find(at));
          break;
        default:  // no meaning: the selected text stays empty
          break;
      }
      matches_.push_back(m);
    }
    // Each key's matches come in order of position; merging keeps the earlier key first
    // where two keys match at the same position.
    std::inplace_merge(
        matches_.begin(), matches_.begin() + firstOfKey, matches_.end(),
        [](const TTagInfo& a, const TTagInfo& b) { return a.startPos < b.startPos; });
  }
}

void TJvHTMLParser::reportMatches(std::string_view text) {
  ScanningFlag scanning(scanning_);
  // Keywords and handlers as they stand when the reports begin, so that a handler that
  // changes them cannot pull them from under the call in progress.
  std::vector<std::string> keywords;
  std::vector<bool> openEnded;
  for (const auto& k : keys_) {
    keywords.push_back(k.keyword);
    openEnded.push_back(isOpenEnded(k.pair.startTag));
  }
  const KeyFoundEvent keyFound = OnKeyFound;
  const KeyFoundExEvent keyFoundEx = OnKeyFoundEx;
  attributes_ = std::make_unique<AttributeScanner>(text);
  struct Reset {
    std::unique_ptr<AttributeScanner>& p;
    ~Reset() { p.reset(); }
  } reset{attributes_};

  for (const TTagInfo& m : matches_) {
    std::string_view results = selected(text, m.textStart, m.textEnd);
    const std::string& key = keywords[m.keyIndex];
    if (keyFound) keyFound(*this, key, results, text);
    if (keyFoundEx) {
      // The start tag and its attributes without the closing ">", which sits just before
      // the selected text; an open-ended pair's matches only.
      AttributeList attributes;
      if (openEnded[m.keyIndex] && m.textStart - 1 > m.startPos)
        attributes = attributesOf(m.startPos - 1, m.textStart - 2);
      keyFoundEx(*this, key, results, text, m, attributes);
    }
  }
}

AttributeList TJvHTMLParser::attributesOf(std::size_t from, std::size_t to) {
  if (!attributes_) throw std::logic_error("TJvHTMLParser: attributes exist during a scan only");
  return attributes_->attributesOf(from, to);
}

void TJvHTMLParser::SplitAttributes(std::string_view attributeText,
                                    std::vector<std::string>& list) {
  list = splitAttributes(attributeText);
}

std::int32_t TJvHTMLParser::FindNoCase(std::string_view sub, std::string_view text,
                                       std::int32_t from) {
  if (sub.empty() || text.empty() || from < 1) return 0;
  if (static_cast<std::size_t>(from) > text.size()) return 0;
  auto same = [](char a, char b) {
    return cp1251::foldCase(static_cast<unsigned char>(a)) ==
           cp1251::foldCase(static_cast<unsigned char>(b));
  };
  auto found = std::search(text.begin() + (from - 1), text.end(),
                           std::default_searcher(sub.begin(), sub.end(), same));
  return found == text.end() ? 0 : static_cast<std::int32_t>(found - text.begin() + 1);
}

}  // namespace tagloom::analysis
