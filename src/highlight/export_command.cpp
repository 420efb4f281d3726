#include "highlight/export_command.h"

#include <cstdio>
#include <filesystem>

#include "app/document_file.h"
#include "app/errors.h"
#include "app/file_io.h"
#include "highlight/html_export.h"
#include "settings/settings_file.h"

namespace tagloom::highlight {

void exportHtmlFile(const std::string& in, const std::string& out,
                    const std::string& settingsFolder, std::optional<encoding::Charset> charset) {
  std::u16string text = docfile::read(in, charset).text;
  settings::Settings s = settings::loadSettings(settingsFolder);
  std::string name = std::filesystem::path(in).filename().string();
  writeFileAtomically(out, exportHtml(text, {s.color1, s.color2, s.color3}, name));
}

int exportHtmlCommand(const std::string& in, const std::string& out,
                      const std::string& settingsFolder, std::optional<encoding::Charset> charset) {
  try {
    exportHtmlFile(in, out, settingsFolder, charset);
    return 0;
  } catch (const Error& e) {
    std::fprintf(stderr, "tagloom: %s\n", e.what());
    return 1;
  }
}

std::string executableFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

}  // namespace tagloom::highlight
