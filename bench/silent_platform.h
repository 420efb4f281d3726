// Dialogs and shell that answer every question with "cancel" or "no" at once, so a
// benchmark of the running program never waits on a window or hands anything over.
#pragma once

#include "base/platform.h"

namespace tagloom::bench {

class SilentDialogs : public Dialogs {
 public:
  QStringList chooseFiles(QWidget*, FileDialogState&) override { return {}; }
  SaveAnswer askSaveChanges(QWidget*, const QString&) override { return SaveAnswer::No; }
  void showError(QWidget*, const QString&) override {}
  bool askYesNo(QWidget*, const QString&) override { return false; }
  void showMessage(QWidget*, const QString&) override {}
  RecoveryChoice chooseRecovery(QWidget*, const QList<RecoveryOffer>&) override { return {}; }
  std::optional<QColor> chooseColor(QWidget*, const QColor&, bool) override { return {}; }
  std::optional<QString> chooseFontFamily(QWidget*, const QString&) override { return {}; }
  std::optional<int> chooseLineNumber(QWidget*, const QString&, int, int) override { return {}; }
  void beep() override {}
};

class SilentShell : public Shell {
 public:
  void open(const QString&) override {}
  void openPage(const QString&, std::function<void(const QString&)>) override {}
  void showFileProperties(QWidget*, const QString&) override {}
  std::unique_ptr<QPrinter> defaultPrinter() override { return nullptr; }
};

}  // namespace tagloom::bench
