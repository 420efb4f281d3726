// TForm1, the main window: holds the editor, the analysis views, the browser page, the
// menus, tool bar, palette and status bar, and owns the document state. Its handlers are
// short; the subsystems own the rules and bind their handlers by name (`bind`).
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>

#include "app/encoding_table.h"
#include "app/platform.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeView;

namespace tagloom {

class LineView;
class SourceEditor;

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  // The resource text of the placeholder document.
  static const QString DefaultPageName;

  TForm1(Dialogs& dialogs, Shell& shell, QStringList arguments, QWidget* parent = nullptr);
  ~TForm1() override;

  // --- document state ---
  QString CurrentFile;
  bool hasFile() const { return CurrentFile != DefaultPageName; }
  bool isModified() const;
  void setModified(bool modified);
  QAction* save1() const { return action("save1"); }

  // The file-name part of CurrentFile: the text after its last '/'.
  QString fileNamePart() const;
  void UpdateCaption();
  // Writes the editor's text to path in the document file form (atomically).
  void writeDocument(const QString& path) const;
  void PerformFileOpen(const QString& path);
  // The encoding the document is saved in; shown in the status bar's last field.
  const encoding::Encoding& documentEncoding() const { return documentEncoding_; }
  void setDocumentEncoding(const encoding::Encoding& encoding);
  // Puts a text into a status panel and paints the status bar at once.
  void setStatusText(int panel, const QString& text);
  QString statusText(int panel) const;

  // --- commands ---
  // Binds a handler name of the menu and button tables to the code that runs it.
  void bind(const QString& handler, std::function<void()> fn);
  bool isBound(const QString& handler) const;
  // Runs a handler as a command: a SilentAbort is dropped, any other failure is shown in
  // the error box, and the program goes on.
  void runHandler(const QString& handler);
  // Runs a handler as one step of another command: a failure ends that command too.
  void perform(const QString& handler);
  // Runs fn under the same default error handling; returns false when it failed.
  bool guarded(const std::function<void()>& fn);
  QAction* action(const QString& control) const;
  QMenu* menu(const QString& control) const;

  // Runs when the text changes, after colouring, and after every save: the analysis
  // refresh sequence (text, table, links, tags).
  std::function<void()> analysisRefresh;
  // Open's analysis steps: point the scanner at the file (it scans at once), then run the
  // table, text, links and tags analyses. Failures propagate to the calling command.
  std::function<void(const QString& path)> analysisOpen;
  // Told the encoding a file was last written in, or read in by a command that chose it.
  std::function<void(const QString& path, const encoding::Encoding&)> analysisEncoding;
  // Runs when the text changes, before the analyses: the colouring, when switched on.
  std::function<void()> highlightOnChange;
  // Runs when the window is asked to close; it refuses by throwing (SilentAbort or an
  // error), which keeps the window open.
  std::function<void()> FormCloseQuery;

  // The window's two file dialogs; each remembers its last path.
  FileDialogState OpenDialog1;
  FileDialogState SaveDialog1;

  // The folder of the running program: Settings.ini and the preview folder live there.
  QString ExecutableFolder;

  Dialogs& dialogs() const { return dialogs_; }
  Shell& shell() const { return shell_; }
  const QStringList& arguments() const { return arguments_; }

  // Leaves no command enabled that nothing has bound (called once everything is wired).
  void disableUnboundCommands();

  // --- controls, with their designer names ---
  SourceEditor* Memo1 = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QWidget* JvPanel1 = nullptr;
  QTabWidget* PageControl2 = nullptr;
  QWidget* TabSheet8 = nullptr;
  QWidget* TabSheet12 = nullptr;
  QWidget* TabSheet9 = nullptr;
  QWidget* TabSheet10 = nullptr;
  QWidget* TabSheet11 = nullptr;
  QTreeView* JvTreeView1 = nullptr;
  QSplitter* TableSplitter = nullptr;
  LineView* JvDisplayMemo1 = nullptr;
  LineView* JvDisplayMemo2 = nullptr;  // word-wrapped
  LineView* JvDisplayMemo3 = nullptr;
  LineView* JvDisplayMemo4 = nullptr;
  QPushButton* btnProcessTable = nullptr;
  QPushButton* btnProcessHTML2Text = nullptr;
  QPushButton* btnProcessURL = nullptr;
  QPushButton* btnProcessTags = nullptr;
  // The report of the last run of each analysis page, at the left of its bottom bar.
  QLabel* TableReport = nullptr;
  QLabel* TextReport = nullptr;
  QLabel* URLReport = nullptr;
  QLabel* TagsReport = nullptr;
  QToolBar* JvToolBar1 = nullptr;
  QComboBox* IEAddress1 = nullptr;
  QWidget* WebBrowser1Host = nullptr;  // the browser engine is put here on first show
  QStatusBar* StatusBar1 = nullptr;
  QMenuBar* JvMainMenu1 = nullptr;
  QMenuBar* JvMainMenu2 = nullptr;
  QMenu* JvPopupMenu1 = nullptr;
  QTimer* Timer1 = nullptr;

 public slots:
  void FormShow();
  void Timer1Timer();
  void TabSheet1Show();
  void TabSheet2Show();
  void Memo1Change();

 signals:
  // The window has agreed to close: the program ends (the options dialog may still be
  // shown, so the last-window rule alone would not end it).
  void formClosed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildLayout();
  void buildMenus();
  QWidget* buildEditorPage();
  QWidget* buildBrowserPage();
  QWidget* buildAnalysisPage(QWidget* view, QPushButton*& button, QLabel*& report,
                             const QString& buttonName);

  Dialogs& dialogs_;
  Shell& shell_;
  QStringList arguments_;
  QMap<QString, std::function<void()>> handlers_;
  QMap<QString, QPointer<QAction>> actions_;
  QMap<QString, QPointer<QMenu>> menus_;
  QLabel* panels_[4] = {};
  QLabel* encodingPanel_ = nullptr;
  encoding::Encoding documentEncoding_;
  bool shown_ = false;
};

}  // namespace tagloom
