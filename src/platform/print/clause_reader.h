#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace tallora {

// name(attribute=word attribute="any text" ...), with both kinds of name in lower case.
struct Clause {
    QString name;
    QHash<QString, QString> attributes;
};

// Splits a layout's text into clauses, in one pass and without recursion. It passes over words
// between clauses, attributes without a value, and brackets within a clause.
class ClauseReader {
public:
    explicit ClauseReader(QStringView text) : text_(text) {}

    // Nothing at the end of the text. Throws Error on a bracket or quote without its partner.
    std::optional<Clause> next();

    // Where the clause last read, or failed on, begins.
    int line() const { return int(text_.first(start_).count(u'\n')) + 1; }

private:
    // Passes over blanks, and tells whether anything follows them.
    bool more();
    bool accept(QChar sign);
    QString word();
    QString word_or_quoted();
    QHash<QString, QString> attributes();

    QStringView text_;
    qsizetype at_ = 0;
    qsizetype start_ = 0;
};

// A value as ClauseReader reads it back.
QString quoted(QString value);

} // namespace tallora
