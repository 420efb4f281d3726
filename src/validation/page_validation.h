// "Проверить разметку" (F7) and the checks while typing: the editor's current text is
// checked off the window's thread; the problems go to the panel below the editor and, while
// the switch "Проверять при наборе" is on, to marks beside the line numbers. A result is
// shown only for the text it was made from: every change of the text starts a new
// generation, a result of an older one is dropped, and what is already shown is marked
// stale (the panel) or dropped where lines may have moved (the marks).
#pragma once

#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "validation/problem.h"

class QWidget;

namespace tagloom {

class CommandHost;
class SourceEditor;

namespace validation {

class ProblemsPanel;
class ValidationWorker;

class PageValidation : public QObject {
  Q_OBJECT
 public:
  // The panel goes below the editor on `editorPage`, whose layout holds the editor.
  PageValidation(SourceEditor& Memo1, QWidget& editorPage);
  ~PageValidation() override;

  // F7: shows the panel and the problems of the current text.
  void validate1Click();
  // "Проверять при наборе": a check after each pause in typing, marks in the margin.
  void setWhileTyping(bool on);
  bool whileTyping() const { return whileTyping_; }
  // The pause after the last change before a check while typing, or before F7's check of
  // a text changed while it was being checked.
  static constexpr int kPauseMs = 1000;

  ProblemsPanel& panel() const { return *panel_; }

 private:
  // The one place the text to check is read.
  std::u16string pageText() const;
  void textChanged();
  // Asks for a check of the current text, unless one is already under way for it.
  void checkCurrentText();
  void checked(quint64 generation, std::shared_ptr<const Problems> problems, QString failure);
  void showInPanel();
  void showMarks(const Problems& problems);
  void jumpTo(int line, int column);
  void panelClosed();

  SourceEditor& Memo1_;
  ProblemsPanel* panel_ = nullptr;      // a child of the editor's page
  ValidationWorker* worker_ = nullptr;  // a child of this
  QTimer pause_;
  bool whileTyping_ = false;
  quint64 generation_ = 0;        // changes of the text so far
  std::optional<quint64> asked_;  // the generation last handed to the worker
  bool panelWaiting_ = false;     // F7 waits for the current text's result
  // The last result and the generation it belongs to.
  quint64 resultGeneration_ = 0;
  std::shared_ptr<const Problems> result_;
  QString failure_;
  int markedLines_ = -1;  // the page's line count when the marks were made
};

// Makes the command and binds "validate1Click".
PageValidation& installPageValidation(CommandHost& host, SourceEditor& Memo1, QWidget& editorPage);

}  // namespace validation
}  // namespace tagloom
