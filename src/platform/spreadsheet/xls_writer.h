#pragma once

#include "platform/core/value.h"
#include "platform/spreadsheet/record_writer.h"

#include <QByteArrayList>
#include <vector>

namespace tallora {

// Makes an Excel 97-2003 workbook of one table. Rows that a sheet has no room for go on in a
// further one, and the captions head each.
class XlsWriter {
public:
    struct Column {
        QString caption;
        int width = 100;       // pixels
        QString number_format; // as a spreadsheet spells it, "#,##0.00"; empty for General
        // Other columns are formatted as text, so that what is typed into them stays as typed.
        bool is_number = false;
    };

    // Throws Error if there are more columns than a sheet has.
    explicit XlsWriter(std::vector<Column> columns);

    // At most one cell for each column. Numbers are written as numbers, texts as texts, and the
    // rest not at all. A number whose entry in `number_formats` is not empty shows under that
    // format rather than its column's. Throws Error if a text is too long for a cell.
    void add_row(const std::vector<Value>& cells, const QStringList& number_formats = {});

    // The whole file. The writer is spent afterwards.
    QByteArray finish();

private:
    void start_sheet();
    void end_sheet();
    void add_text(quint16 column, quint16 style, const QString& text);
    void add_number(quint16 column, double number, const QString& number_format);

    std::vector<Column> columns_;
    QStringList cell_formats_; // those of single numbers, a style each after the columns' styles
    SharedStrings strings_;
    QByteArrayList sheets_;      // those that are ended
    QByteArray sheet_;           // the one being filled
    qsizetype row_count_at_ = 0; // where that sheet says how many rows it has
    int row_ = 0;                // the next in that sheet
};

} // namespace tallora
