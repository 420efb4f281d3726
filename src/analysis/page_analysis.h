// The four analysis runs (text, table, links, tags) over the key-pair scanner. Each run
// sets the scanner up with its key pairs and handler, scans the file at the scanner's
// FileName, and fills its views as plain values that the window then shows; it counts
// the matches in Tag and writes the report.
#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/file_stamp.h"
#include "analysis/html_parser.h"
#include "analysis/view_text.h"

namespace tagloom::analysis {

enum class Run { Text, Table, Links, Tags };

// The refresh sequence after every change of the editor text and every save.
inline constexpr std::array<Run, 4> kRefreshOrder = {Run::Text, Run::Table, Run::Links, Run::Tags};
// The order of the pages' buttons in the window, in which Open presses them.
inline constexpr std::array<Run, 4> kButtonOrder = {Run::Table, Run::Text, Run::Links, Run::Tags};

// The name of a run on the command line ("text", "table", "links", "tags").
std::string_view nameOf(Run run);
std::optional<Run> runNamed(std::string_view name);

class PageAnalysis {
 public:
  explicit PageAnalysis(TJvHTMLParser& parser);

  // One run in the common frame: Tag 0 and the start time; the run's key pairs and its
  // handler on the event it uses, the other event left without one; its views emptied;
  // ScanFile; the report; for the text run, the decoded text into its view and the
  // buffer emptied (also on failure). A failure propagates; the views keep what was
  // added before it.
  // Returns false when the file is unchanged since this run last completed and its views
  // have not been touched since: they already show what the scan would give, so nothing
  // is scanned; Tag and the report are set as the scan would set them. A file that had
  // been changed less than settleTime before it was last read is always scanned again.
  bool run(Run run);
  std::chrono::nanoseconds settleTime = std::chrono::seconds(2);

  // The main window's fields that the runs use.
  int Tag = 0;
  std::chrono::steady_clock::time_point ParseStartTime;
  std::string PlainTextBuffer;
  std::optional<std::size_t> CurrentRowNode;  // index of the current row in the tree

  // The views, under the names of the controls that show them.
  TreeModel JvTreeView1;     // "Таблица": rows and cells
  MemoLines JvDisplayMemo1;  // "Таблица": the listing
  MemoLines JvDisplayMemo2;  // "Текст"
  MemoLines JvDisplayMemo3;  // "Ссылки"
  MemoLines JvDisplayMemo4;  // "Таги"

  // The report of each run's last completion, in UTF-8.
  const std::string& report(Run run) const { return reports_[index(run)]; }
  // Grows whenever one of the run's views changes.
  std::uint64_t revision(Run run) const;
  // Whether the run's views may hold character marks (see scan_form.h): what they show
  // is then read with analysis::appendShown(…, true).
  bool marked(Run run) const { return marked_[index(run)]; }

  // The match handlers; each adds 1 to Tag first.
  void HTML2TextKeyFound(TJvHTMLParser& sender, const std::string& key, std::string_view results,
                         std::string_view originalLine);
  void TableKeyFoundEx(TJvHTMLParser& sender, const std::string& key, std::string_view results,
                       std::string_view originalLine, const TTagInfo& tagInfo,
                       const AttributeList& attributes);
  void URLDetectKeyFound(TJvHTMLParser& sender, const std::string& key, std::string_view results,
                         std::string_view originalLine);
  void JvHtmlParser1KeyFoundEx(TJvHTMLParser& sender, const std::string& key,
                               std::string_view results, std::string_view originalLine,
                               const TTagInfo& tagInfo, const AttributeList& attributes);

  void ReportParseTime(std::chrono::milliseconds elapsed);

 private:
  static std::size_t index(Run run) { return static_cast<std::size_t>(run); }
  void setUp(Run run);
  // Empties the run's views, its listing keeping room for about `pageSize` bytes.
  void emptyViews(Run run, std::uint64_t pageSize);
  // The text run's last step: the decoded buffer becomes the text view.
  void showPlainText();

  // What a run left when it last completed.
  struct Completed {
    bool valid = false;
    FileStamp stamp;
    std::int64_t stampedAt = 0;  // wall clock, nanoseconds
    int count = 0;
    std::uint64_t revision = 0;
    std::optional<encoding::Charset> charset;  // the charset the file was read in, if given
  };

  TJvHTMLParser& parser_;
  Run current_ = Run::Text;
  std::array<std::string, 4> reports_;
  std::array<Completed, 4> completed_;
  std::array<bool, 4> marked_{};
  LeftOut textLeftOut_;
  std::size_t textLines_ = 0;  // line breaks in PlainTextBuffer
};

}  // namespace tagloom::analysis
