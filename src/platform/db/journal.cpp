#include "platform/db/journal.h"

#include <QFile>
#include <QtEndian>
#include <optional>

namespace tallora {
namespace {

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

// The journal's header and the head of its first record, which are all that a new journal changes
// at once; and the change counter of page 1 as that record holds it. None for a journal whose
// header is not a valid one, or whose first record is another page.
struct FirstRecord {
    QByteArray bytes;
    std::optional<quint32> counter;
};

FirstRecord first_record(const QString& path) {
    QFile journal(path);
    if (!journal.open(QIODevice::ReadOnly))
        return {};
    const QByteArray header = journal.read(header_bytes);
    if (header.size() < header_bytes || !header.startsWith(journal_magic))
        return {.bytes = header};
    const quint32 sector = big_endian(header, 20), page = big_endian(header, 24);
    if (!power_of_two_within(sector, 32, 65536) || !power_of_two_within(page, 512, 65536))
        return {.bytes = header};
    const QByteArray record = read_at(journal, sector, 4 + counter_at + 4);
    if (record.size() < 4 + counter_at + 4 || big_endian(record, 0) != 1)
        return {.bytes = header + record};
    return {.bytes = header + record, .counter = big_endian(record, 4 + counter_at)};
}

std::optional<quint32> counter_of_file(const QString& path) {
    QFile file(path);
    const QByteArray bytes =
        file.open(QIODevice::ReadOnly) ? read_at(file, counter_at, 4) : QByteArray();
    return bytes.size() == 4 ? std::optional(big_endian(bytes, 0)) : std::nullopt;
}

} // namespace

bool journal_of_another_state(const Database& database) {
    const QString path = database.file_name(), journal_path = path + "-journal";
    const FirstRecord journal = first_record(journal_path);
    if (!journal.counter)
        return false;
    const std::optional<quint32> file = counter_of_file(path);
    if (file == *journal.counter || file == *journal.counter + 1)
        return false;
    // A copy that writes holds the write lock until its journal is gone, so a journal that is still
    // the same once the lock is seen free was left by none that writes now.
    return !database.is_being_written() && first_record(journal_path).bytes == journal.bytes;
}

} // namespace tallora
