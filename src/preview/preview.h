// Running and checking pages, the browser page and the side preview: binds their handlers
// to the main window's menus and buttons.
#pragma once

class QString;

class QComboBox;
class QSplitter;
class QTabWidget;
class QWidget;

namespace tagloom {
class CommandHost;
class DocumentHost;
class SourceEditor;

// The main window's controls the browser page uses: the editor, the page tabs (editor,
// browser), the address box and the place the engine is put; for the side preview, the
// splitter between the source and the place its view is put.
struct BrowserWidgets {
  SourceEditor* Memo1 = nullptr;  // takes the focus back on the way to the editor
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  QComboBox* IEAddress1 = nullptr;
  QWidget* WebBrowser1Host = nullptr;  // the browser engine is put here on first show
  // The source and, while "Просмотр рядом" is on, the page beside it.
  QSplitter* PreviewSplitter = nullptr;
  QWidget* SidePreviewHost = nullptr;
};
}  // namespace tagloom

namespace tagloom::preview {

class SidePreview;

// Binds the handlers and makes the side preview, whose switch is a View command. The
// settings folder keeps where the editor page splits.
SidePreview& install(CommandHost& host, DocumentHost& document, BrowserWidgets widgets,
                     const QString& settingsFolder);

}  // namespace tagloom::preview
