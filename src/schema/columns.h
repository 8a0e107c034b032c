#pragma once

#include "platform/grid/row_store.h"

// The few kinds of column that every definition is made of.
namespace tallora::columns {

inline Column text(QString name, int limit, QString caption = {}, int width = 100) {
    return {.name = name, .limit = limit, .caption = caption, .width = width};
}

inline Column date(QString name, QString caption) {
    return {.name = name, .type = Type::date, .caption = caption, .width = 90};
}

inline Column number(QString name, Format format, QString caption = {}, int width = 88) {
    return {
        .name = name, .type = Type::decimal, .caption = caption, .width = width, .format = format};
}

inline Column money(QString name, QString caption = {}, int width = 88) {
    return number(name, Format::money, caption, width);
}

inline Column quantity(QString name, QString caption, int width = 80) {
    return number(name, Format::quantity, caption, width);
}

// The key that the database numbers.
inline Column id() {
    return {.name = "id", .type = Type::integer, .written = false};
}

inline Column totalled(Column column, std::optional<Format> format = {}) {
    column.total = format.value_or(column.format);
    return column;
}

inline Column editable(Column column, Edit edit = Edit::text) {
    column.edit = edit;
    return column;
}

inline Column listing(Column column, List list) {
    column.list = list;
    return column;
}

inline Column field(Column column, Place place, Edit edit = Edit::text) {
    column.place = place;
    column.width = 170;
    return editable(column, edit);
}

// The column of that name, for a twin to change what it has differently.
inline Column& named(GridDefinition& definition, const QString& name) {
    return definition.columns.at(ColumnRef(name).find_in(definition));
}

// One column of a whole table, for a drop-down or a lookup.
inline GridDefinition names(QString name, QString table, QString column) {
    return {.name = name, .from = table, .columns = {{.name = column}}};
}

// Makes a list the grid that its table is imported through. A name shows red once the check has
// found it stored and has marked its row "1".
inline GridDefinition for_import(GridDefinition grid, QString name) {
    grid.name = name;
    grid.key = "id";
    grid.columns.push_back({.name = "check", .source = "'0'", .limit = 255, .written = false});
    grid.is_red = [](const RowStore& rows, int row) { return rows.text(row, "check") == "1"; };
    grid.red_column = grid.columns.front().name;
    return grid;
}

} // namespace tallora::columns
