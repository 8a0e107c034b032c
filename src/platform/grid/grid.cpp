/*
 * Reads rows and drop-down lists from the database, converts between typed, stored and shown
 * values, and keeps the user's column settings. A retrieval loads the translating lists, then the
 * rows, and calls retrieved() if both succeed. Typed text goes through enter() to the parsers and
 * into the row store; shown_value() and shown_text() lead the other way, through the translations
 * and masks. Failures travel as Error: reading() reports them, enter() hands back the reason, and
 * save_settings() lets them out to its caller. Rows count from 1.
 */
#include "platform/grid/grid.h"

#include "platform/core/error.h"
#include "platform/core/text.h"

#include <QSettings>
#include <algorithm>

namespace tallora {
namespace {

QString settings_key(const GridDefinition& definition) {
    return "grids/" + definition.name;
}

// An input method in full-width mode types "１２。５" for 12.5.
QString half_width(QString text) {
    // The full-width signs from ！ to ９ stand in the same order as ASCII, so one shift converts
    // them: ５ lies 20 places after ！, as 5 does after the half-width mark. The full stop 。 lies
    // outside that range and is handled separately.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (const char16_t c = text.at(i).unicode(); c == u'。')
            text[i] = u'.';
        else if (c >= u'！' && c <= u'９')
            text[i] = QChar(c - u'！' + u'!');
    }
    return text;
}

// A typed number must also fit its mask, or the cell would show another number than it holds.
Value parse_typed(const Column& column, const Mask& mask, const QString& text) {
    const Value value = parse_value(column, text);
    // With two places 1.234 rounds to 1.23 and is refused, while 1.20 equals its rounded self and
    // passes. Text and dates have no amount and skip the test.
    if (const Amount number = value.amount(); number && number->rounded(mask.places()) != *number)
        throw Error(mask.places() == 0 ? "只能填整数" : QString("最多%1位小数").arg(mask.places()));
    return value;
}

} // namespace

Value parse_value(const Column& column, const QString& text) {
    if (column.type == Type::text) {
        // size() counts UTF-16 units, of which some characters take two. The exact count is
        // therefore made only for text that seems too long.
        if (column.limit > 0 && text.size() > column.limit && character_count(text) > column.limit)
            throw Error(QString("最多%1个字").arg(column.limit));
        // Empty text is stored as an empty value, but blanks are kept; in a number column blanks
        // alone also count as empty.
        return text.isEmpty() ? Value() : text;
    }
    if (column.type == Type::date) {
        if (QStringView(text).trimmed().isEmpty()) // a date column is never without one
            throw Error("不能为空");
        const QDate day = QDate::fromString(spell_out_day(half_width(text)), "yyyy-MM-dd");
        if (!day.isValid())
            throw Error("不是有效的日期，请按 年-月-日 填写");
        return stored_date(day);
    }
    if (QStringView(text).trimmed().isEmpty())
        return {};
    const Decimal number = Decimal::parse(half_width(text));
    if (column.type == Type::decimal)
        return number;
    // The division cuts off the fraction, so 12.5 gives 12; the comparison with rounded(0) is what
    // refuses it. The range check allows the same greatest size for both signs, which leaves out
    // the least int.
    const qint64 whole = number.millionths() / Decimal::scale;
    if (number.rounded(0) != number || qAbs(whole) > std::numeric_limits<int>::max())
        throw Error("不是有效的整数");
    return whole;
}

// Choices and translations get a place for each column up front, because set_choices() assigns by
// index.
Grid::Grid(const GridDefinition& definition, GridContext context)
    : rows(definition),
      context_(std::move(context)), masks_{Mask(), Mask(context_.money_mask),
                                           Mask(context_.quantity_mask), Mask(u"###,###0.00")},
      choices_(definition.columns.size()), translations_(definition.columns.size()) {
    for (int index = 0; index < int(choices_.size()); ++index)
        set_choices(index, column(index).codes);
    // Named with its class because the derived part does not exist yet; a class that overrides it
    // has to call its own version once it is ready, as FormView does.
    Grid::of_setdw();
}

// The query of the last search still applies, so a reload keeps the user's selection. retrieved()
// is called only after a successful read and learns whether arguments were given.
bool Grid::retrieve(const Values& arguments) {
    const bool read = reading([&] { read_rows(arguments, query_); });
    if (read)
        retrieved(!arguments.empty());
    return read;
}

bool Grid::search(const Query& query) {
    // Kept even if the read fails, so a later retrieve() repeats this query.
    query_ = query;
    searching();
    const bool read = reading([&] { read_rows({}, query); });
    if (read)
        retrieved(true);
    return read;
}

