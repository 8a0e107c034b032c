#pragma once

#include "platform/print/layout.h"

class QPainter;

namespace tallora {

// Everything here is measured in layout units, and the same on every device.

// Of one line of text.
double text_width(const QString& text, const TextStyle& style);

// Draws the whole text within the box, centred from top to bottom, in the colour of the pen. It
// wraps and shrinks as far as it must; a figure or a date stays on one line.
void draw_text(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style);

// From the box's first corner to its last. Rules that end on one point meet.
void draw_rule(QPainter& painter, const QRectF& box);

} // namespace tallora
