// The start-up offer of unsaved work: one list of the copies, newest first, and the
// buttons "Восстановить", "Удалить" and "Позже".
#pragma once

#include <QList>

#include "base/platform.h"

class QWidget;

namespace tagloom::recovery {

RecoveryChoice chooseInDialog(QWidget* parent, const QList<RecoveryOffer>& offers);

}  // namespace tagloom::recovery
