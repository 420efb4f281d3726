#include "highlight/export_command.h"

#include <cstdio>
#include <filesystem>

#include "base/document_file.h"
#include "base/errors.h"
#include "base/file_io.h"
#include "highlight/html_export.h"
#include "settings/settings_file.h"

namespace tagloom::highlight {

void exportHtmlFile(const std::string& in, const std::string& out,
                    const std::string& settingsFolder) {
  std::u16string text = docfile::read(in);
  settings::Settings s = settings::loadSettings(settingsFolder);
  std::string name = std::filesystem::path(in).filename().string();
  writeFileAtomically(out, exportHtml(text, {s.color1, s.color2, s.color3}, name));
}

int exportHtmlCommand(const std::string& in, const std::string& out,
                      const std::string& settingsFolder) {
  try {
    exportHtmlFile(in, out, settingsFolder);
    return 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "tagloom: %s\n", e.what());
    return 1;
  }
}

}  // namespace tagloom::highlight
