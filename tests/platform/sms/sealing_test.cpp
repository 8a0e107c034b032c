/*
 * Checks that seal and unseal undo each other under a key kept in a file, and what each does when
 * the key or the sealed text is no good. Sealing makes the key file on first use and throws if it
 * cannot use one, whereas unsealing never throws here but gives an empty text. Each test gets a
 * fresh folder, so it starts without a key.
 */
#include "platform/sms/sealing.h"

#include "failure.h"
#include "platform/core/files.h"

#include <QTemporaryDir>
#include <filesystem>

namespace tallora {
namespace {

struct Sealing : testing::Test {
    QTemporaryDir folder;
    // Neither subfolder exists yet, so the first seal has to create both. The initializer reads
    // folder, which must therefore stay declared above.
    QString key = folder.filePath("new/folder/sms.key");
};

TEST_F(Sealing, OnePrivateKeyOpensEverythingSealedUnderIt) {
    const QString secret = " hunter2 密码😀";
    const QString first = seal(secret, key);
    const QString second = seal(secret, key);
    EXPECT_NE(first, second);
    EXPECT_FALSE(QByteArray::fromBase64(first.section('$', -1).toLatin1()).contains("hunter2"));
    EXPECT_EQ(unseal(first, key), secret);
    EXPECT_EQ(unseal(second, key), secret);

    EXPECT_EQ(std::filesystem::status(key.toStdString()).permissions(),
              std::filesystem::perms(0600));
    // Nothing else, such as a temporary file, may be left beside the key.
    EXPECT_EQ(QFileInfo(key).dir().entryList(QDir::Files), QStringList{"sms.key"});
}

TEST_F(Sealing, EmptyAndUnsealedTextsNeedNoKey) {
    EXPECT_EQ(seal("", key), "");
    EXPECT_EQ(unseal("", key), "");
    // A leading $ alone does not mark a text as sealed: without the full prefix it comes back as
    // it is.
    EXPECT_EQ(unseal("$old password", key), "$old password");
    EXPECT_FALSE(QFile::exists(key));
}

TEST_F(Sealing, WhatCannotBeOpenedIsEmpty) {
    const QString sealed = seal("secret", key);
    QString altered = sealed;
    // Swapping in B where A already stands makes sure that the text really changes.
    altered[50] = altered[50] == 'A' ? 'B' : 'A';
    for (const QString& stored : {altered, sealed.first(20), QString("$secretbox$"),
                                  seal("secret", folder.filePath("other.key"))})
        EXPECT_EQ(unseal(stored, key), "");

    // Unsealing without the key must not make a new one, which could not open the text anyway.
    QFile::remove(key);
    EXPECT_EQ(unseal(sealed, key), "");
    EXPECT_FALSE(QFile::exists(key));
}

TEST_F(Sealing, RefusesWithoutAUsableKey) {
    const QString sealed = seal("secret", key);
    f_filewrite("short", key);
    EXPECT_THAT([&] { seal("secret", key); }, FailsWith("已损坏"));
    EXPECT_EQ(unseal(sealed, key), "");
    // The key is a regular file here, so no folder can be made at its path.
    EXPECT_THAT([&] { seal("secret", key + "/below a file"); }, FailsWith("无法创建"));
}

} // namespace
} // namespace tallora
