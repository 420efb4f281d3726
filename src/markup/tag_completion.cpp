#include "markup/tag_completion.h"

#include <QKeyEvent>
#include <QTextCursor>

#include "markup/source_editor.h"
#include "markup/tag_pairs.h"
#include "markup/text_stretch.h"

namespace tagloom {

TagCompletion::TagCompletion(SourceEditor& editor) : QObject(&editor), editor_(editor) {
  editor.installEventFilter(this);
}

TagCompletion::Typing TagCompletion::typingOf(QChar key) const {
  const QTextCursor caret = editor_.textCursor();
  const int at = caret.selectionStart();
  auto before = [&] { return textStretch(*editor_.document(), at - kTagSearchReach, at); };
  // The text after the key, as far as a closing tag of `length` characters reaches.
  auto after = [&](qsizetype length) {
    const int from = caret.selectionEnd();
    return textStretch(*editor_.document(), from, from + int(length)).text;
  };
  if (key == u'>' && closingTags_) {
    const QString closing =
        QString::fromStdU16String(markup::closingTagFor((before().text + u'>').toStdU16String()));
    if (closing.isEmpty() || after(closing.size()) == closing) return {};
    return {closing, int(closing.size())};
  }
  if (key == u'/' && names_ && !caret.hasSelection() && at > 0 &&
      editor_.document()->characterAt(at - 1) == u'<') {
    const std::u16string name = markup::innermostOpenElement(before().view());
    if (name.empty()) return {};
    const QString rest = QString::fromStdU16String(name) + '>';
    const QString closing = "</" + rest;
    return {rest, 0, after(closing.size()) == closing ? int(closing.size()) : 0};
  }
  return {};
}

bool TagCompletion::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &editor_ || event->type() != QEvent::KeyPress || editor_.isReadOnly())
    return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->text().size() != 1 || (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
    return false;
  const Typing typing = typingOf(key->text().front());
  if (typing.text.isEmpty()) return false;
  // The key joins the typing before it, as any typed key does...
  QTextCursor caret = editor_.textCursor();
  caret.insertText(key->text());
  // ...and the addition is an undo step of its own. Places are counted in characters, not
  // moved to as the lines are laid out.
  const int from = caret.position();
  caret.beginEditBlock();
  caret.setPosition(from + typing.replacedAfter, QTextCursor::KeepAnchor);
  caret.insertText(typing.text);
  caret.endEditBlock();
  caret.setPosition(caret.position() - typing.afterCaret);
  editor_.setTextCursor(caret);
  editor_.ensureCursorVisible();
  return true;
}

}  // namespace tagloom
