#pragma once

#include "platform/spreadsheet/biff.h"

#include <QtEndian>
#include <map>
#include <utility>

namespace tallora {

// What the readers of one stream have read, so that none reads a record twice: the sheets that a
// workbook lists may share their records, or begin among another's.
class ReadRecords {
public:
    ReadRecords() = default;
    ReadRecords(const ReadRecords&) = delete; // it points into its own map
    ReadRecords& operator=(const ReadRecords&) = delete;

    // Takes the bytes from `start` to `end` for the walk that began at `walk`, or throws Error if
    // another walk has read any of them.
    void take(qsizetype walk, qsizetype start, qsizetype end);

    // Whether a walk has read the byte at `offset`.
    bool holds(qsizetype offset) const;

private:
    std::map<qsizetype, qsizetype> walks_; // where each began, and how far it has come
    std::map<qsizetype, qsizetype>::iterator last_ = walks_.end(); // the walk that took last
    qsizetype next_ = 0;                                           // where the walk after it begins
};

// Walks the records of a workbook stream and the fields of each. A record goes on through the
// continuations that follow it. Whatever would lead past its end, or the stream's, or to a record
// that `read` holds, throws Error.
class RecordReader {
public:
    RecordReader(QByteArrayView stream, qsizetype offset, ReadRecords* read = nullptr);

    // Moves to the next record, passing over what is left of this one.
    Record next();

    template <typename Number>
    Number read() {
        if (body_.empty())
            continue_record();
        return qFromLittleEndian<Number>(take(body_, sizeof(Number)).data());
    }

    // The characters of a string, without its formatting and phonetic guide.
    QString read_string();

    // Those of a string whose length is a single byte, and which has neither.
    QString read_short_string();

    void skip(qsizetype count);

    // The bytes left before the next record or continuation.
    qsizetype left() const { return body_.size(); }
    bool at_end() const;

private:
    static QByteArrayView take(QByteArrayView& bytes, qsizetype count) {
        if (count > bytes.size())
            throw damaged_file();
        return std::exchange(bytes, bytes.sliced(count)).first(count);
    }

    void continue_record();
    QString read_characters(qsizetype length, quint8 flags);

    QByteArrayView body_;
    QByteArrayView rest_;
    const char* stream_;
    qsizetype walk_;
    ReadRecords* read_;
};

} // namespace tallora
