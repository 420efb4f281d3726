#include "markup/markup_commands.h"

#include <QColor>
#include <QObject>
#include <QWidget>
#include <optional>

#include "base/form_host.h"
#include "base/platform.h"
#include "markup/page.h"
#include "markup/catalogue.h"
#include "markup/insertions.h"

namespace tagloom::markup {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

ColorValue colorValue(const QColor& c) {
  return ColorValue(c.red()) | ColorValue(c.green()) << 8 | ColorValue(c.blue()) << 16;
}

// A colour chooser of the window: it opens on the colour last confirmed in it.
struct ColorChooser {
  bool expanded;             // the custom-colour part shown
  QColor color = Qt::black;  // black the first time
};

// The window's markup commands and the dialogs they remember things in; lives as long
// as the window.
class MarkupCommands : public QObject {
 public:
  MarkupCommands(CommandHost& host, Page& page, std::function<CalendarDate()> today)
      : QObject(host.hostWindow()), host_(host), page_(page), today_(std::move(today)) {
    OpenDialog3.mode = FileDialogState::Mode::OpenMany;
    OpenDialog3.title = QStringLiteral("Открыть");  // no filter: all files
  }

  void bindAll() {
    for (const Snippet& row : catalogue()) {
      if (hasTexts(row.pattern))
        bind(row.handler, [this, &row] { command([&] { insertSnippet(row, page_); }); });
      else if (row.pattern == Pattern::DateText)
        bind(row.handler, [this] { command([this] { N61Click(); }); });
      else if (row.pattern == Pattern::ColorValue)
        bind(row.handler, [this] { command([this] { N63Click(); }); });
      else if (row.pattern == Pattern::FilePath)
        bind(row.handler, [this] { command([this] { fileinset1Click(); }); });
    }
    bind("PcolorClick", [this] { command([this] { PcolorClick(); }); });
  }

 private:
  void N61Click() { InsertDate(page_, today_()); }

  void N63Click() {
    if (auto color = choose(ColorDialogText)) InsertColorValue(page_, *color);
  }

  void PcolorClick() {
    if (auto color = choose(ColorDialog1)) InsertColoredText(page_, *color);
  }

  void fileinset1Click() {
    QStringList picked = host_.dialogs().chooseFiles(host_.hostWindow(), OpenDialog3);
    if (!picked.isEmpty()) InsertFilePath(page_, picked.first().toStdU16String());
  }

  std::optional<ColorValue> choose(ColorChooser& chooser) {
    auto color = host_.dialogs().chooseColor(host_.hostWindow(), chooser.color, chooser.expanded);
    if (!color) return std::nullopt;
    chooser.color = *color;
    return colorValue(*color);
  }

  // A markup command leaves a read-only text alone; otherwise all its edits are undone
  // by one Undo.
  void command(const std::function<void()>& run) {
    if (page_.isReadOnly()) return;
    page_.asOneUndoStep(run);
  }

  void bind(std::string_view handler, std::function<void()> fn) {
    host_.bind(qs(handler), std::move(fn));
  }

  CommandHost& host_;
  Page& page_;
  std::function<CalendarDate()> today_;
  ColorChooser ColorDialogText{false};
  ColorChooser ColorDialog1{true};
  FileDialogState OpenDialog3;
};

}  // namespace

void installCommands(CommandHost& host, Page& page,
                     std::function<CalendarDate()> today) {
  auto* commands = new MarkupCommands(host, page, std::move(today));
  commands->bindAll();
}

}  // namespace tagloom::markup
