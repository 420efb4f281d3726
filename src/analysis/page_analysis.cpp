/*
 * Runs one of several analyses over the parser's page and keeps its findings in display memos and
 * a tree. Each run gives the parser its own key pairs and one handler, empties its views and
 * scans; the handler then adds each match to the views and counts it in Tag. The text run differs
 * in gathering its matches in PlainTextBuffer, which is decoded and handed to its memo after the
 * scan. What a completed run saw is kept in completed_, so that repeating it on an unchanged page
 * can skip the scan.
 */
#include "analysis/page_analysis.h"

#include <algorithm>

#include "analysis/entities.h"
#include "analysis/folded_search.h"
#include "analysis/page_bytes.h"
#include "analysis/report.h"

namespace tagloom::analysis {
namespace {

// The key pairs of the runs, all in text-selection mode 0, in the order they are added.
struct KeyPairRow {
  Run run;
  std::u16string_view keyword, startTag, endTag;
};

constexpr KeyPairRow kKeyPairs[] = {
    {Run::Text, u"*ТЕКСТ*", u">", u"<"},
    {Run::Table, u"TD", u"<TD>", u"</TD>"},
    {Run::Table, u"TH", u"<TH>", u"</TH>"},
    {Run::Table, u"TR", u"<TR>", u"</TR>"},
    {Run::Links, u"URL", u"href=http://", u">"},
    {Run::Links, u"URL", u"href=\"http://", u"\">"},
    {Run::Tags, u"TAG", u"<", u">"},
};

struct RunName {
  Run run;
  std::string_view name;
};

constexpr RunName kRunNames[] = {
    {Run::Text, "text"}, {Run::Table, "table"}, {Run::Links, "links"}, {Run::Tags, "tags"}};

}  // namespace

// A value that is not in the table gives an empty name.
std::string_view nameOf(Run run) {
  for (const auto& r : kRunNames)
    if (r.run == run) return r.name;
  return {};
}

// The match is exact, case included; a name not in the table gives nullopt.
std::optional<Run> runNamed(std::string_view name) {
  for (const auto& r : kRunNames)
    if (r.name == name) return r.run;
  return std::nullopt;
}

PageAnalysis::PageAnalysis(TJvHTMLParser& parser) : parser_(parser) {}

// Lets run tell whether a view has been changed since it was filled.
std::uint64_t PageAnalysis::revision(Run run) const {
  switch (run) {
    case Run::Text:
      return JvDisplayMemo2.revision();
    case Run::Table:
      // This run fills two views, so a change to either has to count.
      return JvTreeView1.revision() + JvDisplayMemo1.revision();
    case Run::Links:
      return JvDisplayMemo3.revision();
    case Run::Tags:
      return JvDisplayMemo4.revision();
  }
  return 0;
}

bool PageAnalysis::run(Run run) {
  using Clock = std::chrono::steady_clock;
  auto elapsed = [&] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - ParseStartTime);
  };
  // Set before any report, since ReportParseTime files its line under current_.
  current_ = run;
  Tag = 0;
  ParseStartTime = Clock::now();
  // Done even when the scan is then skipped, so the parser holds this run's pairs and handler
  // either way.
  setUp(run);
  // The text run leaves its buffer empty however it ends.
  struct EmptyBuffer {
    PageAnalysis& a;
    Run run;
    ~EmptyBuffer() {
      if (run != Run::Text) return;
      a.PlainTextBuffer.clear();
      a.textLines_ = 0;
    }
  } emptyBuffer{*this, run};

  Completed& last = completed_[index(run)];
  const std::int64_t stampedAt = wallClockNow();
  // Taken before the scan: if the file changes meanwhile, the record keeps the earlier stamp and
  // the next run, finding another, scans again.
  const FileStamp stamp = stampOf(parser_.FileName());
  if (last.valid && last.stamp == stamp && last.revision == revision(run) &&
      last.charset == parser_.charset() &&
      settled(last.stamp, last.stampedAt, settleTime.count())) {
    // The earlier count is put back, so the report gives the same number of matches with the new,
    // short time.
    Tag = last.count;
    ReportParseTime(elapsed());
    return false;
  }
  // Until the scan has finished the views may be half filled; if it ends by an exception, the next
  // run must not take them for complete.
  last.valid = false;

  emptyViews(run, stamp.size);
  // The views show the text scanned with its marks, however the scan ends.
  struct NoteMarks {
    PageAnalysis& a;
    Run run;
    ~NoteMarks() { a.marked_[index(run)] = a.parser_.scannedMarked(); }
  } noteMarks{*this, run};
  parser_.ScanFile();
  // Reported before the text is decoded and shown, so the time covers the scan but not that step.
  ReportParseTime(elapsed());
  if (run == Run::Text) showPlainText();
  // The revision is read last, once the views have their final content; an earlier value would not
  // match at the next run.
  last = {true, stamp, stampedAt, Tag, revision(run), parser_.charset()};
  return true;
}

