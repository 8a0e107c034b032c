#include "platform/core/files.h"

#include "platform/core/error.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tallora {

QByteArray read_file(const QString& path, qint64 most_bytes) {
    const QFileInfo info(path);
    if (!info.isFile())
        throw Error(path + (info.exists() ? "：不是普通文件" : "：文件不存在"));
    if (info.size() > most_bytes)
        throw Error(path + "：文件太大");
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (file.error() != QFile::NoError)
        throw Error(path + "：" + file.errorString());
    return bytes;
}

void f_filewrite(QByteArrayView bytes, const QString& path) {
    QSaveFile file(path);
    // A failed flush must be seen before commit(), which would put the short file in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) < bytes.size() ||
        !file.flush() || !file.commit())
        throw Error(path + "：" + file.errorString());
}

} // namespace tallora
