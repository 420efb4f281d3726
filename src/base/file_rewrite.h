// Rewriting a file in place, for when replacing it by a new file would change what it is
// (its owner, group, hard links, attributes) or its folder takes no new file.
#pragma once

#include <string>
#include <string_view>

namespace tagloom {

// Overwrites the regular file `target` with bytes and truncates it, keeping its inode and
// with it every name, owner, mode and attribute. The old contents are first copied to a
// backup in the user's cache folder (backupFolder()); any failure afterwards copies them
// back and reports the error, and the backup is removed once the file is whole again.
// Throws cannotCreate(shownPath, reason); nothing is changed when no backup can be made.
void rewriteInPlace(const std::string& shownPath, const std::string& target,
                    std::string_view bytes);

// <user cache folder>/tagloom/backup.
std::string backupFolder();

}  // namespace tagloom
