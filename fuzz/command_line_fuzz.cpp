// The command-line parser over any arguments. Properties: a tool is chosen exactly when an
// option other than --encoding or --screenshot stands where options are read (a mistyped
// one gets its complaint), or an encoding is named with no tool to use it; otherwise the
// screenshot and the pages are those of a plain walk over the arguments. No tool is ever run here.
#include <QString>
#include <QStringList>

#include "app/command_line.h"
#include "fuzz_support.h"

namespace {

struct Expected {
  bool tool = false;
  QString screenshot;
  QStringList pages;
};

Expected plainParse(const std::vector<std::string>& args) {
  Expected e;
  bool options = true;
  bool encoding = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool option = options && a.size() > 1 && a[0] == '-';
    if (option && a == "--") {
      options = false;
    } else if (option && a == "--encoding") {
      if (i + 1 == args.size()) {
        e.tool = true;  // the complaint about the missing encoding name
        return e;
      }
      ++i;
      encoding = true;
    } else if (option && a == "--screenshot") {
      if (i + 1 == args.size()) {
        e.tool = true;  // the complaint about the missing picture name
        return e;
      }
      e.screenshot = QString::fromLocal8Bit(args[++i].c_str());
    } else if (option) {
      e.tool = true;  // a tool, the help, the version, or the complaint about a mistyped option
      return e;
    } else {
      options = false;
      e.pages << QString::fromLocal8Bit(a.c_str());
    }
  }
  // An encoding without a tool to read with is a complaint too.
  if (encoding) e.tool = true;
  return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tagloom::fuzz::Input in(data, size);
  std::vector<std::string> args = {"tagloom"};
  while (!in.empty() && args.size() < 64) args.emplace_back(in.field());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  tagloom::CommandLine cl = tagloom::parseCommandLine(int(argv.size()), argv.data());
  Expected e = plainParse(std::vector<std::string>(args.begin() + 1, args.end()));
  FUZZ_CHECK(bool(cl.tool) == e.tool);
  if (!e.tool) {
    FUZZ_CHECK(cl.screenshot == e.screenshot);
    FUZZ_CHECK(cl.documentArguments == e.pages);
  }
  return 0;
}
