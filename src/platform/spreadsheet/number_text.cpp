/*
 * Converts between doubles and plain decimal text. number_text first tries the shortest exact
 * form, and where that is too long rounded_text builds one from the 15 digits and the point
 * position that significant_digits supplies. plain_number goes the other way, from text as a cell
 * shows it: it peels off sign, currency and percent sign, then moves the point within the
 * characters, so the shown digits never pass through a double.
 */
#include "platform/spreadsheet/number_text.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace tallora {
namespace {

constexpr int digits_kept = 15;

// The point goes by whole_digits once the trailing zeros are gone: 0.05 gives "5" and -1, so
// "0.05"; 1200 gives "12" and 4, so the resize pads it to "1200". Zero is dealt with before this
// call, since it would lose all its digits here.
QString rounded_text(double number) {
    auto [text, whole_digits] = significant_digits(number);
    while (text.endsWith(u'0'))
        text.chop(1);

    if (whole_digits <= 0)
        text.prepend("0." + QString(-whole_digits, u'0'));
    else if (whole_digits < text.size())
        text.insert(whole_digits, u'.');
    else
        text.resize(whole_digits, u'0');
    return number < 0 ? u'-' + text : text;
}

bool is_currency(QChar c) {
    return c.category() == QChar::Symbol_Currency;
}

// "12.5" as a percentage: "0.125".
QString hundredth_of(const QString& digits) {
    const qsizetype point = digits.indexOf(u'.');
    // Padding to three digits leaves one before the point once two have moved behind it: "5"
    // becomes "005", then "0.05".
    QString whole = (point < 0 ? digits : digits.first(point)).rightJustified(3, u'0');
    const QString fraction = whole.right(2) + (point < 0 ? QString() : digits.sliced(point + 1));
    whole.chop(2);
    return whole + u'.' + fraction;
}

// "1.5E+03" written out: "1500". The point moves in the text, so that nothing is lost on the way.
QString without_exponent(QStringView mantissa, int exponent) {
    const qsizetype point = mantissa.indexOf(u'.');
    QString digits = mantissa.toString().remove(u'.');
    qsizetype whole = (point < 0 ? mantissa.size() : point) + exponent;
    // A point that falls before the first digit needs zeros: "1.5" with -3 gives whole = -2, so
    // three zeros make "00015" and the point after the first gives "0.0015".
    if (whole <= 0) {
        digits.prepend(QString(-whole + 1, u'0'));
        whole = 1;
    }
    if (whole >= digits.size())
        return digits + QString(whole - digits.size(), u'0');
    return digits.insert(whole, u'.');
}

} // namespace

QString plain_number(const QString& shown) {
    QStringView text = QStringView(shown).trimmed();
    bool negative = text.size() > 1 && text.startsWith(u'(') && text.endsWith(u')');
    if (negative)
        text = text.sliced(1, text.size() - 2).trimmed();
    // Runs before and after the currency, so that both "-¥5" and "¥-5" are read. A second minus
    // stays in the text, which then matches no pattern and comes back as shown.
    const auto take_sign = [&] {
        if (!negative && text.startsWith(u'-')) {
            negative = true;
            text = text.sliced(1).trimmed();
        }
    };
    take_sign();
    const bool currency_first = !text.isEmpty() && is_currency(text.front());
    if (currency_first)
        text = text.sliced(1).trimmed();
    take_sign();
    const bool percent = text.endsWith(u'%');
    if (percent)
        text = text.chopped(1).trimmed();
    if (!currency_first && !text.isEmpty() && is_currency(text.back()))
        text = text.chopped(1).trimmed();

    // An accounting format shows 0 as a dash, with or without its currency.
    if (text.isEmpty() && negative && !percent && !shown.contains(u'('))
        return QStringLiteral("0");
    // Commas must part groups of three, so "1,23" comes back unchanged. The pattern also matches
    // an empty text and a lone point, which is why both are ruled out before it is tried.
    static const QRegularExpression number(R"(^([0-9]{1,3}(,[0-9]{3})*|[0-9]*)(\.[0-9]*)?$)");
    // Three exponent digits at most keep the zeros that without_exponent adds below a thousand.
    static const QRegularExpression scientific(R"(^([0-9]+(\.[0-9]*)?)[Ee]([+-]?[0-9]{1,3})$)");
    QString digits;
    if (const auto match = scientific.match(text); match.hasMatch())
        digits = without_exponent(match.capturedView(1), match.capturedView(3).toInt());
    else if (!text.isEmpty() && text != u"." && number.match(text).hasMatch())
        digits = text.toString().remove(u',');
    else
        return shown;
    if (percent)
        digits = hundredth_of(digits);
    return negative ? u'-' + digits : digits;
}

std::pair<QString, int> significant_digits(double number) {
    char buffer[32]; // d.dddddddddddddde+ddd
    char* const end = std::to_chars(buffer, std::end(buffer) - 1, std::abs(number),
                                    std::chars_format::scientific, digits_kept - 1)
                          .ptr;
    *end = '\0';
    // Copying the first digit over the point makes the 15 digits contiguous: 1234.5, written
    // "1.23450000000000e+03", gives "123450000000000". The exponent's sign stands at digits_kept +
    // 2, and 3 + 1 makes four whole digits. This layout needs a finite number.
    buffer[1] = buffer[0];
    return {QString::fromLatin1(buffer + 1, digits_kept), std::atoi(buffer + digits_kept + 2) + 1};
}

QString number_text(double number) {
    if (!std::isfinite(number))
        return "#NUM!";
    if (number == 0) // of either sign
        return QStringLiteral("0");
    // The shortest exact form is quicker to find, and nearly always short enough.
    char buffer[digits_kept];
    // Whatever fits the 15 characters, sign and point included, has no more than 15 digits and
    // needs no rounding. 0.1 + 0.2 is too long, fails here and goes to rounded_text.
    const auto [end, error] =
        std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed);
    return error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : rounded_text(number);
}

} // namespace tallora
