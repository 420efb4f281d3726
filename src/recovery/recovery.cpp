#include "recovery/recovery.h"

#include <QTimer>

#include "base/form_host.h"
#include "markup/page.h"
#include "recovery/disk_watch.h"
#include "recovery/recovery_keeper.h"
#include "recovery/recovery_offer.h"

namespace tagloom::recovery {

Recovery::Recovery(CommandHost& host, DocumentHost& document, Page& page,
                   QStringList folders, std::vector<journal::Mend> mended)
    : host_(host),
      document_(document),
      page_(page),
      folders_(std::move(folders)),
      mended_(std::move(mended)) {
  // The watch first: it knows the page on disk by the time the keeper takes it as its base.
  watch_ = std::make_unique<DiskWatch>(host, document, page);
  if (folders_.isEmpty()) return;
  keeper_ = std::make_unique<RecoveryKeeper>(host, document, page, folders_);
  document.pageOnDiskSteps.add([this](const QString& path) {
    const DiskState* known = page_.onDisk(path);
    keeper_->textIsFile(path, known ? *known : DiskState{});
  });
}

Recovery::~Recovery() = default;

void Recovery::offerSoon() {
  QTimer::singleShot(0, this, [this] {
    // 1. What the start did with saves cut off; 2. the copies, with their pages' state.
    if (!mended_.empty()) host_.dialogs().showMessage(host_.hostWindow(), mendedNote(mended_));
    if (keeper_) offerRecovery(host_, document_, page_, *keeper_, folders_, mended_);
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
