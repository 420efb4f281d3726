// The real dialogs and shell calls behind the seams of platform.h.
#pragma once

#include "base/platform.h"

namespace tagloom {

// A modal answer is turned into a plain return value, so callers never handle QDialog result
// codes.
class QtDialogs : public Dialogs {
 public:
  // Reads title, filters, mode and lastPath from state; an accepted dialog writes its first file
  // back to lastPath, while cancelling returns an empty list and leaves state as it was.
  QStringList chooseFiles(QWidget* parent, FileDialogState& state) override;
  SaveAnswer askSaveChanges(QWidget* parent, const QString& text) override;
  void showError(QWidget* parent, const QString& message) override;
  bool askYesNo(QWidget* parent, const QString& text) override;
  void showMessage(QWidget* parent, const QString& text) override;
  RecoveryChoice chooseRecovery(QWidget* parent, const QList<RecoveryOffer>& offers) override;
  std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial, bool expanded) override;
  std::optional<QString> chooseFontFamily(QWidget* parent, const QString& initialFamily) override;
  std::optional<int> chooseLineNumber(QWidget* parent, const QString& title, int current,
                                      int last) override;
  void beep() override;
};

class QtShell : public Shell {
 public:
  void open(const QString& pathOrUrl) override;
  // failed runs when the opener cannot start or ends badly, which may be long after this call
  // returns, so whatever it captures must still be alive then.
  void openPage(const QString& path, std::function<void(const QString& reason)> failed) override;
  void showFileProperties(QWidget* parent, const QString& path) override;
  // Null when the system has no default printer, so check the result before use.
  std::unique_ptr<QPrinter> defaultPrinter() override;
};

}  // namespace tagloom
