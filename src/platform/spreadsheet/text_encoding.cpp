#include "platform/spreadsheet/text_encoding.h"

#include "platform/core/text.h"

#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>

namespace tallora {
namespace {

constexpr QChar lost = QChar::ReplacementCharacter;

QString from_utf16(QByteArrayView bytes, QSysInfo::Endian order) {
    QString text(bytes.size() / 2, Qt::Uninitialized);
    if (order == QSysInfo::LittleEndian)
        qFromLittleEndian<char16_t>(bytes.data(), text.size(), text.data());
    else
        qFromBigEndian<char16_t>(bytes.data(), text.size(), text.data());
    return bytes.size() % 2 ? text + lost : text;
}

// Read as UTF-16, other text loses its tabs and line breaks; so does UTF-16 in the wrong order.
bool keeps_separators(QByteArrayView file, QStringView reading) {
    return 2 * std::ranges::count_if(reading, is_separator) >
           std::ranges::count_if(file, is_separator, QChar::fromLatin1);
}

// Some Chinese in code page 936 is also valid UTF-8: 茅台 reads as an accented e and 小票 as two
// letters of different alphabets. So the reading must not only be valid but make sense.
bool is_utf8(QByteArrayView file, const QString& reading) {
    qsizetype faults = 0;
    qsizetype three_byte_characters = 0;
    QChar previous;
    for (const QChar c : reading) {
        faults += c == lost && previous != lost;
        three_byte_characters += c.unicode() >= 0x800 && c != lost && !c.isSurrogate();
        previous = c;
    }
    // These, which is what Chinese is in UTF-8, seldom arise by chance. Where they outweigh the
    // faults the file is UTF-8 with a flaw, to be reported and not read as something else.
    if (faults > 0 || three_byte_characters > 0)
        return three_byte_characters >= 2 * faults;

    // No everyday character of code page 936 has such a byte.
    if (std::ranges::any_of(file, [](uchar byte) { return byte >= 0x80 && byte <= 0xA0; }))
        return true;
    static const QRegularExpression western_word_or_measure(
        R"(\b[A-Za-z]+[à-ž][a-z]|\b[A-Za-z]+[a-z][à-ž]|[0-9][°µ]|m[²³]|[±Φø][0-9])");
    return reading.contains(western_word_or_measure);
}

// Code page 936 has one character that GB18030 spells otherwise: the euro sign, a single byte.
QByteArray with_euro_respelled(QByteArrayView file) {
    QByteArray bytes;
    qsizetype copied = 0;
    for (qsizetype i = 0; i < file.size(); i += (uchar(file[i]) > 0x80 ? 2 : 1)) {
        if (uchar(file[i]) == 0x80) {
            bytes.append(file.sliced(copied, i - copied)).append("\xA2\xE3");
            copied = i + 1;
        }
    }
    return bytes.append(file.sliced(copied));
}

} // namespace

QByteArray encode_text(const QString& text) {
    QByteArrayList pieces;
    for (const QString& piece : text.split(u'€'))
        pieces << to_gbk(piece);
    return pieces.join('\x80');
}

QString decode_text(QByteArrayView file) {
    if (file.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(file.sliced(3));
    if (file.startsWith("\xFF\xFE"))
        return from_utf16(file.sliced(2), QSysInfo::LittleEndian);
    if (file.startsWith("\xFE\xFF"))
        return from_utf16(file.sliced(2), QSysInfo::BigEndian);
    if (std::ranges::count(file, '\0') > 1)
        for (const auto order : {QSysInfo::LittleEndian, QSysInfo::BigEndian})
            if (QString reading = from_utf16(file, order); keeps_separators(file, reading))
                return reading;
    if (QString reading = QString::fromUtf8(file); is_utf8(file, reading))
        return reading;
    // The line break brings out a character cut short at the end, which would vanish unseen.
    return from_gbk(with_euro_respelled(file).append('\n'));
}

bool is_text(QStringView text) {
    return text.isValidUtf16() && std::ranges::none_of(text, [](QChar c) {
               return c == lost || (c < u' ' && !is_separator(c));
           });
}

} // namespace tallora
