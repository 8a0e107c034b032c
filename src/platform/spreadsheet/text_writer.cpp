/*
 * Quotes and joins the fields as characters and encodes the finished line last, so a doubled quote
 * or a tab can never fall inside a two-byte character.
 */
#include "platform/spreadsheet/text_writer.h"

#include "platform/spreadsheet/text_encoding.h"

#include <algorithm>

namespace tallora {

QByteArray text_line(const QStringList& fields) {
    const auto needs_quotes = [](QChar c) { return is_separator(c) || c == u'"'; };
    QStringList written = fields;
    for (QString& field : written)
        if (std::ranges::any_of(std::as_const(field), needs_quotes))
            field = u'"' + field.replace(u'"', "\"\"") + u'"';
    return encode_text(written.join(u'\t')) + "\r\n";
}

} // namespace tallora
