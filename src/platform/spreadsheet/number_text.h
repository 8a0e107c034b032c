#pragma once

#include <QString>
#include <utility>

namespace tallora {

// A cell's number to the 15 significant digits that a spreadsheet keeps, without exponent or
// trailing zeros: 0.1 + 0.2 is "0.3", and a phone number is its digits.
QString number_text(double number);

// The 15 significant digits of a number's size, and how many of them come before the point: none or
// fewer for a number below 0.1, more than 15 for one of 16 whole digits or more.
std::pair<QString, int> significant_digits(double number);

} // namespace tallora
