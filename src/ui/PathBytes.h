#pragma once

#include <QFile>
#include <QString>
#include <string>

namespace zelk::ui {

// A path from Qt as the program's files take it: on Windows UTF-8 (its file calls are wide),
// elsewhere the system's own bytes, which need not be UTF-8.
inline std::string pathBytes(const QString& path) {
#ifdef Q_OS_WIN
    return path.toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}

// The other way: a path the program holds, for Qt.
inline QString pathText(const std::string& path) {
#ifdef Q_OS_WIN
    return QString::fromStdString(path);
#else
    return QFile::decodeName(QByteArray::fromStdString(path));
#endif
}

} // namespace zelk::ui
