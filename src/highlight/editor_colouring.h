// The source editor's colouring and its links, made with the editor and living as long
// as it: the highlighter on its document and the link clicks on its viewport. The options
// dialog changes its switches and colours; the main window runs it on every change of
// the text, before the analyses.
#pragma once

#include <QObject>
#include <QPointer>

#include "highlight/colours.h"
#include "highlight/markup_highlighter.h"

namespace tagloom {

class Shell;
class SourceEditor;

namespace highlight {

class LinkClicks;

class EditorColouring : public QObject {
  Q_OBJECT
 public:
  EditorColouring(SourceEditor& editor, Shell& shell, QObject* parent = nullptr);

  // Colouring on or off. Off keeps the colours on screen; on waits for the next change.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }
  // The colours the next change colours with.
  void setColours(const Colours& colours) { colours_ = colours; }
  // Links underlined in the text (and so clickable).
  void setLinksShown(bool shown);
  // A left click on a shown link opens it.
  void setLinksFollowed(bool followed) { linksFollowed_ = followed; }

  // Runs on every change of the editor's text.
  void textChanged();
  // The editor's link click: opens an openable link with a left click while links are
  // followed.
  void linkClicked(const QString& link, Qt::MouseButton button);

  MarkupHighlighter* highlighter() const { return highlighter_; }
  LinkClicks* links() const { return links_; }

 private:
  Shell& shell_;
  QPointer<MarkupHighlighter> highlighter_;
  LinkClicks* links_ = nullptr;
  bool enabled_ = false;
  bool linksFollowed_ = true;
  Colours colours_{kAutomaticColour, kAutomaticColour, kAutomaticColour};
};

}  // namespace highlight
}  // namespace tagloom
