// "Свойства страницы": what the browser knows of the page it shows, and the small window
// that shows it.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QLabel;
class QWebEnginePage;

namespace tagloom::preview {

struct PageProperties {
  QString title;
  QString address;
  std::optional<qint64> size;             // bytes of the document; unknown when empty
  std::optional<QDateTime> lastModified;  // unknown when empty
};

// Asks the page for its properties and answers through `done` once the page has replied.
// A local file's size and time are taken from the file itself.
void queryPageProperties(QWebEnginePage* page, std::function<void(const PageProperties&)> done);

class PagePropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  PagePropertiesDialog(const QString& caption, QWidget* parent);
  void showProperties(const PageProperties& properties);
  // The texts shown, in the order of the window: title, address, size, last modified.
  QStringList texts() const;

 private:
  QLabel* title_;
  QLabel* address_;
  QLabel* size_;
  QLabel* modified_;
};

}  // namespace tagloom::preview
