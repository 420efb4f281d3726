#include "app/command_line.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analyze_command.h"
#include "base/encoding_table.h"
#include "highlight/export_command.h"
#include "settings/program_places.h"
#include "settings/settings_file.h"
#include "validation/validate_command.h"

namespace tagloom {
namespace {

// A tool that runs without a window: its option, the count of arguments it takes, its
// help line, and the code that runs it with those arguments.
struct Tool {
  const char* option;
  int argumentCount;
  const char* help;
  std::function<int(const std::vector<std::string>&, std::optional<encoding::Charset>)> run;
};

const std::vector<Tool>& tools() {
  static const std::vector<Tool> list = {
      {"--analyze", 2, "--analyze text|table|links|tags FILE",
       [](const auto& a, auto charset) {
         return analysis::analyzeCommand(a[0], a[1], std::cout, std::cerr, charset);
       }},
      {"--export-html", 2, "--export-html IN OUT",
       [](const auto& a, auto charset) {
         const settings::Settings s = settings::loadSettings(settings::programPlaces().settingsFolder);
         return highlight::exportHtmlCommand(a[0], a[1], settings::highlightColours(s), charset);
       }},
      {"--validate", 1, "--validate FILE",
       [](const auto& a, auto charset) {
         return validation::validateCommand(a[0], std::cout, std::cerr, charset);
       }},
  };
  return list;
}

std::string encodingNames() {
  std::string names;
  for (const auto& c : encoding::charsets())
    names += (names.empty() ? "" : ", ") + std::string(c.name);
  return names;
}

void printUsage(std::FILE* to) {
  std::fprintf(to,
               "Usage: tagloom [FILE]\n"
               "       tagloom --screenshot PNG [FILE]\n");
  for (const auto& t : tools()) std::fprintf(to, "       tagloom %s [--encoding NAME]\n", t.help);
}

int printHelp() {
  printUsage(stdout);
  std::printf(
      "\n"
      "  FILE              the page to open at start (after -- when it starts with -)\n"
      "  --screenshot PNG  start as usual, save a picture of the main window into PNG, quit\n"
      "  --validate FILE   check the markup of FILE; print FILE:LINE:COLUMN: level: message\n"
      "                    for each problem; exit 0 for none, 1 for problems, 2 when FILE\n"
      "                    cannot be read\n"
      "  --encoding NAME   read the page in this encoding, not in the one decided from its\n"
      "                    bytes: %s\n"
      "  --help            this text\n"
      "  --version         the version of this program\n",
      encodingNames().c_str());
  return 0;
}

int printVersion() {
  // The build's version, the one its package carries.
  std::printf("tagloom %s\n", TAGLOOM_VERSION);
  return 0;
}

// Runs a tool with the charset named by --encoding, if any.
std::function<int()> withEncoding(const Tool& tool, std::vector<std::string> args,
                                  std::optional<std::string> name) {
  return [run = tool.run, args, name] {
    std::optional<encoding::Charset> charset;
    if (name) {
      charset = encoding::charsetLabelled(*name);
      if (!charset) {
        std::fprintf(stderr, "tagloom: --encoding: unknown encoding \"%s\"; the encodings are %s\n",
                     name->c_str(), encodingNames().c_str());
        return 2;
      }
    }
    return run(args, charset);
  };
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

int unknownOption(const std::string& option) {
  std::fprintf(stderr, "tagloom: unknown option \"%s\" (a page named so goes after --)\n",
               option.c_str());
  printUsage(stderr);
  return 2;
}

}  // namespace

CommandLine parseCommandLine(int argc, char** argv) {
  CommandLine cl;
  // Options come first; from the first page on, or after "--", every argument is a page
  // (only the first one is opened), so a page may be named like an option.
  bool options = true;
  std::optional<std::string> encodingName;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
      continue;
    }
    if (!options || arg.size() < 2 || arg[0] != '-') {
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
    if (arg == "--encoding") {
      if (i + 1 >= argc) {
        cl.tool = [] { return missingArguments("--encoding"); };
        return cl;
      }
      encodingName = argv[++i];
      continue;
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
      std::vector<std::string> args(argv + i + 1, argv + i + 1 + t.argumentCount);
      i += t.argumentCount;
      // The encoding may also follow the tool's arguments; nothing else may.
      const int rest = argc - 1 - i;
      if (rest == 2 && std::string(argv[i + 1]) == "--encoding") {
        encodingName = argv[i + 2];
      } else if (rest > 0) {
        cl.tool = [option = t.option] { return extraArguments(option); };
        return cl;
      }
      cl.tool = withEncoding(t, args, encodingName);
      return cl;
    }
    // A mistyped option must not start the window with a page of that name.
    cl.tool = [arg] { return unknownOption(arg); };
    return cl;
  }
  if (encodingName)
    cl.tool = [] {
      std::fprintf(stderr,
                   "tagloom: --encoding goes with --analyze, --export-html or --validate\n");
      return 2;
    };
  return cl;
}

}  // namespace tagloom
