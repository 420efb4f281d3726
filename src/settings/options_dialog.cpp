#include "settings/options_dialog.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QFile>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/errors.h"
#include "base/icons.h"
#include "base/local_path.h"
#include "base/form_host.h"
#include "highlight/markup_highlighter.h"
#include "settings/colour_button.h"
#include "settings/menu_schemes.h"
#include "settings/menu_style.h"
#include "settings/settings_file.h"
#include "settings/window_placement.h"

namespace tagloom {
namespace {

// The sample page of the preview, seven lines.
const QString kPreviewText = QStringLiteral(
    "<!DOCTYPE html PUBLIC\"-//W3C//DTD \n"
    "HTML 4.01 Transitional//EN\">\n"
    "<html>\n"
    "...\n"
    "<b>HTML Editor</b>\n"
    "...\n"
    "</html>");

// The View marks that the settings file keeps, in its order.
constexpr const char* kViewMarks[] = {"Wordwrap1",    "Readonly1",     "vistoolbar1",
                                      "viscomp",      "visstatusbar1", "LineNumbers1",
                                      "CurrentLine1", "SidePreview1"};

QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }

// The program's picture for the file manager, as PNG bytes.
QByteArray programIconPng() {
  QIcon picture = QApplication::windowIcon();
  if (picture.isNull()) picture = icon("editor");
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  picture.pixmap(48, 48).save(&buffer, "PNG");
  return png;
}

}  // namespace

TOptions::TOptions(CommandHost& host, OptionsTargets targets, QString settingsFolder,
                   QWidget* parent)
    : QDialog(parent),
      host_(host),
      targets_(targets),
      settingsFolder_(std::move(settingsFolder)),
      association_(settings::userFolders()) {
  setObjectName("Options");
  setWindowTitle("Настройки");
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont dialogFont("Tahoma");
  dialogFont.setPointSize(8);
  setFont(dialogFont);
  setFixedSize(392, 382);

  PageControl1 = new QTabWidget;
  PageControl1->setObjectName("PageControl1");
  TabSheetMain = buildMainTab();
  TabSheet1 = buildSyntaxTab();
  TabSheetLook = buildLookTab();
  PageControl1->addTab(TabSheetMain, "Основные");
  PageControl1->addTab(TabSheet1, "HTML синтакис");
  PageControl1->addTab(TabSheetLook, "Оформление");

  PDJXPButton2 = new QPushButton("OK");
  PDJXPButton2->setObjectName("PDJXPButton2");
  PDJXPButton1 = new QPushButton("Отмена");
  PDJXPButton1->setObjectName("PDJXPButton1");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(PDJXPButton2);
  buttons->addWidget(PDJXPButton1);
  auto* column = new QVBoxLayout(this);
  column->addWidget(PageControl1, 1);
  column->addLayout(buttons);

  // Every control acts at once, so OK and Отмена only hide the dialog.
  connect(PDJXPButton2, &QPushButton::clicked, this, &QDialog::hide);
  connect(PDJXPButton1, &QPushButton::clicked, this, &QDialog::hide);
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl1->widget(index) == TabSheet1) TabSheet1Show();
  });
  connect(CheckBox1, &QCheckBox::toggled, this, &TOptions::CheckBox1Click);
  connect(CheckBox2, &QCheckBox::toggled, this, &TOptions::CheckBox2Click);
  connect(CheckBox4, &QCheckBox::toggled, this,
          [this](bool on) { targets_.editor->setClosingTagsAdded(on); });
  connect(CheckBox5, &QCheckBox::toggled, this,
          [this](bool on) { targets_.editor->setNamesCompleted(on); });
  connect(TypingHints, &QCheckBox::toggled, this,
          [this](bool on) { targets_.editor->setTypingHints(on); });
  connect(FontComboBox1, qOverload<int>(&QComboBox::activated), this,
          &TOptions::FontComboBox1Change);
  connect(PDJXPButton3, &QPushButton::clicked, this, &TOptions::PDJXPButton3Click);
  connect(PDJXPButton4, &QPushButton::clicked, this, &TOptions::PDJXPButton4Click);
  connect(JvXPButton14, &QPushButton::clicked, this, &TOptions::JvXPButton14Click);
  auto schemes = settings::menuSchemes();
  for (std::size_t i = 0; i < schemes.size(); ++i) {
    connect(RadioButton[i], &QRadioButton::toggled, this, [this, scheme = &schemes[i]](bool on) {
      if (on) applyMenuScheme(targets_.menus, *scheme);
    });
  }

  // The editor's colouring keeps its own copy of the switches and colours shown here.
  connect(CheckBox3, &QCheckBox::toggled, this,
          [this](bool on) { targets_.colouring->setLinksFollowed(on); });
  for (ColourButton* button : {COL1, COL2, COL3})
    connect(button, &ColourButton::colourChanged, this, [this] {
      targets_.colouring->setColours({COL1->colour(), COL2->colour(), COL3->colour()});
    });
  // Colouring starts off, as CheckBox1 does: a freeze now would only cost time.
  targets_.colouring->setLinksShown(CheckBox2->isChecked());
  targets_.colouring->setLinksFollowed(CheckBox3->isChecked());
  targets_.colouring->setColours({COL1->colour(), COL2->colour(), COL3->colour()});
  host_.bind("syntpods1Click", [this] { syntpods1Click(); });
  host_.bind("Settings1Click", [this] { Settings1Click(); });
  applyMenuScheme(targets_.menus, settings::greenScheme());

  FormCreate();
}

