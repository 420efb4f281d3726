// The editor page's "Правка" commands, find and replace, and the two program commands
// that leave or describe Tagloom ("Выход", "О программе"), bound to their handler names.
#pragma once

namespace tagloom {

class FindReplace;
class TAbout;
class TForm1;

// Binds the handlers on the form and gives the about box the form's shell. Returns the
// find and replace state, owned by the form.
FindReplace& installEditCommands(TForm1& form, TAbout& about);

}  // namespace tagloom
