#pragma once

#include "platform/grid/grid.h"

namespace tallora {

// A column that contains the text, in which % and _ are wildcards.
Condition contains(const QString& column, const QString& text);

// A date column from the start of a day, or to its end. The day is compared as text, so it need not
// be a real one.
Condition from_day(const QString& column, const QString& day);
Condition until_day(const QString& column, const QString& day);

enum class Comparison { contains, equal, unequal, greater, at_least, less, at_most };

// Compares a column with what the user typed, as the grid shows it: a partner by its name, a code
// by its text. Throws Error if the text does not suit the column.
Condition compare(const Column& column, Comparison comparison, const QString& text);

} // namespace tallora
