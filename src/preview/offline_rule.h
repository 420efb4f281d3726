// Which addresses the browser page may still load while it works offline.
#pragma once

#include <string_view>

namespace tagloom::preview {

// True when an address with this scheme (lower case, without the colon) is served without
// the network: local files, the engine's own blank page, and content held in the page
// itself (data: and blob: addresses). Everything else is refused while offline.
bool loadsOffline(std::string_view scheme);

}  // namespace tagloom::preview
