/*
 * Builds the file failure messages from path and reason; the Error is returned, and throwing it is
 * left to the caller.
 */
#include "base/errors.h"

namespace tagloom {

Error cannotOpen(const std::string& path, const std::string& reason) {
  return Error("Cannot open file \"" + path + "\". " + reason);
}

Error cannotCreate(const std::string& path, const std::string& reason) {
  return Error("Cannot create file \"" + path + "\". " + reason);
}

}  // namespace tagloom
