// The narrow seams through which the commands ask the platform: every modal question,
// message box, beep and shell call. The program uses the Qt implementations
// (qt_platform.*); the window tests use scripted ones.
#pragma once

#include <QColor>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace tagloom {

// One file dialog of the window: its settings and the path it remembers.
struct FileDialogState {
  enum class Mode { Open, OpenMany, Save };
  Mode mode = Mode::Open;
  QString title;          // empty: the platform's title
  QStringList filters;    // "Description (*.a *.b)", in order; the first is selected
  QString defaultSuffix;  // Save: the command adds it when the typed name has none
  QString lastPath;       // the last path chosen in this dialog; empty the first time
};

enum class SaveAnswer { Yes, No, Cancel };

// A recovery copy of unsaved work as the start-up offer lists it.
struct RecoveryOffer {
  QString page;       // the page's file name
  QString folder;     // its folder; empty for a page never saved
  QString changed;    // when the text was last changed
  QString size;       // the text's length
  QString firstLine;  // the start of its first line
  QString pageState;  // what the page on disk is now, beside the copy
};

// What the user chose in the offer: a row to restore or to delete, or nothing now.
struct RecoveryChoice {
  enum class Action { Restore, Delete, Later };
  Action action = Action::Later;
  int row = -1;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A file dialog; returns the chosen paths (empty when cancelled) and remembers the
  // first in state.lastPath.
  virtual QStringList chooseFiles(QWidget* parent, FileDialogState& state) = 0;
  // The question box with Yes, No, Cancel; Escape and the close box answer Cancel.
  virtual SaveAnswer askSaveChanges(QWidget* parent, const QString& text) = 0;
  // The application's error box.
  virtual void showError(QWidget* parent, const QString& message) = 0;
  // A question box with Yes and No; Escape and the close box answer No.
  virtual bool askYesNo(QWidget* parent, const QString& text) = 0;
  // A box that tells something and has only OK.
  virtual void showMessage(QWidget* parent, const QString& text) = 0;
  // The start-up offer of the recovery copies left by Tagloom runs that ended without
  // saving, newest first; closing it answers Later.
  virtual RecoveryChoice chooseRecovery(QWidget* parent, const QList<RecoveryOffer>& offers) = 0;
  // A colour chooser starting on `initial`; `expanded` shows the custom-colour part.
  virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial,
                                            bool expanded) = 0;
  // A font chooser starting on `initialFamily`; returns the chosen family.
  virtual std::optional<QString> chooseFontFamily(QWidget* parent,
                                                  const QString& initialFamily) = 0;
  // The question for a line of the page: a number from 1 to `last`, offered `current`;
  // nullopt when cancelled.
  virtual std::optional<int> chooseLineNumber(QWidget* parent, const QString& title,
                                              int current, int last) = 0;
  // The system's default beep.
  virtual void beep() = 0;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a file path, a link or a "mailto:" address with its default program.
  virtual void open(const QString& pathOrUrl) = 0;
  // Opens a page file with its default program; when the system says it could not,
  // `failed` gets the system's reason, later, from the event loop.
  virtual void openPage(const QString& path, std::function<void(const QString& reason)> failed) = 0;
  // Shows the file manager's properties window for a file; failures are not reported.
  virtual void showFileProperties(QWidget* parent, const QString& path) = 0;
  // The system's default printer, ready to print on; null when none is selected.
  virtual std::unique_ptr<QPrinter> defaultPrinter() = 0;
};

}  // namespace tagloom
