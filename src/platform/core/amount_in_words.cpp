/*
 * Splits a rounded sum into yuan, jiao and fen and spells each part, the yuan by recursion over
 * the units and the others as one numeral each.
 */
#include "platform/core/amount_in_words.h"

namespace tallora {
namespace {

QString numeral(qint64 digit) {
    return QStringView(u"零壹贰叁肆伍陆柒捌玖")[digit];
}

// For a number above 0. A run of zeros between two digits is one 零.
QString whole_in_words(qint64 number) {
    constexpr std::pair<qint64, char16_t> units[] = {
        {100'000'000, u'亿'}, {10'000, u'万'}, {1000, u'仟'}, {100, u'佰'}, {10, u'拾'}};
    for (const auto& [size, unit] : units) {
        if (number < size)
            continue;
        const QString head = whole_in_words(number / size) + unit;
        const qint64 rest = number % size;
        // The 零 stands for skipped places: 20500 leaves 500 after 贰万, less than 1000, and gives
        // 贰万零伍佰. A rest of 0 stops here, or 100 would end in 零.
        return rest == 0 ? head : head + (rest < size / 10 ? "零" : "") + whole_in_words(rest);
    }
    return numeral(number);
}

} // namespace

QString f_get_amount(Decimal amount) {
    const qint64 all_fen = qAbs(amount.rounded(2).millionths()) / (Decimal::scale / 100);
    if (all_fen == 0)
        return "零元整";
    const qint64 yuan = all_fen / 100;
    const qint64 jiao = all_fen / 10 % 10;
    const qint64 fen = all_fen % 10;

    QString words = amount < 0 ? "负" : "";
    if (yuan > 0)
        words += whole_in_words(yuan) + "元";
    // 1.05 has no jiao between yuan and fen and becomes 壹元零伍分; 0.05 has no yuan either and is just
    // 伍分.
    if (jiao > 0)
        words += numeral(jiao) + "角";
    else if (yuan > 0 && fen > 0)
        words += "零";
    return words + (fen > 0 ? numeral(fen) + "分" : "整");
}

} // namespace tallora
