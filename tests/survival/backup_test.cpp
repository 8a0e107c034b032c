#include "platform/core/error.h"
#include "platform/core/files.h"
#include "schema/catalogue_grids.h"
#include "schema/tables.h"
#include "support/shop.h"
#include "survival/child_process.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallora {
namespace {

// A thousand products more, saved as an import saves them.
void import_products(int thousand) {
    RowStore rows(d_import_product);
    for (int product = 0; product < 1000; ++product)
        rows.set(rows.insert_rows(), "p_name", QString("品%1-%2").arg(thousand).arg(product));
    Transaction transaction(sqlca);
    rows.update(transaction);
    transaction.commit();
}

const Line* parent_of_copy = nullptr;
ino_t database_file = 0;

// Says so and waits to be killed once the save begins to write the database file itself, when
// its journal holds what the file held before.
ssize_t stop_at_the_file(int file, const void* bytes, size_t size, off_t offset) {
    struct stat status {};
    if (fstat(file, &status) == 0 && status.st_ino == database_file) {
        parent_of_copy->say("writing the file");
        pause();
    }
    return pwrite(file, bytes, size, offset);
}

// What the program says when it starts on the file, or "" if it starts.
QString start_on(const QString& path) {
    try {
        connect_shop(path);
        return {};
    } catch (const Error& error) {
        return error.reason();
    }
}

TEST(Backup, PutBackAfterAKillDuringASaveItOpensOnceTheJournalIsDeleted) {
    const QTemporaryDir folder;
    const QString path = folder.filePath("tallora.db"), journal = path + "-journal";
    sqlca = open_shop(path);
    import_products(0);
    sqlca = {};
    const QByteArray backup = read_file(path, 1 << 24);

    // More is imported, and the program is killed in the middle of a save.
    {
        const ChildProcess copy([&](const Line& parent) {
            sqlca = open_shop(path);
            for (int thousand = 1; thousand <= 3; ++thousand)
                import_products(thousand);
            struct stat status {};
            stat(QFile::encodeName(path).constData(), &status);
            database_file = status.st_ino;
            parent_of_copy = &parent;
            sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
            for (const char* name : {"pwrite", "pwrite64"})
                files->xSetSystemCall(files, name,
                                      reinterpret_cast<sqlite3_syscall_ptr>(+stop_at_the_file));
            import_products(4);
        });
        ASSERT_EQ(copy.hear(), "writing the file");
    }
    const QByteArray journal_left = read_file(journal, 1 << 24);

    // The backup copied back over the killed file, with its journal beside it or deleted first.
    const auto put_back = [&](bool deleting_the_journal) {
        f_filewrite(journal_left, journal);
        if (deleting_the_journal)
            QFile::remove(journal);
        f_filewrite(backup, path);
    };
    // The journal would be played into the backup.
    put_back(false);
    EXPECT_EQ(start_on(path), path + "：数据库文件已损坏");

    put_back(true);
    EXPECT_EQ(start_on(path), "");
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
    EXPECT_EQ(sql("select count(*), max(p_name) from product"), "1000|品0-999");
    sqlca = {};
}

} // namespace
} // namespace tallora
