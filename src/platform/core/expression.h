#pragma once

#include "platform/core/value.h"

#include <functional>
#include <memory>

namespace tallora {

// The rows that an expression is about, and where among them it stands. Rows count from 1.
struct Scope {
    std::function<Value(int row, int column)> cell;
    std::function<Decimal(int column, int first_row, int last_row)> sum;
    int row_count = 0;

    int page = 1;
    int page_count = 1;
    int first_on_page = 1;
    int last_on_page = 0;

    int row = 0;          // whose cells the column names stand for
    int last_reached = 0; // where a cumulative sum ends
};

// A formula over the columns of a row, such as "if(isnull(name), 0, qty * price)"; see
// docs/print-layouts.md. Parsed once; copies share the result.
class Expression {
public:
    static constexpr int longest_text = 1000; // of the source, and of a text that it joins

    // The index of the column of that name, given in lower case; -1 if there is none.
    using ColumnFinder = std::function<int(const QString& name)>;
    using Formula = std::function<Value(const Scope&)>;

    // Has no source, and yields nothing.
    Expression() = default;

    // Throws Error on bad syntax, an unknown name, or a source too long or too deeply nested.
    Expression(const QString& source, const ColumnFinder& find_column);

    const QString& source() const { return source_; }

    // Throws Error on overflow, division by zero and arithmetic on a text.
    Value evaluate(const Scope& scope) const { return formula_ ? (*formula_)(scope) : Value(); }

    // Whether it yields a number other than 0.
    bool holds(const Scope& scope) const;

private:
    QString source_;
    std::shared_ptr<const Formula> formula_;
};

} // namespace tallora
