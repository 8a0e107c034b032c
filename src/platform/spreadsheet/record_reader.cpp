/*
 * Walks a stream record by record and joins fields that run on into continuations. next() sets
 * body_ to one record's contents and rest_ to what follows; the field readers eat body_ and call
 * continue_record() when it runs out. Readers that share a ReadRecords report each record to it,
 * which stops one from entering bytes that another has read. next() has to come before the first
 * field, as body_ starts empty.
 */
#include "platform/spreadsheet/record_reader.h"

#include <algorithm>
#include <limits>

namespace tallora {

void ReadRecords::take(qsizetype walk, qsizetype start, qsizetype end) {
    // A walk goes on where its last record ended, so only the walk after it can stand in its way.
    if (last_ != walks_.end() && last_->first == walk && last_->second == start && end <= next_) {
        last_->second = end;
        return;
    }
    // The walks lie apart, so only the last that begins before `end` can reach into the record.
    if (auto before = walks_.lower_bound(end);
        before != walks_.begin() && (--before)->second > start)
        throw damaged_file();
    // Keeping the iterator and the start of the following walk lets this walk's next record take
    // the short way above, without a search.
    last_ = walks_.insert_or_assign(walk, end).first;
    const auto after = std::next(last_);
    next_ = after == walks_.end() ? std::numeric_limits<qsizetype>::max() : after->first;
}

// Ends are exclusive: a walk from 100 to 300 holds 299 but not 300.
bool ReadRecords::holds(qsizetype offset) const {
    const auto after = walks_.upper_bound(offset);
    return after != walks_.begin() && std::prev(after)->second > offset;
}

RecordReader::RecordReader(QByteArrayView stream, qsizetype offset, ReadRecords* read)
    : rest_(stream), stream_(stream.data()), walk_(offset), read_(read) {
    take(rest_, offset);
}

Record RecordReader::next() {
    const char* header = take(rest_, 4).data();
    body_ = take(rest_, qFromLittleEndian<quint16>(header + 2));
    // The header counts too, so a record with 10 bytes of contents takes 14.
    if (read_)
        read_->take(walk_, header - stream_, rest_.data() - stream_);
    return Record(qFromLittleEndian<quint16>(header));
}

QString RecordReader::read_string() {
    const qsizetype length = read<quint16>();
    quint8 flags = read<quint8>();
    // The sizes of runs and phonetic guide stand before the characters, their data after them;
    // hence both are kept for the skip at the end. Three runs make 12 bytes.
    const qsizetype run_bytes = flags & biff::rich ? 4 * read<quint16>() : 0;
    const qsizetype phonetic_bytes = flags & biff::phonetic ? read<quint32>() : 0;
    QString text = read_characters(length, flags);
    skip(run_bytes + phonetic_bytes);
    return text;
}

QString RecordReader::read_short_string() {
    // Read in its own statement, because the order in which a call's arguments are evaluated is
    // not fixed.
    const qsizetype length = read<quint8>();
    return read_characters(length, read<quint8>());
}

QString RecordReader::read_characters(qsizetype length, quint8 flags) {
    QString text(length, Qt::Uninitialized);
    for (qsizetype done = 0; done < length;) {
        // Each continuation says afresh how wide its characters are.
        if (body_.empty())
            flags = read<quint8>();
        const int width = flags & biff::wide ? 2 : 1;
        // Rounded up, so that a wide character cut off by the record's end asks for a byte too
        // many and throws: 5 bytes left give 3 characters, or 6 bytes.
        const qsizetype count = std::min(length - done, (body_.size() + width - 1) / width);
        const QByteArrayView bytes = take(body_, count * width);
        if (flags & biff::wide)
            qFromLittleEndian<char16_t>(bytes.data(), count, text.data() + done);
        else
            std::ranges::transform(bytes, text.data() + done, QChar::fromLatin1);
        done += count;
    }
    return text;
}

void RecordReader::skip(qsizetype count) {
    // Continuations crossed here have no width byte to set apart, unlike those within characters.
    while (count > body_.size()) {
        count -= body_.size();
        continue_record();
    }
    take(body_, count);
}

// Looks at the next record's type without reading it.
bool RecordReader::at_end() const {
    return body_.empty() && (rest_.size() < 2 || Record(qFromLittleEndian<quint16>(rest_.data())) !=
                                                     Record::continuation);
}

void RecordReader::continue_record() {
    // The record has been consumed even if it is of another type, so whoever may be at the end
    // asks at_end() first.
    if (next() != Record::continuation)
        throw damaged_file();
}

} // namespace tallora
