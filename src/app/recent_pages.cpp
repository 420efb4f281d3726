#include "app/recent_pages.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include "app/file_commands.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "base/form_host.h"
#include "base/local_path.h"

namespace tagloom {
namespace {

constexpr const char* kEntryName = "recent1_";  // + the entry's index

QString fromLocal(const std::string& path) {
  return QFile::decodeName(QByteArray::fromStdString(path));
}

// An entry must open from any working folder: a relative path is made whole while it
// names an existing file (one that does not stays, to be reported when chosen).
std::string absoluteEntry(const std::string& path) {
  const QFileInfo file(fromLocal(path));
  if (file.isAbsolute() || !file.exists()) return path;
  return localPath(file.absoluteFilePath());
}

settings::RecentFiles absoluteEntries(const settings::RecentFiles& list) {
  settings::RecentFiles whole;
  for (auto entry = list.rbegin(); entry != list.rend(); ++entry)
    whole = settings::withRecentFile(std::move(whole), absoluteEntry(*entry));
  return whole;
}

}  // namespace

RecentPages::RecentPages(CommandHost& host, DocumentHost& document, FileCommands& files,
                         QString settingsFolder)
    : host_(host),
      document_(document),
      files_(files),
      settingsFolder_(std::move(settingsFolder)),
      list_(settings::loadRecentFiles(localPath(settingsFolder_))) {
  host.bind("clearRecent1Click", [this] { clearRecent1Click(); });
  document.fileSteps.add([this](const QString& path) {
    change(settings::withRecentFile(list_, absoluteEntry(localPath(path))));
  });
  if (settings::RecentFiles whole = absoluteEntries(list_); whole != list_)
    change(std::move(whole));
  else
    fillMenu();
}

void RecentPages::change(settings::RecentFiles list) {
  list_ = std::move(list);
  fillMenu();
  // An unwritable Settings.ini is reported when the program ends and writes its settings;
  // an error box at every open would only repeat it.
  try {
    settings::saveRecentFiles(localPath(settingsFolder_), list_);
  } catch (const Error&) {
  }
}

void RecentPages::fillMenu() {
  QMenu* menu = host_.menu("recent1");
  for (QAction* a : menu->actions())
    if (a->objectName().startsWith(kEntryName)) delete a;
  QAction* first = menu->actions().value(0);  // the separator above "Очистить список"
  for (std::size_t i = 0; i < list_.size(); ++i) {
    const QString path = fromLocal(list_[i]);
    QString caption = path;
    caption.replace('&', "&&");
    if (i < 9) caption = QString("&%1 %2").arg(i + 1).arg(caption);
    auto* entry = new QAction(caption, menu);
    entry->setObjectName(kEntryName + QString::number(i));
    menu->insertAction(first, entry);
    QObject::connect(entry, &QAction::triggered, menu,
                     [this, path] { host_.guarded([&] { choose(path); }); });
  }
  first->setVisible(!list_.empty());
  host_.action("clearRecent1")->setEnabled(!list_.empty());
}

void RecentPages::choose(const QString& path) {
  if (!isExistingFile(localPath(path))) {
    change(settings::withoutRecentFile(list_, localPath(path)));
    throw Error(QString("Файл %1 не найден; он убран из списка последних файлов.")
                    .arg(path)
                    .toStdString());
  }
  files_.openAfterPrompt(path);
}

void RecentPages::clearRecent1Click() { change({}); }

}  // namespace tagloom
