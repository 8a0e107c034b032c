#pragma once

#include "platform/print/layout.h"

#include <QWidget>

class QBoxLayout;

namespace tallora {

class DesignCanvas;

// Edits a copy of a layout: a canvas, under the controls for adding objects, for the heights of
// the bands and for the selected object. `rows` must outlive it.
class Designer : public QWidget {
    Q_OBJECT

public:
    Designer(const Layout& layout, const GridDefinition& rows, QWidget* parent = nullptr);

    // Written with write_layout(), it always parses again.
    Layout design() const;

    QSize sizeHint() const override { return {1140, 520}; }

private:
    void add_buttons(QBoxLayout* row, const GridDefinition& rows);
    void add_band_heights(QBoxLayout* row);
    void add_text_controls(QBoxLayout* row);
    void add_box_controls(QBoxLayout* row);

    // Calls `show` now and after every change of the design or the selection.
    void keep_current(QWidget* control, const std::function<void()>& show);

    DesignCanvas* canvas_;
};

} // namespace tallora
