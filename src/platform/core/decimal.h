#pragma once

#include <QString>
#include <compare>
#include <optional>

namespace tallora {

// An exact number with six decimal places, up to some nine million million. Products and quotients
// round half away from zero. Overflow and division by zero throw Error.
class Decimal {
public:
    static constexpr int places = 6;
    static constexpr qint64 scale = 1'000'000;

    constexpr Decimal(int whole = 0) : millionths_(whole * scale) {}
    Decimal(double) = delete;

    static constexpr Decimal from_millionths(qint64 millionths) {
        Decimal number;
        number.millionths_ = millionths;
        return number;
    }

    // Reads "-1,234.5": blanks around it, a sign and thousands separators are optional; a seventh
    // place rounds. Throws Error on anything else.
    static Decimal parse(QStringView text);

    constexpr qint64 millionths() const { return millionths_; }
    Decimal rounded(int kept_places) const;

    // The shortest text that parses to this number: "-1234.5".
    QString to_string() const;

    friend auto operator<=>(Decimal, Decimal) = default;
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    friend Decimal operator/(Decimal a, Decimal b);
    Decimal operator-() const { return Decimal() - *this; }
    Decimal& operator+=(Decimal other) { return *this = *this + other; }

private:
    qint64 millionths_;
};

// A number that may be empty, which is not the same as 0.
using Amount = std::optional<Decimal>;

// The product rounded once, half away from zero, to `kept_places`; empty when either factor is.
Amount times(Amount a, Amount b, int kept_places = Decimal::places);

// What `part` of `whole` comes to of `value`, value x part / whole, rounded once, half away from
// zero, to `kept_places`.
Decimal share(Decimal value, Decimal part, Decimal whole, int kept_places);

} // namespace tallora