TOptions::~TOptions() {
  FormDestroy();
  // The window outlives the dialog by a moment: its handlers must not reach it.
  host_.bind("syntpods1Click", [] {});
  host_.bind("Settings1Click", [] {});
}

// ---------------------------------------------------------------- layout

QWidget* TOptions::buildMainTab() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);

  auto* fontGroup = new QGroupBox("Шрифт редактора");
  auto* fontRow = new QHBoxLayout(fontGroup);
  FontComboBox1 = new QFontComboBox;
  FontComboBox1->setObjectName("FontComboBox1");
  FontComboBox1->setEditable(false);
  FontComboBox1->setFontFilters(QFontComboBox::ScalableFonts);
  PDJXPButton3 = new QPushButton("Дополнительно...");
  PDJXPButton3->setObjectName("PDJXPButton3");
  fontRow->addWidget(FontComboBox1, 1);
  fontRow->addWidget(PDJXPButton3);
  column->addWidget(fontGroup);

  CheckBox1 = new QCheckBox(host_.action("syntpods1")->text());  // the View item's caption
  CheckBox1->setObjectName("CheckBox1");
  CheckBox2 = new QCheckBox("Выделять ссылки в тексте");
  CheckBox2->setObjectName("CheckBox2");
  CheckBox2->setChecked(true);
  CheckBox3 = new QCheckBox("Переходить по ссылкам в тексте");
  CheckBox3->setObjectName("CheckBox3");
  CheckBox3->setChecked(true);
  for (auto* box : {CheckBox1, CheckBox2, CheckBox3}) column->addWidget(box);

  CheckBox4 = new QCheckBox("Дописывать закрывающий тег после «>»");
  CheckBox4->setObjectName("CheckBox4");
  CheckBox5 = new QCheckBox("Дополнять имя тега после «</»");
  CheckBox5->setObjectName("CheckBox5");
  CheckBox6 = new QCheckBox("Проверять при наборе");
  CheckBox6->setObjectName("CheckBox6");
  TypingHints = new QCheckBox("Подсказки при наборе");
  TypingHints->setObjectName("TypingHints");
  TypingHints->setChecked(true);
  for (auto* box : {CheckBox4, CheckBox5, CheckBox6, TypingHints}) column->addWidget(box);

  PDJXPButton4 = new QPushButton("Зарегистрировать веб-страницы под Tagloom");
  PDJXPButton4->setObjectName("PDJXPButton4");
  column->addWidget(PDJXPButton4);
  column->addStretch(1);
  return page;
}

