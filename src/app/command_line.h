// Tagloom's own options on the command line. Everything else is the document's command
// line (its first argument names the file to open).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace tagloom {

struct CommandLine {
  QString screenshot;             // --screenshot PNG
  QStringList documentArguments;  // what the window sees as its command line
  // Set when a tool that needs no window was asked for; returns the exit status.
  std::function<int()> tool;
};

CommandLine parseCommandLine(int argc, char** argv);

}  // namespace tagloom
