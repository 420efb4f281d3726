/*
 * Adds one break either way: ahead of the line when the last one is open, else behind it.
 */
#include "markup/editor.h"

namespace tagloom::markup {

std::u16string appendedLineText(bool lastLineOpen, std::u16string_view line) {
  std::u16string added;
  added.reserve(line.size() + 1);
  if (lastLineOpen) added += u'\n';
  added += line;
  if (!lastLineOpen) added += u'\n';
  return added;
}

}  // namespace tagloom::markup
