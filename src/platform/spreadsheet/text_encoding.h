#pragma once

#include <QString>

namespace tallora {

// What ends a field: a tab or a line break.
inline bool is_separator(QChar c) {
    return c == u'\t' || c == u'\r' || c == u'\n';
}

// A text file's characters, whether it is in code page 936, UTF-8 or UTF-16, with a byte order mark
// or without. Bytes that make no character become something that `is_text` refuses.
QString decode_text(QByteArrayView file);

// The text in code page 936: GB18030, but for the euro sign, which is the single byte 0x80.
QByteArray encode_text(const QString& text);

// False if there is a control character other than a tab or line break, half a surrogate pair, or
// the mark of a character lost in decoding.
bool is_text(QStringView text);

} // namespace tallora
