#pragma once

#include "platform/core/decimal.h"

namespace tallora {

// How a number is shown. In a pattern such as "#,##0.00##" a comma asks for thousands separators,
// each 0 after the point is a place always shown and each # one shown where it is not zero. A
// pattern without 0 or #, such as "[general]", shows the number in its shortest form.
class Mask {
public:
    explicit Mask(QStringView pattern = {});

    // The pattern with separators and that many places.
    static QString pattern_for(int places);

    QString format(Decimal number) const;
    int places() const { return most_places_; }
    // Every number shows as many places, so that a greater size never shows a shorter text.
    bool has_fixed_places() const { return least_places_ == most_places_; }

    // What the width of a number's text depends on: its sign and how many digits it shows before
    // and after the point, as a number below `shapes`. Texts of one shape differ in digits alone.
    static constexpr int shapes = 2 * 32 * 8;
    int shape(Decimal number) const;

private:
    // The number without its sign, in units of the last place shown.
    quint64 rounded(Decimal number) const;

    bool grouped_ = false;
    int least_places_ = 0;
    int most_places_ = Decimal::places;
};

} // namespace tallora
