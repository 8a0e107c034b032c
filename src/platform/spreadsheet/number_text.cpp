#include "platform/spreadsheet/number_text.h"

#include <charconv>
#include <cmath>
#include <string>

namespace tallora {
namespace {

constexpr int significant_digits = 15;

QString rounded_text(double number) {
    char buffer[32]; // d.dddddddddddddde+dd
    char* const end = std::to_chars(buffer, std::end(buffer), std::abs(number),
                                    std::chars_format::scientific, significant_digits - 1)
                          .ptr;
    const int whole_digits = std::stoi(std::string(buffer + significant_digits + 2, end)) + 1;
    buffer[1] = buffer[0];
    QString text = QString::fromLatin1(buffer + 1, significant_digits);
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

QString number_text(double number) {
    if (!std::isfinite(number))
        return "#NUM!";
    if (number == 0) // of either sign
        return QStringLiteral("0");
    // The shortest exact form is quicker to find, and nearly always short enough.
    char buffer[significant_digits];
    const auto [end, error] =
        std::to_chars(buffer, std::end(buffer), number, std::chars_format::fixed);
    return error == std::errc() ? QString::fromLatin1(buffer, end - buffer) : rounded_text(number);
}

} // namespace tallora