void PageAnalysis::showPlainText() {
  // The buffer is emptied after the run anyway: decoded where it lies, not copied.
  std::string text = std::move(PlainTextBuffer);
  // A moved-from string may hold anything, so it is emptied explicitly.
  PlainTextBuffer.clear();
  decodeEntitiesInPlace(text);
  // Added after decoding, so that this line itself is not decoded.
  if (textLeftOut_.count() > 0)
    text += (text.empty() ? "" : "\n") + leftOutLine(textLeftOut_.count());
  JvDisplayMemo2.setText(std::move(text));
}

void PageAnalysis::setUp(Run run) {
  parser_.ClearKeyPairs();
  for (const auto& row : kKeyPairs)
    if (row.run == run)
      parser_.AddKeyPair(pageBytes(row.keyword), pageBytes(row.startTag), pageBytes(row.endTag), 0);
  using namespace std::placeholders;
  // Runs use one handler or the other, so both are cleared; one left from an earlier run would go
  // on adding to that run's views.
  parser_.OnKeyFound = nullptr;
  parser_.OnKeyFoundEx = nullptr;
  switch (run) {
    case Run::Text:
      // The bound handlers hold this, so the object must stay in place for as long as the parser
      // may call them.
      parser_.OnKeyFound = std::bind(&PageAnalysis::HTML2TextKeyFound, this, _1, _2, _3, _4);
      break;
    case Run::Table:
      parser_.OnKeyFoundEx =
          std::bind(&PageAnalysis::TableKeyFoundEx, this, _1, _2, _3, _4, _5, _6);
      break;
    case Run::Links:
      parser_.OnKeyFound = std::bind(&PageAnalysis::URLDetectKeyFound, this, _1, _2, _3, _4);
      break;
    case Run::Tags:
      parser_.OnKeyFoundEx =
          std::bind(&PageAnalysis::JvHtmlParser1KeyFoundEx, this, _1, _2, _3, _4, _5, _6);
      break;
  }
}

void PageAnalysis::emptyViews(Run run, std::uint64_t pageSize) {
  // A listing grows to about the page's size. Taking that room at once spares moving
  // megabytes to fresh memory at every doubling; room never written is never touched, so
  // it costs address space only.
  const auto room = static_cast<std::size_t>(std::min<std::uint64_t>(pageSize, kViewLimit));
  switch (run) {
    case Run::Text:
      JvDisplayMemo2.clear();
      PlainTextBuffer.clear();
      PlainTextBuffer.reserve(room);
      textLeftOut_.clear();
      textLines_ = 0;
      break;
    case Run::Table:
      JvTreeView1.clear();
      JvDisplayMemo1.clear();
      JvDisplayMemo1.reserve(room);
      // The node belongs to the tree just cleared. Cells met before the next row then go to the
      // top level.
      CurrentRowNode.reset();
      break;
    case Run::Links:
      JvDisplayMemo3.clear();
      JvDisplayMemo3.reserve(room);
      break;
    case Run::Tags:
      JvDisplayMemo4.clear();
      JvDisplayMemo4.reserve(room);
      break;
  }
}

