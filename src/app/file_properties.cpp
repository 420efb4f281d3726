/*
 * Shows a file's properties in one of two ways. The file manager is asked first over the session
 * bus, and if the request cannot be sent, a dialog is built here from what QFileInfo reports.
 * Neither way blocks the caller or hands anything back to it.
 */
#include "app/file_properties.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QUrl>
#include <QVBoxLayout>

namespace tagloom {
namespace {

bool askFileManager(const QString& path) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QString service = QStringLiteral("org.freedesktop.FileManager1");
  // Only a file manager already on the bus counts, and a failed query reads as false, so both
  // cases lead to the dialog.
  if (!bus.interface()->isServiceRegistered(service).value()) return false;
  QDBusMessage call =
      QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                     service, QStringLiteral("ShowItemProperties"));
  // The path is made absolute because the receiver has its own working directory.
  call << QStringList{QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()}
       << QString();
  // True means the message was queued. No reply is awaited, so a later refusal by the file manager
  // does not bring up the dialog.
  return bus.send(call);
}

// Nine characters in the order of the table, with a dash for each bit not set: mode 0644 gives
// "rw-r--r--".
QString permissionsText(QFile::Permissions p) {
  QString s;
  const std::pair<QFile::Permission, char> bits[] = {
      {QFile::ReadOwner, 'r'}, {QFile::WriteOwner, 'w'}, {QFile::ExeOwner, 'x'},
      {QFile::ReadGroup, 'r'}, {QFile::WriteGroup, 'w'}, {QFile::ExeGroup, 'x'},
      {QFile::ReadOther, 'r'}, {QFile::WriteOther, 'w'}, {QFile::ExeOther, 'x'}};
  for (auto [bit, c] : bits) s += (p & bit) ? QChar(c) : QChar('-');
  return s;
}

void showOwnDialog(QWidget* parent, const QString& path) {
  QFileInfo info(path);
  auto* dialog = new QDialog(parent);
  // No pointer to the dialog is kept, so closing it must also free it. Each call makes a new one.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setObjectName("FilePropertiesDialog");
  dialog->setWindowTitle(info.fileName());
  auto* form = new QFormLayout;
  QLocale locale(QLocale::Russian);
  form->addRow("Имя:", new QLabel(info.fileName()));
  form->addRow("Папка:", new QLabel(info.absolutePath()));
  form->addRow("Размер:", new QLabel(locale.toString(info.size()) + " байт"));
  form->addRow("Изменен:", new QLabel(locale.toString(info.lastModified(), QLocale::LongFormat)));
  form->addRow("Права:", new QLabel(permissionsText(info.permissions())));
  for (auto* label : dialog->findChildren<QLabel*>())
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // The Close button has the reject role, so the box raises rejected. close() then sets off the
  // deletion.
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
  auto* layout = new QVBoxLayout(dialog);
  layout->addLayout(form);
  layout->addWidget(buttons);
  dialog->show();  // beside the program; nobody waits for it
}

}  // namespace

void showFilePropertiesWindow(QWidget* parent, const QString& path) {
  if (!askFileManager(path)) showOwnDialog(parent, path);
}

}  // namespace tagloom
