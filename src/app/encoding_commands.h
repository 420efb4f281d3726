// The File menu's "Кодировка" submenu: read the page's file again in a chosen encoding,
// or choose the encoding the next save writes.
#pragma once

namespace tagloom {

class CommandHost;
class DocumentHost;
class Page;

// Fills the submenus "reread1" and "saveEncoding1" from the table of encodings.
void installEncodingCommands(CommandHost& host, DocumentHost& document, Page& page);

// Reads the current file again in a charset, asking first when there are unsaved changes
// (saving them, dropping them or giving up). The file is read before the page changes.
void rereadInCharset(CommandHost& host, DocumentHost& document, Page& page,
                     int charsetIndex);

// The next save writes the document in this encoding; the document counts as modified.
// A charset the page declares near its top is changed to name it (one undo step, with a
// note in the status bar); a page that declares none gets none.
void saveInEncoding(CommandHost& host, DocumentHost& document, Page& page,
                    int choiceIndex);

}  // namespace tagloom
