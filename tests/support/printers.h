/*
 * Gives the test library PrintTo overloads, each in the namespace of its type so that
 * argument-dependent lookup finds it, and a literal suffix for decimals.
 */
#pragma once

#include "platform/core/value.h"

#include <QRect>
#include <gmock/gmock.h>
#include <ostream>

// GoogleTest and GoogleMock, taught to print our values in a failed expectation.

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QRect& box, std::ostream* out) {
    *out << "QRect(" << box.x() << ", " << box.y() << ", " << box.width() << ", " << box.height()
         << ')';
}

inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << 'x' << size.height();
}

namespace tallora {

inline void PrintTo(Decimal number, std::ostream* out) {
    *out << number.to_string().toStdString();
}

inline void PrintTo(const Value& value, std::ostream* out) {
    *out << (value.empty() ? "(empty)" : value.text().toStdString());
}

inline Decimal operator""_d(const char* digits) {
    // The operator receives the literal's characters, so 0.10_d parses "0.10" and never passes
    // through a binary floating-point number.
    return Decimal::parse(QString(digits));
}

} // namespace tallora
