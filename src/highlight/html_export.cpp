#include "highlight/html_export.h"

#include <cstdio>

#include "base/utf8.h"
#include "highlight/colouring.h"

namespace tagloom::highlight {
namespace {

// Appends text[i, end) escaped for HTML; a lone surrogate becomes U+FFFD.
void appendEscaped(std::string& out, std::u16string_view text, std::size_t i, std::size_t end) {
  for (; i < end; ++i) {
    char16_t c = text[i];
    switch (c) {
      case u'&':
        out += "&amp;";
        continue;
      case u'<':
        out += "&lt;";
        continue;
      case u'>':
        out += "&gt;";
        continue;
      default:
        break;
    }
    std::size_t units;
    utf8::append(out, utf8::codePointAt(text.substr(0, end), i, &units));
    i += units - 1;
  }
}

ColourValue colourOf(Role role, const Colours& colours) {
  switch (role) {
    case Role::Plain:
      return colours.plain;
    case Role::Markup:
      return colours.markup;
    case Role::Quoted:
      return colours.quoted;
  }
  return colours.plain;
}

std::string cssColour(ColourValue v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", redOf(v), greenOf(v), blueOf(v));
  return buffer;
}

}  // namespace

std::string exportHtml(std::u16string_view text, const Colours& colours,
                       std::string_view titleUtf8) {
  std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>";
  for (char c : titleUtf8) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  // A browser drops one line break right after <pre>: give it one to drop, so a text that
  // starts with an empty line keeps it.
  out += "</title>\n</head>\n<body>\n<pre>\n";
  std::vector<Role> roles = colourText(text);
  std::size_t i = 0;
  while (i < text.size()) {
    ColourValue colour = colourOf(roles[i], colours);
    std::size_t end = i + 1;
    // Surrogate pairs never split: both halves always share a role.
    while (end < text.size() && colourOf(roles[end], colours) == colour) ++end;
    if (isAutomatic(colour)) {
      appendEscaped(out, text, i, end);
    } else {
      out += "<span style=\"color:" + cssColour(colour) + "\">";
      appendEscaped(out, text, i, end);
      out += "</span>";
    }
    i = end;
  }
  out += "</pre>\n</body>\n</html>\n";
  return out;
}

}  // namespace tagloom::highlight
