// WebBrowser1, the engine of the browser page, with its address box and its offline
// switch. The engine is made on first need (the page shown, or a navigation asked for) so
// that start-up stays fast; it then lives as long as the main window and keeps its page
// and history while the editor page is showing.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWebEngineView>

#include "preview/preview.h"

class QAction;
class QUrl;
class QWebEnginePage;
class QWebEngineProfile;

namespace tagloom {
class CommandHost;
}

namespace tagloom::preview {

class AddressBox;
class OfflineFilter;

class BrowserPage : public QObject {
  Q_OBJECT
 public:
  BrowserPage(CommandHost& host, BrowserWidgets widgets);
  ~BrowserPage() override;

  // The engine's view; the first call makes the engine, showing the blank start page.
  QWebEngineView* view();
  // The view once it has been made; nullptr before.
  QWebEngineView* existingView() const { return view_; }
  // The page in the view, or nullptr while no engine has been made.
  QWebEnginePage* page() const;
  // The profile every engine page of the window is made on; the first call makes it.
  QWebEngineProfile* profile();
  QWebEngineProfile* existingProfile() const { return profile_; }
  AddressBox& addressBox() { return *address_; }

  void navigate(const QUrl& url);
  // The address box's rule: a text of blanks only does nothing; any other text is taken as
  // the user typed it, a web address or a local path (relative to the working folder).
  void navigateToText(const QString& text);
  void navigateToFile(const QString& path);

  // Going back or forward with no page in that direction throws tagloom::Error.
  void back();
  void forward();
  void stop();
  void reload();

  void setOffline(bool offline);
  bool isOffline() const;

  // True while the browser shows an HTML document that has finished loading; the page's
  // document commands do nothing otherwise.
  bool hasHtmlDocument() const { return html_; }

 signals:
  void htmlDocumentChanged(bool loaded);

 private:
  void createEngine(bool showStartPage);
  void loadStarted();
  void loadFinished(bool ok);
  void setHtmlDocument(bool loaded);
  void addOfflineMark(const CommandHost& host);

  BrowserWidgets w_;
  OfflineFilter* filter_;
  AddressBox* address_;
  QString offlineCaption_;          // the offline switch's, for the mark and the notice
  QPointer<QAction> offlineMark_;  // shows the mark beside the address box
  QWebEngineProfile* profile_ = nullptr;
  QPointer<QWebEngineView> view_;
  bool html_ = false;
  quint64 loads_ = 0;  // numbers the loads, so a late answer about an old page is dropped
};

}  // namespace tagloom::preview
