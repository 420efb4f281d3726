// Running a page in the system's browser and checking it on the browser page.
#pragma once

#include <QString>

namespace tagloom {
class CommandHost;
class DocumentHost;
struct BrowserWidgets;
}

namespace tagloom::preview {

class BrowserPage;

// The program's own folder for the files it hands to other programs (Temp; where it lies is
// decided at start-up). Made when missing (a failure shows when a file is written there).
QString previewFolderPath(const DocumentHost& document);
void makePreviewFolder(const DocumentHost& document);

// Where a never-saved document is written for the system's browser: Temp/Page.html.
QString previewFilePath(const DocumentHost& document);

// Hands the page to the system's default program. A never-saved document is first written
// to the preview file; a saved one is handed over as it lies on disk, unsaved edits not
// written anywhere. The document state is left as it was.
void runPage(CommandHost& host, DocumentHost& document);

// Saves the page (Save As for a never-saved document; a cancel stops here), writes it once
// more, loads it in the browser and shows the browser page.
void checkPage(CommandHost& host, DocumentHost& document, const BrowserWidgets& widgets,
               BrowserPage& browser);

}  // namespace tagloom::preview
