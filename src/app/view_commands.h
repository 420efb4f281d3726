// The editor page's "Вид" commands: the eight switches (each applies its item's new mark),
// the choice of the editor's context menu, the window's opacity, the zoom and the repaint.
#pragma once

#include <span>
#include <string_view>

class QStatusBar;
class QToolBar;
class QWidget;

namespace tagloom {

class CommandHost;
class SourceEditor;
namespace preview {
class SidePreview;
}

// The window's bars that only the View commands show and hide: the tool bar, the palette,
// the status bar.
struct ViewBars {
  QToolBar* ToolBar1 = nullptr;
  QWidget* JvPanel1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
};

// What the View commands switch: the bars, the editor, the page shown beside the source.
struct ViewTargets : ViewBars {
  SourceEditor* Memo1 = nullptr;
  preview::SidePreview* SidePreview = nullptr;
};

// One item of "Прозрачность": its control (handler: control + "Click") and the main
// window's opacity it sets, 0 (invisible) to 255 (opaque).
struct OpacityStep {
  std::string_view control;
  int value;
};
std::span<const OpacityStep> opacitySteps();

// The window's opacity on the 0..255 scale of the table.
int opacityValue(const QWidget& window);

// Binds the View commands. A switch's handler gives its control the item's current mark,
// so running it after setting the mark (as start-up does) applies a stored switch.
void installViewCommands(CommandHost& host, ViewTargets targets);

}  // namespace tagloom
