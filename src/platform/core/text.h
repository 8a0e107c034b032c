#pragma once

#include <QDate>
#include <QString>

namespace tallora {

// Removes the blank, U+0020, from both ends. Tabs and full-width spaces are content.
QString trim(QStringView text);

// The number of characters, as the database counts them: one for a surrogate pair.
qsizetype character_count(QStringView text);

// Code page 936. Written as GB18030, which is the same bytes wherever that code page has the
// character, and loses none where it has not.
QByteArray to_gbk(QStringView text);
QString from_gbk(QByteArrayView bytes);

// "yyyy-mm-dd". Reading passes over a time of day; what is no date gives an invalid one.
QString day_text(QDate day);
QDate parse_day(QStringView text);

// A day typed as "2024-3-5" or "20240305", spelled in full; any other text as it is.
QString spell_out_day(const QString& typed);

// The first moment of a day, as dates are stored.
QString stored_date(QDate day);

} // namespace tallora
