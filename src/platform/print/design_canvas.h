#pragma once

#include "platform/print/layout.h"

#include <QWidget>

namespace tallora {

QString band_caption(Band band);

// The bands of a layout, each over a bar that names it. The mouse selects an object, drags it (also
// into another band), resizes it by its handles, and drags a bar to set its band's height. Arrow
// keys nudge the selected object, finely with Shift, and Delete deletes it.
class DesignCanvas : public QWidget {
    Q_OBJECT

public:
    DesignCanvas(const Layout& layout, const GridDefinition& rows);

    const Layout& design() const { return layout_; }

    // Null if there is none.
    const LayoutObject* selected() const;

    // The band last clicked in.
    Band current_band() const { return band_; }

    // What stands for an object: its text, its column's caption or its expression.
    QString caption(const LayoutObject& object) const;

    // The pixel that shows a point of a band.
    QPoint pixel_of(Band band, QPointF point) const;

    // Adds to the current band, and selects.
    void add(LayoutObject object);
    void change_selected(const std::function<void(LayoutObject&)>& change);
    void delete_selected();
    void set_band_height(Band band, int height);

signals:
    // The design or the selection.
    void changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What lies under the mouse: an object, perhaps by a handle; or a band's bar; or neither.
    struct Hit {
        Band band;
        std::optional<int> object;
        Qt::Edges edges;
        bool bar = false;
    };

    // Every move of the mouse starts afresh from the layout as it was at the press.
    struct Drag {
        Hit hit;
        QPoint from;
        Layout before;
        bool begun = false;
    };

    Band band_at(int y) const;
    QRect bar_of(Band band) const;
    std::optional<QRect> pixels_of(const LayoutObject& object) const;
    std::vector<std::pair<Qt::Edges, QRect>> handles() const;
    Hit hit_at(QPoint pixel) const;
    void drag_to(QPoint pixel);
    void paint_band(QPainter& painter, Band band) const;
    void announce();

    Layout layout_;
    const GridDefinition& rows_;
    std::optional<int> selected_;
    Band band_ = Band::header;
    std::optional<Drag> drag_;
};

} // namespace tallora
