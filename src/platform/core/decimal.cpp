/*
 * Does decimal arithmetic on counts of millionths held in 64 bits. The operators work out their
 * result in 128 bits, round products and quotients with divide_rounding(), and pass the outcome
 * through checked(), which throws if it no longer fits. parse() and to_string() convert between
 * such numbers and text.
 */
#include "platform/core/decimal.h"

#include "platform/core/error.h"

#include <algorithm>
#include <limits>

namespace tallora {
namespace {

using Wide = __int128;

// The range is symmetric, so every number can be negated.
Decimal checked(Wide millionths) {
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    if (millionths > limit || millionths < -limit)
        throw Error("数值太大");
    return Decimal::from_millionths(static_cast<qint64>(millionths));
}

// Moving the dividend half a divisor away from zero makes the truncating division round: -5 / 2
// becomes -6 / 2 = -3.
Wide divide_rounding(Wide dividend, Wide divisor) {
    const Wide half = (divisor < 0 ? -divisor : divisor) / 2;
    return (dividend < 0 ? dividend - half : dividend + half) / divisor;
}

// The millionths in one unit of the last place kept.
Wide unit_of(int kept_places) {
    Wide unit = 1;
    for (int place = kept_places; place < Decimal::places; ++place)
        unit *= 10;
    return unit;
}

bool is_digit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Separators, where there are any, stand before every third digit: "1,5" is not fifteen.
bool is_whole_number(QStringView text) {
    const bool grouped = text.contains(u',');
    for (qsizetype i = 0; i < text.size(); ++i) {
        // In "1,234" the separator belongs at index 1, four characters from the end. A comma in
        // first place is refused; an empty text passes, so that ".5" can be read.
        const bool separator_place = grouped && (text.size() - i) % 4 == 0;
        if (separator_place ? i == 0 || text[i] != u',' : !is_digit(text[i]))
            return false;
    }
    return true;
}

} // namespace

Decimal Decimal::parse(QStringView text) {
    text = text.trimmed();
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        text = text.sliced(1);
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.first(point);
    const QStringView fraction = point < 0 ? QStringView() : text.sliced(point + 1);
    if ((whole.empty() && fraction.empty()) || !is_whole_number(whole) ||
        !std::ranges::all_of(fraction, is_digit))
        throw Error("不是有效的数字");

    qint64 digits = 0;
    // Each digit goes through checked(), so a number that is too long throws before it can wrap.
    // The zeros that fill up the six places count too: "1.5" becomes 1500000.
    const auto append = [&](QChar digit) {
        digits = checked(Wide(digits) * 10 + (digit.unicode() - u'0')).millionths_;
    };
    for (const QChar c : whole)
        if (c != u',')
            append(c);
    for (int i = 0; i < places; ++i)
        append(i < fraction.size() ? fraction[i] : u'0');
    // Rounds the size before the sign is put back, so that negative numbers also round away from
    // zero.
    const Wide size = Wide(digits) + (fraction.size() > places && fraction[places] >= u'5');
    return checked(negative ? -size : size);
}

Decimal Decimal::rounded(int kept_places) const {
    const Wide unit = unit_of(kept_places);
    return checked(divide_rounding(millionths_, unit) * unit);
}

QString Decimal::to_string() const {
    // At least seven digits leave one before the point: 5 millionths become 0000005, then
    // 0.000005.
    QString text = QString::number(qAbs(millionths_)).rightJustified(places + 1, u'0');
    text.insert(text.size() - places, u'.');
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return millionths_ < 0 ? u'-' + text : text;
}

Decimal operator+(Decimal a, Decimal b) {
    return checked(Wide(a.millionths_) + b.millionths_);
}

Decimal operator-(Decimal a, Decimal b) {
    return checked(Wide(a.millionths_) - b.millionths_);
}

Decimal operator*(Decimal a, Decimal b) {
    return checked(divide_rounding(Wide(a.millionths_) * b.millionths_, Decimal::scale));
}

Decimal operator/(Decimal a, Decimal b) {
    if (b == 0)
        throw Error("除数不能为0");
    return checked(divide_rounding(Wide(a.millionths_) * Decimal::scale, b.millionths_));
}

Amount times(Amount a, Amount b, int kept_places) {
    if (!a || !b)
        return std::nullopt;
    const Wide unit = unit_of(kept_places);
    const Wide product = Wide(a->millionths()) * b->millionths();
    // Rounding to six places first could tip the result: 0.889999 x 0.5 is 0.4449995, which gives
    // 0.44 at two places, but 0.45 by way of 0.445.
    return checked(divide_rounding(product, Decimal::scale * unit) * unit);
}

Decimal share(Decimal value, Decimal part, Decimal whole, int kept_places) {
    if (whole == 0)
        throw Error("除数不能为0");
    const Wide unit = unit_of(kept_places);
    // Multiplying before dividing loses nothing on the way: 30000 x 1 / 3 is 10000, while 1 / 3
    // taken first as 0.333333 would give 9999.99.
    const Wide product = Wide(value.millionths()) * part.millionths();
    return checked(divide_rounding(product, whole.millionths() * unit) * unit);
}

} // namespace tallora
