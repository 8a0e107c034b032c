#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <algorithm>
#include <bit>
#include <vector>

namespace tallora {

// A compound file laid out sector by sector, for the containers that no writer at hand makes:
// sectors of 4096 bytes, a directory far into a large file, a chain that leads back to itself.
// Sectors are numbered in the order that they are put. After them come the tables, which give each
// sector's successor, and then the index sectors, which list the tables past the header's 109.
class Sectors {
public:
    static constexpr quint32 none = 0xFFFF'FFFF; // a free sector, or no entry
    static constexpr quint32 end_of_chain = 0xFFFF'FFFE;

    explicit Sectors(int size) : size_(size) {}

    // Puts the bytes in sectors of their own, each chained to the next, and returns the first.
    quint32 put(const QByteArray& bytes) {
        const auto first = quint32(next_.size());
        for (qsizetype at = 0; at < bytes.size(); at += size_) {
            body_ += bytes.mid(at, size_).leftJustified(size_, '\0');
            next_.push_back(quint32(next_.size()) + 1);
        }
        next_.back() = end_of_chain;
        return first;
    }

    // Sectors that hold nothing, so that what is put next lies further on.
    void leave_free(qsizetype count) {
        body_.append(count * size_, '\0');
        next_.insert(next_.end(), count, none);
    }

    void link(quint32 sector, quint32 next) { next_[sector] = next; }

    // The whole file, whose directory starts at `directory`.
    QByteArray file(quint32 directory) const {
        enum Header {
            minor_version = 0x18,
            major_version = 0x1A,
            byte_order = 0x1C,
            sector_shift = 0x1E,
            small_sector_shift = 0x20,
            table_count = 0x2C,
            first_directory = 0x30,
            small_stream_cutoff = 0x38,
            first_small_table = 0x3C,
            first_index = 0x44,
            index_count = 0x48,
            first_tables = 0x4C
        };
        constexpr quint32 table_sector = 0xFFFF'FFFD, index_sector = 0xFFFF'FFFC;
        constexpr qsizetype tables_in_header = 109;
        const qsizetype words = size_ / 4, per_index = words - 1, content = qsizetype(next_.size());
        qsizetype tables = 0, indexes = 0;
        while (tables * words < content + tables + indexes) {
            ++tables;
            indexes =
                (std::max<qsizetype>(tables - tables_in_header, 0) + per_index - 1) / per_index;
        }
        std::vector<quint32> next = next_;
        next.resize(content + tables, table_sector);
        next.resize(content + tables + indexes, index_sector);
        next.resize(tables * words, none);
        // Each index sector ends in the number of the next.
        std::vector<quint32> index(indexes * words, none);
        for (qsizetype table = tables_in_header; table < tables; ++table) {
            const qsizetype place = table - tables_in_header;
            index[place / per_index * words + place % per_index] = quint32(content + table);
        }
        for (qsizetype sector = 0; sector < indexes; ++sector)
            index[sector * words + per_index] =
                sector + 1 < indexes ? quint32(content + tables + sector + 1) : end_of_chain;

        QByteArray header(size_, '\0');
        const auto put_half = [&](int offset, quint16 half) {
            qToLittleEndian(half, header.data() + offset);
        };
        const auto put_word = [&](int offset, quint32 word) {
            qToLittleEndian(word, header.data() + offset);
        };
        header.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
        put_half(minor_version, 0x3E);
        put_half(major_version, size_ == 512 ? 3 : 4);
        put_half(byte_order, 0xFFFE);
        put_half(sector_shift, quint16(std::countr_zero(quint32(size_))));
        put_half(small_sector_shift, 6);
        put_word(table_count, quint32(tables));
        put_word(first_directory, directory);
        put_word(small_stream_cutoff, 4096);
        put_word(first_small_table, end_of_chain);
        put_word(first_index, indexes ? quint32(content + tables) : end_of_chain);
        put_word(index_count, quint32(indexes));
        for (qsizetype table = 0; table < tables_in_header; ++table)
            put_word(first_tables + table * 4, table < tables ? quint32(content + table) : none);
        return header + body_ + bytes_of(next) + bytes_of(index);
    }

private:
    static QByteArray bytes_of(const std::vector<quint32>& words) {
        if (words.empty())
            return {};
        QByteArray bytes(qsizetype(words.size()) * 4, '\0');
        qToLittleEndian<quint32>(words.data(), qsizetype(words.size()), bytes.data());
        return bytes;
    }

    int size_;
    QByteArray body_;
    std::vector<quint32> next_; // of each sector put
};

// An entry of a directory: a storage, which holds the entries from `child` on, a stream, whose
// bytes start at sector `start`, or the root.
struct Entry {
    enum Kind : quint8 { storage = 1, stream = 2, root = 5 };
    QString name;
    Kind kind = storage;
    quint32 child = Sectors::none;
    quint32 start = Sectors::end_of_chain;
    quint32 size = 0;

    QByteArray bytes() const {
        enum Field {
            name_size = 0x40,
            kind_field = 0x42,
            colour = 0x43,
            left_sibling = 0x44,
            right_sibling = 0x48,
            first_child = 0x4C,
            first_sector = 0x74,
            stream_size = 0x78,
            entry_size = 0x80
        };
        QByteArray entry(entry_size, '\0');
        const auto put_word = [&](int offset, quint32 word) {
            qToLittleEndian(word, entry.data() + offset);
        };
        if (!name.isEmpty()) {
            const QString spelt = name + QChar(0);
            entry.replace(
                0, spelt.size() * 2,
                QByteArray(reinterpret_cast<const char*>(spelt.utf16()), spelt.size() * 2));
            qToLittleEndian(quint16(spelt.size() * 2), entry.data() + name_size);
        }
        entry[kind_field] = char(kind);
        entry[colour] = 1; // black, as a tree of one entry is
        put_word(left_sibling, Sectors::none);
        put_word(right_sibling, Sectors::none);
        put_word(first_child, child);
        put_word(first_sector, start);
        put_word(stream_size, size);
        return entry;
    }
};

} // namespace tallora
