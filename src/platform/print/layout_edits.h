#pragma once

#include "platform/print/layout.h"

namespace tallora {

// The rules of the designer, without its widgets.

// The box nearest to `box` that an object may have in its band: inside it, and neither too small
// to take hold of nor, for a line, slanted.
QRect allowed_box(const Layout& layout, const LayoutObject& object, QRect box);

// The same for a box whose edges are dragged: they stop at the band's edge and short of each other.
QRect resized_box(const Layout& layout, const LayoutObject& object, Qt::Edges edges, QPoint by);

// Rules that reach the band's foot follow it, so that they still meet those of the next band. The
// band stays high enough to show something of every other object.
void resize_band(Layout& layout, Band band, int height);

// Appends the object, beside those that it would cover if there is room, and in a band that has
// grown to hold it. A text or a line is given a name.
void add_object(Layout& layout, LayoutObject object);

} // namespace tallora
