// "Свойства интернета": the browser engine's settings that matter to a page being checked
// (scripts, pictures) and a button that empties the engine's cache. A change applies at
// once to every page the browser shows next or reloads.
#pragma once

#include <QDialog>

class QCheckBox;
class QWebEngineProfile;

namespace tagloom::preview {

class InternetOptionsDialog : public QDialog {
  Q_OBJECT
 public:
  InternetOptionsDialog(const QString& caption, QWebEngineProfile* profile, QWidget* parent);

  QCheckBox* scriptsBox() const { return scripts_; }
  QCheckBox* imagesBox() const { return images_; }
  // Shows the dialog with the settings as they stand now.
  void showSettings();

 private:
  QWebEngineProfile* profile_;
  QCheckBox* scripts_;
  QCheckBox* images_;
};

}  // namespace tagloom::preview
