// TOptions, the options dialog "Настройки": created once at start-up right after the
// main window, shown without blocking, only hidden when closed. Its controls are the live
// store of the settings: it reads Settings.ini when it is made and applies it to the main
// window and to itself, and writes the file back when it is destroyed.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "highlight/markup_highlighter.h"
#include "settings/option_targets.h"
#include "settings/web_page_association.h"

class QCheckBox;
class QFontComboBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace tagloom {

class ColourButton;
class CommandHost;

// What the options change in the main window: the editor, its colouring, and the menus
// that take the colour scheme.
struct OptionsTargets {
  settings::EditorOptionTarget* editor = nullptr;
  settings::ColouringOptionTarget* colouring = nullptr;
  std::array<QWidget*, 3> menus{};  // JvMainMenu1, JvMainMenu2, JvPopupMenu1
};

class TOptions : public QDialog {
  Q_OBJECT
 public:
  // `settingsFolder` holds Settings.ini (the executable's folder). The switches and
  // colours of the editor's colouring follow the dialog's controls.
  TOptions(CommandHost& host, OptionsTargets targets, QString settingsFolder,
           QWidget* parent = nullptr);
  ~TOptions() override;

  // Where the web-page association writes; the user's folders unless a test says else.
  void setAssociationFolders(settings::AssociationFolders folders) { association_ = folders; }

  // --- controls, with their designer names ---
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheetMain = nullptr;  // "Основные"
  QWidget* TabSheet1 = nullptr;     // "HTML синтакис"
  QWidget* TabSheetLook = nullptr;  // "Оформление"
  QFontComboBox* FontComboBox1 = nullptr;
  QPushButton* PDJXPButton3 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;
  QCheckBox* CheckBox4 = nullptr;  // closing tag after ">"
  QCheckBox* CheckBox5 = nullptr;  // name after "</"
  QCheckBox* CheckBox6 = nullptr;  // check the markup while typing
  QCheckBox* TypingHints = nullptr;  // the completion list
  QPushButton* PDJXPButton4 = nullptr;
  ColourButton* COL1 = nullptr;
  ColourButton* COL2 = nullptr;
  ColourButton* COL3 = nullptr;
  QPlainTextEdit* HTMLSyntaxPreview = nullptr;
  QPushButton* JvXPButton14 = nullptr;
  QRadioButton* RadioButton[6] = {};    // RadioButton1 … RadioButton6
  QPushButton* PDJXPButton2 = nullptr;  // "OK"
  QPushButton* PDJXPButton1 = nullptr;  // "Отмена"

  // The font name of FontComboBox1: the selected entry, or the name last set when the
  // list holds no such font (so a font that is not installed is never forgotten).
  QString fontName() const;
  // Selects the entry of that name without running FontComboBox1Change.
  void setFontName(const QString& name);

 public slots:
  void FormCreate();
  void FormDestroy();
  void CheckBox1Click();
  void CheckBox2Click();
  void FontComboBox1Change();
  void PDJXPButton3Click();
  void TabSheet1Show();
  void JvXPButton14Click();
  void PDJXPButton4Click();
  void syntpods1Click();
  void Settings1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildMainTab();
  QWidget* buildSyntaxTab();
  QWidget* buildLookTab();

  CommandHost& host_;
  OptionsTargets targets_;
  QString settingsFolder_;
  settings::AssociationFolders association_;
  QString fontName_;
  QString fontDialogFamily_ = QStringLiteral("MS Sans Serif");
  highlight::MarkupHighlighter* previewHighlighter_ = nullptr;
};

}  // namespace tagloom
