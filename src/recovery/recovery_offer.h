// The start-up offer of the copies left by runs that ended without saving: one dialog,
// newest first. "Восстановить" makes the chosen copy the current document, modified, its
// page the current file; "Удалить" drops a copy after a confirmation and offers the rest;
// "Позже" keeps them all for the next start. Copies that cannot be read are passed over
// with a note in the status bar.
#pragma once

#include <QString>

namespace tagloom {

class CommandHost;
class DocumentHost;
class SourceEditor;

namespace recovery {

class RecoveryKeeper;

void offerRecovery(CommandHost& host, DocumentHost& document, SourceEditor& Memo1,
                   RecoveryKeeper& keeper, const QString& folder);

}  // namespace recovery
}  // namespace tagloom
