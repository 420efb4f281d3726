#include "app/view_commands.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

#include "base/form_host.h"
#include "markup/caret_marks.h"
#include "markup/editor_zoom.h"
#include "markup/line_number_margin.h"
#include "markup/source_editor.h"
#include "preview/side_preview.h"

namespace tagloom {
namespace {

// A check item of "Вид": Qt has flipped its mark before the handler runs, so the handler
// only gives the new mark to its control. The layouts hand the space of a hidden bar to
// their other controls.
struct ViewSwitch {
  const char* control;
  const char* handler;
  void (*apply)(const ViewTargets& t, bool on);
};

constexpr ViewSwitch kSwitches[] = {
    {"vistoolbar1", "vistoolbar1Click",
     [](const ViewTargets& t, bool on) { t.ToolBar1->setVisible(on); }},
    {"viscomp", "viscompClick", [](const ViewTargets& t, bool on) { t.JvPanel1->setVisible(on); }},
    {"visstatusbar1", "visstatusbar1Click",
     [](const ViewTargets& t, bool on) { t.StatusBar1->setVisible(on); }},
    {"Wordwrap1", "Wordwrap1Click",
     [](const ViewTargets& t, bool on) { t.Memo1->setWordWrap(on); }},
    {"Readonly1", "Readonly1Click",
     // Read-only still lets the keys and the mouse move the caret and select, for finding
     // and copying.
     [](const ViewTargets& t, bool on) { t.Memo1->setReadOnly(on); }},
    {"LineNumbers1", "LineNumbers1Click",
     [](const ViewTargets& t, bool on) { t.Memo1->lineNumbers().setShown(on); }},
    {"CurrentLine1", "CurrentLine1Click",
     [](const ViewTargets& t, bool on) { t.Memo1->caretMarks().setCurrentLineShown(on); }},
    {"SidePreview1", "SidePreview1Click",
     [](const ViewTargets& t, bool on) { t.SidePreview->setShown(on); }},
};

// The values are fixed, not a percentage of 255.
constexpr OpacityStep kOpacity[] = {
    {"N1001", 255}, {"N901", 210}, {"N801", 180}, {"N701", 160}, {"N601", 139},
    {"N501", 122},  {"N401", 99},  {"N301", 65},  {"N201", 32},  {"N101", 9},
};

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

std::span<const OpacityStep> opacitySteps() { return kOpacity; }

int opacityValue(const QWidget& window) { return qRound(window.windowOpacity() * 255); }

void installViewCommands(CommandHost& host, ViewTargets t) {
  for (const auto& s : kSwitches)
    host.bind(s.handler, [&host, t, s] { s.apply(t, host.action(s.control)->isChecked()); });

  // "Стандартное": the program's menu JvPopupMenu1, which the form pops up on request;
  // "Системное": the editor's own standard edit menu.
  host.bind("N26Click", [t] { t.Memo1->setContextMenuPolicy(Qt::CustomContextMenu); });
  host.bind("N28Click", [t] { t.Memo1->setContextMenuPolicy(Qt::DefaultContextMenu); });

  QWidget* window = host.hostWindow();
  for (const auto& step : kOpacity)
    host.bind(qs(step.control) + "Click",
              [window, value = step.value] { window->setWindowOpacity(value / 255.0); });

  host.bind("refresh1Click", [t] { t.Memo1->viewport()->repaint(); });

  host.bind("zoomIn1Click", [t] { t.Memo1->zoom().zoomIn(); });
  host.bind("zoomOut1Click", [t] { t.Memo1->zoom().zoomOut(); });
  host.bind("zoomReset1Click", [t] { t.Memo1->zoom().reset(); });
}

}  // namespace tagloom
