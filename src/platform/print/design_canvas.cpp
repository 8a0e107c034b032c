/*
 * Draws a layout's bands one below another and lets mouse and keys edit the canvas's own copy of
 * that layout. A press stores in drag_ what it hit and the layout as it was; each move starts from
 * that copy and applies the whole distance, until the release drops it. Edits end in announce(),
 * which fits the widget's size, repaints and emits changed(). Painting and hit testing share
 * pixel_of(), bar_of() and handles(), so that what is seen is what can be grabbed.
 */
#include "platform/print/design_canvas.h"

#include "platform/grid/row_store.h"
#include "platform/print/drawing.h"
#include "platform/print/layout_edits.h"

#include <QMouseEvent>
#include <QPainter>

namespace tallora {
namespace {

// A layout is shown at a third of its units: 300 units take 100 pixels.
constexpr int units_per_pixel = 3;

// In pixels.
constexpr int border = 8;
// The room kept for a bar. The bar itself is 24 - 2 * 3 = 18 high, with 3 pixels clear above and
// below.
constexpr int bar_height = 24;
constexpr int reach = 3; // how near to a line or a handle the mouse must be

const QColor accent(0x1a, 0x6f, 0xd4);

// A single pixel becomes a handle of 7 by 7.
QRect within_reach(const QRect& pixels) {
    return pixels.adjusted(-reach, -reach, reach, reach);
}

Qt::CursorShape cursor_for(Qt::Edges edges) {
    const bool sideways = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool upwards = edges & (Qt::TopEdge | Qt::BottomEdge);
    // Left with top, or right with bottom, lies on the falling diagonal; the other two corners on
    // the rising one. No edge at all means that the whole object moves.
    if (sideways && upwards)
        return edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge) ? Qt::SizeFDiagCursor
                                                                           : Qt::SizeBDiagCursor;
    return sideways ? Qt::SizeHorCursor : upwards ? Qt::SizeVerCursor : Qt::SizeAllCursor;
}

// A shopkeeper is shown what a formula is for, by the first of these functions that it calls.
QString formula_caption(const QString& formula) {
    // The order here decides, not the order in the formula: one that holds both f_get_amount and
    // sum is captioned 大写金额.
    constexpr std::pair<const char*, const char*> captions[] = {
        {"f_get_amount", "大写金额"}, {"sum", "合计"}, {"page", "页码"}, {"getrow", "行"}};
    for (const auto& [function, caption] : captions)
        if (formula.contains(function, Qt::CaseInsensitive))
            return caption;
    return "公式";
}

} // namespace

QString band_caption(Band band) {
    // Indexed by the band's value, so the order must match that of Band.
    return std::array{"页眉", "明细", "页脚"}[int(band)];
}

DesignCanvas::DesignCanvas(const Layout& layout, const GridDefinition& rows)
    : layout_(layout), rows_(rows) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    announce();
}

const LayoutObject* DesignCanvas::selected() const {
    // Points into layout_, so it must not be kept across an edit or a step of a drag.
    return selected_ ? &layout_.objects[*selected_] : nullptr;
}

QString DesignCanvas::caption(const LayoutObject& object) const {
    if (object.kind == LayoutObject::Kind::compute)
        return '[' + formula_caption(object.value.source()) + ']';
    if (object.kind != LayoutObject::Kind::column)
        return object.text;
    // Brackets mark a value that is filled in later. A column that is not found, or has no
    // caption, goes by its name.
    const int column = ColumnRef(object.name).find_in(rows_);
    const QString caption = column < 0 ? QString() : rows_.columns[column].caption;
    return '[' + (caption.isEmpty() ? object.name : caption) + ']';
}

void DesignCanvas::add(LayoutObject object) {
    object.band = band_;
    add_object(layout_, object);
    // Relies on add_object() putting the new object last.
    selected_ = int(layout_.objects.size()) - 1;
    setFocus();
    announce();
}

void DesignCanvas::change_selected(const std::function<void(LayoutObject&)>& change) {
    if (selected_)
        change(layout_.objects[*selected_]);
    announce();
}

void DesignCanvas::delete_selected() {
    if (selected_)
        layout_.objects.erase(layout_.objects.begin() + *selected_);
    // The index would now mean the next object, or none. The drag goes too, since its copy of the
    // layout still holds the deleted object and the next move would bring it back.
    selected_.reset();
    drag_.reset();
    announce();
}

