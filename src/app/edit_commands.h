// The editor page's edit commands, find and replace, and the two program commands that
// leave or describe Tagloom (exit, about), bound to their handler names.
#pragma once

namespace tagloom {

class FindReplace;
class TAbout;
class CommandHost;
class SourceEditor;

// Binds the handlers and gives the about box the window's shell. Returns the find and
// replace state, owned by the window.
FindReplace& installEditCommands(CommandHost& host, SourceEditor& Memo1, TAbout& about);

}  // namespace tagloom
