/*
 * Keeps the objects of a print layout within their bands as they are moved, resized and added, all
 * in layout units. Both box functions end in the limits of allowed_box, so a drag obeys the same
 * rules as a move. add_object grows the band through resize_band before it looks for a free place,
 * because that search stays inside the band.
 */
#include "platform/print/layout_edits.h"

#include <algorithm>

namespace tallora {
namespace {

constexpr int least_size = 20;

bool is_level(const LayoutObject& object) {
    return object.is_line() && object.box.height() == 0;
}

bool is_upright(const LayoutObject& object) {
    return object.is_line() && !is_level(object);
}

// Not QRect::bottom(), which is one less.
int foot_of(const LayoutObject& object) {
    return object.box.y() + object.box.height();
}

// Unlike std::clamp, it takes bounds that cross; the lower one then holds.
int bounded(int least, int value, int most) {
    return std::max(least, std::min(value, most));
}

int usable_width(const Layout& layout) {
    return std::min(layout.width() - Layout::side_margin, Layout::most_units);
}

QString unused_name(const Layout& layout, const QString& stem) {
    for (int number = 1;; ++number)
        if (const QString name = stem + QString::number(number);
            std::ranges::count(layout.objects, name, &LayoutObject::name) == 0)
            return name;
}

// Steps right by the box's height and down by half of it: a box 60 high moves 60 across, then 30
// down. Without room it returns the box unmoved, though it may cover others.
QRect free_place(const Layout& layout, const LayoutObject& object) {
    const QRect band(0, 0, usable_width(layout), layout.height(object.band));
    for (QRect row = object.box; band.contains(row); row.translate(0, row.height() / 2)) {
        for (QRect box = row; band.contains(box); box.translate(row.height(), 0)) {
            const auto is_covered = [&](const LayoutObject& other) {
                return other.band == object.band && other.box.intersects(box);
            };
            if (std::ranges::none_of(layout.objects, is_covered))
                return box;
        }
    }
    return object.box;
}

} // namespace

QRect allowed_box(const Layout& layout, const LayoutObject& object, QRect box) {
    const QSize room(usable_width(layout), layout.height(object.band));
    const int width = is_upright(object) ? 0 : bounded(least_size, box.width(), room.width());
    const int height = is_level(object) ? 0 : bounded(least_size, box.height(), room.height());
    // The position depends on the size settled above: in a width of 3270, a box 100 wide at 3260
    // moves to 3170.
    return {bounded(0, box.x(), room.width() - width), bounded(0, box.y(), room.height() - height),
            width, height};
}

QRect resized_box(const Layout& layout, const LayoutObject& object, Qt::Edges edges, QPoint by) {
    int left = object.box.x();
    int top = object.box.y();
    int right = left + object.box.width();
    int bottom = foot_of(object);
    // The opposite edge stays put: a left edge at 100, dragged by 250 towards a right edge at 300,
    // stops at 280.
    if (edges & Qt::LeftEdge)
        left = bounded(0, left + by.x(), right - least_size);
    if (edges & Qt::TopEdge)
        top = bounded(0, top + by.y(), bottom - least_size);
    if (edges & Qt::RightEdge)
        right = bounded(left + least_size, right + by.x(), usable_width(layout));
    if (edges & Qt::BottomEdge)
        bottom = bounded(top + least_size, bottom + by.y(), layout.height(object.band));
    // Also takes a line's thickness back to 0 if the least size has widened it.
    return allowed_box(layout, object, {left, top, right - left, bottom - top});
}

void resize_band(Layout& layout, Band band, int height) {
    const int before = layout.height(band);
    std::vector<LayoutObject*> following;
    for (LayoutObject& object : layout.objects) {
        if (object.band != band || !layout.shown_box(object))
            continue;
        const bool follows = object.is_line() && foot_of(object) >= before;
        if (follows)
            following.push_back(&object);
        const int top = follows && is_level(object) ? 0 : object.box.y();
        const int lowest = object.is_line() && !follows ? foot_of(object) : top;
        // The old height caps what an object can demand. In a band of 200, a text at 150 keeps the
        // height at 170 or more, and one at 190 asks for 200, not 210.
        height = std::max(height, std::min(before, lowest + least_size));
    }
    height = bounded(0, height, Layout::most_units);
    // Needs its own pass, as the height is final only when every object has had its say.
    for (LayoutObject* rule : following) {
        if (is_level(*rule))
            rule->box.moveTop(height);
        else
            rule->box.setHeight(height - rule->box.y());
    }
    layout.height(band) = height;
}

void add_object(Layout& layout, LayoutObject object) {
    if (object.name.isEmpty())
        object.name = unused_name(layout, object.is_line() ? "l_" : "t_");
    if (layout.height(object.band) < foot_of(object))
        resize_band(layout, object.band, foot_of(object));
    if (!object.is_line())
        object.box = free_place(layout, object);
    layout.objects.push_back(object);
}

} // namespace tallora
