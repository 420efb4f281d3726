// The caption of the button that closes one of Tagloom's own windows or bars.
#pragma once

#include <QString>

namespace tagloom {

inline const QString kCloseCaption = QStringLiteral("Закрыть");

}  // namespace tagloom
