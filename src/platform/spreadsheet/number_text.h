#pragma once

#include <QString>
#include <utility>

namespace tallora {

// A cell's number to the 15 significant digits that a spreadsheet keeps, without exponent or
// trailing zeros: 0.1 + 0.2 is "0.3", and a phone number is its digits.
QString number_text(double number);

// A number as a spreadsheet shows it under a format, "¥1,234.50", "-¥5", "15%", "(5.00)", "1.5E+03"
// or an accounting zero "¥ -", written plainly as a workbook's column of numbers takes it:
// "1234.50", "-5", "0.15", "-5.00", "1500", "0". Any other text comes back as it is.
QString plain_number(const QString& shown);

// The 15 significant digits of a number's size, and how many of them come before the point: none or
// fewer for a number below 0.1, more than 15 for one of 16 whole digits or more.
std::pair<QString, int> significant_digits(double number);

} // namespace tallora
