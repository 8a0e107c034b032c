#pragma once

#include "platform/spreadsheet/biff.h"

#include <QtEndian>
#include <utility>

namespace tallora {

// Walks the records of a workbook stream and the fields of each. A record goes on through the
// continuations that follow it. Whatever would lead past its end, or the stream's, throws Error.
class RecordReader {
public:
    RecordReader(QByteArrayView stream, qsizetype offset);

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
};

} // namespace tallora
