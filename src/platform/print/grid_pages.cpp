/*
 * Prints a grid as a ruled table. grid_printout() measures the columns at their natural width,
 * chooses the paper's orientation and hands over a factory that builds a GridPages for a given
 * paper. The constructor there fixes the scale and the rows per page, from which count() and
 * paint() both work. The grid is held by reference throughout and must outlive the printout and
 * its pages.
 */
#include "platform/print/drawing.h"
#include "platform/print/pages.h"

#include <QPainter>
#include <algorithm>

namespace tallora {
namespace {

// In layout units.
constexpr double units_per_pixel = 0.75 * Layout::units_per_point;
constexpr double title_height = 180;
constexpr double row_height = 96;
constexpr double padding = 16;

// Of a page, all but its rows: the title, the captions, the totals and the page number.
constexpr double frame_height = title_height + 3 * row_height;

constexpr int row_number = -1;

struct ListColumn {
    int index; // in the definition, or row_number
    QString caption;
    QString total;
    double width;
    Qt::AlignmentFlag alignment;
};

double width_for(const QString& text) {
    return text_width(text, {.bold = true}) + 2 * padding;
}

// As wide as on screen, and wider where a figure needs it.
std::vector<ListColumn> columns_of(const Grid& grid) {
    std::vector<ListColumn> columns;
    const auto total_of = [&](int index) {
        return grid.has_totals() ? grid.total_text(index) : QString();
    };
    if (grid.definition().row_numbers) {
        const QString total = total_of(row_number);
        const double width = std::max(
            width_for(QString::number(std::max(grid.rows.row_count(), 9999))), width_for(total));
        columns.push_back({row_number, {}, total, width, Qt::AlignHCenter});
    }
    for (const ColumnSetting& shown : grid.shown_columns()) {
        const int index = shown.column;
        const QString total = total_of(index);
        // Shown widths are in pixels, at 0.75 point each. The caption is not measured: one too
        // long for its column wraps or shrinks in draw_text().
        double width = std::max(shown.width * units_per_pixel, width_for(total));
        for (const QString& figure : grid.figure_shapes(index))
            width = std::max(width, width_for(figure));
        const Qt::Alignment alignment = grid.alignment(index) & Qt::AlignHorizontal_Mask;
        columns.push_back(
            {index, shown.caption, total, width, Qt::AlignmentFlag(alignment.toInt())});
    }
    return columns;
}

double width_of(const std::vector<ListColumn>& columns) {
    double width = 0;
    for (const ListColumn& column : columns)
        width += column.width;
    return width;
}

class GridPages final : public Pages {
public:
    // A wide list shrinks to the paper, type and all; a narrow one spreads its columns over it.
    GridPages(const Grid& grid, std::vector<ListColumn> columns, QSizeF room)
        : grid_(grid), columns_(std::move(columns)) {
        // At least 1, since a list without columns would otherwise divide by zero below.
        const double natural_width = std::max(1.0, width_of(columns_));
        // The smallest of three scales wins: true size, the one that fits the width, and the one
        // that leaves height for the frame and one row.
        scale_ = std::min({1.0 / Layout::units_per_point, room.width() / natural_width,
                           room.height() / (frame_height + row_height)});
        size_ = room / scale_;
        // Fills the paper's width: if the columns take 2000 units and the paper has 3000, one of
        // 500 becomes 750. Where the width set the scale, the factor is 1.
        for (ListColumn& column : columns_)
            column.width *= size_.width() / natural_width;
        // A height of 3348 units less the frame's 468 leaves 2880 / 96 = 30 rows. The lower bound
        // covers a quotient that rounding leaves just below 1.
        rows_per_page_ = std::max(1, int((size_.height() - frame_height) / row_height));
    }

    int count() const override {
        // With 30 rows to a page, 30 rows give 29 / 30 + 1 = 1 page and 31 give 2; an empty grid
        // still gets one page.
        return std::max(0, grid_.rows.row_count() - 1) / rows_per_page_ + 1;
    }

