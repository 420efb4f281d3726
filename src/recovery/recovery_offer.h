// The start-up offer of the copies left by runs that ended without saving: one dialog,
// newest first. "Восстановить" makes the chosen copy the current document, modified, its
// page the current file; "Удалить" drops a copy after a confirmation and offers the rest;
// "Позже" keeps them all for the next start. Copies that cannot be read are passed over
// with a note in the status bar.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "base/rewrite_journal.h"

namespace tagloom {

class CommandHost;
class DocumentHost;
class Page;

namespace recovery {

class RecoveryKeeper;

// `mended`: the saves the start mended, whose pages the offer names in that state.
void offerRecovery(CommandHost& host, DocumentHost& document, Page& page,
                   RecoveryKeeper& keeper, const QStringList& folders,
                   const std::vector<journal::Mend>& mended = {});

// The message telling what the start did with the saves it found cut off.
QString mendedNote(const std::vector<journal::Mend>& mended);

}  // namespace recovery
}  // namespace tagloom
