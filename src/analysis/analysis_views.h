// The four analysis pages of the main window ("Таблица", "Текст", "Ссылки", "Таги"): the
// key-pair scanner JvHtmlParser1, the runs over it, and the views that show what the runs
// found. Each "Обновить" button runs its page's run; the change handler and the saves use
// the refresh sequence; Open points the scanner at its file and runs the four in the order
// of the buttons.
//
// A view's widgets are filled from its run's results when its page is the current one, at
// once, or else when the page is next shown: a read-only text widget takes microseconds
// per line, and a large page gives hundreds of thousands, which the edits made on the
// source page must not pay for every time.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>

#include "analysis/html_parser.h"
#include "analysis/page_analysis.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeView;
class QWidget;

namespace tagloom {

class CommandHost;
class DocumentHost;
class LineView;

// The analysis pages' controls, with their designer names: the tab set, the four sheets
// (table, text, links, tags), the table's tree and the four listings, the buttons and the
// reports.
struct AnalysisWidgets {
  QTabWidget* PageControl2 = nullptr;
  QWidget* TabSheet12 = nullptr;
  QWidget* TabSheet9 = nullptr;
  QWidget* TabSheet10 = nullptr;
  QWidget* TabSheet11 = nullptr;
  QTreeView* JvTreeView1 = nullptr;
  LineView* JvDisplayMemo1 = nullptr;
  LineView* JvDisplayMemo2 = nullptr;  // word-wrapped
  LineView* JvDisplayMemo3 = nullptr;
  LineView* JvDisplayMemo4 = nullptr;
  QPushButton* btnProcessTable = nullptr;
  QPushButton* btnProcessHTML2Text = nullptr;
  QPushButton* btnProcessURL = nullptr;
  QPushButton* btnProcessTags = nullptr;
  // The report of the last run of each page, at the left of its bottom bar.
  QLabel* TableReport = nullptr;
  QLabel* TextReport = nullptr;
  QLabel* URLReport = nullptr;
  QLabel* TagsReport = nullptr;
};

class AnalysisViews : public QObject {
  Q_OBJECT
 public:
  // Connects the pages' buttons and joins the document's refresh and open steps; the
  // window owns the object.
  AnalysisViews(CommandHost& host, DocumentHost& document, AnalysisWidgets widgets);
  ~AnalysisViews() override;

  // The scanner's file, "data/sample.htm" (relative to the working directory) at first.
  QString fileName() const;
  // A new name is scanned at once with the key pairs and handler the last run left, and
  // what that scan adds shows in that run's views; the same name does nothing. Throws
  // when the file exists but cannot be read.
  void setFileName(const QString& path);

  // Each run follows the common frame: the hourglass, views emptied and refilled without
  // a repaint in between, the report beside the page's button, the cursor restored also
  // on failure. A failure propagates.
  void runTable();
  void runText();
  void runLinks();
  void runTags();
  // Text, table, links, tags; a failure ends the sequence.
  void refreshSequence();
  // Table, text, links, tags: the order of the buttons, in which Open presses them.
  void runInButtonOrder();

  // What the find dialog searches: the listing of the analysis page in front, on the
  // table's page the tree while it has (or last had) the focus; null on the source page.
  QWidget* searchableView() const;

  const analysis::PageAnalysis& results() const { return analysis_; }
  analysis::PageAnalysis& results() { return analysis_; }

 public slots:
  void btnProcessTableClick();
  void btnProcessHTML2TextClick();
  void btnProcessURLClick();
  void btnProcessTagsClick();

 private:
  void run(analysis::Run run);
  // Refills the run's views from its results when they changed since they were filled
  // and the run's page is the current one.
  void show(analysis::Run run);
  void fill(analysis::Run run);
  // Names the scanner's file in the run's bottom bar: its name, the full path as the tip.
  void showFileName(analysis::Run run);

  CommandHost& host_;
  AnalysisWidgets w_;
  analysis::TJvHTMLParser JvHtmlParser1;
  analysis::PageAnalysis analysis_;
  std::array<std::uint64_t, 4> shown_{};  // the results' revision each page shows
  std::array<QLabel*, 4> fileLabels_{};    // by run: the file each page shows
};

// Gives the main window its analysis pages (a child object of the window, found with
// findChild<AnalysisViews*>()).
AnalysisViews& installAnalysisViews(CommandHost& host, DocumentHost& document,
                                   AnalysisWidgets widgets);

}  // namespace tagloom
