// "Просмотр рядом": the editor page split into the source and, beside it, the page as the
// editor's text makes it, saved or not. The view follows typing after a pause, shows each
// new picture only once it is ready, keeps the reader's place, and hands clicked links to
// the browser page. It runs in the engine's own processes on the browser page's profile (so
// the offline switch holds), is made when first shown and let go of when switched off.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <chrono>

#include "preview/preview.h"

class QLabel;
class QUrl;
class QWebEngineView;

namespace tagloom::preview {

class BrowserPage;
class PageReader;
class PreviewServer;
class SidePreviewPage;
class SnapshotWorker;
struct PageSnapshot;
struct PageText;

class SidePreview : public QObject {
  Q_OBJECT
 public:
  // The pause after the last change before the view takes the text.
  static constexpr std::chrono::milliseconds kPause{300};

  SidePreview(DocumentHost& document, BrowserWidgets widgets, BrowserPage& browser,
              QString settingsFolder);
  ~SidePreview() override;

  // The View switch. On: the view comes beside the source (its engine page is made once
  // it is first on screen). Off: the view goes, and with it the page it held.
  void setShown(bool on);
  bool isShown() const { return on_; }

  // Takes the editor's text now, as the end of a pause does: the view is handed it once
  // it has been read (a large one over a few turns of the event loop) and turned into the
  // page's bytes, off the window's thread.
  void updateNow();
  // A text taken is still being read or turned into bytes.
  bool isTaking() const;
  // The version last handed to the view (SidePreviewPage::shownVersion tells which it
  // shows); it grows by one for every text that differs from the last.
  quint64 askedVersion() const { return version_; }

  // While shown: the engine's view and its page; nullptr otherwise.
  QWebEngineView* view() const;
  SidePreviewPage* page() const;
  // The note over the view that a page never saved has no folder.
  QLabel* notice() const { return notice_; }
  const PreviewServer& server() const { return *server_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void changed();
  void read(PageText page);
  void taken(PageSnapshot now, bool same);
  void makeView();
  void letGo();
  void openLink(const QUrl& address);
  void applySplit();
  void splitMoved();
  void saveSplit();

  DocumentHost& document_;
  BrowserWidgets w_;
  BrowserPage& browser_;
  QString settingsFolder_;
  PreviewServer* server_;
  PageReader* reader_;
  SnapshotWorker* worker_;
  QLabel* notice_;
  QPointer<QWebEngineView> view_;
  QTimer pause_;
  QTimer splitSave_;  // the split is written once the user has stopped dragging
  int split_;         // the source's share of the width, in thousandths
  quint64 version_ = 0;
  bool on_ = false;
  bool stale_ = false;  // the text changed while the view could not take it
};

}  // namespace tagloom::preview
