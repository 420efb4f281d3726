#include "app/page_drops.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "app/file_commands.h"
#include "base/form_host.h"
#include "markup/source_editor.h"

namespace tagloom {

QString droppedPage(const QMimeData& data) {
  for (const QUrl& url : data.urls())
    if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile()) return url.toLocalFile();
  return {};
}

PageDrops::PageDrops(CommandHost& host, FileCommands& files, QWidget& window,
                     SourceEditor& Memo1)
    : QObject(&window), host_(host), files_(files) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
  Memo1.viewport()->installEventFilter(this);
}

bool PageDrops::eventFilter(QObject*, QEvent* event) {
  const auto type = event->type();
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
    return false;
  auto* drop = static_cast<QDropEvent*>(event);
  // Addresses are never inserted as text: the editor would take them so.
  if (!drop->mimeData() || !drop->mimeData()->hasUrls()) return false;
  const QString page = droppedPage(*drop->mimeData());
  if (page.isEmpty()) {
    drop->ignore();
    return true;
  }
  drop->acceptProposedAction();
  // Opened once the drop is over: the save prompt must not hold up the dragging program.
  if (type == QEvent::Drop)
    QMetaObject::invokeMethod(
        this, [this, page] { host_.guarded([&] { files_.openAfterPrompt(page); }); },
        Qt::QueuedConnection);
  return true;
}

}  // namespace tagloom
