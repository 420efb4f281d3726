/*
 * Turns the static menu and button tables into Qt menus, actions and tool bars. Each action gets a
 * handler name and, when triggered, passes it to the run callback, so the builder knows nothing of
 * what commands do. Built actions and menus are recorded by control name, and later rows look up
 * captions, handlers and drop-down menus there, so sources must be filled before whatever refers
 * to them.
 */
#include "app/menu_builder.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <vector>

#include "base/icons.h"

namespace tagloom {
namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

}  // namespace

// Actions are searched before menus; a name not built yet gives an empty caption.
QString MenuBuilder::captionOf(std::string_view control) const {
  if (auto a = actions_.value(qs(control))) return a->text();
  if (auto m = menus_.value(qs(control))) return m->title();
  return {};
}

QAction* MenuBuilder::makeAction(const menus::Item& row, QWidget* parent) {
  const menus::Item* source = &row;
  QString caption = qs(row.caption);
  QString handler = qs(row.handler);
  // An alias takes its source's caption, and its handler too unless the row names its own.
  // Shortcut and enabled state still come from the alias row.
  if (row.kind == menus::Kind::Alias) {
    caption = captionOf(row.source);
    if (handler.isEmpty()) handler = handlerOf_.value(qs(row.source));
  }
  auto* action = new QAction(caption, parent);
  action->setObjectName(qs(row.control));
  action->setEnabled(source->enabled);
  if (!row.shortcut.empty()) {
    // "Ctrl++; Ctrl+=": the first is shown in the menu, the others work as well.
    action->setShortcuts(
        QKeySequence::listFromString(qs(row.shortcut), QKeySequence::PortableText));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  if (row.kind == menus::Kind::Check || row.kind == menus::Kind::Radio) {
    action->setCheckable(true);
    action->setChecked(row.checked);
  }
  if (row.kind == menus::Kind::Radio) {
    QString name = qs(row.group);
    // A reference into the map, so the new group is stored for later rows. Radio rows with the
    // same group name exclude one another, even across menus filled by the same builder.
    auto*& group = groups_[name];
    if (!group) group = new QActionGroup(owner_);
    group->addAction(action);
  }
  action->setData(handler);
  // Copies the callback and the name, so the action goes on working after the builder is gone.
  QObject::connect(action, &QAction::triggered, owner_, [run = run_, handler] { run(handler); });
  actions_[action->objectName()] = action;
  handlerOf_[action->objectName()] = handler;
  return action;
}

// Walks the flat rows with a stack of open submenus: Submenu pushes, End pops, and other entries
// go to the top of the stack, or to the target when it is empty.
template <class Target>
void MenuBuilder::fillRows(Target* target, std::span<const menus::Item> rows,
                           std::span<const menus::Item> markup) {
  // A stack of open submenus; the bottom entry stands for the target itself.
  std::vector<QMenu*> open;
  auto addAction = [&](QAction* a) {
    if (open.empty())
      target->addAction(a);
    else
      open.back()->addAction(a);
  };
  auto parentWidget = [&]() -> QWidget* {
    if (open.empty()) return target;
    return open.back();
  };
  for (const auto& row : rows) {
    switch (row.kind) {
      case menus::Kind::Submenu: {
        auto* m = new QMenu(qs(row.caption), parentWidget());
        m->setObjectName(qs(row.control));
        m->menuAction()->setObjectName(qs(row.control));
        menus_[m->objectName()] = m;
        if (open.empty())
          target->addMenu(m);
        else
          open.back()->addMenu(m);
        open.push_back(m);
        break;
      }
      case menus::Kind::End:
        // Each End must match an earlier Submenu in the same rows, as the stack is not checked for
        // being empty.
        open.pop_back();
        break;
      case menus::Kind::Separator:
        if (open.empty())
          target->addSeparator();
        else
          open.back()->addSeparator();
        break;
      case menus::Kind::Markup:
        // Inserts the markup rows into the target itself with a fresh stack, not into a submenu
        // that is open. The empty last argument stops a Markup row inside them from recursing
        // further.
        fillRows(target, markup, {});
        break;
      default:
        addAction(makeAction(row, parentWidget()));
    }
  }
}

void MenuBuilder::fill(QMenuBar* bar, std::span<const menus::Item> rows,
                       std::span<const menus::Item> markup) {
  fillRows(bar, rows, markup);
}

void MenuBuilder::fill(QMenu* menu, std::span<const menus::Item> rows) { fillRows(menu, rows, {}); }

// Unlike an alias, a button takes just the caption from its source; its handler must stand in its
// own row.
QAction* MenuBuilder::buttonAction(const menus::Button& button) {
  QString tip = button.tooltip.empty() ? captionOf(button.source) : qs(button.tooltip);
  auto* action = new QAction(icon(button.icon), tip, owner_);
  action->setObjectName(qs(button.control));
  action->setToolTip(tip);
  QString handler = qs(button.handler);
  action->setData(handler);
  QObject::connect(action, &QAction::triggered, owner_, [run = run_, handler] { run(handler); });
  actions_[action->objectName()] = action;
  return action;
}

void MenuBuilder::fill(QToolBar* bar, std::span<const menus::Button> buttons, QWidget* addressBox) {
  for (const auto& b : buttons) {
    switch (b.kind) {
      case menus::ButtonKind::Separator:
        bar->addSeparator();
        break;
      case menus::ButtonKind::NarrowSeparator: {
        auto* gap = new QWidget(bar);
        gap->setFixedWidth(4);
        bar->addWidget(gap);
        break;
      }
      case menus::ButtonKind::AddressBox:
        if (addressBox) bar->addWidget(addressBox);
        break;
      case menus::ButtonKind::Button:
        bar->addAction(buttonAction(b));
        // The tool bar makes the widget for an added action itself, so it can be named only
        // afterwards.
        bar->widgetForAction(actions_.value(qs(b.control)))->setObjectName(qs(b.control));
        break;
      case menus::ButtonKind::DropDown: {
        QAction* action = buttonAction(b);
        action->setText(captionOf(b.source));
        // The tool bar shows no captions: the caption is the tooltip.
        auto* button = new QToolButton(bar);
        button->setObjectName(qs(b.control));
        button->setDefaultAction(action);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        // The menu must already have been built under this name; otherwise the button gets none.
        if (auto m = menus_.value(qs(b.menu))) button->setMenu(m);
        bar->addWidget(button);
        break;
      }
    }
  }
}

}  // namespace tagloom