QWidget* TOptions::buildSyntaxTab() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* group = new QGroupBox("Подсветка HTML");
  auto* grid = new QGridLayout(group);
  struct Row {
    ColourButton** button;
    const char* name;
    const char* label;
    const char* floating;
  } rows[] = {
      {&COL1, "COL1", "Обычный текст:", "Обычный текст"},
      {&COL2, "COL2", "Скрипты:", "Скрипты"},
      {&COL3, "COL3", "Обозначения:", "Обозначения"},
  };
  int r = 0;
  for (const auto& row : rows) {
    *row.button = new ColourButton(row.floating, host_.dialogs());
    (*row.button)->setObjectName(row.name);
    grid->addWidget(new QLabel(row.label), r, 0);
    grid->addWidget(*row.button, r, 1, Qt::AlignLeft);
    ++r;
  }
  JvXPButton14Click();

  HTMLSyntaxPreview = new QPlainTextEdit;
  HTMLSyntaxPreview->setObjectName("HTMLSyntaxPreview");
  HTMLSyntaxPreview->setReadOnly(true);
  HTMLSyntaxPreview->setLineWrapMode(QPlainTextEdit::NoWrap);
  HTMLSyntaxPreview->setPlainText(kPreviewText);
  previewHighlighter_ = new highlight::MarkupHighlighter(HTMLSyntaxPreview);
  grid->addWidget(new QLabel("Предпросмотр:"), r++, 0, 1, 2);
  grid->addWidget(HTMLSyntaxPreview, r++, 0, 1, 2);

  JvXPButton14 = new QPushButton("Цвета по умолчанию");
  JvXPButton14->setObjectName("JvXPButton14");
  grid->addWidget(JvXPButton14, r++, 0, 1, 2, Qt::AlignRight);
  column->addWidget(group);
  return page;
}

QWidget* TOptions::buildLookTab() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* group = new QGroupBox("Цветовые схемы");
  auto* buttons = new QVBoxLayout(group);
  auto schemes = settings::menuSchemes();
  for (std::size_t i = 0; i < schemes.size(); ++i) {
    RadioButton[i] = new QRadioButton(fromUtf8(std::string(schemes[i].caption)));
    RadioButton[i]->setObjectName(fromUtf8(std::string(schemes[i].radioButton)));
    RadioButton[i]->setChecked(&schemes[i] == &settings::greenScheme());
    buttons->addWidget(RadioButton[i]);
  }
  column->addWidget(group);
  column->addStretch(1);
  return page;
}

// ---------------------------------------------------------------- settings

void TOptions::FormCreate() {
  PageControl1->setCurrentWidget(TabSheetMain);
  settings::Settings s = settings::loadSettings(localPath(settingsFolder_));

  // Each mark, then its View command, so the editor and the bars start as the marks say
  // exactly as the command would make them.
  const bool marks[] = {s.wordWrap,  s.readOnly,    s.toolBar,     s.compBar,
                        s.statusBar, s.lineNumbers, s.currentLine, s.sidePreview};
  for (std::size_t i = 0; i < std::size(kViewMarks); ++i) {
    host_.action(kViewMarks[i])->setChecked(marks[i]);
    host_.guarded([&] { host_.perform(QString(kViewMarks[i]) + "Click"); });
  }
  // Placed once the bars are as stored: they decide how small the window can be.
  settings::placeWindow(*host_.hostWindow(), s);

  CheckBox1->setChecked(s.syntax);
  CheckBox2->setChecked(s.urlDetect);
  CheckBox3->setChecked(s.urlClick);
  CheckBox4->setChecked(s.closeTags);
  CheckBox5->setChecked(s.completeTags);
  CheckBox6->setChecked(s.validateWhileTyping);
  TypingHints->setChecked(s.typingHints);

  QString font = fromUtf8(s.font);
  setFontName(font);
  if (!font.isEmpty()) targets_.editor->setFontFamily(font);

  COL1->setColour(s.color1);
  COL2->setColour(s.color2);
  COL3->setColour(s.color3);
}

