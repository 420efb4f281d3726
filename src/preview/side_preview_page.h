// The side preview's document: the frame page (side_preview_shell.html), which shows each
// new picture of the page once it is ready and keeps the reader's place. Links clicked in
// it are handed on, never followed in the view. When the engine's process for it ends
// abnormally (a crash, killed), the frame page is loaded again and shows the page it last
// was asked for.
#pragma once

#include <QUrl>
#include <QWebEnginePage>

namespace tagloom::preview {

class SidePreviewPage : public QWebEnginePage {
  Q_OBJECT
 public:
  SidePreviewPage(QWebEngineProfile* profile, QObject* parent);

  // Shows the page at `address` in place of the one on screen once it is ready; `version`
  // comes back with `shown`. A newer call while one is under way replaces it.
  void showPage(const QUrl& address, quint64 version);
  // The version on screen; 0 before the first, and while nothing is (the engine's process
  // ended and the frame page is loading again).
  quint64 shownVersion() const { return shown_; }

 signals:
  void shown(quint64 version);
  // A link was clicked in the view (its address as the view resolved it).
  void linkClicked(const QUrl& address);

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message,
                                int lineNumber, const QString& sourceID) override;
  // The page's scripts run again at every pause: their questions and alerts are not put to
  // the user (a confirm or prompt is answered "cancel").
  void javaScriptAlert(const QUrl&, const QString&) override {}
  bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
  bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
    return false;
  }

 private:
  void loadShell();
  void shellLoaded(bool ok);
  void callShell();
  void engineEnded(RenderProcessTerminationStatus status);

  QUrl asked_;  // the page's address, which the frames load
  quint64 askedVersion_ = 0;  // 0 while nothing was asked for
  bool shellReady_ = false;
  quint64 shown_ = 0;
  // The frame page was loaded again after the engine's process ended, and has not shown a
  // picture since; `down` when it ended again meanwhile: the page may be what brings the
  // engine down, so it is not loaded again until another is asked for.
  bool reviving_ = false;
  bool down_ = false;
};

}  // namespace tagloom::preview
