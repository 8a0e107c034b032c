#pragma once

#include <QString>

namespace tallora {

// The whole of a regular file. Throws Error, naming the path, if it cannot be read or has more
// than `most_bytes`.
QByteArray read_file(const QString& path, qint64 most_bytes);

// Replaces the file whole, or throws Error, naming the path, and leaves the old one.
void f_filewrite(QByteArrayView bytes, const QString& path);

} // namespace tallora
