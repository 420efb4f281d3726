// The editor page's "Вид" commands: the five switches (each applies its item's new mark),
// the choice of the editor's context menu, the window's opacity and the repaint.
#pragma once

#include <span>
#include <string_view>

class QWidget;

namespace tagloom {

class TForm1;

// One item of "Прозрачность": its control (handler: control + "Click") and the main
// window's opacity it sets, 0 (invisible) to 255 (opaque).
struct OpacityStep {
  std::string_view control;
  int value;
};
std::span<const OpacityStep> opacitySteps();

// The window's opacity on the 0..255 scale of the table.
int opacityValue(const QWidget& window);

void installViewCommands(TForm1& form);

}  // namespace tagloom
