/*
 * Gathers a page's title, address, size and date and shows them in a small dialog. Title and
 * address are read at once, then a script is run in the page. Its answer comes later, is joined
 * with figures from the disk for a local page, and the result goes to the callback. What could not
 * be learned stays empty and is shown as unknown.
 */
#include "preview/page_properties.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QVariantMap>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace tagloom::preview {

namespace {

const QString kTitle = QStringLiteral("Заголовок:");
const QString kAddress = QStringLiteral("Адрес:");
const QString kSize = QStringLiteral("Размер:");
const QString kModified = QStringLiteral("Последнее изменение:");
const QString kUnknown = QStringLiteral("неизвестно");
const QString kBytes = QStringLiteral("%1 байт");

// The engine reports the load time as the document's time when the server named none, so
// a time that is not clearly older than the load counts as unknown.
const QString kQuery = QStringLiteral(R"(
(function () {
  var nav = performance.getEntriesByType('navigation')[0];
  var modified = Date.parse(document.lastModified);
  return {
    title: document.title,
    size: nav ? nav.decodedBodySize : -1,
    modified: modified < performance.timeOrigin - 2000 ? modified : -1
  };
})())");

QLabel* valueLabel(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(name);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setWordWrap(true);
  return label;
}

}  // namespace

void queryPageProperties(QWebEnginePage* page, std::function<void(const PageProperties&)> done) {
  PageProperties p;
  p.title = page->title();
  // Address and URL are taken before the script runs, so they still name the page asked about if
  // the browser moves on before the answer.
  p.address = page->url().toDisplayString();
  const QUrl url = page->url();
  // The application world has its own globals, so a page that redefines performance or Date does
  // not change what the script sees.
  page->runJavaScript(kQuery, QWebEngineScript::ApplicationWorld,
                      [p, url, done = std::move(done)](const QVariant& answer) mutable {
                        // A script that gives no object leaves the map empty, and the defaults of
                        // -1 below then mean unknown.
                        QVariantMap m = answer.toMap();
                        if (!m.value("title").toString().isEmpty())
                          p.title = m.value("title").toString();
                        if (url.isLocalFile()) {
                          QFileInfo file(url.toLocalFile());
                          // If the file has gone, both values stay unknown; the script's figures
                          // are not used for local pages.
                          if (file.isFile()) {
                            p.size = file.size();
                            p.lastModified = file.lastModified();
                          }
                        } else {
                          qint64 size = qint64(m.value("size", -1).toDouble());
                          // Zero counts as unknown here, unlike a local file's size, which may be
                          // zero.
                          if (size > 0) p.size = size;
                          // Milliseconds since 1970, or -1 when the date is not more than two
                          // seconds older than the load: for a load at 10:00:05, 10:00:04 is
                          // dropped and 10:00:02 kept.
                          double modified = m.value("modified", -1).toDouble();
                          if (modified > 0)
                            p.lastModified = QDateTime::fromMSecsSinceEpoch(qint64(modified));
                        }
                        done(p);
                      });
}

PagePropertiesDialog::PagePropertiesDialog(const QString& caption, QWidget* parent)
    : QDialog(parent) {
  setObjectName("PagePropertiesDialog");
  setWindowTitle(caption);
  auto* form = new QFormLayout(this);
  title_ = valueLabel("PageTitle");
  address_ = valueLabel("PageAddress");
  size_ = valueLabel("PageSize");
  modified_ = valueLabel("PageModified");
  form->addRow(kTitle, title_);
  form->addRow(kAddress, address_);
  form->addRow(kSize, size_);
  form->addRow(kModified, modified_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  // The Close button reports itself as a rejection. Hiding keeps the dialog and its labels for the
  // next showing.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
  form->addRow(buttons);
  // The height is taken from the layout, so this comes after the last row is added.
  resize(480, sizeHint().height());
}

void PagePropertiesDialog::showProperties(const PageProperties& p) {
  title_->setText(p.title);
  address_->setText(p.address);
  // The test is for presence, not value, so an empty file shows zero bytes.
  size_->setText(p.size ? kBytes.arg(QLocale().toString(*p.size)) : kUnknown);
  modified_->setText(
      p.lastModified ? QLocale().toString(*p.lastModified, QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                     : kUnknown);
  QDialog::show();
  // show() does nothing for a window already open, which may lie behind another.
  raise();
}

QStringList PagePropertiesDialog::texts() const {
  return {title_->text(), address_->text(), size_->text(), modified_->text()};
}

}  // namespace tagloom::preview
