// A sentence for the user in the window's status bar, shown over the fixed panels (too
// narrow for it) for a while, then gone by itself.
#pragma once

#include <QString>

class QWidget;

namespace tagloom::recovery {

void showStatusNote(QWidget* window, const QString& text);

}  // namespace tagloom::recovery
