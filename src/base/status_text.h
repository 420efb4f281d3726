// The text of a blocking file operation in status panel 1, painted at once and emptied
// when the operation ends, also when it ends with an error.
#pragma once

#include <QString>

#include "base/form_host.h"

namespace tagloom {

inline const QString kOpeningStatus = QStringLiteral("Открывается...");
inline const QString kSavingStatus = QStringLiteral("Сохранение...");
inline const QString kStartingStatus = QStringLiteral("Запускается...");

class StatusText {
 public:
  explicit StatusText(DocumentHost& document) : form_(document) {}
  StatusText(DocumentHost& document, const QString& text) : form_(document) { show(text); }
  ~StatusText() { form_.setStatusText(1, QString()); }
  StatusText(const StatusText&) = delete;
  StatusText& operator=(const StatusText&) = delete;
  void show(const QString& text) { form_.setStatusText(1, text); }

 private:
  DocumentHost& form_;
};

}  // namespace tagloom
