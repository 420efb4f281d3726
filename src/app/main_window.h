// TForm1, the main window: holds the editor, the analysis views, the browser page, the
// menus, tool bar, palette and status bar, and owns the document state. Its handlers are
// short; the subsystems own the rules, receive the host interfaces and the handles of
// the controls they may touch, and bind their handlers by name (`bind`).
#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

#include "analysis/analysis_views.h"
#include "app/view_commands.h"
#include "base/form_host.h"
#include "preview/preview.h"

class QAction;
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

class Page;
class SourceEditor;

namespace highlight {
class EditorColouring;
}

class TForm1 : public QMainWindow, public CommandHost, public DocumentHost {
  Q_OBJECT
 public:
  // `page` is the page the window shows and its commands work on; it outlives the window.
  TForm1(Page& page, Dialogs& dialogs, Shell& shell, QStringList arguments,
         QWidget* parent = nullptr);
  ~TForm1() override;

  // --- document state, kept by the page ---
  Page& page() const { return page_; }
  const QString& CurrentFile() const;
  QString currentFile() const override { return CurrentFile(); }
  void setCurrentFile(const QString& path) override;
  bool hasFile() const override { return CurrentFile() != DefaultPageName; }
  bool isModified() const override;
  void setModified(bool modified) override;
  QAction* save1() const { return action("save1"); }

  QString fileNamePart() const override;
  void UpdateCaption() override;
  // Writes the editor's text to path in the document file form (atomically).
  void writeDocument(const QString& path) const override;
  void PerformFileOpen(const QString& path) override;
  const encoding::Encoding& documentEncoding() const override;
  void setDocumentEncoding(const encoding::Encoding& encoding) override;
  void setStatusText(int panel, const QString& text) override;
  QString statusText(int panel) const override;

  // The window's two file dialogs; each remembers its last path.
  FileDialogState OpenDialog1;
  FileDialogState SaveDialog1;
  FileDialogState& openDialog() override { return OpenDialog1; }
  FileDialogState& saveDialog() override { return SaveDialog1; }

  // The folder for the files handed to other programs (Temp, beside the executable or in
  // the user's cache folder); made when first needed.
  QString PreviewFolder;
  QString previewFolder() const override { return PreviewFolder; }

  // --- commands ---
  QWidget* hostWindow() override { return this; }
  void bind(const QString& handler, std::function<void()> fn) override;
  bool isBound(const QString& handler) const;
  // Runs a handler as a command: a SilentAbort is dropped, any other failure is shown in
  // the error box, and the program goes on.
  void runHandler(const QString& handler);
  void perform(const QString& handler) override;
  bool guarded(const std::function<void()>& fn) override;
  QAction* action(const QString& control) const override;
  QMenu* menu(const QString& control) const override;

  Dialogs& dialogs() const override { return dialogs_; }
  Shell& shell() const override { return shell_; }
  const QStringList& arguments() const { return arguments_; }

  // Leaves no command enabled that nothing has bound (called once everything is wired).
  void disableUnboundCommands();

  // --- controls, with their designer names ---
  // The window's controls; subsystems get only the handles below, the window tests read
  // them here.
  // Each subsystem's struct is a part of it, so that every control is named once.
  struct Widgets : BrowserWidgets, AnalysisWidgets, ViewBars {
    QWidget* TabSheet8 = nullptr;  // PageControl2's sheet of the source (and its check)
    QSplitter* TableSplitter = nullptr;
    QToolBar* JvToolBar1 = nullptr;
    QLabel* CaretPanel = nullptr;  // after the four panels: the caret's line and column
    QMenuBar* JvMainMenu1 = nullptr;
    QMenuBar* JvMainMenu2 = nullptr;
    QMenu* JvPopupMenu1 = nullptr;
    QTimer* Timer1 = nullptr;
  };
  const Widgets& widgets() const { return w_; }

  // The handles each subsystem receives: exactly the controls it may touch.
  ViewTargets viewTargets() const;
  AnalysisWidgets analysisWidgets() const;
  BrowserWidgets browserWidgets() const;
  // The menus that take the options' colour scheme.
  std::array<QWidget*, 3> schemeMenus() const;
  // The editor's colouring and link clicks, made with the editor.
  highlight::EditorColouring& colouring() const { return *colouring_; }

 public slots:
  void FormShow();
  void Timer1Timer();
  // Starts Timer1: the status panels and enabled states are brought up to date soon.
  void refreshSoon();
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

  Page& page_;
  Dialogs& dialogs_;
  Shell& shell_;
  QStringList arguments_;
  Widgets w_;
  highlight::EditorColouring* colouring_ = nullptr;
  QMap<QString, std::function<void()>> handlers_;
  QMap<QString, QPointer<QAction>> actions_;
  QMap<QString, QPointer<QMenu>> menus_;
  QLabel* panels_[4] = {};
  QLabel* encodingPanel_ = nullptr;
  bool shown_ = false;
};

}  // namespace tagloom
