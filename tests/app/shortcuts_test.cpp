// Every shortcut of the running window belongs to one command only: all menus, the
// editor's context menu and the items added at run time are walked together.
#include <QAction>
#include <QKeySequence>
#include <map>

#include "edit_view_fixture.h"

using namespace tagloom;

namespace {

// Each key sequence that more than one action answers to, with the actions' names.
std::vector<std::string> collisions(const QList<QAction*>& actions) {
  std::map<QString, QStringList> owners;
  for (QAction* a : actions)
    for (const QKeySequence& key : a->shortcuts())
      if (!key.isEmpty()) owners[key.toString(QKeySequence::PortableText)] << a->objectName();
  std::vector<std::string> clashes;
  for (const auto& [key, names] : owners)
    if (names.size() > 1) clashes.push_back((key + ": " + names.join(", ")).toStdString());
  return clashes;
}

class ShortcutsTest : public tagloom::testing::EditViewTest {};

}  // namespace

TEST_F(ShortcutsTest, EveryShortcutOfTheWindowIsUnique) {
  const QList<QAction*> actions = form().findChildren<QAction*>();
  int withKeys = 0;
  for (QAction* a : actions) withKeys += !a->shortcut().isEmpty();
  EXPECT_GT(withKeys, 30) << "the menus were walked";
  for (const char* added : {"gotoLine1", "pairTag1", "zoomIn1", "zoomOut1", "zoomReset1"})
    EXPECT_TRUE(actions.contains(form().action(added))) << added;
  EXPECT_EQ(collisions(actions), std::vector<std::string>{});

  // The check names the pair that collides.
  QAction clash;
  clash.setObjectName("clash");
  clash.setShortcut(QKeySequence("Ctrl+G"));
  EXPECT_EQ(collisions(QList<QAction*>(actions) << &clash),
            std::vector<std::string>{"Ctrl+G: gotoLine1, clash"});
}
