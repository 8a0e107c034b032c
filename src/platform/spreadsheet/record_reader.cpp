#include "platform/spreadsheet/record_reader.h"

#include <algorithm>

namespace tallora {

RecordReader::RecordReader(QByteArrayView stream, qsizetype offset) : rest_(stream) {
    take(rest_, offset);
}

Record RecordReader::next() {
    const char* header = take(rest_, 4).data();
    body_ = take(rest_, qFromLittleEndian<quint16>(header + 2));
    return Record(qFromLittleEndian<quint16>(header));
}

QString RecordReader::read_string() {
    const qsizetype length = read<quint16>();
    quint8 flags = read<quint8>();
    const qsizetype run_bytes = flags & biff::rich ? 4 * read<quint16>() : 0;
    const qsizetype phonetic_bytes = flags & biff::phonetic ? read<quint32>() : 0;
    QString text = read_characters(length, flags);
    skip(run_bytes + phonetic_bytes);
    return text;
}

QString RecordReader::read_short_string() {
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
    while (count > body_.size()) {
        count -= body_.size();
        continue_record();
    }
    take(body_, count);
}

bool RecordReader::at_end() const {
    return body_.empty() && RecordReader(*this).next() != Record::continuation;
}

void RecordReader::continue_record() {
    if (next() != Record::continuation)
        throw damaged_file();
}

} // namespace tallora