void DesignCanvas::set_band_height(Band band, int height) {
    resize_band(layout_, band, height);
    announce();
}

void DesignCanvas::announce() {
    const QRect last_bar = bar_of(Band::footer);
    setFixedSize(last_bar.right() + border, last_bar.bottom() + border);
    update();
    emit changed();
}

QPoint DesignCanvas::pixel_of(Band band, QPointF point) const {
    // Each band above adds its height and a bar. With a header of 300 units, the point (30, 60) of
    // the next band is at x = 8 + 10 = 18 and y = 8 + 100 + 24 + 20 = 152.
    int top = border;
    for (int above = 0; above < int(band); ++above)
        top += layout_.heights[above] / units_per_pixel + bar_height;
    return QPoint(border, top) + (point / units_per_pixel).toPoint();
}

// It stands clear of the band, for the sake of a rule along the band's edge.
QRect DesignCanvas::bar_of(Band band) const {
    return {pixel_of(band, QPoint(0, layout_.height(band))) + QPoint(0, reach),
            QSize(layout_.width() / units_per_pixel, bar_height - 2 * reach)};
}

Band DesignCanvas::band_at(int y) const {
    // A band reaches down to the foot of its own bar; anything lower counts as the footer.
    for (const Band band : all_bands)
        if (y <= bar_of(band).bottom())
            return band;
    return Band::footer;
}

std::optional<QRect> DesignCanvas::pixels_of(const LayoutObject& object) const {
    const auto box = layout_.shown_box(object);
    if (!box)
        return {};
    return QRect(pixel_of(object.band, box->topLeft()), pixel_of(object.band, box->bottomRight()));
}

// A box has one at each corner and on each side, a line one at each end.
std::vector<std::pair<Qt::Edges, QRect>> DesignCanvas::handles() const {
    const auto box = selected_ ? pixels_of(*selected()) : std::nullopt;
    if (!box)
        return {};
    using Stops = std::vector<std::pair<Qt::Edges, int>>;
    // The centre stands for no edge. Three stops each way make nine pairs, and without the one
    // that has no edge eight handles are left; a level line has three stops by one, which leaves
    // its two ends.
    Stops across{{{}, box->center().x()}};
    Stops down{{{}, box->center().y()}};
    if (selected()->box.width() > 0)
        across.insert(across.end(), {{Qt::LeftEdge, box->left()}, {Qt::RightEdge, box->right()}});
    if (selected()->box.height() > 0)
        down.insert(down.end(), {{Qt::TopEdge, box->top()}, {Qt::BottomEdge, box->bottom()}});
    std::vector<std::pair<Qt::Edges, QRect>> handles;
    for (const auto& [side, x] : across)
        for (const auto& [end, y] : down)
            if (side | end)
                handles.emplace_back(side | end, within_reach({x, y, 1, 1}));
    return handles;
}

DesignCanvas::Hit DesignCanvas::hit_at(QPoint pixel) const {
    // Handles come first: they stick out of their box and must stay in reach where a smaller
    // object lies beside or over it.
    for (const auto& [edges, handle] : handles())
        if (handle.contains(pixel))
            return {selected()->band, selected_, edges};

    // The smallest object wins, so that none can be buried under another.
    Hit hit{band_at(pixel.y())};
    hit.bar = bar_of(hit.band).contains(pixel);
    int smallest = std::numeric_limits<int>::max();
    for (int index = 0; index < int(layout_.objects.size()); ++index) {
        const LayoutObject& object = layout_.objects[index];
        const auto box = pixels_of(object);
        // A line without width or height has an area of 0 and so wins over a box it crosses. Among
        // equals the later one wins, which is also drawn on top.
        const int area = object.box.width() * object.box.height();
        if (box && area <= smallest &&
            (object.is_line() ? within_reach(*box) : *box).contains(pixel)) {
            hit = {object.band, index};
            smallest = area;
        }
    }
    return hit;
}

void DesignCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // hit_at() tests the handles of the object selected so far, so it must run before selected_
    // changes. A press on an empty place clears the selection.
    drag_ = Drag{hit_at(event->pos()), event->pos(), layout_};
    selected_ = drag_->hit.object;
    band_ = drag_->hit.band;
    announce();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (drag_ && event->buttons() & Qt::LeftButton)
        return drag_to(event->pos());
    const Hit hit = hit_at(event->pos());
    setCursor(hit.object ? cursor_for(hit.edges) : hit.bar ? Qt::SplitVCursor : Qt::ArrowCursor);
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent*) {
    drag_.reset();
}

void DesignCanvas::drag_to(QPoint pixel) {
    // A click of an unsteady hand moves nothing.
    drag_->begun |= (pixel - drag_->from).manhattanLength() > reach;
    if (!drag_->begun)
        return;
    // Starting afresh keeps limits met on the way from adding up: an object pushed against an edge
    // returns with the mouse.
    layout_ = drag_->before;
    const Hit& hit = drag_->hit;
    // 10 pixels of the mouse are 30 units of the layout.
    QPoint by = (pixel - drag_->from) * units_per_pixel;
    if (hit.bar)
        return set_band_height(hit.band, layout_.height(hit.band) + by.y());
    change_selected([&](LayoutObject& object) {
        if (hit.edges) {
            object.box = resized_box(layout_, object, hit.edges, by);
            return;
        }
        // The object joins the band under the mouse, except over a bar or where the band has no
        // height; there it keeps the band it had at the press.
        if (const Band band = band_at(pixel.y());
            layout_.height(band) > 0 && !bar_of(band).contains(pixel))
            object.band = band;
        band_ = object.band;
        by += (pixel_of(hit.band, {}) - pixel_of(object.band, {})) * units_per_pixel;
        // Boxes are measured from the top of their band, so `by` now includes the distance between
        // the two bands. From a header of 300 units into the next band that is (8 - 132) * 3 =
        // -372: a box at 240 dragged down 50 pixels lands at 240 + 150 - 372 = 18.
        object.box = allowed_box(layout_, object, object.box.translated(by));
    });
}

void DesignCanvas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Gives 1, 0 or -1 each way. A plain step is 3 units, one pixel on screen; with Shift it is a
    // single unit.
    const QPoint direction((key == Qt::Key_Right) - (key == Qt::Key_Left),
                           (key == Qt::Key_Down) - (key == Qt::Key_Up));
    const int step = event->modifiers() & Qt::ShiftModifier ? 1 : units_per_pixel;
    if (selected_ && key == Qt::Key_Delete)
        delete_selected();
    else if (selected_ && !direction.isNull())
        change_selected([&](LayoutObject& object) {
            object.box = allowed_box(layout_, object, object.box.translated(direction * step));
        });
    else
        QWidget::keyPressEvent(event);
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Band band : all_bands)
        paint_band(painter, band);
    // Drawn after all the bands, so that no object covers a handle.
    for (const auto& [edges, handle] : handles())
        painter.fillRect(handle, accent);
}

void DesignCanvas::paint_band(QPainter& painter, Band band) const {
    const QRect bar = bar_of(band);
    painter.fillRect(bar, band == band_ ? accent : QColor(0xd4, 0xd8, 0xde));
    painter.setPen(band == band_ ? Qt::white : Qt::black);
    painter.drawText(bar.adjusted(border, 0, 0, 0), Qt::AlignVCenter, "▲ " + band_caption(band));

    painter.save();
    // From here to restore() the painter works in layout units from the band's corner, so boxes
    // need no conversion.
    painter.translate(pixel_of(band, {}));
    painter.scale(1.0 / units_per_pixel, 1.0 / units_per_pixel);
    painter.fillRect(0, 0, layout_.width(), layout_.height(band), Qt::white);
    for (const LayoutObject& object : layout_.objects) {
        const auto box = layout_.shown_box(object);
        if (object.band != band || !box)
            continue;
        if (object.is_line()) {
            draw_rule(painter, *box);
            continue;
        }
        // A pen of width 0 stays one pixel wide whatever the scale.
        painter.setPen(QPen(&object == selected() ? accent : Qt::lightGray, 0, Qt::DotLine));
        painter.drawRect(*box);
        // Black is for text that prints as it stands; the other captions are coloured.
        painter.setPen(object.kind == LayoutObject::Kind::text ? Qt::black : accent.darker());
        draw_text(painter, *box, caption(object), object.style);
    }
    painter.restore();
}

} // namespace tallora