// All lists share one reading(): the first failure ends the loop and is reported once, and lists
// loaded before it keep their new entries.
bool Grid::load_lists() {
    return reading([&] {
        for (int index = 0; index < int(choices_.size()); ++index)
            if (column(index).list.definition)
                load_list(index);
    });
}

// Turns a thrown Error into a report and false; exceptions of other types pass through.
bool Grid::reading(const std::function<void()>& read) const {
    try {
        read();
        return true;
    } catch (const Error& error) {
        context_.report(read_failure, error.reason());
        return false;
    }
}

void Grid::read_rows(const Values& arguments, const Query& query) {
    try {
        // Translating lists are loaded before the rows, so that codes can be shown by name as soon
        // as the rows arrive.
        for (int index = 0; index < int(choices_.size()); ++index)
            if (column(index).list.translates())
                load_list(index);
        rows.retrieve(context_.database, arguments, query);
    } catch (const Error&) {
        // Old rows must not stay on view as if they answered the new request. The error goes on to
        // reading(), which reports it.
        rows.reset();
        throw;
    }
}

// The new choices are gathered completely before set_choices() replaces the old ones, so a failed
// read leaves the old list in use.
void Grid::load_list(int index) {
    const List& list = column(index).list;
    RowStore source(*list.definition);
    source.retrieve(context_.database);
    const int stored = source.index_of(list.stored_column);
    const int shown = source.index_of(list.shown_column);
    std::vector<Choice> choices;
    for (int row = 1; row <= source.row_count(); ++row)
        choices.push_back({source.text(row, stored), source.text(row, shown)});
    set_choices(index, std::move(choices));
}

// Keeps the choices twice: in order for the drop-down and by stored text for shown_value(). The
// vector is moved last, since the loop still reads it.
void Grid::set_choices(int column, std::vector<Choice> choices) {
    translations_[column].clear();
    for (const Choice& choice : choices)
        translations_[column].insert(choice.stored, choice.shown);
    choices_[column] = std::move(choices);
}

std::vector<ColumnSetting> Grid::shown_columns() const {
    std::vector<ColumnSetting> shown;
    std::ranges::copy_if(settings_, std::back_inserter(shown), &ColumnSetting::visible);
    return shown;
}

std::vector<ColumnSetting> Grid::default_settings() const {
    std::vector<ColumnSetting> settings;
    // A column without a caption is data only: it gets no setting, so it is neither shown nor
    // offered for change.
    for (int index = 0; index < int(definition().columns.size()); ++index)
        if (!column(index).caption.isEmpty())
            settings.push_back({index, column(index).caption, column(index).width});
    return settings;
}

void Grid::save_settings(const std::vector<ColumnSetting>& settings) const {
    QSettings file;
    file.beginGroup(settings_key(definition()));
    // The order of the vector becomes the saved position. Entries go by column name, so they still
    // fit after columns are added to the definition or rearranged.
    for (int position = 0; const ColumnSetting& setting : settings) {
        const QString& name = column(setting.column).name;
        file.setValue(name + "/position", position++);
        file.setValue(name + "/caption", setting.caption);
        file.setValue(name + "/width", setting.width);
        file.setValue(name + "/visible", setting.visible);
    }
    // QSettings may otherwise write later, and status() would not yet know of a failure.
    file.sync();
    if (file.status() != QSettings::NoError)
        throw Error(file.fileName() + "：无法写入");
}

void Grid::of_setdw() {
    QSettings file;
    file.beginGroup(settings_key(definition()));
    const auto saved = [&](const ColumnSetting& setting, const char* what, const QVariant& usual) {
        return file.value(column(setting.column).name + what, usual);
    };
    // Saved entries are laid over the defaults. A column new to the definition thus appears with
    // its usual values, and saved entries of a removed one are ignored.
    settings_ = default_settings();
    if (file.childGroups().isEmpty())
        return;
    for (ColumnSetting& setting : settings_) {
        setting.caption = saved(setting, "/caption", setting.caption).toString();
        // A width that cannot be read as a number becomes 0 and is raised to least_width.
        setting.width =
            std::clamp(saved(setting, "/width", setting.width).toInt(), least_width, most_width);
        setting.visible = saved(setting, "/visible", true).toBool();
    }
    // A column without a saved position uses its index. With b saved at 0, a at 1 and a new column
    // c of index 2, the order is b, a, c; equal positions keep the order of the definition.
    std::ranges::stable_sort(settings_, {}, [&](const ColumnSetting& setting) {
        return saved(setting, "/position", setting.column).toInt();
    });
}

Value Grid::shown_value(int row, int index) const {
    const Value value = rows.get(row, index);
    const QString* text = value.as<QString>();
    if (!text)
        return value;
    // A date is cut to its first ten characters, the day. Other text is translated by its list, or
    // shown as it is if the list does not have it; numbers have left the function above.
    return column(index).type == Type::date ? text->left(10)
                                            : translations_[index].value(*text, *text);
}

