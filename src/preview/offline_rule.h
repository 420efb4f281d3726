// Which addresses the browser page may still load while it works offline.
#pragma once

#include <string_view>

namespace tagloom::preview {

// The side preview's own scheme: the editor's text and the files beside the page, served
// by Tagloom itself (preview_server.h).
inline constexpr std::string_view kPreviewScheme = "tagloom-preview";

// True when an address with this scheme (lower case, without the colon) is served without
// the network: local files, the engine's own blank page, content held in the page itself
// (data: and blob: addresses) and the side preview's scheme. Everything else is refused
// while offline.
bool loadsOffline(std::string_view scheme);

}  // namespace tagloom::preview
