/*
 * Tells by a file's first bytes, not its name, how to read it, and hands its rows to the sink. A
 * compound file or bare records go to the sheet reader, zip data is refused, and the rest is
 * decoded and read as tab-separated text unless it starts like markup. The text table functions
 * skip these tests and decode whatever they get.
 */
#include "platform/spreadsheet/reading.h"

#include "platform/core/error.h"
#include "platform/core/files.h"
#include "platform/spreadsheet/biff.h"
#include "platform/spreadsheet/compound_file.h"
#include "platform/spreadsheet/text_encoding.h"
#include "platform/spreadsheet/text_reader.h"
#include "platform/spreadsheet/xls_reader.h"

#include <QRegularExpression>

namespace tallora {
namespace {

constexpr qint64 most_bytes = 128 << 20;

// Up to Excel 4 a file is bare records, and the first of them tells the version.
bool is_bare_records(QByteArrayView file) {
    // The length is given because the literal holds zero bytes: cut at the first, it would match
    // any text that begins with a tab.
    return file.startsWith(QByteArrayView("\x09\x00\x04\x00", 4)) || file.startsWith("\x09\x02") ||
           file.startsWith("\x09\x04") || file.startsWith("\x09\x08");
}

bool is_markup(const QString& text) {
    static const QRegularExpression start(
        R"(^\s*(<[?!]|<(html|head|meta|style|body|div|table|workbook)\b|MIME-Version:))",
        QRegularExpression::CaseInsensitiveOption);
    // The pattern is anchored at the start, so a tag further on in a table's text does not count.
    return text.left(1000).contains(start);
}

} // namespace

void read_workbook(const QString& path, const RowSink& sink) {
    read_workbook(path, sink, {});
}

QString read_workbook(const QString& path, const RowSink& sink, const std::vector<bool>& numbers,
                      const OtherSheetSink& others) {
    const QByteArray file = read_file(path, most_bytes);
    if (file.isEmpty())
        throw Error("文件是空的");
    if (is_compound_file(file))
        return read_active_sheet(workbook_stream(file), sink, numbers, others);
    if (is_bare_records(file))
        return read_active_sheet(file, sink, numbers, others);
    if (file.startsWith("PK\x03\x04"))
        throw other_format(".xlsx或其他压缩格式");
    const QString text = decode_text(file);
    // Tested after decoding, so that the encoding of the markup makes no difference.
    if (is_markup(text))
        throw other_format("网页(HTML)或XML格式");
    read_text_rows(text, sink, numbers);
    return {};
}

void read_text_table(const QString& path, const RowSink& sink) {
    read_text_table(path, sink, {});
}

void read_text_table(const QString& path, const RowSink& sink, const std::vector<bool>& numbers) {
    read_text_rows(decode_text(read_file(path, most_bytes)), sink, numbers);
}

} // namespace tallora
