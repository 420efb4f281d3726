/*
 * Tries each of Qt's two catalogues on its own, so that one missing does not keep the other from
 * being installed.
 */
#include "app/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tagloom {

bool installQtTexts(QCoreApplication& app) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  bool any = false;
  for (const char* catalogue : {"qtbase", "qtwebengine"}) {
    auto* texts = new QTranslator(&app);
    if (texts->load(QLocale(QLocale::Russian, QLocale::Russia), catalogue, "_", folder) &&
        QCoreApplication::installTranslator(texts)) {
      any = true;
    } else {
      // Parented to app, an unused translator would otherwise stay until app is destroyed.
      delete texts;
    }
  }
  return any;
}

}  // namespace tagloom
