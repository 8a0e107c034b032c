/*
 * Writes rows into a workbook that grows from its sheets outwards. The constructor opens a sheet,
 * add_row appends cell records and opens another sheet when one is full, and finish closes the
 * last sheet and only then builds the globals that go in front. Cells therefore name strings,
 * styles and formats by numbers whose records come later, so the numbering here and the order in
 * append_styles must agree. finish has to be the last call, since it moves the sheets and strings
 * out.
 */
#include "platform/spreadsheet/xls_writer.h"

#include "platform/spreadsheet/compound_file.h"

#include <algorithm>
#include <limits>

namespace tallora {
namespace {

// A workbook's styles by number. The format itself claims those up to the general one; after the
// captions' comes one for each column.
constexpr quint16 general_style = 15;
constexpr quint16 caption_style = 16;
// Formats of single cells continue this numbering after the columns. With three columns, those
// take styles 17 to 19 and the first cell format is column_style(3), which is 20.
constexpr quint16 column_style(size_t column) {
    return caption_style + 1 + column;
}

constexpr quint16 plain_font = 0;
constexpr quint16 bold_font = 1;

constexpr quint16 general_format = 0;
constexpr quint16 text_format = 49;
constexpr quint16 first_own_format = 164;

void append_bof(QByteArray& out, quint16 kind) {
    constexpr quint16 build = 3515, year = 1996;
    constexpr quint32 history = 0, lowest_version = 6;
    append_record(out, Record::bof, biff::version, kind, build, year, history, lowest_version);
}

void append_window(QByteArray& out) {
    constexpr quint16 corner = 0, width = 16'000, height = 9'000, scroll_bars_and_tabs = 0x38;
    constexpr quint16 active_tab = 0, first_tab = 0, selected_tabs = 1, tab_share = 600;
    append_record(out, Record::window1, corner, corner, width, height, scroll_bars_and_tabs,
                  active_tab, first_tab, selected_tabs, tab_share);
}

// Readers expect four at least.
void append_fonts(QByteArray& out) {
    constexpr QStringView name = u"宋体";
    constexpr quint16 ten_points = 200, upright = 0, automatic_colour = 0x7FFF;
    constexpr quint8 chinese = 134;
    for (quint16 font = 0; font < 4; ++font) {
        // A font's number is its position among these records, so the second one written is
        // bold_font.
        const quint16 weight = font == bold_font ? 700 : 400;
        append_text_record(out, Record::font, name, ten_points, upright, automatic_colour, weight,
                           quint32(0), chinese, quint8(0), quint8(name.size()));
    }
}

void append_style(QByteArray& out, quint16 font, quint16 format, bool for_cells = true) {
    const quint16 kind = for_cells ? 0x0001 : 0xFFF5;
    const quint8 own_font_and_format = for_cells ? 0x0C : 0;
    constexpr quint8 at_bottom = 0x20;
    constexpr quint64 no_borders = 0;
    constexpr quint16 default_colours = 0x20C0;
    append_record(out, Record::xf, font, format, kind, at_bottom, quint16(0), own_font_and_format,
                  no_borders, default_colours);
}

// A style's number is the count of xf records before it. These must come out as sixteen fixed
// styles, the captions', one for each column, then one for each cell format, or cells already
// written would point to the wrong style.
void append_styles(QByteArray& out, const std::vector<XlsWriter::Column>& columns,
                   const QStringList& cell_formats) {
    QHash<QString, quint16> formats{{"", general_format}};
    const auto add_format = [&](const QString& pattern) {
        if (!formats.contains(pattern)) {
            // The empty pattern, entered beforehand for General, takes up one place, hence the
            // minus one: the first own pattern gets 164, the next 165. A pattern that several
            // columns or cells share is written once.
            const quint16 format = first_own_format + formats.size() - 1;
            formats.insert(pattern, format);
            append_text_record(out, Record::format, pattern, format, quint16(pattern.size()));
        }
    };
    for (const auto& column : columns)
        add_format(column.number_format);
    for (const QString& pattern : cell_formats)
        add_format(pattern);
    for (quint16 style = 0; style <= general_style; ++style)
        append_style(out, plain_font, general_format, style == general_style);
    append_style(out, bold_font, general_format);
    for (const auto& column : columns)
        append_style(out, plain_font,
                     column.is_number ? formats[column.number_format] : text_format);
    for (const QString& pattern : cell_formats)
        append_style(out, plain_font, formats[pattern]);
    constexpr quint16 built_in = 0x8000;
    constexpr quint8 normal = 0, no_level = 0xFF;
    append_record(out, Record::style, built_in, normal, no_level);
}

// Up to 2^53 millionths both terms of the quotient are exact, so that it rounds once; beyond, the
// decimal text does.
double nearest_double(Decimal amount) {
    constexpr qint64 exact = qint64(1) << std::numeric_limits<double>::digits;
    return qAbs(amount.millionths()) <= exact ? double(amount.millionths()) / Decimal::scale
                                              : amount.to_string().toDouble();
}

// Names each sheet and says where in the stream it starts.
QByteArray sheet_list(const QByteArrayList& sheets, quint32 offset) {
    constexpr quint16 visible_worksheet = 0;
    QByteArray out;
    for (int number = 1; const QByteArray& sheet : sheets) {
        const QString name = QString("工作表%1").arg(number++);
        append_text_record(out, Record::bound_sheet, name, offset, visible_worksheet,
                           quint8(name.size()));
        // Each sheet starts where the one before ends, so the sheets must follow one another in
        // this order without gaps.
        offset += sheet.size();
    }
    return out;
}

} // namespace

XlsWriter::XlsWriter(std::vector<Column> columns) : columns_(std::move(columns)) {
    // Checked before the first sheet is begun, as that writes a record for each column.
    if (columns_.size() > biff::most_columns)
        throw Error(QString("工作表不能超过%1列").arg(biff::most_columns));
    start_sheet();
}

// Cells beyond the declared columns are dropped, and a value of no kind handled here leaves its
// cell blank, but the row still counts.
void XlsWriter::add_row(const std::vector<Value>& cells, const QStringList& number_formats) {
    // row_ includes the caption row, so a sheet takes one row of data fewer than most_rows.
    // Checking on arrival of the next row avoids a trailing sheet with captions alone.
    if (row_ == biff::most_rows) {
        end_sheet();
        start_sheet();
    }
    for (quint16 column = 0; column < std::min(cells.size(), columns_.size()); ++column) {
        const Value& cell = cells[column];
        const QString format = column < number_formats.size() ? number_formats[column] : "";
        if (const auto* text = cell.as<QString>())
            add_text(column, column_style(column), *text);
        else if (const auto* number = cell.as<Decimal>())
            add_number(column, nearest_double(*number), format);
        else if (const auto* whole = cell.as<qint64>())
            add_number(column, *whole, format);
    }
    ++row_;
}

QByteArray XlsWriter::finish() {
    end_sheet();

    constexpr quint16 utf16 = 1200;
    QByteArray head;
    append_bof(head, biff::globals);
    append_record(head, Record::code_page, utf16);
    append_window(head);
    append_fonts(head);
    append_styles(head, columns_, cell_formats_);

    QByteArray tail = std::exchange(strings_, {}).records();
    append_record(tail, Record::eof);

    // The list comes before the sheets, so their offsets depend on its own size.
    head.append(sheet_list(sheets_, head.size() + sheet_list(sheets_, 0).size() + tail.size()));
    // The offsets assume the order head, tail, sheets. With 1000 bytes of head, a list of 40 and a
    // tail of 200, the first sheet starts at 1240. Measuring the list with offset 0 works because
    // an offset takes four bytes whatever its value.
    sheets_.prepend(std::move(tail));
    sheets_.prepend(std::move(head));
    return compound_file(std::move(sheets_));
}

void XlsWriter::start_sheet() {
    append_bof(sheet_, biff::worksheet);
    for (quint16 column = 0; column < columns_.size(); ++column) {
        // In 256ths of a digit, which is some 7 pixels wide.
        const quint16 width = std::clamp(columns_[column].width * 256 / 7, 0, 255 * 256);
        append_record(sheet_, Record::col_info, column, column, width, column_style(column),
                      quint32(0));
    }
    constexpr quint32 first_row = 0, row_count = 0;
    constexpr quint16 first_column = 0;
    // The row count is unknown until the sheet ends, so its position is kept for end_sheet to fill
    // in: past the record's four bytes of type and size and the first row's four.
    row_count_at_ = sheet_.size() + 4 + sizeof first_row;
    append_record(sheet_, Record::dimensions, first_row, row_count, first_column,
                  quint16(columns_.size()), quint16(0));

    row_ = 0;
    for (quint16 column = 0; column < columns_.size(); ++column)
        add_text(column, caption_style, columns_[column].caption);
    ++row_;
}

void XlsWriter::end_sheet() {
    qToLittleEndian<quint32>(row_, sheet_.data() + row_count_at_);
    constexpr quint16 usual_view = 0x00B6, active = 0x0600;
    constexpr quint32 top_left = 0, grid_colour = 64;
    // Only the first sheet finds the list empty, and it is the one that append_window names as the
    // active tab.
    const quint16 view = sheets_.empty() ? usual_view | active : usual_view;
    append_record(sheet_, Record::window2, view, top_left, grid_colour, quint64(0));
    append_record(sheet_, Record::eof);
    // Leaves sheet_ empty, which start_sheet relies on, since row_count_at_ is a position within
    // the current sheet alone.
    sheets_.append(std::exchange(sheet_, {}));
}

// Empty text writes no record. Text that strings_ refuses throws before any of its cell's record
// is appended.
void XlsWriter::add_text(quint16 column, quint16 style, const QString& text) {
    if (!text.isEmpty())
        append_record(sheet_, Record::label_sst, quint16(row_), column, style, strings_.add(text));
}

void XlsWriter::add_number(quint16 column, double number, const QString& number_format) {
    // A number in a text column gets the general style rather than the column's text format; a
    // format of the cell's own overrides either.
    quint16 style = columns_[column].is_number ? column_style(column) : general_style;
    if (!number_format.isEmpty()) {
        qsizetype own = cell_formats_.indexOf(number_format);
        if (own < 0) {
            own = cell_formats_.size();
            cell_formats_.append(number_format);
        }
        // The place in cell_formats_ fixes the style number, so that list may only grow at its
        // end.
        style = column_style(columns_.size() + own);
    }
    append_record(sheet_, Record::number, quint16(row_), column, style, number);
}

} // namespace tallora
