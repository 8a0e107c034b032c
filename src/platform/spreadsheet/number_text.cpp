#include "platform/spreadsheet/number_text.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>

namespace tallora {
namespace {

constexpr int digits_kept = 15;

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
    QString whole = (point < 0 ? digits : digits.first(point)).rightJustified(3, u'0');
    const QString fraction = whole.right(2) + (point < 0 ? QString() : digits.sliced(point + 1));
    whole.chop(2);
    return whole + u'.' + fraction;
}

} // namespace

QString plain_number(const QString& shown) {
    QStringView text = QStringView(shown).trimmed();
    bool negative = text.size() > 1 && text.startsWith(u'(') && text.endsWith(u')');
    if (negative)
        text = text.sliced(1, text.size() - 2).trimmed();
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

    static const QRegularExpression number(R"(^([0-9]{1,3}(,[0-9]{3})*|[0-9]*)(\.[0-9]*)?$)");
    if (text.isEmpty() || text == u"." || !number.match(text).hasMatch())
        return shown;
    QString digits = text.toString().remove(u',');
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
    const auto [end, error] =
        std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed);
    return error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : rounded_text(number);
}

} // namespace tallora
