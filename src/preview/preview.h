// Running and checking pages, and the browser page: binds their handlers to the main
// window's menus and buttons.
#pragma once

class QComboBox;
class QTabWidget;
class QWidget;

namespace tagloom {
class CommandHost;
class DocumentHost;

// The main window's controls the browser page uses: the page tabs (editor, browser), the
// address box and the place the engine is put.
struct BrowserWidgets {
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QComboBox* IEAddress1 = nullptr;
  QWidget* WebBrowser1Host = nullptr;
};
}  // namespace tagloom

namespace tagloom::preview {

void install(CommandHost& host, DocumentHost& document, BrowserWidgets widgets);

}  // namespace tagloom::preview
