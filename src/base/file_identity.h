// What a new file must carry to take an existing file's place by a rename: its owner,
// group, mode and extended attributes (POSIX ACLs are among them).
#pragma once

#include <sys/stat.h>

#include <string>

namespace tagloom {

// Gives the open file `fd` the identity of the file at `path`, whose status is `of`.
// False when any part cannot be given (the owner is not ours to give away, an attribute
// may not be set here): the caller must then not replace that file by this one.
bool takeIdentity(int fd, const struct stat& of, const std::string& path);

}  // namespace tagloom
