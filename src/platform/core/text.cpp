/*
 * Trims and counts text, converts it to and from GB18030 bytes, and turns days into text and back.
 */
#include "platform/core/text.h"

#include <QRegularExpression>
#include <QStringConverter>
#include <algorithm>

namespace tallora {

QString trim(QStringView text) {
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text.toString();
}

qsizetype character_count(QStringView text) {
    return std::ranges::count_if(text, [](QChar c) { return !c.isLowSurrogate(); });
}

QByteArray to_gbk(QStringView text) {
    return QStringEncoder("GB18030", QStringConverter::Flag::Stateless)(text);
}

QString from_gbk(QByteArrayView bytes) {
    return QStringDecoder("GB18030", QStringConverter::Flag::Stateless)(bytes);
}

QString day_text(QDate day) {
    return day.toString(Qt::ISODate);
}

QDate parse_day(QStringView text) {
    // The date takes up the first ten characters, so "2024-03-05 00:00:00" reads as 2024-03-05.
    return QDate::fromString(text.left(10), Qt::ISODate);
}

QString spell_out_day(const QString& typed) {
    // The branch reset (?| numbers the groups of both forms alike, so month and day are parts 2
    // and 3 either way, and "2024-3-5" and "20240305" both give 2024-03-05. The calendar is not
    // consulted: "2024-13-40" comes out as it is.
    static const QRegularExpression day(R"(^(\d{4})(?|-(\d\d?)-(\d\d?)|(\d\d)(\d\d))$)");
    const QRegularExpressionMatch parts = day.match(typed.trimmed());
    const auto padded = [&](int part) {
        return u'-' + parts.captured(part).rightJustified(2, u'0');
    };
    return parts.hasMatch() ? parts.captured(1) + padded(2) + padded(3) : typed;
}

QString stored_date(QDate day) {
    return day_text(day) + " 00:00:00";
}

} // namespace tallora
