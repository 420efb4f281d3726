#include "preview/side_preview.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "base/errors.h"
#include "base/form_host.h"
#include "base/local_path.h"
#include "markup/source_editor.h"
#include "preview/browser_page.h"
#include "preview/page_reader.h"
#include "preview/page_snapshot.h"
#include "preview/preview_address.h"
#include "preview/preview_server.h"
#include "preview/side_preview_page.h"
#include "preview/snapshot_worker.h"
#include "settings/preview_split.h"

namespace tagloom::preview {
namespace {

const QString kNoFolderNotice = QStringLiteral(
    "Страница не сохранена: относительные адреса (стили, рисунки, ссылки) "
    "не действуют.");
constexpr std::chrono::milliseconds kSplitSaveDelay{1000};

}  // namespace

SidePreview::SidePreview(DocumentHost& document, BrowserWidgets widgets, BrowserPage& browser,
                         QString settingsFolder)
    : QObject(widgets.SidePreviewHost),
      document_(document),
      w_(widgets),
      browser_(browser),
      settingsFolder_(std::move(settingsFolder)),
      server_(new PreviewServer(this)),
      reader_(new PageReader(w_.Memo1->page(), document_, this)),
      worker_(new SnapshotWorker(this)),
      notice_(new QLabel(kNoFolderNotice)),
      split_(settings::loadPreviewSplit(localPath(settingsFolder_))) {
  setObjectName("SidePreview");
  notice_->setObjectName("SidePreviewNotice");
  notice_->setWordWrap(true);
  notice_->setContentsMargins(6, 3, 6, 3);
  notice_->setStyleSheet(QStringLiteral("background: #fff8d0; color: #604000"));
  notice_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  notice_->hide();
  w_.SidePreviewHost->layout()->addWidget(notice_);
  w_.SidePreviewHost->hide();
  w_.SidePreviewHost->installEventFilter(this);

  pause_.setSingleShot(true);
  pause_.setInterval(kPause);
  connect(&pause_, &QTimer::timeout, this, &SidePreview::updateNow);
  splitSave_.setSingleShot(true);
  splitSave_.setInterval(kSplitSaveDelay);
  connect(&splitSave_, &QTimer::timeout, this, &SidePreview::saveSplit);
  connect(w_.PreviewSplitter, &QSplitter::splitterMoved, this, &SidePreview::splitMoved);
  connect(reader_, &PageReader::read, this, &SidePreview::read);
  connect(worker_, &SnapshotWorker::taken, this, &SidePreview::taken);

  // A change of the text, a save, a page read or saved under a new name, another encoding
  // to save in (the same text makes other bytes).
  document_.refreshSteps.add([this] { changed(); });
  document_.fileSteps.add([this](const QString&) { changed(); });
  document_.saveEncodingSteps.add([this] { changed(); });
}

SidePreview::~SidePreview() {
  if (splitSave_.isActive()) saveSplit();
  letGo();
}

QWebEngineView* SidePreview::view() const { return view_; }

SidePreviewPage* SidePreview::page() const {
  return view_ ? static_cast<SidePreviewPage*>(view_->page()) : nullptr;
}

void SidePreview::setShown(bool on) {
  if (on == on_) return;
  on_ = on;
  if (on) {
    stale_ = true;
    // Shown at once where the host comes on screen now; otherwise when it does.
    w_.SidePreviewHost->show();
    applySplit();
  } else {
    pause_.stop();
    letGo();
    w_.SidePreviewHost->hide();
  }
}

bool SidePreview::eventFilter(QObject* watched, QEvent* event) {
  if (watched == w_.SidePreviewHost && event->type() == QEvent::Show && on_) {
    // After the event: the window paints first, then the engine's page is made.
    QTimer::singleShot(0, this, [this] {
      if (!on_ || !w_.SidePreviewHost->isVisible()) return;
      if (!view_) makeView();
      if (stale_) updateNow();
    });
  }
  return QObject::eventFilter(watched, event);
}

void SidePreview::changed() {
  // A read under way would give the file or the encoding it began with.
  reader_->cancel();
  if (on_) pause_.start();
}

void SidePreview::updateNow() {
  if (!on_) return;
  // A view off screen takes the text when it comes back.
  if (!view_ || !w_.SidePreviewHost->isVisible()) {
    stale_ = true;
    return;
  }
  // A page still being loaded into the editor is taken once it is all in.
  if (w_.Memo1->page().isLoading()) {
    pause_.start();
    return;
  }
  stale_ = false;
  reader_->start();
}

void SidePreview::read(PageText page) {
  if (!on_ || !view_) return;
  worker_->take(std::move(page), server_->page());
}

bool SidePreview::isTaking() const { return reader_->isReading() || worker_->isBusy(); }

void SidePreview::taken(PageSnapshot now, bool same) {
  if (!on_ || !view_) return;
  notice_->setVisible(!now.hasFile);
  if (version_ > 0 && same) return;
  const QUrl address = pageAddress(now.path);
  server_->setPage(std::move(now));
  page()->showPage(address, ++version_);
}

void SidePreview::makeView() {
  QWebEngineProfile* profile = browser_.profile();
  profile->installUrlSchemeHandler(PreviewServer::schemeName(), server_);
  auto* view = new QWebEngineView;
  view->setObjectName("SidePreviewView");
  view->setContextMenuPolicy(Qt::NoContextMenu);
  view->setFocusPolicy(Qt::ClickFocus);
  auto* page = new SidePreviewPage(profile, view);
  view->setPage(page);
  connect(page, &SidePreviewPage::linkClicked, this, &SidePreview::openLink);
  // The view takes the height the notice leaves.
  qobject_cast<QBoxLayout*>(w_.SidePreviewHost->layout())->addWidget(view, 1);
  view_ = view;
}

void SidePreview::letGo() {
  reader_->cancel();
  worker_->forget();
  delete view_.data();
  server_->clear();
  if (QWebEngineProfile* profile = browser_.existingProfile())
    profile->removeUrlSchemeHandler(server_);
}

void SidePreview::openLink(const QUrl& address) {
  const QUrl outside = outsideAddress(address, server_->page().hasFile);
  if (outside.isEmpty()) return;
  browser_.navigate(outside);
  w_.PageControl1->setCurrentWidget(w_.TabSheet2);
}

void SidePreview::applySplit() { w_.PreviewSplitter->setSizes({split_, 1000 - split_}); }

void SidePreview::splitMoved() {
  const QList<int> sizes = w_.PreviewSplitter->sizes();
  const int whole = sizes.value(0) + sizes.value(1);
  if (!on_ || whole <= 0) return;
  split_ = settings::fittedPreviewSplit(int(qint64(sizes[0]) * 1000 / whole));
  splitSave_.start();
}

void SidePreview::saveSplit() {
  splitSave_.stop();
  // An unwritable Settings.ini is reported when the program ends and writes its settings.
  try {
    settings::savePreviewSplit(localPath(settingsFolder_), split_);
  } catch (const Error&) {
  }
}

}  // namespace tagloom::preview
