// Running and checking pages, and the browser page: binds their handlers to the main
// window's menus and buttons.
#pragma once

namespace tagloom {
class TForm1;
}

namespace tagloom::preview {

void install(TForm1& form);

}  // namespace tagloom::preview
