#include "recovery/recovery.h"

#include <QTimer>

#include "base/form_host.h"
#include "recovery/disk_watch.h"
#include "recovery/recovery_keeper.h"
#include "recovery/recovery_offer.h"

namespace tagloom::recovery {

Recovery::Recovery(CommandHost& host, DocumentHost& document, SourceEditor& Memo1, QString folder)
    : host_(host), document_(document), memo_(Memo1), folder_(std::move(folder)) {
  if (!folder_.isEmpty())
    keeper_ = std::make_unique<RecoveryKeeper>(host, document, Memo1, folder_);
  watch_ = std::make_unique<DiskWatch>(host, document, Memo1);
}

Recovery::~Recovery() = default;

void Recovery::offerSoon() {
  if (!keeper_) return;
  QTimer::singleShot(0, this,
                     [this] { offerRecovery(host_, document_, memo_, *keeper_, folder_); });
}

void Recovery::windowClosed() {
  if (keeper_) keeper_->drop();
}

void Recovery::keepForNextStart() {
  if (!keeper_) return;
  keeper_->writeNow();
  keeper_->keepAtExit();
}

}  // namespace tagloom::recovery
