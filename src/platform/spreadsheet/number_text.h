#pragma once

#include <QString>

namespace tallora {

// A cell's number to the 15 significant digits that a spreadsheet keeps, without exponent or
// trailing zeros: 0.1 + 0.2 is "0.3", and a phone number is its digits.
QString number_text(double number);

} // namespace tallora
