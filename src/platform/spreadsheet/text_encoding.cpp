#include "platform/spreadsheet/text_encoding.h"

#include "platform/core/text.h"

#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <array>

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

constexpr quint8 unheard_of = 10;

// How rare a character is in a shop's lists, by its bytes in code page 936: the code page puts
// the common characters first. What it lacks, and what it leaves for private use, is rarer still.
quint8 rarity(uchar lead, uchar trail) {
    if (trail < 0xA1)
        return lead >= 0xA1 && lead <= 0xA7 ? unheard_of : 6; // private, or those added later
    if (lead == 0xA1 || lead == 0xA3 || (lead >= 0xB0 && lead <= 0xD7))
        return 4; // punctuation, full-width letters and the 3755 most common characters
    if (lead <= 0xA9 || (lead >= 0xD8 && lead <= 0xF7))
        return 5; // other signs and alphabets, and the less common characters
    return unheard_of;
}

// Of every UTF-16 unit; a character beyond them is two halves, each unheard of.
const std::array<quint8, 0x10000>& rarities() {
    static const std::array<quint8, 0x10000> table = [] {
        std::array<quint8, 0x10000> table;
        table.fill(unheard_of);
        std::fill_n(table.begin(), 0x80, 0);
        QString characters;
        for (char16_t c = 0x80; c != 0; ++c)
            if (!QChar::isSurrogate(c))
                characters.append(QChar(c));
        // In GB18030 a character is one byte, or two, or four with a digit second.
        const QByteArray bytes = to_gbk(characters);
        for (qsizetype at = 0; const QChar c : characters) {
            const bool two =
                uchar(bytes[at]) >= 0x80 && (bytes[at + 1] < '0' || bytes[at + 1] > '9');
            if (two)
                table[c.unicode()] = rarity(bytes[at], bytes[at + 1]);
            at += uchar(bytes[at]) < 0x80 ? 1 : two ? 2 : 4;
        }
        return table;
    }();
    return table;
}

// Some Chinese in code page 936 is also valid UTF-8: 茅台 reads as an accented e and 小票 as two
// letters of different alphabets. Such letters and signs count as common only where they make a
// western word or a measure.
int rarity(const QString& reading) {
    static const QRegularExpression western_word_or_measure(
        R"(\b[A-Za-z]+[à-öø-ÿ][a-z]|\b[A-Za-z]+[a-z][à-öø-ÿ]|[0-9][°µ]|m[²³]|[±Φø][0-9]|)"
        R"([\x{391}-\x{3C9}]{3,}|[\x{410}-\x{44F}]{3,})");
    int sum = 0;
    qsizetype at = 0;
    const auto add_up_to = [&](qsizetype end) {
        for (; at < end; ++at)
            sum += rarities()[reading[at].unicode()];
    };
    for (auto words = western_word_or_measure.globalMatch(reading); words.hasNext();) {
        const QRegularExpressionMatch word = words.next();
        add_up_to(word.capturedStart());
        at = word.capturedEnd();
    }
    add_up_to(reading.size());
    return sum;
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
        if (QString reading = QString::fromUtf8(file.sliced(3)); !reading.contains(lost))
            return reading;
    if (file.startsWith("\xFF\xFE"))
        return from_utf16(file.sliced(2), QSysInfo::LittleEndian);
    if (file.startsWith("\xFE\xFF"))
        return from_utf16(file.sliced(2), QSysInfo::BigEndian);
    if (std::ranges::count(file, '\0') > 1)
        for (const auto order : {QSysInfo::LittleEndian, QSysInfo::BigEndian})
            if (QString reading = from_utf16(file, order); keeps_separators(file, reading))
                return reading;
    if (std::ranges::all_of(file, [](char byte) { return uchar(byte) < 0x80; }))
        return QString::fromLatin1(file);
    // The line break brings out a character cut short at the end, which would vanish unseen.
    const QString gbk = from_gbk(with_euro_respelled(file).append('\n'));
    const QString utf8 = QString::fromUtf8(file);
    const bool utf8_valid = !utf8.contains(lost), gbk_valid = !gbk.contains(lost);
    // UTF-8 only where it is valid throughout. Where both are, or neither, the reading with the
    // more common characters wins, so that a file spoilt in one place is refused at that place.
    if (utf8_valid == gbk_valid ? rarity(utf8) < rarity(gbk) : utf8_valid)
        return utf8;
    return gbk;
}

bool is_text(QStringView text) {
    return text.isValidUtf16() && std::ranges::none_of(text, [](QChar c) {
               return c == lost || (c < u' ' && !is_separator(c));
           });
}

} // namespace tallora
