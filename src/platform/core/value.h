#pragma once

#include "platform/core/decimal.h"

#include <QByteArray>
#include <variant>

namespace tallora {

// What a cell holds or a statement is given: nothing, a whole number, a Decimal, a text or bytes.
// Dates are texts, "yyyy-mm-dd hh:mm:ss".
class Value {
public:
    Value() = default;
    Value(int number) : held_(qint64(number)) {}
    Value(qint64 number) : held_(number) {}
    Value(Decimal number) : held_(number) {}
    Value(Amount number) : Value(number ? Value(*number) : Value()) {}
    Value(QString text) : held_(std::move(text)) {}
    Value(const char* text) : held_(QString(text)) {}
    Value(QByteArray bytes) : held_(std::move(bytes)) {}

    bool empty() const { return held_.index() == 0; }

    // Null unless the value is of that kind.
    template <typename Kind>
    const Kind* as() const {
        return std::get_if<Kind>(&held_);
    }

    // A text as it is and a number in its shortest form; "" for anything else.
    QString text() const {
        if (const auto* text = as<QString>())
            return *text;
        if (const auto* number = as<Decimal>())
            return number->to_string();
        return as<qint64>() ? QString::number(*as<qint64>()) : QString();
    }

    Amount amount() const { return as<Decimal>() ? Amount(*as<Decimal>()) : std::nullopt; }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, qint64, Decimal, QString, QByteArray> held_;
};

} // namespace tallora
