// Deciding the encoding of a 10 MB page, for each rule that can end the decision late:
// valid UTF-8 is checked to the end, a single-byte Cyrillic page goes to the detector.
#include <benchmark/benchmark.h>

#include <string>

#include "base/document_file.h"
#include "base/encoding_codec.h"
#include "base/encoding_decision.h"

namespace {

using namespace tagloom::encoding;

// Markup and Russian prose, about 10 MB in the charset.
std::string page10MB(Charset charset) {
  const std::u16string block =
      u"<tr><td class=\"c1\">Строка таблицы, ячейка с текстом</td><td><a "
      u"href=\"http://example.org/page.html?a=1&b=2\">Ссылка номер один</a></td></tr>\r\n"
      u"<p>Обычный абзац текста без разметки, \"в кавычках\", и ещё немного слов, чтобы "
      u"строка была длинной, как в настоящей странице.</p>\r\n";
  std::u16string text = u"<html><head><title>Проверка</title></head><body><table>\r\n";
  while (text.size() < 10u * 1000 * 1000) text += block;
  return *encode(text, charset);
}

void DecideEncoding10MB(benchmark::State& state) {
  const Charset charset = static_cast<Charset>(state.range(0));
  const std::string page = page10MB(charset);
  Charset decided{};
  for (auto _ : state) {
    decided = decide(page).encoding.charset;
    benchmark::DoNotOptimize(decided);
  }
  if (decided != charset) state.SkipWithError("decided another charset");
  state.SetLabel(std::string(info(charset).name));
}
BENCHMARK(DecideEncoding10MB)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("charset")
    ->Arg(int(Charset::Utf8))
    ->Arg(int(Charset::Windows1251))
    ->Arg(int(Charset::Koi8R))
    ->Arg(int(Charset::Ibm866));

// The whole reading of a page's bytes to editor text: the decision, the decoding and the
// line breaks; the part of opening a page that depends on its encoding.
void ReadPage10MB(benchmark::State& state) {
  const Charset charset = static_cast<Charset>(state.range(0));
  const std::string page = page10MB(charset);
  for (auto _ : state) benchmark::DoNotOptimize(tagloom::docfile::pageFromBytes(page));
  state.SetLabel(std::string(info(charset).name));
}
BENCHMARK(ReadPage10MB)
    ->Unit(benchmark::kMillisecond)
    ->ArgName("charset")
    ->Arg(int(Charset::Utf8))
    ->Arg(int(Charset::Windows1251))
    ->Arg(int(Charset::Koi8R));

}  // namespace
