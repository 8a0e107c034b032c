#pragma once

#include <QStringList>
#include <functional>
#include <vector>

namespace tallora {

// Takes the rows of a file in order, all but the wholly empty ones. `line` is the row of the sheet,
// or the line of text on which the record starts, counted from 1. Empty fields at the end are left
// out, and so are any past the 256th. What the sink throws passes through the reader unchanged.
using RowSink = std::function<void(int line, const QStringList& fields)>;

// Takes the rows of a workbook's other sheets in the same way, each with the name of its sheet, and
// says whether it has seen enough of that sheet: one is read only to tell whether it holds rows.
using OtherSheetSink =
    std::function<bool(const QString& sheet, int line, const QStringList& fields)>;

// Reads the active sheet of an Excel 97-2003 workbook, or tab-separated text that bears such a
// name. Numbers come as their cells show them, those in the General format as plain decimals of at
// most 15 significant digits, and formulas as their stored result. Throws Error, saying which, if
// the file is damaged, encrypted, of another kind or too complex to hold, or if its formulas were
// never worked out; the sink may have had rows by then.
void read_workbook(const QString& path, const RowSink& sink);

// The same, but in a column that `numbers` marks a number comes plainly, to the places that its
// cell shows: with its sign, and without grouping, currency or percent sign. Where `others` is
// given, the rows of each other worksheet go to it after those of the active sheet, until it has
// seen enough of that sheet; one that cannot be read is passed over, and so is the rest of one that
// comes to records that another sheet has read, so that however a workbook lists its sheets, the
// time this takes grows with the file alone. Past a thousand that cannot be read, the rest are not
// looked at. Returns the name of the active sheet; text has none.
QString read_workbook(const QString& path, const RowSink& sink, const std::vector<bool>& numbers,
                      const OtherSheetSink& others = {});

// Reads tab-separated text in code page 936, UTF-8 or UTF-16, with any line ending and with fields
// quoted or not; a DOS end mark that ends the file is no part of it. Throws Error, naming line and
// column, at bytes that are no text; the sink may have had rows by then.
void read_text_table(const QString& path, const RowSink& sink);

// The same, but in a column that `numbers` marks, a number as a spreadsheet saves what its cell
// shows, "¥1,234.50", "15%" or "(5.00)", comes plainly, as from a workbook.
void read_text_table(const QString& path, const RowSink& sink, const std::vector<bool>& numbers);

} // namespace tallora
