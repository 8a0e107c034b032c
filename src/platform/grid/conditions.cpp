/*
 * Turns a comparison against a grid column into an SQL condition: text with a "?" for each value,
 * and the values in the order of those marks. compare() takes what a user typed; it sends dates to
 * compare_day(), which works with the start and end of a day, and compares other columns through
 * the expression that shown_text() builds.
 */
#include "platform/grid/conditions.h"

#include "platform/core/error.h"

namespace tallora {
namespace {

Value anywhere(const QString& text) {
    return QString(u'%' + text + u'%');
}

// Sorts after every time of that day and before the next day.
QString end_of(const QString& day) {
    // A space and "~" sort after a space and any digit: "2024-05-01 23:59:59" < "2024-05-01 ~" <
    // "2024-05-02".
    return day + " ~";
}

// An expression for the text that a grid shows in the column.
Condition shown_text(const Column& column) {
    Condition shown{column.selected()};
    if (const List& list = column.list; list.translates()) {
        // A stored value without a row in the list falls back to itself.
        shown.sql =
            QString("coalesce((select %1 from %2 where %3 = %4), %4)")
                .arg(list.shown_column, list.definition->from, list.stored_column, shown.sql);
    } else if (!column.codes.empty()) {
        // Two codes give "case x when ? then ? when ? then ? else x end" and four values, each
        // stored text before its shown one.
        shown.sql = QString("case %1%2 else %1 end")
                        .arg(shown.sql, QString(" when ? then ?").repeated(column.codes.size()));
        for (const Choice& code : column.codes)
            shown.values.insert(shown.values.end(), {code.stored, code.shown});
    }
    return shown;
}

Condition compare_day(const QString& column, Comparison comparison, const QString& day) {
    switch (comparison) {
    case Comparison::greater:
        return {column + " > ?", {end_of(day)}};
    case Comparison::at_least:
        return from_day(column, day);
    case Comparison::less:
        return {column + " < ?", {day}};
    case Comparison::at_most:
        return until_day(column, day);
    case Comparison::unequal:
        return {column + " not between ? and ?", {day, end_of(day)}};
    default:
        return {column + " between ? and ?", {day, end_of(day)}};
    }
}

} // namespace

Condition contains(const QString& column, const QString& text) {
    return {column + " like ?", {anywhere(text)}};
}

Condition from_day(const QString& column, const QString& day) {
    return {column + " >= ?", {day}};
}

Condition until_day(const QString& column, const QString& day) {
    return {column + " <= ?", {end_of(day)}};
}

Condition compare(const Column& column, Comparison comparison, const QString& text) {
    if (comparison == Comparison::contains && column.type != Type::text)
        throw Error("数字和日期不能用“包含”比较");
    if (column.type == Type::date)
        return compare_day(column.selected(), comparison,
                           parse_value(column, text).text().left(10));

    // "is not" also finds the empty cells, which "<>" would pass over.
    constexpr const char* operators[] = {"like", "=", "is not", ">", ">=", "<", "<="};
    Condition condition = shown_text(column);
    // Indexed by Comparison, so both lists must keep one order: at_least is 4, and so is ">=".
    condition.sql += QString(" %1 ?").arg(operators[int(comparison)]);
    // Added last, since any "?" of shown_text() stand before this one.
    condition.values.push_back(column.type != Type::text            ? parse_value(column, text)
                               : comparison == Comparison::contains ? anywhere(text)
                                                                    : Value(text));
    return condition;
}

} // namespace tallora
