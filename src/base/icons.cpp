/*
 * Turns a picture name into a QIcon by trying two constant tables in order: names mapped to the
 * current Qt style's standard pictures, then short text labels painted on the spot. Nothing is
 * cached here, so each call searches again and a label is drawn anew. A QApplication must exist
 * first, for the style as well as for the pixmaps.
 */
#include "base/icons.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

namespace tagloom {
namespace {

struct StandardPicture {
  std::string_view name;
  QStyle::StandardPixmap pixmap;
};

constexpr StandardPicture kStandard[] = {
    {"new", QStyle::SP_FileIcon},
    {"open", QStyle::SP_DialogOpenButton},
    {"save", QStyle::SP_DialogSaveButton},
    {"run", QStyle::SP_MediaPlay},
    {"check", QStyle::SP_DialogApplyButton},
    {"validate", QStyle::SP_MessageBoxWarning},
    {"undo", QStyle::SP_ArrowBack},
    {"find", QStyle::SP_FileDialogContentsView},
    {"back", QStyle::SP_ArrowLeft},
    {"forward", QStyle::SP_ArrowRight},
    {"reload", QStyle::SP_BrowserReload},
    {"stop", QStyle::SP_BrowserStop},
    {"go", QStyle::SP_CommandLink},
    {"source", QStyle::SP_FileDialogDetailedView},
    {"editor", QStyle::SP_FileDialogListView},
    {"browser", QStyle::SP_DriveNetIcon},
    {"code", QStyle::SP_FileIcon},
    {"text", QStyle::SP_FileDialogDetailedView},
    {"links", QStyle::SP_DirLinkIcon},
    {"tags", QStyle::SP_FileDialogInfoView},
    {"tree", QStyle::SP_FileDialogListView},
};

// Pictures drawn as a short label: the markup buttons have no standard picture.
struct LabelPicture {
  std::string_view name;
  const char* label;
  bool bold, italic, underline;
};

constexpr LabelPicture kLabels[] = {
    {"bold", "B", true, false, false},         {"italic", "I", false, true, false},
    {"underline", "U", false, false, true},    {"break", "BR", true, false, false},
    {"paragraph", "¶", true, false, false},    {"align-left", "≡◂", false, false, false},
    {"align-center", "≡", true, false, false}, {"align-right", "▸≡", false, false, false},
    {"link", "A", true, false, true},          {"image", "▣", false, false, false},
    {"table", "▦", false, false, false},       {"c-button", "▭", true, false, false},
    {"c-edit", "ab|", false, false, false},    {"c-memo", "¶|", false, false, false},
    {"c-combo", "▾", true, false, false},      {"c-check", "☑", false, false, false},
    {"c-radio", "◉", false, false, false},
};

QIcon labelIcon(const LabelPicture& p) {
  QPixmap pixmap(32, 32);
  // A new pixmap starts with undefined pixels; without this fill they would show around the label.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::TextAntialiasing);
  QFont font("DejaVu Sans");
  // The length counts UTF-8 bytes, not characters: "BR" (2) and "≡" (3) get 22 pixels, while "≡◂"
  // is two characters but six bytes and gets 16, which leaves the wider label room in the 32-pixel
  // square.
  font.setPixelSize(std::string_view(p.label).size() > 3 ? 16 : 22);
  font.setBold(p.bold);
  font.setItalic(p.italic);
  font.setUnderline(p.underline);
  painter.setFont(font);
  painter.setPen(QColor(32, 64, 128));
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::fromUtf8(p.label));
  return QIcon(pixmap);
}

}  // namespace

QIcon icon(std::string_view name) {
  // The first match wins, so a name put in both tables would get the style's picture and its label
  // would never be drawn.
  for (const auto& s : kStandard)
    if (s.name == name) return QApplication::style()->standardIcon(s.pixmap);
  for (const auto& l : kLabels)
    if (l.name == name) return labelIcon(l);
  return {};
}

}  // namespace tagloom
