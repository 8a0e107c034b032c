#pragma once

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

// Reading what was painted: a page, a strip, a cell.
namespace tallora {

inline bool is_dark(QRgb pixel) {
    return qGray(pixel) < 160;
}

inline bool is_red(QRgb pixel) {
    return qRed(pixel) > 160 && qGreen(pixel) < 100 && qBlue(pixel) < 100;
}

// The box around the pixels of `part` that are inked as `inked` says; empty if there are none.
inline QRect ink_in(const QImage& picture, const QRect& part, bool (*inked)(QRgb) = is_dark) {
    QRect ink;
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (inked(picture.pixel(x, y)))
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// What the screen shows of the widget after two turns of the event loop, one for a change that a
// widget follows in a queued call and one for the paint that the call asks for: what was last
// painted, and no more.
inline QImage on_screen(const QWidget* widget) {
    QApplication::processEvents();
    QApplication::processEvents();
    const QPoint at = widget->mapTo(widget->window(), QPoint());
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace tallora
