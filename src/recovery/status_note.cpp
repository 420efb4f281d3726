/*
 * Shows a timed message in a main window's status bar; any other widget, or null, is ignored.
 */
#include "recovery/status_note.h"

#include <QMainWindow>
#include <QStatusBar>

namespace tagloom::recovery {

constexpr int kNoteMs = 15000;

void showStatusNote(QWidget* window, const QString& text) {
  if (auto* main = qobject_cast<QMainWindow*>(window))
    main->statusBar()->showMessage(text, kNoteMs);
}

}  // namespace tagloom::recovery
