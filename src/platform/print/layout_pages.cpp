#include "platform/core/error.h"
#include "platform/print/drawing.h"
#include "platform/print/pages.h"

#include <QPainter>
#include <algorithm>

namespace tallora {
namespace {

// A template can pile hundreds of objects on each of hundreds of rows. A page stops at this many
// characters, several times what can be read on one, with each object counting as a few.
constexpr qsizetype page_allowance = 100'000;
constexpr qsizetype object_cost = 10;

class LayoutPages final : public Pages {
public:
    LayoutPages(const Layout& layout, std::shared_ptr<const RowStore> rows,
                const FigureMasks& masks, int rows_per_page, QSizeF room)
        : layout_(layout), rows_(std::move(rows)) {
        for (const LayoutObject& object : layout.objects)
            masks_.push_back(masks.of(object.format));
        const int frame = layout.height(Band::header) + layout.height(Band::footer);
        const int row_height = std::max(1, layout.height(Band::detail));
        scale_ = std::min({1.0 / Layout::units_per_point, room.width() / layout.width(),
                           room.height() / (frame + row_height)});
        left_ = (room.width() - layout.width() * scale_) / 2;
        const int fitting = std::max(1, int((room.height() / scale_ - frame) / row_height));
        rows_per_page_ = rows_per_page < 1 ? fitting : std::min(rows_per_page, fitting);
        // Fill rows go as far as the page of the last row with values; where the paper holds
        // fewer rows than were asked for, no further page is made of fill rows alone.
        last_row_ = rows_->row_count();
        while (last_row_ > 1 && is_blank(last_row_))
            --last_row_;
    }

    int count() const override { return std::max(0, last_row_ - 1) / rows_per_page_ + 1; }

    void paint(QPainter& painter, int page) const override {
        painter.translate(left_, 0);
        painter.scale(scale_, scale_);
        painter.setPen(Qt::black);
        qsizetype allowance = page_allowance;
        const Scope whole = scope_of(page);
        paint_band(painter, Band::header, whole, allowance);
        Scope line = whole;
        for (int row = whole.first_on_page; row <= whole.last_on_page; ++row) {
            line.row = line.last_reached = row;
            paint_band(painter, Band::detail, line, allowance);
        }
        paint_band(painter, Band::footer, whole, allowance);
    }

private:
    // The header and the footer show the page's first row.
    Scope scope_of(int page) const {
        const int first = (page - 1) * rows_per_page_ + 1;
        const int last = std::min(page * rows_per_page_, rows_->row_count());
        return {.cell = std::bind_front(&LayoutPages::cell, this),
                .sum = std::bind_front(&LayoutPages::sum, this),
                .row_count = rows_->row_count(),
                .page = page,
                .page_count = count(),
                .first_on_page = first,
                .last_on_page = last,
                .row = std::min(first, last),
                .last_reached = last};
    }

    bool is_blank(int row) const {
        for (int column = 0; column < int(rows_->definition().columns.size()); ++column)
            if (!rows_->get(row, column).empty())
                return false;
        return true;
    }

    Value cell(int row, int column) const {
        const Value value = rows_->get(row, column);
        const bool is_date = rows_->definition().columns[column].type == Type::date;
        return is_date && !value.empty() ? value.text().left(10) : value;
    }

    Decimal sum(int column, int first, int last) const {
        std::vector<Decimal>& running = running_sums_.try_emplace(column, 1).first->second;
        for (int row = int(running.size()); row <= last; ++row)
            running.push_back(running.back() + rows_->amount(row, column).value_or(0));
        return running[last] - running[first - 1];
    }

    // Nothing for a hidden object. One whose expression fails shows why.
    std::optional<QString> text_of(const LayoutObject& object, const Mask& mask,
                                   const Scope& scope) const {
        try {
            if (!object.visible.source().isEmpty() && !object.visible.holds(scope))
                return {};
            const Value value = object.value.evaluate(scope);
            if (value.empty())
                return object.text;
            return value.amount() ? mask.format(*value.amount()) : value.text();
        } catch (const Error& error) {
            return error.reason();
        }
    }

    // Leaves the painter at the band's foot.
    void paint_band(QPainter& painter, Band band, const Scope& scope, qsizetype& allowance) const {
        for (std::size_t index = 0; index < layout_.objects.size(); ++index) {
            const LayoutObject& object = layout_.objects[index];
            const auto box = layout_.shown_box(object);
            if (object.band != band || !box || allowance < 0)
                continue;
            const auto text = text_of(object, masks_[index], scope);
            allowance -= object_cost + text.value_or("").size();
            if (text && object.is_line())
                draw_rule(painter, *box);
            else if (text)
                draw_text(painter, *box, *text, object.style);
        }
        painter.translate(0, layout_.height(band));
    }

    Layout layout_;
    std::vector<Mask> masks_; // of each object
    std::shared_ptr<const RowStore> rows_;
    double scale_; // points to the unit
    double left_;
    int rows_per_page_;
    int last_row_;
    mutable std::map<int, std::vector<Decimal>> running_sums_; // by column, then by row from 0
};

} // namespace

Printout layout_printout(const Layout& layout, const RowStore& rows, const FigureMasks& masks,
                         int rows_per_page, const QString& title) {
    return {title, a4_paper(),
            [=, rows = std::make_shared<const RowStore>(rows)](const QPageLayout& paper) {
                return std::make_unique<LayoutPages>(layout, rows, masks, rows_per_page,
                                                     room_on(paper));
            }};
}

} // namespace tallora
