/*
 * Turns the text of a formula into nested closures and runs them against a Scope. The parser cuts
 * the source into tokens; its grammar methods take them from the front and return a closure for
 * what they read. Syntax errors and unknown names therefore show at construction, while evaluation
 * only calls the closures, which read cells, sums and page numbers from the Scope they are given.
 */
#include "platform/core/expression.h"

#include "platform/core/amount_in_words.h"
#include "platform/core/error.h"

#include <QRegularExpression>

namespace tallora {
namespace {

using Formula = Expression::Formula;

constexpr int deepest_nesting = 32;

Amount number(const Value& value) {
    // The whole number is taken as millionths and multiplied by a million, so that one too large
    // for a Decimal throws instead of wrapping.
    if (const auto* whole = value.as<qint64>())
        return Decimal::from_millionths(*whole) * Decimal(int(Decimal::scale));
    if (value.as<QString>())
        throw Error("文字不能参与计算");
    return value.amount();
}

bool is_true(const Value& value) {
    return number(value).value_or(0) != 0;
}

// A sign is made of the orders it accepts: "<=" holds for < and =, while "<>" holds for < and >
// and so fails on equality.
Value compare(const QString& sign, std::strong_ordering order) {
    return int(sign.contains(order < 0 ? u'<' : order > 0 ? u'>' : u'='));
}

Value apply(const QString& sign, const Value& left, const Value& right) {
    const bool texts = left.as<QString>() || right.as<QString>();
    // Joining comes before the test for empty values, so a text plus an empty value is the text
    // alone.
    if (texts && sign == "+") {
        const QString joined = left.text() + right.text();
        if (joined.size() > Expression::longest_text)
            throw Error("文字太长");
        return joined;
    }
    if (left.empty() || right.empty())
        return {};
    // One text is enough for both sides to be compared as texts, where "10" comes before "9".
    if (!QStringView(u"+-*/").contains(sign))
        return compare(sign, texts ? left.text().compare(right.text()) <=> 0
                                   : *number(left) <=> *number(right));
    const Decimal a = *number(left);
    const Decimal b = *number(right);
    return sign == "+" ? a + b : sign == "-" ? a - b : sign == "*" ? a * b : a / b;
}

Formula constant(const Value& value) {
    return [value](const Scope&) { return value; };
}

Formula operation(const QString& sign, Formula left, Formula right) {
    return [sign, left = std::move(left), right = std::move(right)](const Scope& scope) {
        return apply(sign, left(scope), right(scope));
    };
}

// Recursive descent, straight to the closures that do the work.
class Parser {
public:
    Parser(const QString& source, const Expression::ColumnFinder& find_column)
        : find_column_(find_column) {
        // Quoted texts come first so that blanks and signs inside them stay in one token. The last
        // alternative takes any other single character: a sign, or an unclosed quote that the
        // parser then refuses.
        static const QRegularExpression token(R"('[^']*'|"[^"]*"|[\w.]+|<>|<=|>=|\S)",
                                              QRegularExpression::UseUnicodePropertiesOption);
        for (const QRegularExpressionMatch& match : token.globalMatch(source))
            tokens_ << match.captured();
    }

    Formula whole() {
        Formula formula = operations();
        if (!tokens_.isEmpty())
            throw Error("表达式中多了 " + tokens_.first());
        return formula;
    }

private:
    QString take() {
        if (tokens_.isEmpty())
            throw Error("表达式不完整");
        return tokens_.takeFirst();
    }

    bool accept(const QString& token) {
        // value(0) is an empty text once the tokens have run out, so nothing matches then.
        const bool found = tokens_.value(0).toLower() == token;
        if (found)
            take();
        return found;
    }

    void expect(const QString& token) {
        if (!accept(token))
            throw Error("表达式中缺少 " + token);
    }

    // Higher levels bind tighter, so 1 + 2 * 3 reads 2 * 3 as the right side of the sum. The loop
    // groups signs of one level to the left: 7 - 2 - 1 is 4.
    Formula operations(size_t level = 0) {
        static const QStringList signs[] = {
            {"=", "<>", "<", "<=", ">", ">="}, {"+", "-"}, {"*", "/"}};
        if (level == std::size(signs))
            return operand();
        Formula left = operations(level + 1);
        while (signs[level].contains(tokens_.value(0))) {
            const QString sign = take();
            left = operation(sign, std::move(left), operations(level + 1));
        }
        return left;
    }

