// What the main window offers the subsystems, split by what they need: its commands and
// platform seams (CommandHost) and the document it shows (DocumentHost). TForm1
// implements both; a subsystem takes these and the widgets it may touch in its
// constructor, never the window itself.
#pragma once

#include <QString>
#include <functional>

#include "base/encoding_table.h"
#include "base/platform.h"
#include "base/step_list.h"

class QAction;
class QMenu;
class QWidget;

namespace tagloom {

class CommandHost {
 public:
  virtual ~CommandHost() = default;

  // The window, as the parent of dialogs and the owner of window-wide state (opacity,
  // font, geometry).
  virtual QWidget* hostWindow() = 0;

  // Binds a handler name of the command tables to the code that runs it.
  virtual void bind(const QString& handler, std::function<void()> fn) = 0;
  // Runs a handler as one step of another command: a failure ends that command too.
  virtual void perform(const QString& handler) = 0;
  // Runs fn under the default error handling: a SilentAbort is dropped, any other failure
  // is shown in the error box. Returns false when fn failed.
  virtual bool guarded(const std::function<void()>& fn) = 0;
  // The action and submenu of a designer name; null when the tables have none.
  virtual QAction* action(const QString& control) const = 0;
  virtual QMenu* menu(const QString& control) const = 0;

  virtual Dialogs& dialogs() const = 0;
  virtual Shell& shell() const = 0;
};

class DocumentHost {
 public:
  virtual ~DocumentHost() = default;

  // The resource text of the placeholder document.
  inline static const QString DefaultPageName = QStringLiteral("Страница.html");

  // The page's path, or the placeholder name of a page never saved.
  virtual QString currentFile() const = 0;
  virtual void setCurrentFile(const QString& path) = 0;
  virtual bool hasFile() const = 0;
  // The file-name part of the current file: the text after its last '/'.
  virtual QString fileNamePart() const = 0;
  virtual bool isModified() const = 0;
  virtual void setModified(bool modified) = 0;
  // The caption and the first status panel show the current file.
  virtual void UpdateCaption() = 0;
  // Loads a page into the editor and makes it the current file.
  virtual void PerformFileOpen(const QString& path) = 0;
  // Writes the editor's text to path in the document file form.
  virtual void writeDocument(const QString& path) const = 0;
  // The encoding the document is saved in; shown in the status bar's last field.
  virtual const encoding::Encoding& documentEncoding() const = 0;
  virtual void setDocumentEncoding(const encoding::Encoding& encoding) = 0;
  // Puts a text into a status panel and paints the status bar at once.
  virtual void setStatusText(int panel, const QString& text) = 0;
  virtual QString statusText(int panel) const = 0;

  // The window's two file dialogs; each remembers its last path.
  virtual FileDialogState& openDialog() = 0;
  virtual FileDialogState& saveDialog() = 0;
  // The folder for the files handed to other programs (Temp; where it lies is decided
  // at start-up).
  virtual QString previewFolder() const = 0;

  // Runs after the text changed (after the colouring) and after every save: the views
  // that show the page refresh. A failure reaches the command that caused it.
  StepList<> refreshSteps;
  // Runs when a page is about to be opened by the Open command, with its path.
  StepList<const QString&> openSteps;
  // Runs after the page was read from a file, or saved to the file it now belongs to, with
  // that file's path.
  StepList<const QString&> fileSteps;
  // Runs with a file's path and the encoding it was last written in, or read in by a
  // command that chose it.
  StepList<const QString&, const encoding::Encoding&> encodingSteps;
  // Runs after the encoding the page is saved in became another one, by whatever command.
  StepList<> saveEncodingSteps;
  // Runs with a path before the editor's text is written to it (a save or a preview
  // file); a step refuses by throwing, and nothing is written.
  StepList<const QString&> beforeWriteSteps;
  // Runs with a path once the editor's text was read from it or written to it.
  StepList<const QString&> pageOnDiskSteps;
  // Runs when the window is asked to close; a step refuses by throwing (SilentAbort or
  // an error), which keeps the window open.
  StepList<> closeQuery;
};

}  // namespace tagloom
