// Makes Qt menus, actions and tool buttons from the rows of the command tables.
#pragma once

#include <QMap>
#include <QPointer>
#include <QString>
#include <functional>
#include <span>

#include "app/menu_table.h"

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace tagloom {

class MenuBuilder {
 public:
  using Run = std::function<void(const QString& handler)>;

  MenuBuilder(QWidget* owner, Run run, QMap<QString, QPointer<QAction>>& actions,
              QMap<QString, QPointer<QMenu>>& menus)
      : owner_(owner), run_(std::move(run)), actions_(actions), menus_(menus) {}

  // Fills a menu bar or a menu with rows; `markup` stands where a Markup row is.
  void fill(QMenuBar* bar, std::span<const menus::Item> rows, std::span<const menus::Item> markup);
  void fill(QMenu* menu, std::span<const menus::Item> rows);
  // Fills a tool bar with buttons; `addressBox` is put where the AddressBox row is.
  void fill(QToolBar* bar, std::span<const menus::Button> buttons, QWidget* addressBox = nullptr);

  // An action for one button row, runnable from any button or tool bar.
  QAction* buttonAction(const menus::Button& button);

 private:
  template <class Target>
  void fillRows(Target* target, std::span<const menus::Item> rows,
                std::span<const menus::Item> markup);
  QAction* makeAction(const menus::Item& row, QWidget* parent);
  QString captionOf(std::string_view control) const;

  QWidget* owner_;
  Run run_;
  QMap<QString, QPointer<QAction>>& actions_;
  QMap<QString, QPointer<QMenu>>& menus_;
  QMap<QString, QString> handlerOf_;
  QMap<QString, QActionGroup*> groups_;
};

}  // namespace tagloom
