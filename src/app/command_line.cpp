#include "app/command_line.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "analysis/analyze_command.h"
#include "highlight/export_command.h"
#include "settings/program_places.h"

namespace tagloom {
namespace {

// A tool that runs without a window: its option, the count of arguments it takes, its
// help line, and the code that runs it with those arguments.
struct Tool {
  const char* option;
  int argumentCount;
  const char* help;
  std::function<int(const std::vector<std::string>&)> run;
};

const std::vector<Tool>& tools() {
  static const std::vector<Tool> list = {
      {"--analyze", 2, "--analyze text|table|links|tags FILE",
       [](const auto& a) { return analysis::analyzeCommand(a[0], a[1], std::cout, std::cerr); }},
      {"--export-html", 2, "--export-html IN OUT",
       [](const auto& a) {
         return highlight::exportHtmlCommand(a[0], a[1], settings::programPlaces().settingsFolder);
       }},
  };
  return list;
}

void printUsage(std::FILE* to) {
  std::fprintf(to,
               "Usage: tagloom [FILE]\n"
               "       tagloom --screenshot PNG [FILE]\n");
  for (const auto& t : tools()) std::fprintf(to, "       tagloom %s\n", t.help);
}

int printHelp() {
  printUsage(stdout);
  std::printf(
      "\n"
      "  FILE              the page to open at start (after -- when it starts with -)\n"
      "  --screenshot PNG  start as usual, save a picture of the main window into PNG, quit\n"
      "  --help            this text\n"
      "  --version         the version of this program\n");
  return 0;
}

int printVersion() {
  // The build's version, the one its package carries.
  std::printf("tagloom %s\n", TAGLOOM_VERSION);
  return 0;
}

int missingArguments(const char* option) {
  std::fprintf(stderr, "tagloom: %s needs more arguments (see tagloom --help)\n", option);
  return 2;
}

// A tool's words after its own arguments would be ignored, and the command would do
// something else than the user meant.
int extraArguments(const char* option) {
  std::fprintf(stderr, "tagloom: too many arguments for %s\n", option);
  printUsage(stderr);
  return 2;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
  CommandLine cl;
  // Options come first; from the first page on, or after "--", every argument is a page
  // (only the first one is opened), so a page may be named like an option.
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (!options || arg.empty() || arg[0] != '-') {
      options = false;
      cl.documentArguments << QString::fromLocal8Bit(argv[i]);
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      cl.tool = printHelp;
      return cl;
    }
    if (arg == "--version") {
      cl.tool = printVersion;
      return cl;
    }
    if (arg == "--screenshot") {
      if (i + 1 >= argc) {
        cl.tool = [] { return missingArguments("--screenshot"); };
        return cl;
      }
      cl.screenshot = QString::fromLocal8Bit(argv[++i]);
      continue;
    }
    for (const auto& t : tools()) {
      if (arg != t.option) continue;
      if (i + t.argumentCount >= argc) {
        cl.tool = [option = t.option] { return missingArguments(option); };
        return cl;
      }
      if (i + t.argumentCount + 1 < argc) {
        cl.tool = [option = t.option] { return extraArguments(option); };
        return cl;
      }
      std::vector<std::string> args(argv + i + 1, argv + i + 1 + t.argumentCount);
      cl.tool = [run = t.run, args] { return run(args); };
      return cl;
    }
    // Not one of ours: a page after all.
    options = false;
    cl.documentArguments << QString::fromLocal8Bit(argv[i]);
  }
  return cl;
}

}  // namespace tagloom
