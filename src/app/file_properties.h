// The properties window of a file: the desktop's file manager's own over D-Bus when one
// answers, otherwise Tagloom's small dialog. Failures are not reported.
#pragma once

class QWidget;
class QString;

namespace tagloom {

void showFilePropertiesWindow(QWidget* parent, const QString& path);

}  // namespace tagloom
