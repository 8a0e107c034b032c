#pragma once

#include "platform/core/mask.h"
#include "platform/grid/row_store.h"

#include <QHash>

namespace tallora {

// What a grid needs of the program around it.
struct GridContext {
    const Database& database;
    QString money_mask;
    QString quantity_mask;
    std::function<void(const QString& message, const QString& reason)> report;
};

// The user's choices for one column that has a caption.
struct ColumnSetting {
    int column; // its index in the definition
    QString caption;
    int width;
    bool visible = true;
};

// What a text means in a column of that type; an empty text is no value, and no date at all. Throws
// Error, with the reason, if it does not fit.
Value parse_value(const Column& column, const QString& text);

// A row store as the user sees it: which columns, under which captions, with which texts. The
// table view, the form view, the printed list and the exports all read this. No widgets.
class Grid {
public:
    static constexpr auto total_label = "合计：";
    static constexpr int least_width = 20;
    static constexpr int most_width = 2000;

    Grid(const GridDefinition& definition, GridContext context);
    virtual ~Grid() = default;
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    RowStore rows;

    // Called when the user has changed a cell, with the new value in place; never for a value that
    // the program sets. Throwing Error refuses the edit.
    std::function<void(int row, const QString& column)> itemchanged;

    const GridDefinition& definition() const { return rows.definition(); }
    const Column& column(int index) const { return definition().columns[index]; }

    // Reads the rows with the query of the last search, or with a new one. A failure is reported
    // and leaves no rows, lest those of an earlier read pass for what this one would have found;
    // the new query stays all the same.
    bool retrieve(const Values& arguments = {});
    bool search(const Query& query);
    const Query& query() const { return query_; }

    // Reads the columns' drop-down lists. A retrieve does so for those that translate a value.
    bool load_lists();
    const std::vector<Choice>& choices(int column) const { return choices_[column]; }

    // In the user's order: all columns that have a caption, and those of them that show.
    const std::vector<ColumnSetting>& settings() const { return settings_; }
    std::vector<ColumnSetting> shown_columns() const;
    std::vector<ColumnSetting> default_settings() const;

    // Remembers settings for this definition and user, or throws Error; of_setdw() applies what is
    // remembered.
    void save_settings(const std::vector<ColumnSetting>& settings) const;
    virtual void of_setdw();

    // A cell with its code or id translated and its date without the time; and the same as text,
    // through its mask.
    Value shown_value(int row, int column) const;
    QString shown_text(int row, int column) const;

    // The same for the totals row: a sum, the label or nothing. Column -1 stands for the row
    // numbers, before every column.
    bool has_totals() const { return !definition().total_label_column.isEmpty(); }
    Value total_value(int column) const;
    QString total_text(int column) const;

    // Whether the column holds numbers, which must show whole where a text may be cut short.
    bool is_figure(int column) const;

    // One shown text for each look that the column's figures take in the rows: a sign and a count
    // of digits on each side of the point. In a face whose digits are alike in width, none of the
    // figures is wider than the widest of these. Empty for a column that is not a figure.
    QStringList figure_shapes(int column) const;

    // The width at which the column shows; that of its setting unless a view widens it.
    virtual int shown_width(const ColumnSetting& setting) const { return setting.width; }

    Qt::Alignment alignment(int column) const;
    bool is_red(int row, int column) const;
    const Mask& mask(Format format) const { return masks_[int(format)]; }

protected:
    // A cell's text without the separators, which a digit more or less would put out of place.
    QString edit_text(int row, int column) const;

    // Stores what the user typed or chose, or stores nothing and returns why.
    std::optional<QString> enter(int row, int column, const QString& text);
    void report_refusal(int column, const QString& reason) const;

    // Called after each retrieve that succeeded.
    virtual void retrieved(bool /*new_query*/) {}

    // Called as each search begins, whether its read succeeds or not: from then on the rows answer
    // the new query alone.
    virtual void searching() {}

    // Reads one column's list; throws Error.
    virtual void load_list(int column);

    const GridContext context_;
    std::vector<ColumnSetting> settings_;

private:
    // Where "合计：" stands: in its own column where that shows before the first total, else in
    // the column just before that total, or -1 where the totals come first.
    int total_label_place() const;

    bool reading(const std::function<void()>& read) const;
    void read_rows(const Values& arguments, const Query& query);
    void set_choices(int column, std::vector<Choice> choices);

    const std::vector<Mask> masks_;
    Query query_;
    std::vector<std::vector<Choice>> choices_;
    std::vector<QHash<QString, QString>> translations_;
};

} // namespace tallora
