#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

namespace tallora {

class RowStore;
struct GridDefinition;

enum class Type { text, integer, decimal, date };

// Which mask shows a number. Those of money and quantity are settings.
enum class Format { general, money, quantity, two_places };

enum class Edit {
    none,      // cannot take the cursor
    display,   // shown in a box that takes no typing, and that Tab passes by
    text,      // takes typing, also where the column has a list
    choice,    // takes only what its list or code table offers
    check_box, // "1" when ticked, "0" when not
};

// An entry of a code table or a drop-down list.
struct Choice {
    QString stored;
    QString shown;
};

// A drop-down over the rows of another definition.
struct List {
    const GridDefinition* definition = nullptr;
    QString stored_column;
    QString shown_column;

    bool translates() const { return stored_column != shown_column; }
};

// Where a form puts a field, counted in labelled fields.
struct Place {
    int row = 0;
    int column = 0;
    int span = 1;
};

struct Column {
    QString name;
    QString source; // what the query selects, where that is not the name
    Type type = Type::text;
    int limit = 0;   // of a text, in characters
    QString caption; // a column without one is carried but not shown
    int width = 100;
    Format format = Format::general;
    Edit edit = Edit::none;
    List list;
    std::vector<Choice> codes;
    std::optional<Format> total;            // the totals row sums this column
    std::optional<Qt::Alignment> alignment; // unless given: numbers right, the rest left
    QColor colour;
    Place place;
    bool written = true; // by an update

    const QString& selected() const { return source.isEmpty() ? name : source; }
};

// What must still be as it was read for a change or deletion to find its row.
enum class Match { key, key_and_values };

// One grid: its query, its columns in the order in which they show and take the cursor, how it
// writes back, and its look.
struct GridDefinition {
    QString name;
    QString title; // of a form, or of the printed list
    QString from;
    QString where; // each "?" is an argument of the retrieve
    QString order_by;
    std::vector<Column> columns;

    QString key; // with one, updates write the table `from`
    Match match = Match::key_and_values;

    bool row_numbers = true;
    bool banded = true;
    bool blue_row_numbers = true; // else in the colour of the first column
    QColor caption_background;    // with one, the captions are white on it
    QString total_label_column;   // where "合计：" stands
    Qt::AlignmentFlag total_label_alignment = Qt::AlignLeft;

    // Which rows are red, and in which column; in all where none is named.
    bool (*is_red)(const RowStore& rows, int row) = nullptr;
    QString red_column;
};

} // namespace tallora
