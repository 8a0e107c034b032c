/*
 * Reads a pattern into a least and a greatest number of decimal places and shows numbers by them,
 * working on unsigned counts of the smallest place shown. format() and shape() both start from
 * rounded(), so they agree on digits and sign.
 */
#include "platform/core/mask.h"

#include <algorithm>

namespace tallora {

Mask::Mask(QStringView pattern) {
    if (!pattern.contains(u'0') && !pattern.contains(u'#'))
        return;
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView fraction = point < 0 ? QStringView() : pattern.sliced(point + 1);
    const auto count = [&](QChar c) {
        return int(std::min<qsizetype>(fraction.count(c), Decimal::places));
    };
    grouped_ = pattern.contains(u',');
    least_places_ = count(u'0');
    most_places_ = std::min(least_places_ + count(u'#'), Decimal::places);
}

QString Mask::pattern_for(int places) {
    return places > 0 ? "#,##0." + QString(places, u'0') : "#,##0";
}

// Rounded here, unsigned, so that showing even the largest number cannot overflow.
quint64 Mask::rounded(Decimal number) const {
    quint64 unit = 1;
    for (int place = most_places_; place < Decimal::places; ++place)
        unit *= 10;
    return (quint64(qAbs(number.millionths())) + unit / 2) / unit;
}

QString Mask::format(Decimal number) const {
    const quint64 size = rounded(number);
    QString text = QString::number(size).rightJustified(most_places_ + 1, u'0');
    const qsizetype point = text.size() - most_places_;
    // With "#,##0.00##", 1234.5 arrives as 12345000, loses zeros down to two places, 123450, and
    // then becomes 1234.50 and 1,234.50.
    while (text.size() > point + least_places_ && text.endsWith(u'0'))
        text.chop(1);
    if (text.size() > point)
        text.insert(point, u'.');
    for (qsizetype at = point - 3; grouped_ && at > 0; at -= 3)
        text.insert(at, u',');
    // A number that rounds to zero loses its sign: -0.001 under "0.00" shows as 0.00.
    return number < 0 && size > 0 ? u'-' + text : text;
}

int Mask::shape(Decimal number) const {
    quint64 size = rounded(number);
    const bool negative = number < 0 && size > 0;
    int places = most_places_;
    for (; places > least_places_ && size % 10 == 0; --places)
        size /= 10;
    int digits = 1; // of `size`
    for (quint64 power = 10; digits < 20 && size >= power; power *= 10)
        ++digits;
    // Places stay below 8 and digits before the point below 32, so the three parts cannot overlap:
    // -12.5 under "0.##" gives (32 + 2) * 8 + 1 = 273.
    return (int(negative) * 32 + std::max(digits - places, 1)) * 8 + places;
}

} // namespace tallora
