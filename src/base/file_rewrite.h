// Rewriting a file in place, for when replacing it by a new file would change what it is
// (its owner, group, hard links, attributes) or its folder takes no new file.
#pragma once

#include <string>
#include <string_view>

namespace tagloom {

// Overwrites the regular file `target` with bytes and truncates it, keeping its inode and
// with it every name, owner, mode and attribute. The rewrite is journaled
// (rewrite_journal.h): the old contents are first copied to a flushed backup in the user's
// cache folder (backupFolder()), then a record of the rewrite is written beside it, then
// the file is overwritten and flushed, then the record and the backup go. A failure
// afterwards copies the old contents back and reports the error; a rewrite cut off is
// mended at the next start. Throws cannotCreate(shownPath, reason); nothing is changed
// when no backup can be made.
void rewriteInPlace(const std::string& shownPath, const std::string& target,
                    std::string_view bytes);

// <user cache folder>/tagloom/backup.
std::string backupFolder();

// The points of a rewrite at which it may be cut off, for tests that cut it off there.
enum class RewriteStep { BackupMade, RecordWritten, HalfWritten, Written };
// Called at each step when set; tests only (a child process kills itself there).
void setRewriteStepHook(void (*hook)(RewriteStep step));

}  // namespace tagloom
