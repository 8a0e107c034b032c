/*
 * Gathers the distinct texts of cells and writes them as one table, an sst record with
 * continuations. add() returns a text's place in order of first use, and records() writes the
 * texts in that same order, so the places hold.
 */
#include "platform/spreadsheet/record_writer.h"

namespace tallora {
namespace {

constexpr qsizetype most_record_bytes = 8224;
constexpr qsizetype most_characters = 32'767;

} // namespace

void append_characters(QByteArray& out, QStringView text) {
    append_fields(out, biff::wide);
    const qsizetype start = out.size();
    out.resize(start + 2 * text.size());
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
}

quint32 SharedStrings::add(const QString& text) {
    if (text.size() > most_characters)
        throw Error(QString("单元格的文字不能超过%1个字符").arg(most_characters));
    ++uses_;
    quint32& place = places_[text];
    // The lookup has already inserted a text that was missing, so the map being larger than the
    // list marks a new one.
    if (places_.size() > texts_.size()) {
        place = texts_.size();
        texts_.append(text);
    }
    return place;
}

QByteArray SharedStrings::records() const {
    QByteArray out;
    QByteArray body;
    const auto end_record = [&] {
        const Record type = out.isEmpty() ? Record::sst : Record::continuation;
        append_fields(out, quint16(type), quint16(body.size()));
        out.append(body);
        body.resize(0);
    };
    append_fields(body, uses_, quint32(texts_.size()));
    for (QStringView text : texts_) {
        // A string is split only if no record could hold it, and never within a character.
        if (body.size() + 3 + 2 * text.size() > most_record_bytes)
            end_record();
        append_fields(body, quint16(text.size()));
        // One byte goes to the width flag and two to each character: after the length in an empty
        // body, (8224 - 2 - 1) / 2 leaves room for 4110.
        for (qsizetype room; (room = (most_record_bytes - body.size() - 1) / 2) < text.size();) {
            // A low surrogate must not open the next record, so its high half moves there with it.
            room -= text[room].isLowSurrogate();
            append_characters(body, text.first(room));
            text = text.sliced(room);
            end_record();
        }
        append_characters(body, text);
    }
    end_record();
    return out;
}

} // namespace tallora
