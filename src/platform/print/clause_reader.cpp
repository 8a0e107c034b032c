/*
 * Reads clauses by moving one position, at_, forward through the text. next() looks for a name
 * with an opening bracket and hands what follows to attributes().
 */
#include "platform/print/clause_reader.h"

#include "platform/core/error.h"

namespace tallora {

std::optional<Clause> ClauseReader::next() {
    while (more()) {
        // Set after more() has passed the blanks, so line() gives the clause's own line.
        start_ = at_;
        if (accept(u')'))
            throw Error("多了右括号");
        // A stray sign must be consumed here: word() stops before it, and the loop would never
        // move on.
        if (accept(u'='))
            continue;
        const QString name = word_or_quoted().toLower();
        if (accept(u'('))
            return Clause{name, attributes()};
    }
    return {};
}

QHash<QString, QString> ClauseReader::attributes() {
    QHash<QString, QString> attributes;
    // Only names at depth 1 count: a=1 (b=2) c=3 keeps a and c. A repeated name keeps its last
    // value.
    for (int depth = 1; depth > 0;) {
        if (!more())
            throw Error("缺少右括号");
        if (accept(u'(')) {
            ++depth;
        } else if (accept(u')')) {
            --depth;
        } else {
            const QString name = word_or_quoted().toLower();
            if (accept(u'=') && depth == 1)
                attributes[name] = word_or_quoted();
        }
    }
    return attributes;
}

bool ClauseReader::more() {
    while (at_ < text_.size() && text_[at_].isSpace())
        ++at_;
    return at_ < text_.size();
}

bool ClauseReader::accept(QChar sign) {
    const bool found = more() && text_[at_] == sign;
    at_ += found;
    return found;
}

QString ClauseReader::word() {
    const qsizetype from = at_;
    while (at_ < text_.size() && !text_[at_].isSpace() &&
           !QStringView(u"()=\"").contains(text_[at_]))
        ++at_;
    return text_.sliced(from, at_ - from).toString();
}

QString ClauseReader::word_or_quoted() {
    if (!accept(u'"'))
        return word();
    // A doubled quote stands for one: "a""b" gives a"b. The loop's ++at_ steps over the second.
    for (QString value;; ++at_) {
        const qsizetype end = text_.indexOf(u'"', at_);
        if (end < 0)
            throw Error("缺少后引号");
        value += text_.sliced(at_, end - at_);
        at_ = end + 1;
        if (!text_.sliced(at_).startsWith(u'"'))
            return value;
        value += u'"';
    }
}

QString quoted(QString value) {
    return u'"' + value.replace("\"", "\"\"") + u'"';
}

} // namespace tallora
