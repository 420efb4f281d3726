// Clicks on the links of an editor: a press and a release of one mouse button over the
// same link report that link's text and the button. Links count only while they are
// shown. The editor goes on handling the mouse as usual.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>

namespace tagloom {
class SourceView;
}
class QWidget;

namespace tagloom::highlight {

class LinkClicks : public QObject {
  Q_OBJECT
 public:
  using Clicked = std::function<void(const QString& link, Qt::MouseButton button)>;
  LinkClicks(SourceView* editor, std::function<bool()> linksShown, Clicked clicked,
             QObject* parent = nullptr);

  // The text of the link under a point of the editor's viewport, with its document
  // position; an empty text when no shown link is there.
  struct Hit {
    QString text;
    int position = -1;
  };
  Hit linkAt(const QPoint& viewportPoint) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  SourceView* editor_;
  QWidget* viewport_;
  std::function<bool()> linksShown_;
  Clicked clicked_;
  Hit pressed_;
  Qt::MouseButton pressedButton_ = Qt::NoButton;
  bool pointing_ = false;
};

}  // namespace tagloom::highlight