void TOptions::FormDestroy() {
  settings::Settings s;
  settings::storeWindowBounds(*host_.hostWindow(), s);
  bool* marks[] = {&s.wordWrap,  &s.readOnly,    &s.toolBar,     &s.compBar,
                   &s.statusBar, &s.lineNumbers, &s.currentLine, &s.sidePreview};
  for (std::size_t i = 0; i < std::size(kViewMarks); ++i)
    *marks[i] = host_.action(kViewMarks[i])->isChecked();
  s.syntax = CheckBox1->isChecked();
  s.urlDetect = CheckBox2->isChecked();
  s.urlClick = CheckBox3->isChecked();
  s.closeTags = CheckBox4->isChecked();
  s.completeTags = CheckBox5->isChecked();
  s.validateWhileTyping = CheckBox6->isChecked();
  s.typingHints = TypingHints->isChecked();
  s.font = fontName().toStdString();
  s.color1 = COL1->colour();
  s.color2 = COL2->colour();
  s.color3 = COL3->colour();
  // A failure is shown and the program goes on closing.
  host_.guarded([&] { settings::saveSettings(localPath(settingsFolder_), s); });
}

// ---------------------------------------------------------------- fonts

QString TOptions::fontName() const {
  return FontComboBox1->currentIndex() >= 0 ? FontComboBox1->currentText() : fontName_;
}

void TOptions::setFontName(const QString& name) {
  fontName_ = name;
  // Selecting an entry this way runs no handler: only a user's choice emits activated.
  FontComboBox1->setCurrentIndex(FontComboBox1->findText(name, Qt::MatchFixedString));
}

void TOptions::FontComboBox1Change() {
  fontName_ = FontComboBox1->currentText();
  QWidget& window = *host_.hostWindow();
  QFont windowFont = window.font();
  windowFont.setFamily(fontName_);
  window.setFont(windowFont);
}

void TOptions::PDJXPButton3Click() {
  std::optional<QString> family = host_.dialogs().chooseFontFamily(this, fontDialogFamily_);
  if (!family) return;
  fontDialogFamily_ = *family;
  targets_.editor->setFontFamily(*family);
  setFontName(*family);
}

// ---------------------------------------------------------------- highlighting and links

void TOptions::CheckBox1Click() {
  host_.action("syntpods1")->setChecked(CheckBox1->isChecked());
  // Switching off keeps the colours on screen; switching on waits for the next change.
  targets_.colouring->setEnabled(CheckBox1->isChecked());
}

void TOptions::syntpods1Click() { CheckBox1->setChecked(host_.action("syntpods1")->isChecked()); }

void TOptions::CheckBox2Click() {
  targets_.colouring->setLinksShown(CheckBox2->isChecked());
}

void TOptions::TabSheet1Show() {
  HTMLSyntaxPreview->setUpdatesEnabled(false);
  previewHighlighter_->colourWith({COL1->colour(), COL2->colour(), COL3->colour()});
  HTMLSyntaxPreview->setUpdatesEnabled(true);
}

void TOptions::JvXPButton14Click() {
  COL1->setColour(highlight::kDefaultColours.plain);
  COL2->setColour(highlight::kDefaultColours.markup);
  COL3->setColour(highlight::kDefaultColours.quoted);
}

// ---------------------------------------------------------------- commands

void TOptions::Settings1Click() {
  show();
  raise();
  activateWindow();
}

void TOptions::PDJXPButton4Click() {
  host_.guarded([this] {
    QByteArray png = programIconPng();
    settings::registerWebPages(localPath(QCoreApplication::applicationFilePath()),
                               std::string_view(png.constData(), std::size_t(png.size())),
                               association_);
  });
}

void TOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (PageControl1->currentWidget() == TabSheet1) TabSheet1Show();
}

}  // namespace tagloom
