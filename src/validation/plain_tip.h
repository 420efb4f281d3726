// A tooltip that shows its text as it stands: Qt takes a text that starts like markup
// ("<img>: …") for rich text and would swallow its tags.
#pragma once

#include <QString>

namespace tagloom::validation {

inline QString plainTip(const QString& text) {
  return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
         QStringLiteral("</p>");
}

}  // namespace tagloom::validation
