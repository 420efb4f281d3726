// Bytes of a text in a charset, made by the C library's converter directly, so that the
// tests' pages do not come from the code under test.
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace tagloom::testing {

inline std::string referenceBytes(std::string_view utf8Text, const char* charset) {
  iconv_t cd = iconv_open(charset, "UTF-8");
  if (cd == iconv_t(-1)) throw std::runtime_error(charset);
  std::string in(utf8Text), out(in.size() * 4 + 4, '\0');
  char* inp = in.data();
  char* outp = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  std::size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (r == std::size_t(-1)) throw std::runtime_error(std::string("cannot convert to ") + charset);
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace tagloom::testing
