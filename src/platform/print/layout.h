#pragma once

#include "platform/core/expression.h"
#include "platform/core/mask.h"
#include "platform/grid/definition.h"

#include <QRect>
#include <array>

namespace tallora {

enum class Band { header, detail, footer };
inline constexpr std::array all_bands{Band::header, Band::detail, Band::footer};

struct TextStyle {
    static constexpr int most_points = 200;

    QString face = "Arial";
    int points = 9;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Qt::AlignmentFlag alignment = Qt::AlignLeft;
};

// Formats that stand for the settings' masks of money and of quantities: a figure in one of them
// prints in the places that the settings give on the day it prints, as the grids show it.
inline constexpr auto money_format = "[money]";
inline constexpr auto quantity_format = "[quantity]";

// The patterns that those formats stand for when a layout prints.
struct FigureMasks {
    QString money;
    QString quantity;

    // What a figure in that format shows as.
    Mask of(const QString& format) const;
};

struct LayoutObject {
    enum class Kind { text, column, compute, line };

    Kind kind = Kind::text;
    Band band = Band::detail;
    QString name;       // a column object has the name of its column
    QRect box;          // from the band's corner; that of a line has no width or no height
    QString text;       // of a text object
    Expression value;   // of a column or a computed field
    QString format;     // the Mask of a number, or money_format or quantity_format
    Expression visible; // without a source: always
    TextStyle style;

    bool is_line() const { return kind == Kind::line; }
};

// How a document is printed: a header and a footer on every page, and between them the detail band
// once for each row. Its text form is described in docs/print-layouts.md.
struct Layout {
    static constexpr int units_per_point = 6;
    static constexpr int page_width = 3300; // A4 between the usual margins
    static constexpr int side_margin = 30;  // that the width leaves beside the objects
    static constexpr int most_units = 20'000;
    static constexpr int most_objects = 500;

    std::array<int, all_bands.size()> heights{};
    std::vector<LayoutObject> objects; // in the order of painting

    int& height(Band band) { return heights[int(band)]; }
    int height(Band band) const { return heights[int(band)]; }

    // page_width, or more where objects reach beyond it.
    int width() const;

    // The part of an object's box that lies in its band, which is all that prints of it.
    std::optional<QRectF> shown_box(const LayoutObject& object) const;
};

// The layout serves only rows of that definition. Throws Error, saying what is wrong and on which
// line; no text can make it crash or hang.
Layout parse_layout(const QString& text, const GridDefinition& rows);
QString write_layout(const Layout& layout);

// Adds the object of one clause, which names no column, unless the layout holds one of its name:
// that one was made for the layout, and stands as it is.
Layout with_object(Layout layout, const QString& clause);

// An expression over the columns of `rows`. Throws Error.
Expression parse_expression(const QString& source, const GridDefinition& rows);

} // namespace tallora
