/*
 * Holds the starting page as views of UTF-16 literals without line breaks, so whoever joins the
 * lines must supply them.
 */
#include "app/new_page_template.h"

namespace tagloom {
namespace {

constexpr std::u16string_view kLines[] = {
    u"<!DOCTYPE html PUBLIC\"-//W3C//DTD HTML 4.01 Transitional//EN\">",
    u"<html>",
    u"<head>",
    u" <TITLE> Страница </TITLE>",
    u"</head>",
    u"<body>",
    u"",
    u"</body>",
    u"</html>",
};

}  // namespace

std::span<const std::u16string_view> newPageTemplate() { return kLines; }

}  // namespace tagloom
