#pragma once

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/spreadsheet/reading.h"
#include "support/printers.h"

#include <QTemporaryFile>

namespace tallora {

// Each row as "line:field|field".
using Rows = std::vector<QString>;
using Reader = void (*)(const QString& path, const RowSink& sink);

class ScratchFile : public QTemporaryFile {
public:
    explicit ScratchFile(const QByteArray& bytes) {
        EXPECT_TRUE(open() && write(bytes) == bytes.size() && flush());
    }
};

inline QByteArray fixture(const QString& name) {
    return read_file(TESTS_DIR "/platform/spreadsheet/fixtures/" + name, 1 << 20);
}

inline Rows rows_of(const QByteArray& bytes, Reader read = read_workbook) {
    Rows rows;
    read(ScratchFile(bytes).fileName(), [&](int line, const QStringList& fields) {
        rows.push_back(QString::number(line) + u':' + fields.join(u'|'));
    });
    return rows;
}

// Why the file is refused, or "" if it is not.
inline std::string refusal_of(const QByteArray& bytes, Reader read = read_workbook) {
    try {
        rows_of(bytes, read);
        return "";
    } catch (const Error& error) {
        return error.what();
    }
}

} // namespace tallora
