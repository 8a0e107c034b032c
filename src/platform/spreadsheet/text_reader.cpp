#include "platform/spreadsheet/text_reader.h"

#include "platform/spreadsheet/biff.h"
#include "platform/spreadsheet/number_text.h"
#include "platform/spreadsheet/text_encoding.h"

#include <algorithm>

namespace tallora {
namespace {

// The length of the quoted field that the text starts with, or 0. Quotes count only where they
// enclose a whole field and those inside are doubled; any other is an inch mark or the like.
qsizetype quoted_length(QStringView text) {
    if (!text.startsWith(u'"'))
        return 0;
    for (qsizetype at = 1; (at = text.indexOf(u'"', at) + 1) > 0; ++at) {
        if (at == text.size() || is_separator(text[at]))
            return at;
        if (text[at] != u'"')
            break;
    }
    return 0;
}

// Takes the first field off the text, and adds the line breaks within it to `line`.
QString take_field(QStringView& text, int& line) {
    if (const qsizetype length = quoted_length(text)) {
        const QStringView inside = text.sliced(1, length - 2);
        text = text.sliced(length);
        line += inside.count(u'\n') + inside.count(u'\r') - inside.count(u"\r\n");
        return inside.toString().replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    const QStringView field(text.begin(), std::ranges::find_if(text, is_separator));
    text = text.sliced(field.size());
    return field.toString();
}

bool take(QStringView& text, QChar c) {
    const bool found = text.startsWith(c);
    text = text.sliced(found);
    return found;
}

} // namespace

void read_text_rows(QStringView text, const RowSink& sink, const std::vector<bool>& numbers) {
    // The mark that DOS put after the last line, and some programs still do.
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u'\r' || text[end - 1] == u'\n'))
        --end;
    if (end > 0 && text[end - 1] == u'\x1A')
        text = text.first(end - 1);
    QStringList fields;
    for (int line = 1; !text.empty(); ++line, fields.clear()) {
        const int first_line = line;
        for (int column = 0; column == 0 || take(text, u'\t'); ++column) {
            QString field = take_field(text, line);
            if (!is_text(field))
                throw Error(
                    QString("第%1行第%2列含有无法识别的字符").arg(first_line).arg(column + 1));
            if (!field.isEmpty() && column < biff::most_columns) {
                fields.resize(column);
                const bool number = size_t(column) < numbers.size() && numbers[column];
                fields.append(number ? plain_number(field) : std::move(field));
            }
        }
        take(text, u'\r');
        take(text, u'\n');
        if (!fields.empty())
            sink(first_line, fields);
    }
}

} // namespace tallora
