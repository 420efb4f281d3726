// The texts Qt itself shows (the editor's standard context menu, file and colour dialogs,
// message box buttons, the browser page's menu) in Russian like the rest of the program,
// whatever the system's language.
#pragma once

class QCoreApplication;

namespace tagloom {

// Loads Qt's Russian catalogues into app; false when none is installed (Qt's own texts
// then stay English).
bool installQtTexts(QCoreApplication& app);

}  // namespace tagloom
