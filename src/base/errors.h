// Failures are exceptions: a command does not catch them, the shell's default error
// handler shows the message and the program goes on.
#pragma once

#include <stdexcept>
#include <string>

namespace tagloom {

// A failure whose message is shown to the user as it stands.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised when the user cancels a prompt: unwinds the calling command and is dropped
// without any message.
class SilentAbort {};

// "Cannot open file "<path>". <reason>"
Error cannotOpen(const std::string& path, const std::string& reason);
// "Cannot create file "<path>". <reason>"
Error cannotCreate(const std::string& path, const std::string& reason);

}  // namespace tagloom
