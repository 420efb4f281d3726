// Scripted answers for every question the window asks of the platform, so the window
// tests never open a real modal window. Each answer is taken from the front of its queue;
// a question with no scripted answer fails the test and is answered "cancel".
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QPrinter>
#include <QStringList>
#include <deque>
#include <optional>

#include "base/platform.h"

namespace tagloom::testing {

class ScriptedDialogs : public Dialogs {
 public:
  std::deque<QStringList> files;  // chooseFiles answers; {} = cancel
  std::deque<SaveAnswer> saveAnswers;
  std::deque<std::optional<QColor>> colors;
  std::deque<std::optional<QString>> fonts;
  std::deque<std::optional<int>> lineNumbers;
  std::deque<bool> yesNoAnswers;
  std::deque<RecoveryChoice> recoveryChoices;

  QStringList errors;                          // every error box shown
  QStringList questions;                       // every save prompt and yes-or-no question shown
  QStringList messages;                        // every message box shown
  QList<QList<RecoveryOffer>> recoveryOffers;  // each start-up offer as it was shown
  QList<FileDialogState> fileDialogs;          // each file dialog as it was opened
  QList<QColor> colorDialogInitials;
  int beeps = 0;
  struct LineQuestion {
    QString title;
    int current, last;
  };
  QList<LineQuestion> lineQuestions;  // every line-number question asked

  QStringList chooseFiles(QWidget*, FileDialogState& state) override {
    fileDialogs << state;
    if (files.empty()) {
      ADD_FAILURE() << "unexpected file dialog";
      return {};
    }
    QStringList answer = files.front();
    files.pop_front();
    if (!answer.isEmpty()) state.lastPath = answer.first();
    return answer;
  }
  SaveAnswer askSaveChanges(QWidget*, const QString& text) override {
    questions << text;
    if (saveAnswers.empty()) {
      ADD_FAILURE() << "unexpected save prompt: " << text.toStdString();
      return SaveAnswer::Cancel;
    }
    SaveAnswer a = saveAnswers.front();
    saveAnswers.pop_front();
    return a;
  }
  void showError(QWidget*, const QString& message) override { errors << message; }
  bool askYesNo(QWidget*, const QString& text) override {
    questions << text;
    if (yesNoAnswers.empty()) {
      ADD_FAILURE() << "unexpected question: " << text.toStdString();
      return false;
    }
    bool a = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return a;
  }
  void showMessage(QWidget*, const QString& text) override { messages << text; }
  RecoveryChoice chooseRecovery(QWidget*, const QList<RecoveryOffer>& offers) override {
    recoveryOffers << offers;
    if (recoveryChoices.empty()) {
      ADD_FAILURE() << "unexpected recovery offer";
      return {};
    }
    RecoveryChoice a = recoveryChoices.front();
    recoveryChoices.pop_front();
    return a;
  }
  std::optional<QColor> chooseColor(QWidget*, const QColor& initial, bool) override {
    colorDialogInitials << initial;
    if (colors.empty()) {
      ADD_FAILURE() << "unexpected colour dialog";
      return std::nullopt;
    }
    auto a = colors.front();
    colors.pop_front();
    return a;
  }
  std::optional<QString> chooseFontFamily(QWidget*, const QString&) override {
    if (fonts.empty()) {
      ADD_FAILURE() << "unexpected font dialog";
      return std::nullopt;
    }
    // Unwrapped here: a copy of the optional itself trips g++'s uninitialised-use check.
    const bool cancelled = !fonts.front().has_value();
    const QString family = fonts.front().value_or(QString());
    fonts.pop_front();
    if (cancelled) return std::nullopt;
    return family;
  }
  std::optional<int> chooseLineNumber(QWidget*, const QString& title, int current,
                                      int last) override {
    lineQuestions << LineQuestion{title, current, last};
    if (lineNumbers.empty()) {
      ADD_FAILURE() << "unexpected line-number question";
      return std::nullopt;
    }
    const bool cancelled = !lineNumbers.front().has_value();
    const int line = lineNumbers.front().value_or(0);
    lineNumbers.pop_front();
    if (cancelled) return std::nullopt;
    return line;
  }
  void beep() override { ++beeps; }
};

class ScriptedShell : public Shell {
 public:
  QStringList opened;      // every path or link handed to the system
  QStringList properties;  // every properties request
  void open(const QString& pathOrUrl) override { opened << pathOrUrl; }
  // What the system answers to a page it is handed: empty, it opens it.
  QString pageOpenFailure;
  void openPage(const QString& path, std::function<void(const QString&)> failed) override {
    open(path);
    if (!pageOpenFailure.isEmpty()) failed(pageOpenFailure);
  }
  void showFileProperties(QWidget*, const QString& path) override { properties << path; }
  // The default printer: none unless a test names a PDF file to print into.
  QString printerPdf;
  std::unique_ptr<QPrinter> defaultPrinter() override {
    if (printerPdf.isEmpty()) return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(printerPdf);
    return printer;
  }
};

}  // namespace tagloom::testing
