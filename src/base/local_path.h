// A path as the file system takes it: the core's file functions take local 8-bit paths.
#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace tagloom {

inline std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace tagloom
