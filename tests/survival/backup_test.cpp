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
int writes_to_let_through = 0;

// Says so and waits to be killed once the write has written that many pages of the database file
// itself, when its journal holds what the file held before.
ssize_t stop_at_the_file(int file, const void* bytes, size_t size, off_t offset) {
    struct stat status {};
    if (fstat(file, &status) == 0 && status.st_ino == database_file &&
        writes_to_let_through-- == 0) {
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

// What a copy of the program leaves beside the file when it is killed in the middle of `write`,
// once it has written what it is given to write beforehand, and `pages` pages of the file.
QByteArray journal_of_a_kill(const QString& path, const std::function<void()>& beforehand,
                             const std::function<void()>& write, int pages = 0) {
    const ChildProcess copy([&](const Line& parent) {
        sqlca = open_shop(path);
        beforehand();
        struct stat status {};
        stat(QFile::encodeName(path).constData(), &status);
        database_file = status.st_ino;
        parent_of_copy = &parent;
        writes_to_let_through = pages;
        sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
        for (const char* name : {"pwrite", "pwrite64"})
            files->xSetSystemCall(files, name,
                                  reinterpret_cast<sqlite3_syscall_ptr>(+stop_at_the_file));
        write();
    });
    EXPECT_EQ(copy.hear(), "writing the file");
    return read_file(path + "-journal", 1 << 24);
}

// More is imported, and the program is killed in the middle of saving a fourth thousand.
QByteArray journal_of_a_killed_import(const QString& path, int pages = 0) {
    return journal_of_a_kill(
        path,
        [] {
            for (int thousand = 1; thousand <= 3; ++thousand)
                import_products(thousand);
        },
        [] { import_products(4); }, pages);
}

// A shop of a thousand products, and its backup. The program is then killed while it writes, and
// the backup is copied back over the file, with the journal of the kill beside it or deleted first.
class Backup : public testing::Test {
protected:
    Backup() {
        sqlca = open_shop(path);
        import_products(0);
        sqlca = {};
        backup = read_file(path, 1 << 24);
    }

    ~Backup() override { sqlca = {}; }

    void put_back(const QByteArray& journal, bool deleting_the_journal) const {
        f_filewrite(journal, path + "-journal");
        if (deleting_the_journal)
            QFile::remove(path + "-journal");
        f_filewrite(backup, path);
    }

    // Those of a start on the file.
    static QString products() { return sql("select count(*), max(p_name) from product"); }

    const QTemporaryDir folder;
    const QString path = folder.filePath("tallora.db");
    QByteArray backup;
};

// The journal of the program's own write names the state that it was written to: not the backup's.
TEST_F(Backup, PutBackBesideTheJournalOfAKillItIsRefusedUntouchedUntilTheJournalIsDeleted) {
    const QByteArray journal = journal_of_a_killed_import(path);
    ASSERT_FALSE(HasFailure());

    put_back(journal, false);
    for (int start = 1; start <= 2; ++start) {
        EXPECT_EQ(start_on(path), path + "：旁边的tallora.db-journal不是这个文件的日志。请删除"
                                         "tallora.db-journal，或者把它所属的数据库文件放回来");
        EXPECT_TRUE(read_file(path, 1 << 24) == backup);
        EXPECT_TRUE(read_file(path + "-journal", 1 << 24) == journal);
    }

    put_back(journal, true);
    EXPECT_EQ(start_on(path), "");
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
    EXPECT_EQ(products(), "1000|品0-999");
}

// However many of its pages the kill let reach the file, the journal takes all of them back.
TEST_F(Backup, BesideItsOwnFileTheJournalOfAKillUndoesAllOfTheLostWrite) {
    for (const int pages : {0, 1, 4}) {
        SCOPED_TRACE(pages);
        put_back({}, true);
        const QByteArray journal = journal_of_a_killed_import(path, pages);
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(start_on(path), "");
        EXPECT_EQ(sql("pragma integrity_check"), "ok");
        EXPECT_EQ(products(), "4000|品3-999");
        sqlca = {};
        EXPECT_FALSE(QFile::exists(path + "-journal"));
    }
}

// Played into the backup, the journal of a later change to a product's row, made as another program
// writes, leaves the row renamed and its index not: each page is whole, and only the full check
// sees that they disagree. Once the journal is gone, the file is still refused, until a sound one
// is put back.
TEST_F(Backup, PutBackBesideTheJournalOfAnotherProgramItIsRefusedAtEveryStart) {
    const QByteArray journal = journal_of_a_kill(
        path, [] { sql("update product set p_name = '改名' where id = 500"); },
        [] { sql("update product set p_qty = $3 where id = 501"); });
    ASSERT_FALSE(HasFailure());
    put_back(journal, false);
    sqlca = Database(path);
    EXPECT_EQ(sql("pragma quick_check"), "ok");
    EXPECT_THAT(sql("pragma integrity_check").toStdString(), testing::HasSubstr("product_by_name"));

    put_back(journal, false);
    for (int start = 1; start <= 2; ++start)
        EXPECT_EQ(start_on(path), path + "：数据库文件已损坏");
    EXPECT_FALSE(QFile::exists(path + "-journal"));

    put_back(journal, true);
    EXPECT_EQ(start_on(path), "");
    EXPECT_EQ(products(), "1000|品0-999");
}

// A copy in the middle of a write keeps a journal beside the file: a start beside it reads what
// was committed, and plays nothing.
TEST_F(Backup, AStartBesideACopyThatIsWritingOpens) {
    const ChildProcess copy([&](const Line& parent) {
        sqlca = open_shop(path);
        Transaction transaction(sqlca);
        sql("delete from product where id > 10");
        parent.say("writing");
        parent.hear();
        transaction.commit();
        parent.say("done");
    });
    ASSERT_EQ(copy.hear(), "writing");
    ASSERT_TRUE(QFile::exists(path + "-journal"));
    EXPECT_EQ(start_on(path), "");
    EXPECT_EQ(products(), "1000|品0-999");
    sqlca = {};
    copy.say("go on");
    EXPECT_EQ(copy.hear(), "done");
    EXPECT_EQ(start_on(path), "");
    EXPECT_EQ(products(), "10|品0-9");
}

// A copy in the middle of a write is no crash: a start beside it checks no more of the file than
// any other, so that the copy's commit never waits for a check of the whole file. Once the copy is
// killed, its journal is a crash's, and the whole file is checked.
TEST_F(Backup, AStartBesideACopyThatIsWritingChecksNoMoreThanAnyStart) {
    // A fault that only the full check finds: the index of names holds what the table does not.
    sqlca = Database(path);
    sql("pragma writable_schema = on; update sqlite_schema set sql = "
        "'create index product_by_name on product (p_sort)' where name = 'product_by_name'");
    sqlca = {};
    ChildProcess copy([&](const Line& parent) {
        sqlca = open_shop(path);
        Transaction transaction(sqlca);
        sql("update product set p_qty = $1 where id = 1");
        parent.say("writing");
        parent.hear();
    });
    ASSERT_EQ(copy.hear(), "writing");
    ASSERT_TRUE(QFile::exists(path + "-journal"));
    EXPECT_EQ(start_on(path), "");
    sqlca = {};
    copy.kill();
    EXPECT_EQ(start_on(path), path + "：数据库文件已损坏");
}

// Whatever its journal says, a copy that holds the write lock is writing now, not a crash: the
// start opens what was committed. Once the lock is let go, the same journal is judged.
TEST_F(Backup, AJournalIsNotJudgedWhileACopyHoldsTheWriteLock) {
    const QByteArray journal = journal_of_a_killed_import(path);
    ASSERT_FALSE(HasFailure());
    put_back({}, true);
    const ChildProcess copy([&](const Line& parent) {
        const Database database(path);
        database.execute("begin immediate");
        parent.say("locked");
        parent.hear();
        database.execute("rollback");
        parent.say("let go");
    });
    ASSERT_EQ(copy.hear(), "locked");
    f_filewrite(journal, path + "-journal");
    EXPECT_EQ(start_on(path), "");
    EXPECT_EQ(products(), "1000|品0-999");
    sqlca = {};
    copy.say("go on");
    ASSERT_EQ(copy.hear(), "let go");
    EXPECT_THAT(start_on(path).toStdString(), testing::HasSubstr("不是这个文件的日志"));
}

// The engine follows a link to the file that it names, and plays in the journal beside that file:
// so a start judges that journal, checks that file, and marks that file, whether the link leads to
// the file or to its folder.
TEST_F(Backup, ThroughALinkTheFileItselfIsJudged) {
    const QByteArray ours = journal_of_a_killed_import(path);
    const QByteArray another_programs = journal_of_a_kill(
        path, [] { sql("update product set p_name = '改名' where id = 500"); },
        [] { sql("update product set p_qty = $3 where id = 501"); });
    ASSERT_FALSE(HasFailure());
    const QTemporaryDir links;
    ASSERT_TRUE(QFile::link(path, links.filePath("shop.db")));
    ASSERT_TRUE(QFile::link(folder.path(), links.filePath("folder")));
    for (const QString& link : {links.filePath("shop.db"), links.filePath("folder/tallora.db")}) {
        SCOPED_TRACE(link.toStdString());
        put_back(ours, false);
        EXPECT_EQ(start_on(link), link + "：旁边的tallora.db-journal不是这个文件的日志。请删除"
                                         "tallora.db-journal，或者把它所属的数据库文件放回来");
        EXPECT_TRUE(read_file(path, 1 << 24) == backup);

        put_back(another_programs, false);
        EXPECT_EQ(start_on(link), link + "：数据库文件已损坏");
        EXPECT_TRUE(QFile::exists(path + "-damaged"));
        EXPECT_FALSE(QFile::exists(links.filePath("shop.db-damaged")));
        put_back({}, true);
        EXPECT_EQ(start_on(link), "");
        EXPECT_FALSE(QFile::exists(path + "-damaged"));
    }
}

// A crash's journal is played in only beside the name that the engine is given, and a save through
// one name changes the file under the other: by either of two names, or a symbolic link to one, a
// half written file is refused as it stands, and is not marked. Once it has one name again, it is
// made whole at the start.
TEST_F(Backup, AFileOfTwoNamesIsRefusedUntouchedByEitherUntilItHasOne) {
    const QByteArray journal = journal_of_a_killed_import(path, 4);
    ASSERT_FALSE(HasFailure());
    const QByteArray half_written = read_file(path, 1 << 24);
    const QString second = folder.filePath("second.db");
    ASSERT_EQ(link(QFile::encodeName(path).constData(), QFile::encodeName(second).constData()), 0);
    const QTemporaryDir links;
    const QString symbolic = links.filePath("shop.db");
    ASSERT_TRUE(QFile::link(path, symbolic));
    for (const QString& name : {second, path, symbolic}) {
        EXPECT_EQ(start_on(name),
                  name +
                      "：这个数据库文件还有别的名字（硬链接），不能打开：别的名字旁边留下的日志在"
                      "这里看不到，通过一个名字保存又会改动另一个名字的文件。请只给它留一个名字，"
                      "或者打开它的副本");
        EXPECT_TRUE(read_file(path, 1 << 24) == half_written);
        EXPECT_TRUE(read_file(path + "-journal", 1 << 24) == journal);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).join(" "),
                  "second.db tallora.db tallora.db-journal");
    }

    QFile::remove(second);
    EXPECT_EQ(start_on(path), "");
    EXPECT_EQ(products(), "4000|品3-999");
    EXPECT_EQ(sql("pragma integrity_check"), "ok");
}

int unlink_but_no_journal(const char* path) {
    if (QByteArrayView(path).endsWith("-journal")) {
        errno = EACCES;
        return -1;
    }
    return unlink(path);
}

// Where the folder cannot be written, the engine plays a crash's journal in but cannot delete it.
// The file is whole then, and opens once the folder can be written.
TEST_F(Backup, BesideACrashInAFolderThatCannotBeWrittenTheStartSaysWhy) {
    journal_of_a_killed_import(path);
    ASSERT_FALSE(HasFailure());
    sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
    files->xSetSystemCall(files, "unlink",
                          reinterpret_cast<sqlite3_syscall_ptr>(+unlink_but_no_journal));
    const QString said = start_on(path);
    files->xSetSystemCall(files, "unlink", nullptr);
    sqlca = {};
    EXPECT_TRUE(said.startsWith(path + "：数据库所在的文件夹是只读的（")) << said.toStdString();
    EXPECT_EQ(start_on(path), "");
    EXPECT_EQ(products(), "4000|品3-999");
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

} // namespace
} // namespace tallora
