#pragma once

#include "platform/spreadsheet/biff.h"

#include <QHash>
#include <QStringList>
#include <QtEndian>

namespace tallora {

// Appends numbers, each as wide as its type.
template <typename... Numbers>
void append_fields(QByteArray& out, Numbers... numbers) {
    char bytes[(sizeof numbers + ...)];
    char* at = bytes;
    ((qToLittleEndian(numbers, at), at += sizeof numbers), ...);
    out.append(bytes, sizeof bytes);
}

template <typename... Numbers>
void append_record(QByteArray& out, Record type, Numbers... numbers) {
    append_fields(out, quint16(type), quint16((sizeof numbers + ... + 0)), numbers...);
}

// A string's flags and characters, which follow its length.
void append_characters(QByteArray& out, QStringView text);

// A record that ends in a string, whose length is the last of the numbers.
template <typename... Numbers>
void append_text_record(QByteArray& out, Record type, QStringView text, Numbers... numbers) {
    const qsizetype size = (sizeof numbers + ...) + 1 + 2 * text.size();
    append_fields(out, quint16(type), quint16(size), numbers...);
    append_characters(out, text);
}

// The table in which a workbook keeps each text once, for cells to refer to.
class SharedStrings {
public:
    // The text's place in the table. Throws Error if it is too long for a cell.
    quint32 add(const QString& text);

    QByteArray records() const;

private:
    QHash<QString, quint32> places_;
    QStringList texts_;
    quint32 uses_ = 0;
};

} // namespace tallora
