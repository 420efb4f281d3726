#include "app/qt_platform.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QUrl>
#include <memory>

#include "app/file_properties.h"
#include "recovery/recovery_dialog.h"

namespace tagloom {
namespace {

const QString kOpenerEnded = QStringLiteral("программа открытия завершилась с кодом %1");

}  // namespace

QStringList QtDialogs::chooseFiles(QWidget* parent, FileDialogState& state) {
  QFileDialog dialog(parent, state.title);
  dialog.setNameFilters(state.filters);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  // Show the descriptions only: "Все файлы (*.*)" must list files without a dot too.
  dialog.setOption(QFileDialog::HideNameFilterDetails, true);
  switch (state.mode) {
    case FileDialogState::Mode::Open:
      // The typed name need not name an existing file.
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      break;
    case FileDialogState::Mode::OpenMany:
      dialog.setFileMode(QFileDialog::ExistingFiles);
      dialog.setAcceptMode(QFileDialog::AcceptOpen);
      break;
    case FileDialogState::Mode::Save:
      dialog.setFileMode(QFileDialog::AnyFile);
      dialog.setAcceptMode(QFileDialog::AcceptSave);
      break;
  }
  if (!state.lastPath.isEmpty()) dialog.selectFile(state.lastPath);
  if (dialog.exec() != QDialog::Accepted) return {};
  QStringList files = dialog.selectedFiles();
  if (!files.isEmpty()) state.lastPath = files.first();
  return files;
}

SaveAnswer QtDialogs::askSaveChanges(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return SaveAnswer::Yes;
    case QMessageBox::No:
      return SaveAnswer::No;
    default:
      return SaveAnswer::Cancel;
  }
}

void QtDialogs::showError(QWidget* parent, const QString& message) {
  QMessageBox::critical(parent, QApplication::applicationName(), message);
}

bool QtDialogs::askYesNo(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                  QMessageBox::Yes | QMessageBox::No, parent);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

void QtDialogs::showMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, QApplication::applicationName(), text);
}

RecoveryChoice QtDialogs::chooseRecovery(QWidget* parent, const QList<RecoveryOffer>& offers) {
  return recovery::chooseInDialog(parent, offers);
}

std::optional<QColor> QtDialogs::chooseColor(QWidget* parent, const QColor& initial,
                                             bool expanded) {
  QColorDialog dialog(initial, parent);
  // Qt's own dialog always shows its custom colours; `expanded` only matters to a
  // platform dialog with a short form.
  Q_UNUSED(expanded);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedColor();
}

std::optional<QString> QtDialogs::chooseFontFamily(QWidget* parent, const QString& initialFamily) {
  bool ok = false;
  QFont font = QFontDialog::getFont(&ok, QFont(initialFamily), parent);
  if (!ok) return std::nullopt;
  return font.family();
}

std::optional<int> QtDialogs::chooseLineNumber(QWidget* parent, const QString& title,
                                               int current, int last) {
  bool ok = false;
  const int line = QInputDialog::getInt(parent, title, QString("Номер строки (1–%1):").arg(last),
                                        current, 1, last, 1, &ok);
  if (!ok) return std::nullopt;
  return line;
}

void QtDialogs::beep() { QApplication::beep(); }

void QtShell::open(const QString& pathOrUrl) {
  // A text with a scheme is an address as it stands; anything else is a file path, never
  // guessed into a web address.
  QUrl url(pathOrUrl, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().size() < 2) url = QUrl::fromLocalFile(pathOrUrl);
  QDesktopServices::openUrl(url);
}

void QtShell::openPage(const QString& path, std::function<void(const QString& reason)> failed) {
  // The system's opener is waited for in the background, so that its refusal can be told.
  // It is never stopped: left running at exit, it and the page's program go on.
  auto* opener = new QProcess;
  auto errors = std::make_shared<QByteArray>();
  auto fail = [opener, failed](const QString& reason) {
    failed(reason);
    opener->deleteLater();
  };
  opener->setStandardOutputFile(QProcess::nullDevice());
  // Only the last of what it says is kept: a program it runs in front may say a lot.
  QObject::connect(opener, &QProcess::readyReadStandardError, opener, [opener, errors] {
    *errors = (*errors + opener->readAllStandardError()).right(4096);
  });
  QObject::connect(opener, &QProcess::errorOccurred, opener,
                   [opener, fail](QProcess::ProcessError error) {
                     if (error == QProcess::FailedToStart) fail(opener->errorString());
                   });
  QObject::connect(opener, &QProcess::finished, opener,
                   [opener, errors, fail](int code, QProcess::ExitStatus status) {
                     *errors += opener->readAllStandardError();
                     if (status == QProcess::NormalExit && code == 0) return opener->deleteLater();
                     const QStringList lines =
                         QString::fromLocal8Bit(*errors).split('\n', Qt::SkipEmptyParts);
                     fail(lines.isEmpty() ? kOpenerEnded.arg(code) : lines.last().trimmed());
                   });
  // From the page's own folder: the program's may be gone.
  opener->setWorkingDirectory(QFileInfo(path).absolutePath());
  opener->start("xdg-open", {path});
}

void QtShell::showFileProperties(QWidget* parent, const QString& path) {
  showFilePropertiesWindow(parent, path);
}

std::unique_ptr<QPrinter> QtShell::defaultPrinter() {
  QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return nullptr;
  return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

}  // namespace tagloom
