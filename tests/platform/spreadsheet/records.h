#pragma once

#include "platform/spreadsheet/compound_file.h"

#include <QtEndian>
#include <vector>

namespace tallora {

// For what no writer at hand makes. Records are given as their type and their bytes in hex.
inline QByteArray records(std::initializer_list<std::pair<int, QByteArray>> list) {
    QByteArray out;
    for (const auto& [type, hex] : list) {
        const QByteArray body = QByteArray::fromHex(hex);
        out.append(type)
            .append(type >> 8)
            .append(body.size())
            .append(body.size() >> 8)
            .append(body);
    }
    return out;
}

// A sheet of `count` numbers, four to a row, each its own number.
inline QByteArray numbers_sheet(int count) {
    QByteArray sheet = records({{0x809, "0006 1000"}});
    QByteArray cell = records({{0x203, QByteArray(28, '0')}});
    for (int number = 0; number < count; ++number) {
        qToLittleEndian(quint16(number / 4), cell.data() + 4);
        qToLittleEndian(quint16(number % 4), cell.data() + 6);
        qToLittleEndian(double(number), cell.data() + 10);
        sheet += cell;
    }
    return sheet + records({{0x0A, ""}});
}

// A workbook of `sheets` end to end, whose sheet entries "S0", "S1" and so on, or entries without
// a name, point at the given places among them, the first entry being the active one.
inline QByteArray listing(const std::vector<qsizetype>& places, const QByteArray& sheets,
                          bool named = true) {
    QByteArrayList entries;
    qsizetype globals = 8 + 4;
    for (size_t entry = 0; entry < places.size(); ++entry) {
        const QByteArray name = "S" + QByteArray::number(qulonglong(entry));
        entries += QByteArray(6, '\0') + (named ? char(name.size()) + ('\0' + name) : "");
        globals += 4 + entries.back().size();
    }
    QByteArray book = records({{0x809, "0006 0500"}});
    for (size_t entry = 0; entry < places.size(); ++entry) {
        qToLittleEndian(quint32(globals + places[entry]), entries[entry].data());
        book += records({{0x85, entries[entry].toHex()}});
    }
    return compound_file({book + records({{0x0A, ""}}) + sheets});
}

} // namespace tallora