QString Grid::shown_text(int row, int index) const {
    const Value value = shown_value(row, index);
    return value.amount() ? mask(column(index).format).format(*value.amount()) : value.text();
}

bool Grid::is_figure(int index) const {
    return column(index).type == Type::decimal;
}

// Picks a few figures that stand for the whole column, so that a caller need not format every row.
QStringList Grid::figure_shapes(int index) const {
    if (!is_figure(index))
        return {};
    const Mask& shown = mask(column(index).format);
    // The widest of each sign are then the least and the greatest, found without formatting.
    if (shown.has_fixed_places()) {
        // These are row numbers, 0 if the column holds no number. For -5, 3 and 1200 the rows of
        // -5 and 1200 are formatted.
        const auto [least, greatest] = rows.extremes(index);
        return least == 0 ? QStringList()
                          : QStringList{shown_text(least, index), shown_text(greatest, index)};
    }
    // One slot for each shape, holding the last row that has it; 0 marks a shape that did not
    // occur.
    std::vector<int> rows_by_shape(Mask::shapes);
    for (int row = 1; row <= rows.row_count(); ++row)
        if (const Amount number = rows.amount(row, index))
            rows_by_shape[shown.shape(*number)] = row;
    QStringList shapes;
    for (const int row : rows_by_shape)
        if (row > 0)
            shapes << shown_text(row, index);
    return shapes;
}

QString Grid::edit_text(int row, int index) const {
    // Separators go, so 1,234.50 is edited as 1234.50; other types are edited as shown.
    QString text = shown_text(row, index);
    return column(index).type == Type::decimal ? text.remove(u',') : text;
}

Value Grid::total_value(int index) const {
    // The index may be -1, the place before the first shown column, where the label stands if that
    // column has a total. The test for it comes first because column() must not be asked for -1.
    if (index < 0 || !column(index).total)
        return has_totals() && index == total_label_place() ? total_label : Value();
    try {
        // A sum that cannot be formed puts its reason into the total's cell instead of failing the
        // whole display.
        return rows.sum(index);
    } catch (const Error& error) {
        return error.reason();
    }
}

QString Grid::total_text(int index) const {
    const Value total = total_value(index);
    return total.amount() ? mask(*column(index).total).format(*total.amount()) : total.text();
}

// The label keeps its own column if that is shown before the first total, or if no total is shown.
// Otherwise it goes directly left of the first total: with A, B and a total shown and its own
// column behind them, it stands in B.
int Grid::total_label_place() const {
    const int own = rows.index_of(definition().total_label_column);
    const std::vector<ColumnSetting> shown = shown_columns();
    const auto first_total = std::ranges::find_if(shown, [&](const ColumnSetting& setting) {
        return column(setting.column).total.has_value();
    });
    if (first_total == shown.end() ||
        std::ranges::find(shown.begin(), first_total, own, &ColumnSetting::column) != first_total)
        return own;
    return first_total == shown.begin() ? -1 : std::prev(first_total)->column;
}

Qt::Alignment Grid::alignment(int index) const {
    const bool number = column(index).type == Type::decimal;
    return Qt::AlignVCenter |
           column(index).alignment.value_or(number ? Qt::AlignRight : Qt::AlignLeft);
}

bool Grid::is_red(int row, int index) const {
    const GridDefinition& grid = definition();
    // With no red_column named, the rule colours the whole row, otherwise just that column.
    return grid.is_red && (grid.red_column.isEmpty() || grid.red_column == column(index).name) &&
           grid.is_red(rows, row);
}

// Stores typed text and returns nothing on success, or else the reason for the refusal.
// itemchanged is called after storing, and only if the value differs, so its handler sees the new
// value in the row.
std::optional<QString> Grid::enter(int row, int index, const QString& text) {
    const Column& target = column(index);
    const Value before = rows.get(row, index);
    try {
        const Value value = parse_typed(target, mask(target.format), text);
        rows.set(row, index, value);
        if (value != before && itemchanged)
            itemchanged(row, target.name);
        return std::nullopt;
    } catch (const Error& error) {
        // The handler may refuse by throwing an Error when the value is already stored. If 5
        // became 8 and it throws, this cell goes back to 5.
        rows.set(row, index, before);
        return error.reason();
    }
}

void Grid::report_refusal(int column, const QString& reason) const {
    // Names the column by the caption the user sees, without its colon. The column must have a
    // setting, as the result of the search is used directly.
    QString caption = std::ranges::find(settings_, column, &ColumnSetting::column)->caption;
    context_.report("输入不正确", "【" + caption.remove("：") + "】" + reason);
}

} // namespace tallora
