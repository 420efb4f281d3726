#include "recovery/recovery.h"

#include <QTimer>

#include "base/form_host.h"
#include "recovery/disk_watch.h"
#include "recovery/recovery_keeper.h"
#include "recovery/recovery_offer.h"

namespace tagloom::recovery {

Recovery::Recovery(CommandHost& host, DocumentHost& document, SourceEditor& Memo1,
                   QStringList folders, std::vector<journal::Mend> mended)
    : host_(host),
      document_(document),
      memo_(Memo1),
      folders_(std::move(folders)),
      mended_(std::move(mended)) {
  // The watch first: it knows the page on disk by the time the keeper takes it as its base.
  watch_ = std::make_unique<DiskWatch>(host, document, Memo1);
  if (folders_.isEmpty()) return;
  keeper_ = std::make_unique<RecoveryKeeper>(host, document, Memo1, folders_);
  document.pageOnDiskSteps.add(
      [this](const QString& path) { keeper_->textIsFile(path, watch_->known(path)); });
}

Recovery::~Recovery() = default;

void Recovery::offerSoon() {
  QTimer::singleShot(0, this, [this] {
    // 1. What the start did with saves cut off; 2. the copies, with their pages' state.
    if (!mended_.empty()) host_.dialogs().showMessage(host_.hostWindow(), mendedNote(mended_));
    if (keeper_) offerRecovery(host_, document_, memo_, *keeper_, folders_, mended_);
  });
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
