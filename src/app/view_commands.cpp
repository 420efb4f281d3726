#include "app/view_commands.h"

#include <QAction>
#include <QStatusBar>
#include <QToolBar>

#include "app/main_window.h"
#include "app/source_editor.h"

namespace tagloom {
namespace {

// A check item of "Вид": Qt has flipped its mark before the handler runs, so the handler
// only gives the new mark to its control. The layouts hand the space of a hidden bar to
// their other controls.
struct ViewSwitch {
  const char* control;
  const char* handler;
  void (*apply)(TForm1& form, bool on);
};

void setReadOnly(SourceEditor& editor, bool on) {
  editor.setReadOnly(on);
  // Read-only still lets the keyboard move the caret and select, for finding and copying.
  if (on) editor.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

constexpr ViewSwitch kSwitches[] = {
    {"vistoolbar1", "vistoolbar1Click", [](TForm1& f, bool on) { f.ToolBar1->setVisible(on); }},
    {"viscomp", "viscompClick", [](TForm1& f, bool on) { f.JvPanel1->setVisible(on); }},
    {"visstatusbar1", "visstatusbar1Click",
     [](TForm1& f, bool on) { f.StatusBar1->setVisible(on); }},
    {"Wordwrap1", "Wordwrap1Click",
     [](TForm1& f, bool on) {
       f.Memo1->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
     }},
    {"Readonly1", "Readonly1Click", [](TForm1& f, bool on) { setReadOnly(*f.Memo1, on); }},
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

void installViewCommands(TForm1& form) {
  for (const auto& s : kSwitches)
    form.bind(s.handler, [&form, s] { s.apply(form, form.action(s.control)->isChecked()); });

  // "Стандартное": the program's menu JvPopupMenu1, which the form pops up on request;
  // "Системное": the editor's own standard edit menu.
  form.bind("N26Click", [&form] { form.Memo1->setContextMenuPolicy(Qt::CustomContextMenu); });
  form.bind("N28Click", [&form] { form.Memo1->setContextMenuPolicy(Qt::DefaultContextMenu); });

  for (const auto& step : kOpacity)
    form.bind(qs(step.control) + "Click",
              [&form, value = step.value] { form.setWindowOpacity(value / 255.0); });

  form.bind("refresh1Click", [&form] { form.Memo1->viewport()->repaint(); });
}

}  // namespace tagloom
