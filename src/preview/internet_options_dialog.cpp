/*
 * Edits the script and image switches of one engine profile and empties its HTTP cache. A toggled
 * box writes to the profile's settings at once, so there is nothing to confirm or cancel.
 * showSettings() loads the boxes from those settings before showing the window, so the dialog
 * should be opened through it. The profile is not owned and must outlive the dialog's use.
 */
#include "preview/internet_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace tagloom::preview {

namespace {

const QString kScripts = QStringLiteral("Выполнять сценарии JavaScript");
const QString kImages = QStringLiteral("Загружать рисунки");
const QString kClearCache = QStringLiteral("Очистить кэш");
const QString kCacheCleared = QStringLiteral("Кэш очищен.");

}  // namespace

InternetOptionsDialog::InternetOptionsDialog(const QString& caption, QWebEngineProfile* profile,
                                             QWidget* parent)
    : QDialog(parent), profile_(profile) {
  setObjectName("InternetOptionsDialog");
  setWindowTitle(caption);
  auto* column = new QVBoxLayout(this);
  scripts_ = new QCheckBox(kScripts);
  scripts_->setObjectName("ScriptsEnabled");
  images_ = new QCheckBox(kImages);
  images_->setObjectName("ImagesEnabled");
  auto* clear = new QPushButton(kClearCache);
  clear->setObjectName("ClearCache");
  auto* cleared = new QLabel;
  cleared->setObjectName("CacheState");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
  column->addWidget(scripts_);
  column->addWidget(images_);
  column->addWidget(clear);
  column->addWidget(cleared);
  column->addWidget(buttons);

  // The settings object belongs to the profile; the handlers below keep its bare pointer.
  QWebEngineSettings* settings = profile_->settings();
  connect(scripts_, &QCheckBox::toggled, this, [settings](bool on) {
    settings->setAttribute(QWebEngineSettings::JavascriptEnabled, on);
  });
  connect(images_, &QCheckBox::toggled, this,
          [settings](bool on) { settings->setAttribute(QWebEngineSettings::AutoLoadImages, on); });
  connect(clear, &QPushButton::clicked, this, [this, cleared] {
    profile_->clearHttpCache();
    cleared->setText(kCacheCleared);
  });
  // Close has the reject role, so it arrives as rejected(); the dialog is only hidden and can be
  // shown again.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
}

void InternetOptionsDialog::showSettings() {
  QWebEngineSettings* settings = profile_->settings();
  // A box that changes here fires toggled(), which merely writes back the value just read.
  scripts_->setChecked(settings->testAttribute(QWebEngineSettings::JavascriptEnabled));
  images_->setChecked(settings->testAttribute(QWebEngineSettings::AutoLoadImages));
  // Found by the object name given in the constructor, so both must stay equal; drops the message
  // of an earlier clearing.
  if (auto* cleared = findChild<QLabel*>("CacheState")) cleared->clear();
  show();
  raise();
}

}  // namespace tagloom::preview
