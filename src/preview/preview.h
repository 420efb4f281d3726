// Running and checking pages, and the browser page: binds their handlers to the main
// window's menus and buttons.
#pragma once

class QComboBox;
class QTabWidget;
class QWidget;

namespace tagloom {
class CommandHost;
class DocumentHost;
class SourceEditor;

// The main window's controls the browser page uses: the editor, the page tabs (editor,
// browser), the address box and the place the engine is put.
struct BrowserWidgets {
  SourceEditor* Memo1 = nullptr;  // takes the focus back on the way to the editor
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
