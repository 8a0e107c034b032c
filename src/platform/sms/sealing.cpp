#include "platform/sms/sealing.h"

#include "platform/core/error.h"
#include "platform/core/files.h"

#include <QDir>
#include <QTemporaryFile>
#include <sodium.h>

namespace tallora {
namespace {

// A sealed text is this mark, then the nonce and the box in Base64.
constexpr QLatin1String mark("$secretbox$");

constexpr qsizetype key_size = crypto_secretbox_KEYBYTES;
constexpr qsizetype nonce_size = crypto_secretbox_NONCEBYTES;
constexpr qsizetype overhead = nonce_size + crypto_secretbox_MACBYTES;

unsigned char* bytes(QByteArray& array) {
    return reinterpret_cast<unsigned char*>(array.data());
}

void start_sodium() {
    if (sodium_init() < 0)
        throw Error("无法启动加密功能");
}

QByteArray random_bytes(qsizetype count) {
    QByteArray random(count, 0);
    randombytes_buf(random.data(), random.size());
    return random;
}

// A temporary file is private from its first moment, and renaming never replaces a file: the key
// appears whole, and of two programs that make one at once both use the first.
void make_key(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QTemporaryFile file(QFileInfo(path).absoluteFilePath());
    if (file.open() && file.write(random_bytes(key_size)) == key_size && file.flush() &&
        file.rename(path))
        file.setAutoRemove(false);
    else if (!QFile::exists(path))
        throw Error(QString("无法创建密钥文件 %1：%2").arg(path, file.errorString()));
}

QByteArray read_key(const QString& path) {
    const QByteArray key = read_file(path, key_size);
    if (key.size() != key_size)
        throw Error(QString("密钥文件 %1 已损坏，请删除后重试").arg(path));
    return key;
}

} // namespace

QString seal(const QString& secret, const QString& key_path) {
    if (secret.isEmpty())
        return {};
    start_sodium();
    if (!QFile::exists(key_path))
        make_key(key_path);
    QByteArray key = read_key(key_path);
    QByteArray plain = secret.toUtf8();
    QByteArray sealed = random_bytes(nonce_size);
    sealed.resize(overhead + plain.size());
    crypto_secretbox_easy(bytes(sealed) + nonce_size, bytes(plain), plain.size(), bytes(sealed),
                          bytes(key));
    return mark + QString::fromLatin1(sealed.toBase64());
}

QString unseal(const QString& stored, const QString& key_path) {
    if (!stored.startsWith(mark))
        return stored;
    QByteArray sealed = QByteArray::fromBase64(stored.sliced(mark.size()).toLatin1());
    if (sealed.size() < overhead)
        return {};
    try {
        start_sodium();
        QByteArray key = read_key(key_path);
        QByteArray plain(sealed.size() - overhead, 0);
        const bool opened =
            crypto_secretbox_open_easy(bytes(plain), bytes(sealed) + nonce_size,
                                       sealed.size() - nonce_size, bytes(sealed), bytes(key)) == 0;
        return opened ? QString::fromUtf8(plain) : QString();
    } catch (const Error&) {
        return {};
    }
}

} // namespace tallora
