#pragma once

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/spreadsheet/reading.h"
#include "support/printers.h"

#include <QTemporaryFile>
#include <fstream>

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

inline RowSink collect(Rows& rows) {
    return [&rows](int line, const QStringList& fields) {
        rows.push_back(QString::number(line) + u':' + fields.join(u'|'));
    };
}

inline Rows rows_of(const QByteArray& bytes, Reader read = read_workbook) {
    Rows rows;
    read(ScratchFile(bytes).fileName(), collect(rows));
    return rows;
}

// Read into columns of which `numbers` marks those that take numbers.
inline Rows plain_rows_of(const QByteArray& bytes, const std::vector<bool>& numbers,
                          bool as_text = false) {
    Rows rows;
    const ScratchFile file(bytes);
    if (as_text)
        read_text_table(file.fileName(), collect(rows), numbers);
    else
        read_workbook(file.fileName(), collect(rows), numbers);
    return rows;
}

// Of address space, so that an allocation shows even if it is never touched.
inline long peak_mebibytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word && word != "VmPeak:";) {
    }
    long kibibytes = 0;
    EXPECT_TRUE(status >> kibibytes);
    return kibibytes / 1024;
}

// Why the file at the path is refused, or "" if it is not.
inline std::string refusal_at(const QString& path, Reader read = read_workbook) {
    try {
        Rows rows;
        read(path, collect(rows));
        return "";
    } catch (const Error& error) {
        return error.what();
    }
}

inline std::string refusal_of(const QByteArray& bytes, Reader read = read_workbook) {
    return refusal_at(ScratchFile(bytes).fileName(), read);
}

} // namespace tallora
