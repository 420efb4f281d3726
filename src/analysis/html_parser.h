// TJvHTMLParser, the key-pair scanner behind the page analysis. It is given key pairs (a
// keyword, a start tag, an end tag and a text-selection mode) and a text, normally the
// file named by FileName; it finds every occurrence of every start tag, ignoring letter
// case under Windows-1251, cuts a piece of text for each, and reports the matches in order
// of position through OnKeyFound, then OnKeyFoundEx.
//
// Texts are the page's bytes (Windows-1251); positions are 1-based byte positions and 0
// stands for "not found". The scan is linear in the length of the text however the tags
// nest or fail to close: the searches for end tags, ">" and line feeds move forward only,
// and Results, OriginalLine and the attribute strings are views into the text.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/attribute_split.h"
#include "analysis/file_stamp.h"
#include "base/encoding_table.h"

namespace tagloom::analysis {

// A key pair. The spare number is read from the Parser lines and kept; the scan never
// uses it.
struct TJvParserInfo {
  std::string startTag;
  std::string endTag;
  std::int32_t spare = 0;
  std::int32_t mode = 0;  // text-selection mode, 0 to 3
};

struct KeyListEntry {
  std::string keyword;
  TJvParserInfo pair;
};

// A match. Positions are 1-based: the start tag's position; just after the end tag (the
// end tag's position counts as 0 when it was not found); the selected text as the
// half-open range [textStart, textEnd); the key pair's index in the key list.
struct TTagInfo {
  std::int32_t startPos = 0;
  std::int32_t endPos = 0;
  std::int32_t textStart = 0;
  std::int32_t textEnd = 0;
  std::int32_t keyIndex = 0;
  bool operator==(const TTagInfo&) const = default;
};
using TTagInfoList = std::vector<TTagInfo>;

// ScanFile's reading of a file: CR LF, a lone LF and a lone CR each end a line, a NUL
// ends the content, and every line, the last one too, is followed by CR LF.
std::string joinFileLines(std::string bytes);

class TJvHTMLParser {
 public:
  // Results and OriginalLine are views into the scanned text, valid during the call.
  using KeyFoundEvent =
      std::function<void(TJvHTMLParser& sender, const std::string& key, std::string_view results,
                         std::string_view originalLine)>;
  using KeyFoundExEvent = std::function<void(
      TJvHTMLParser& sender, const std::string& key, std::string_view results,
      std::string_view originalLine, const TTagInfo& tagInfo, const AttributeList& attributes)>;

  TJvHTMLParser();
  ~TJvHTMLParser();

  const std::string& FileName() const { return fileName_; }
  // A new name (compared exactly) is stored and scanned at once with the key pairs and
  // handlers in place; the same name again does nothing.
  void setFileName(const std::string& path);
  // The charset the file is known to be in; without one (and after every new name) it is
  // decided from the file's bytes. See scan_form.h.
  const std::optional<encoding::Charset>& charset() const { return charset_; }
  void setCharset(std::optional<encoding::Charset> charset) { charset_ = charset; }

  // The scanner's own lines. Editing them in place does not rebuild the key list; a scan
  // that finds the key list empty builds it from them.
  std::vector<std::string>& Parser() { return parser_; }
  const std::vector<std::string>& Parser() const { return parser_; }
  // Copies the lines, five per pair (keyword, start tag, end tag, spare number, mode), and
  // rebuilds the key list from them. Throws tagloom::Error for a short last group or a
  // number that is not a decimal integer; the pairs read before, and the failing one with
  // the fields read so far, stay in the key list.
  void setParser(const std::vector<std::string>& lines);

  KeyFoundEvent OnKeyFound;
  KeyFoundExEvent OnKeyFoundEx;

  void AddKeyPair(std::string keyword, std::string startTag, std::string endTag, std::int32_t mode);
  void ClearKeyPairs();
  const std::vector<KeyListEntry>& keyList() const { return keys_; }

  // Scans the file at FileName. A missing file is no error and reports nothing; a file
  // that cannot be read throws tagloom::Error before any event.
  void ScanFile();
  // Whether the text of the last ScanFile may hold character marks (a page in another
  // encoding than Windows-1251; see scan_form.h), so that its results are shown with them.
  bool scannedMarked() const { return scannedMarked_; }

  // While one is alive, the scans of the file share one reading (and decoding) of it: a
  // scan reads the file again only when its name, charset or stamp differ from the
  // reading kept. The text is let go when the outermost one ends. A run of scans in a
  // row (the refresh sequence) holds one, so that the page is read once, not per run.
  class SharedRead {
   public:
    explicit SharedRead(TJvHTMLParser& parser);
    ~SharedRead();
    SharedRead(const SharedRead&) = delete;
    SharedRead& operator=(const SharedRead&) = delete;

   private:
    TJvHTMLParser& parser_;
  };
  // Scans a text and fires the events; an exception from a handler ends the scan.
  void ScanText(std::string_view text);
  // The match records of the last scan, in order of position.
  const TTagInfoList& TagInfoList() const { return matches_; }

  // During a scan, for the handlers: the attribute strings of the tag text
  // OriginalLine[from, to) (0-based offsets; `to` is the offset of the tag's ">"), split as
  // SplitAttributes does, remembering the work for the tags that follow.
  AttributeList attributesOf(std::size_t from, std::size_t to);

  static void SplitAttributes(std::string_view attributeText, std::vector<std::string>& list);
  // Position of the first occurrence of sub in text at or after `from`, ignoring letter
  // case; 0 when sub or text is empty, `from` is below 1, or there is none.
  static std::int32_t FindNoCase(std::string_view sub, std::string_view text, std::int32_t from);

 private:
  // The file at FileName as ScanFile reads it, stamped before it was read.
  struct Reading {
    std::string fileName;
    std::optional<encoding::Charset> charset;
    FileStamp stamp;
    std::shared_ptr<const std::string> text;
    bool marked = false;
  };

  void refuseNestedScan() const;
  void buildKeyList();
  void findMatches(std::string_view text);
  void reportMatches(std::string_view text);

  std::string fileName_;
  std::optional<encoding::Charset> charset_;
  std::vector<std::string> parser_;
  std::vector<KeyListEntry> keys_;
  TTagInfoList matches_;
  std::unique_ptr<AttributeScanner> attributes_;  // while a scan reports its matches
  bool scanning_ = false;
  bool scannedMarked_ = false;
  int sharedReads_ = 0;             // SharedRead objects alive
  std::optional<Reading> reading_;  // kept while sharedReads_ > 0
};

}  // namespace tagloom::analysis
