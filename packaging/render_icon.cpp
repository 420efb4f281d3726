// Renders the program's SVG icon into the PNG sizes of the icon theme:
//   tagloom_render_icon SVG OUT_FOLDER SIZE...  writes OUT_FOLDER/<n>x<n>/tagloom.png
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

// Loads the SVG once and draws it anew at each size, stopping at the first failure with earlier
// pictures left on disk; returns 2 for too few arguments, 1 for an unreadable SVG or a failed
// write.
int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SVG OUT_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  if (!svg.isValid()) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 1;
  }
  const QDir out(QString::fromLocal8Bit(argv[2]));
  for (int i = 3; i < argc; ++i) {
    // Text that is no number gives 0, hence a null image, which the save below refuses.
    const int size = QByteArray(argv[i]).toInt();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();
    // Both %1 take the one value: 48 gives 48x48.
    const QString folder = QStringLiteral("%1x%1").arg(size);
    const QString file = out.filePath(folder + "/tagloom.png");
    // An existing folder is no failure; the .png suffix picks the format.
    if (!out.mkpath(folder) || !image.save(file)) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(file));
      return 1;
    }
  }
  return 0;
}
