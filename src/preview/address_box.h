// The behaviour of the browser page's address box IEAddress1: it shows the address of the
// page after every navigation, keeps those addresses as its drop-down history, completes
// typed text from that history, and asks for a navigation when the user presses Enter or
// picks an entry.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QUrl;

namespace tagloom::preview {

class AddressBox : public QObject {
  Q_OBJECT
 public:
  // Most addresses kept in the drop-down list; the oldest falls off the end.
  static constexpr int kHistorySize = 30;

  // `go` receives the text to navigate to, once per user action.
  AddressBox(QComboBox* box, std::function<void(const QString&)> go);

  // Shows the address of the page now in the browser and puts it at the top of the history
  // (the engine's blank page is shown but not remembered).
  void showAddress(const QUrl& url);
  QStringList history() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void request(const QString& text);

  QComboBox* box_;
  std::function<void(const QString&)> go_;
  std::optional<QString> pending_;
  bool scheduled_ = false;
  bool leaving_ = false;  // the box is letting the focus go: what it activates is no request
};

}  // namespace tagloom::preview