    Formula operations_before(const QString& end) {
        Formula formula = operations();
        expect(end);
        return formula;
    }

    Formula operand() {
        // Brackets, minus signs and function arguments each nest another operand(). An Error ends
        // the whole parse, so depth_ need not be restored then.
        if (++depth_ > deepest_nesting)
            throw Error("表达式嵌套太深");
        Formula formula = operand_from(take());
        --depth_;
        return formula;
    }

    Formula operand_from(const QString& token) {
        const QChar first = token.front();
        if (first == u'(')
            return operations_before(")");
        // Takes only the next operand, so -a * b is (0 - a) * b.
        if (first == u'-')
            return operation("-", constant(0), operand());
        if (first.isDigit() || first == u'.')
            return constant(Decimal::parse(token));
        if ((first == u'\'' || first == u'"') && token.size() > 1)
            return constant(token.sliced(1, token.size() - 2));
        if (!first.isLetter() && first != u'_')
            throw Error("表达式中多了 " + token);
        if (accept("("))
            return call(token.toLower());
        return [index = column(token)](const Scope& scope) { return scope.cell(scope.row, index); };
    }

    int column(const QString& name) const {
        const int index = find_column_(name.toLower());
        if (index < 0)
            throw Error("没有字段 " + name);
        return index;
    }

    Formula call(const QString& name) {
        if (name == "getrow")
            return counter(&Scope::row);
        if (name == "page")
            return counter(&Scope::page);
        if (name == "pagecount")
            return counter(&Scope::page_count);
        if (name == "sum" || name == "cumulativesum")
            return sum(name != "sum");
        if (name == "isnull")
            return [tested = operations_before(")")](const Scope& scope) {
                return Value(int(tested(scope).empty()));
            };
        if (name == "f_get_amount")
            return [argument = operations_before(")")](const Scope& scope) {
                const Amount amount = number(argument(scope));
                return amount ? Value(f_get_amount(*amount)) : Value();
            };
        if (name != "if")
            throw Error("没有函数 " + name);
        std::array parts{operations_before(","), operations_before(","), operations_before(")")};
        return [parts = std::move(parts)](const Scope& scope) {
            // Only the chosen part runs, so if(b = 0, 0, a / b) does not divide by 0. An empty
            // condition picks the last part.
            return parts[is_true(parts[0](scope)) ? 1 : 2](scope);
        };
    }

    Formula counter(int Scope::*field) {
        expect(")");
        return [field](const Scope& scope) { return Value(scope.*field); };
    }

    // Of a column only: sums within sums could be made to take for ever.
    Formula sum(bool cumulative) {
        const int index = column(take());
        bool of_page = false;
        if (accept("for") && !accept("all")) {
            expect("page");
            of_page = true;
        }
        expect(")");
        return [=](const Scope& scope) {
            // With rows 11 to 20 on the page and row 13 reached, sum(qty for page) adds rows 11 to
            // 20, cumulativesum(qty for page) 11 to 13 and cumulativesum(qty) 1 to 13. A range
            // without rows yields an empty value, not 0.
            const int first = of_page ? scope.first_on_page : 1;
            const int last = cumulative ? scope.last_reached
                             : of_page  ? scope.last_on_page
                                        : scope.row_count;
            return last < first ? Value() : scope.sum(index, first, last);
        };
    }

    // A reference is enough because the parser is gone once whole() returns; the closures keep
    // column indexes, not the finder.
    const Expression::ColumnFinder& find_column_;
    QStringList tokens_;
    int depth_ = 0;
};

} // namespace

Expression::Expression(const QString& source, const ColumnFinder& find_column) : source_(source) {
    // This also limits chains such as 1+1+1, which nest one closure per sign without adding to
    // depth_.
    if (source.size() > longest_text)
        throw Error("表达式太长");
    formula_ = std::make_shared<Formula>(Parser(source, find_column).whole());
}

bool Expression::holds(const Scope& scope) const {
    // An empty result counts as false; a text throws Error.
    return is_true(evaluate(scope));
}

} // namespace tallora
