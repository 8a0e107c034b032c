#include "platform/spreadsheet/number_text.h"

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

} // namespace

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
