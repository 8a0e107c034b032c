/*
 * Reads and writes the text form of a Layout, and works out measures that depend on its objects.
 * parse_layout() takes clauses from a ClauseReader one at a time: band clauses set heights, the
 * others go through read_object(), and errors raised on the way get their line number.
 * write_layout() uses the same name lists in reverse, so a change to an attribute or its default
 * concerns both directions.
 */
#include "platform/print/layout.h"

#include "platform/core/error.h"
#include "platform/grid/row_store.h"
#include "platform/print/clause_reader.h"

#include <QRegularExpression>
#include <algorithm>

namespace tallora {
namespace {

using Kind = LayoutObject::Kind;

// parse_layout() insists on a clause of this name, so write_layout() ends with it and
// with_object() appends it.
constexpr auto marker = R"(htmltable(border="1" ))";

// In the order of the enumerations, and of the numbers that stand for the alignments.
const QStringList band_names{"header", "detail", "footer"};
const QStringList kind_names{"text", "column", "compute", "line"};
const QList alignments{Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};

QString text_of(const Clause& clause, const QString& name, const QString& usual = {}) {
    const QString text = clause.attributes.value(name, usual);
    if (text.size() > Expression::longest_text)
        throw Error(name + " 太长");
    return text;
}

// A missing or empty attribute gives `usual` without a range check, which lets -1 mean not given
// where the least is 0. The range is tested before rounding: 12.5 becomes 13, but -0.4 is refused
// if the least is 0.
int number_of(const Clause& clause, const QString& name, int usual = 0, int least = 0,
              int most = Layout::most_units) {
    const QString text = text_of(clause, name);
    if (text.isEmpty())
        return usual;
    bool is_number = false;
    const double number = text.toDouble(&is_number);
    if (is_number && number >= least && number <= most)
        return qRound(number);
    throw Error(QString("%1 应是 %2 到 %3 之间的数").arg(name).arg(least).arg(most));
}

// A slanted line is straightened along its longer side.
QRect read_line(const Clause& clause) {
    // From (10, 5) to (200, 9), the width of 190 beats the height of 4, so the box is x 10, y 5,
    // 190 wide and 0 high.
    const QPoint from(number_of(clause, "x1"), number_of(clause, "y1"));
    const QPoint to(number_of(clause, "x2"), number_of(clause, "y2"));
    const int width = qAbs(to.x() - from.x());
    const int height = qAbs(to.y() - from.y());
    return width >= height ? QRect(std::min(from.x(), to.x()), from.y(), width, 0)
                           : QRect(from.x(), std::min(from.y(), to.y()), 0, height);
}

TextStyle read_style(const Clause& clause) {
    const TextStyle usual;
    // The sign is dropped, so -12 and 12 both mean 12 points; 0 or nothing means the usual size.
    // write_object() writes the negative form.
    const int points =
        qAbs(number_of(clause, "font.height", 0, -TextStyle::most_points, TextStyle::most_points));
    return {.face = text_of(clause, "font.face", usual.face),
            .points = points > 0 ? points : usual.points,
            .bold = number_of(clause, "font.weight") >= 600,
            .italic = number_of(clause, "font.italic") != 0,
            .underline = number_of(clause, "font.underline") != 0,
            .alignment = alignments.value(number_of(clause, "alignment"), usual.alignment)};
}

// Nothing for a clause of another kind, or an object of another band.
std::optional<LayoutObject> read_object(const Clause& clause, const GridDefinition& rows) {
    const qsizetype kind = kind_names.indexOf(clause.name);
    const qsizetype band = band_names.indexOf(clause.attributes.value("band", "detail").toLower());
    if (kind < 0 || band < 0)
        return {};
    LayoutObject object{.kind = Kind(kind), .band = Band(band), .name = text_of(clause, "name")};
    if (const QString visible = text_of(clause, "visible"); !visible.isEmpty())
        object.visible = parse_expression(visible, rows);
    if (object.is_line()) {
        object.box = read_line(clause);
        return object;
    }
    object.box = {number_of(clause, "x"), number_of(clause, "y"), number_of(clause, "width", 600),
                  number_of(clause, "height", 64)};
    object.style = read_style(clause);
    if (object.kind == Kind::text) {
        object.text = text_of(clause, "text");
        return object;
    }
    object.format = text_of(clause, "format");
    object.value = parse_expression(
        object.kind == Kind::column ? object.name : text_of(clause, "expression"), rows);
    return object;
}

// Serves a band whose height was not given; without objects it is 0. It adds y and height because
// QRect::bottom() is one less: y 12 and height 64 need 76. Each may reach most_units alone, so the
// sum is capped.
int needed_height(const Layout& layout, Band band) {
    int height = 0;
    for (const LayoutObject& object : layout.objects)
        if (object.band == band)
            height = std::max(height, object.box.y() + object.box.height());
    return std::min(height, Layout::most_units);
}

QString write_object(const LayoutObject& object) {
    QString clause = kind_names[int(object.kind)] + "(band=" + band_names[int(object.band)];
    const auto add = [&](const QString& name, const Value& value) {
        clause += ' ' + name + '=' + quoted(value.text());
    };
    const auto add_any = [&](const QString& name, const QString& text) {
        if (!text.isEmpty())
            add(name, text);
    };
    // `\w` matches ASCII only here, so a name with Chinese characters or a space goes out quoted.
    static const QRegularExpression bare_word(R"(\A\w+\z)");
    if (object.name.contains(bare_word))
        clause += " name=" + object.name;
    else
        add_any("name", object.name);
    add_any("text", object.text);
    // A column gets no expression, because read_object() rebuilds it from the name.
    if (object.kind == Kind::compute)
        add("expression", object.value.source());
    add_any("format", object.format);
    add_any("visible", object.visible.source());

    const QRect& box = object.box;
    if (object.is_line()) {
        add("x1", box.x());
        add("y1", box.y());
        // Not right() and bottom(), which are one less: for an upright of width 0, x2 must equal
        // x1.
        add("x2", box.x() + box.width());
        add("y2", box.y() + box.height());
        return clause + " )";
    }
    add("x", box.x());
    add("y", box.y());
    add("width", box.width());
    add("height", box.height());
    add("alignment", int(alignments.indexOf(object.style.alignment)));
    add("font.face", object.style.face);
    add("font.height", -object.style.points);
    add("font.weight", object.style.bold ? 700 : 400);
    add_any("font.italic", object.style.italic ? "1" : "");
    add_any("font.underline", object.style.underline ? "1" : "");
    return clause + " )";
}

} // namespace

// The two built-in formats select the masks held here, compared without regard to case; another
// format is a mask itself.
Mask FigureMasks::of(const QString& format) const {
    if (format.compare(money_format, Qt::CaseInsensitive) == 0)
        return Mask(money);
    if (format.compare(quantity_format, Qt::CaseInsensitive) == 0)
        return Mask(quantity);
    return Mask(format);
}

int Layout::width() const {
    // Never less than the page. An object counts only if some of it shows in its band, so one that
    // is cut off entirely does not widen the layout.
    int width = page_width;
    for (const LayoutObject& object : objects)
        if (shown_box(object))
            width = std::max(width, object.box.x() + object.box.width() + side_margin);
    return width;
}

std::optional<QRectF> Layout::shown_box(const LayoutObject& object) const {
    // The box is cut at the foot of its band: y 12 and height 64 in a band of 50 leave a height of
    // 38. A horizontal line has height 0, which isEmpty() would reject, so a line is dropped only
    // when it starts below the foot.
    QRectF box = object.box;
    box.setBottom(std::min<double>(box.bottom(), height(object.band)));
    if (object.is_line() ? box.height() < 0 : box.isEmpty())
        return {};
    return box;
}

Expression parse_expression(const QString& source, const GridDefinition& rows) {
    return {source, [&](const QString& name) { return ColumnRef(name).find_in(rows); }};
}

Layout parse_layout(const QString& text, const GridDefinition& rows) {
    Layout layout;
    // -1 marks a band whose height was not given. The loop at the end fills it in, once the
    // objects that determine it have all been read.
    layout.heights.fill(-1);
    bool marked = false;
    ClauseReader reader(text);
    try {
        while (const std::optional<Clause> clause = reader.next()) {
            marked |= clause->name == "htmltable";
            if (const qsizetype band = band_names.indexOf(clause->name); band >= 0)
                layout.heights[band] = number_of(*clause, "height", -1);
            else if (const auto object = read_object(*clause, rows))
                layout.objects.push_back(*object);
            if (layout.objects.size() > Layout::most_objects)
                throw Error(QString("对象超过%1个").arg(Layout::most_objects));
        }
    } catch (const Error& error) {
        throw Error(QString("第%1行：").arg(reader.line()) + error.reason());
    }
    if (!marked)
        throw Error(QString("缺少结束标记 ") + marker);
    for (const Band band : all_bands)
        if (layout.height(band) < 0)
            layout.height(band) = needed_height(layout, band);
    return layout;
}

QString write_layout(const Layout& layout) {
    QString text;
    for (const Band band : all_bands)
        text += QString("%1(height=\"%2\" )\n").arg(band_names[int(band)]).arg(layout.height(band));
    for (const LayoutObject& object : layout.objects)
        text += write_object(object) + '\n';
    return text + marker + '\n';
}

// `clause` must hold an object. It is parsed against an empty definition, so its expressions have
// no columns to refer to. If the layout has an object of that name, in upper or lower case, it
// comes back unchanged, so a second call with the same clause adds nothing.
Layout with_object(Layout layout, const QString& clause) {
    LayoutObject added = parse_layout(clause + marker, {}).objects.at(0);
    if (std::ranges::none_of(layout.objects, [&](const LayoutObject& object) {
            return object.name.compare(added.name, Qt::CaseInsensitive) == 0;
        }))
        layout.objects.push_back(std::move(added));
    return layout;
}

} // namespace tallora