    void paint(QPainter& painter, int page) const override {
        painter.scale(scale_, scale_);
        painter.setPen(Qt::black);
        draw_text(painter, {0, 0, size_.width(), title_height - 2 * padding},
                  grid_.definition().title,
                  {.points = 16, .bold = true, .alignment = Qt::AlignHCenter});

        double top = title_height;
        paint_row(painter, top, [](const ListColumn& column) {
            return Cell{column.caption, {.bold = true, .alignment = Qt::AlignHCenter}};
        });
        // Pages and rows count from 1: with 30 to a page, page 2 runs from row 31 to row 60, or to
        // the last row if that comes first.
        const int last = std::min(page * rows_per_page_, grid_.rows.row_count());
        for (int row = (page - 1) * rows_per_page_ + 1; row <= last; ++row)
            paint_row(painter, top, [&](const ListColumn& column) { return cell(row, column); });
        if (grid_.has_totals())
            paint_row(painter, top, [&](const ListColumn& column) {
                // Sums print red and aligned like their column. The other cells of this row, the
                // number column's included, are black and take the label's alignment.
                const bool sum =
                    column.index != row_number && grid_.column(column.index).total.has_value();
                const Qt::AlignmentFlag alignment =
                    sum ? column.alignment : grid_.definition().total_label_alignment;
                return Cell{column.total, {.bold = true, .alignment = alignment}, sum};
            });
        // Needs the final `top`, so it comes after the rows. It also leaves the pen black for the
        // page number, where the last cell may have left it red.
        paint_rules(painter, top);

        draw_text(painter, {0, size_.height() - row_height, size_.width(), row_height},
                  QString("第 %1 页，共 %2 页").arg(page).arg(count()),
                  {.alignment = Qt::AlignHCenter});
    }

private:
    struct Cell {
        QString text;
        TextStyle style;
        bool red = false;
    };

    Cell cell(int row, const ListColumn& column) const {
        const TextStyle style{.alignment = column.alignment};
        if (column.index == row_number)
            return {QString::number(row), style};
        return {grid_.shown_text(row, column.index), style, grid_.is_red(row, column.index)};
    }

    // Moves `top` to the row's foot.
    void paint_row(QPainter& painter, double& top,
                   const std::function<Cell(const ListColumn&)>& cell_in) const {
        for (double left = 0; const ListColumn& column : columns_) {
            const Cell cell = cell_in(column);
            const QRectF box(left, top, column.width, row_height);
            painter.setPen(cell.red ? Qt::red : Qt::black);
            draw_text(painter, box.adjusted(padding, 4, -padding, -4), cell.text, cell.style);
            left += column.width;
        }
        top += row_height;
    }

    void paint_rules(QPainter& painter, double bottom) const {
        // `top` was advanced by the same steps from the same start, so the last y equals `bottom`
        // exactly and the closing rule is drawn.
        for (double y = title_height; y <= bottom; y += row_height)
            draw_rule(painter, {0, y, size_.width(), 0});
        QRectF upright(0, title_height, 0, bottom - title_height);
        draw_rule(painter, upright);
        for (const ListColumn& column : columns_) {
            upright.translate(column.width, 0);
            draw_rule(painter, upright);
        }
    }

    const Grid& grid_;
    std::vector<ListColumn> columns_;
    double scale_; // points to the unit
    QSizeF size_;
    int rows_per_page_;
};

} // namespace

Printout grid_printout(const Grid& grid) {
    // Measured once, in units, before the paper is known. Columns 1.1 times the page width still
    // stand upright (0.99); at 1.2 times (1.08) the paper turns.
    const std::vector<ListColumn> columns = columns_of(grid);
    // A list that would lose more than a tenth of its size upright lies on its side.
    const bool wide = 0.9 * width_of(columns) > Layout::page_width;
    return {grid.definition().title,
            a4_paper(wide ? QPageLayout::Landscape : QPageLayout::Portrait),
            [&grid, columns](const QPageLayout& paper) {
                return std::make_unique<GridPages>(grid, columns, room_on(paper));
            }};
}

} // namespace tallora
