// The find bar of the browser page: a row under the page with the text to find, next and
// previous, a case switch and the count of matches. Escape or its close button hides it
// and takes the highlighting off the page.
#pragma once

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QWebEnginePage;

namespace tagloom::preview {

class FindBar : public QWidget {
  Q_OBJECT
 public:
  explicit FindBar(QWidget* parent = nullptr);

  // Shows the bar for a page and puts the cursor into its text box.
  void open(QWebEnginePage* page);
  void findNext();
  void findPrevious();
  void dismiss();

  QLineEdit* textBox() const { return text_; }
  QCheckBox* caseBox() const { return case_; }
  // "Совпадение 2 из 5", "Не найдено", or empty before the first search.
  QString resultText() const;

 signals:
  void searched();  // a search has answered and resultText() shows its result

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void find(bool backward);

  QPointer<QWebEnginePage> page_;
  QLineEdit* text_;
  QCheckBox* case_;
  QLabel* result_;
};

}  // namespace tagloom::preview