void PageAnalysis::ReportParseTime(std::chrono::milliseconds elapsed) {
  // Filed by run, so a new report leaves those of the other runs in place.
  reports_[index(current_)] = parseTimeReport(Tag, elapsed);
}

// ---------------------------------------------------------------- handlers

void PageAnalysis::HTML2TextKeyFound(TJvHTMLParser&, const std::string&, std::string_view results,
                                     std::string_view) {
  // Counted before the limits are checked, so the total includes matches that are left out of the
  // view.
  ++Tag;
  textLeftOut_.startMatch();
  if (PlainTextBuffer.size() >= kViewLimit || textLines_ >= kViewLineLimit)
    return textLeftOut_.drop();
  // One blank between pieces, none at the start and none after a piece that already ends with one:
  // "a" and "b" give "a b".
  if (!PlainTextBuffer.empty() && PlainTextBuffer.back() != ' ') PlainTextBuffer += ' ';
  textLines_ += appendEntry(PlainTextBuffer, results);
}

void PageAnalysis::TableKeyFoundEx(TJvHTMLParser&, const std::string& key, std::string_view results,
                                   std::string_view, const TTagInfo&,
                                   const AttributeList& attributes) {
  ++Tag;
  JvDisplayMemo1.startMatch();
  JvDisplayMemo1.add(key + "\n", results);
  for (std::string_view attribute : attributes) {
    if (!JvDisplayMemo1.room()) break;
    JvDisplayMemo1.add("Attributes=", attribute);
  }
  JvTreeView1.startMatch();
  // Rows become top-level nodes, and the cells that follow go under the latest one. The key is
  // folded, so its case does not matter.
  if (foldCase(key) == "tr") {
    CurrentRowNode = JvTreeView1.addTopLevel("TR");
  } else if (CurrentRowNode) {
    JvTreeView1.addChild(*CurrentRowNode, results);
  } else {
    JvTreeView1.addTopLevel(results);
  }
}

void PageAnalysis::URLDetectKeyFound(TJvHTMLParser&, const std::string&, std::string_view results,
                                     std::string_view) {
  ++Tag;
  JvDisplayMemo3.startMatch();
  JvDisplayMemo3.add("http://", results);
}

void PageAnalysis::JvHtmlParser1KeyFoundEx(TJvHTMLParser& sender, const std::string&,
                                           std::string_view results, std::string_view originalLine,
                                           const TTagInfo& tagInfo, const AttributeList&) {
  ++Tag;
  JvDisplayMemo4.startMatch();
  JvDisplayMemo4.add("<", results, ">");
  // The attributes of "<" + Results: the tag's own text up to its ">", which the start
  // tag "<" is too short to split by itself.
  if (results.empty()) return;  // "<" alone holds no blank
  const auto from = static_cast<std::size_t>(tagInfo.startPos - 1);
  // Works only because results is a view into originalLine: the distance between their pointers is
  // its offset. For <a href=x> at the start of the line, from is 0 and results is 8 characters at
  // offset 1, so to is 9, where the ">" stands.
  const auto to = static_cast<std::size_t>(results.data() - originalLine.data()) + results.size();
  AttributeList attributes = sender.attributesOf(from, to);
  // The heading is added only when at least one attribute follows and the view still has room.
  if (attributes.empty() || !JvDisplayMemo4.room()) return;
  JvDisplayMemo4.add("Attributes:");
  for (std::string_view attribute : attributes) {
    if (!JvDisplayMemo4.room()) break;
    JvDisplayMemo4.add({}, attribute);
  }
}

}  // namespace tagloom::analysis
