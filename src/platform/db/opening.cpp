#include "platform/db/opening.h"

#include <QFileInfo>
#include <QtEndian>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace tallora {
namespace {

// Up to this size, a start reads the whole file to look for damage without a wait to speak of.
constexpr qint64 quickly_checked_bytes = 4 << 20;

constexpr QByteArrayView journal_magic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
constexpr qsizetype header_bytes = 28;
constexpr qsizetype counter_at = 24; // in the file's first page: raised by every commit

quint32 big_endian(QByteArrayView bytes, qsizetype at) {
    return qFromBigEndian<quint32>(bytes.data() + at);
}

QByteArray read_at(QFile& file, qsizetype offset, qsizetype count) {
    return file.seek(offset) ? file.read(count) : QByteArray();
}

bool power_of_two_within(quint32 number, quint32 least, quint32 most) {
    return number >= least && number <= most && (number & (number - 1)) == 0;
}

// Whether there is a journal; its header and the head of its first record, which are all that a
// new journal changes at once; and the change counter of page 1 as that record holds it. No
// counter for a journal whose header is not a valid one, or whose first record is another page.
struct FirstRecord {
    bool found = false;
    QByteArray bytes;
    std::optional<quint32> counter;
};

FirstRecord first_record(const QString& path) {
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = journal.read(header_bytes);
    if (header.size() < header_bytes || !header.startsWith(journal_magic))
        return {.found = true, .bytes = header};
    const quint32 sector = big_endian(header, 20), page = big_endian(header, 24);
    if (!power_of_two_within(sector, 32, 65536) || !power_of_two_within(page, 512, 65536))
        return {.found = true, .bytes = header};
    const QByteArray record = read_at(journal, sector, 4 + counter_at + 4);
    if (record.size() < 4 + counter_at + 4 || big_endian(record, 0) != 1)
        return {.found = true, .bytes = header + record};
    return {.found = true, .bytes = header + record, .counter = big_endian(record, 4 + counter_at)};
}

std::optional<quint32> counter_of_file(const QString& path) {
    QFile file(path);
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly) ? read_at(file, counter_at, 4) : QByteArray();
    return bytes.size() == 4 ? std::optional(big_endian(bytes, 0)) : std::nullopt;
}

// Whether a connection, of this program or another, holds the file's write lock: asked of the
// engine's own file, which knows its locks, without reading a page. None where the engine cannot
// tell.
std::optional<bool> is_being_written(const Database& database) {
    sqlite3_file* file = nullptr;
    int locked = 0;
    if (sqlite3_file_control(database.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) !=
            SQLITE_OK ||
        file->pMethods->xCheckReservedLock(file, &locked) != SQLITE_OK)
        return std::nullopt;
    return locked != 0;
}

// The engine looks for a crash's journal only beside the name that it is given, and a write through
// one name of a file changes it under every other: so beside a second name, a hard link, a journal
// may lie that no start through this one can see, and the file be half written. Such a file is not
// read at all. A symbolic link is no second name: it leads to the one that the file has. Only a
// regular file is judged by its count of names: a folder has two at least, and is no database.
const QString& with_one_name(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return path;
    if (S_ISDIR(status.st_mode))
        throw Error("这是一个文件夹，不是数据库文件");
    if (S_ISREG(status.st_mode) && status.st_nlink > 1)
        throw Error(
            "这个数据库文件还有别的名字（硬链接），不能打开：别的名字旁边留下的日志在这里看不到，"
            "通过一个名字保存又会改动另一个名字的文件。请只给它留一个名字，或者打开它的副本");
    return path;
}

enum class Journal { none, of_a_writer, of_a_crash, of_another_state };

// Whose the journal beside the file that `database` holds open, and has read nothing of yet, is.
// A copy that writes holds the write lock until its journal is gone, so a journal that is still
// the same once the lock is seen free was left by none that writes now: by a crash, or by a write
// to another state of the file, such as a backup copied back beside it, which the engine would
// play in and leave books of neither state. A journal whose first record is page 1, as every
// Transaction leaves, tells what the file held when its write began, and so the file beside it
// holds that or the one commit after. Any other journal that no copy writes is a crash's, and so is
// one whose writer the engine cannot tell: it is not refused, but the file is checked whole.
Journal whose_journal(const Database& database) {
    const QString path = database.file_name(), journal_path = path + "-journal";
    const FirstRecord journal = first_record(journal_path);
    if (!journal.found)
        return Journal::none;
    const std::optional<bool> written = is_being_written(database);
    if (written.value_or(false) || first_record(journal_path).bytes != journal.bytes)
        return Journal::of_a_writer;
    const std::optional<quint32> file = counter_of_file(path);
    if (written.has_value() && journal.counter && file != *journal.counter &&
        file != *journal.counter + 1)
        return Journal::of_another_state;
    return Journal::of_a_crash;
}

} // namespace

bool DamageMark::exists() const {
    return QFile::exists(path_);
}

void DamageMark::set(const QString& found) const {
    QFile mark(path_);
    if (mark.open(QIODevice::WriteOnly))
        mark.write(found.toUtf8());
}

void DamageMark::clear() const {
    QFile::remove(path_);
}

StartCheck::StartCheck(const QString& path) : database_(with_one_name(path)) {
    const Journal journal = whose_journal(database_);
    if (journal == Journal::of_another_state) {
        const QString name = QFileInfo(database_.file_name()).fileName() + "-journal";
        throw Error(QString("旁边的%1不是这个文件的日志。请删除%1，或者把它所属的数据库文件放回来")
                        .arg(name));
    }
    crash_journal_found_ = journal == Journal::of_a_crash;
}

void StartCheck::look_for_damage(const std::function<void()>& probe) const {
    const QString path = database_.file_name();
    const DamageMark mark(path);
    const bool marked = mark.exists();
    const char* check = crash_journal_found_ || marked                    ? "integrity_check(1)"
                        : QFileInfo(path).size() <= quickly_checked_bytes ? "quick_check(1)"
                                                                          : nullptr;
    try {
        if (const QString answer = check ? database_.pragma(check) : "ok"; answer != "ok") {
            mark.set(answer);
            throw Error("数据库文件已损坏");
        }
        probe();
    } catch (const DatabaseError& error) {
        if (error.damaged)
            mark.set(error.reason());
        throw;
    }
    if (marked)
        mark.clear();
}

} // namespace tallora
