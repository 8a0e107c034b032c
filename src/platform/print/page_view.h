#pragma once

#include "platform/print/pages.h"

#include <QAbstractScrollArea>

namespace tallora {

// Shows one page at a time, fitted to the width until the user zooms. PageUp and PageDown turn
// pages, and so does the wheel at a page's end.
class PageView : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit PageView(QWidget* parent = nullptr);

    // Starts at the first page.
    void show_printout(const Printout& printout, const QPageLayout& paper);

    // From 1; both are 0 until there is a printout.
    int page() const { return page_; }
    int page_count() const { return pages_ ? pages_->count() : 0; }

    // Goes to the nearest page that exists.
    void set_page(int page);

    void zoom_in();
    void zoom_out();

signals:
    // Also when a printout is shown.
    void page_changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    double scale() const;
    QSize sheet_size() const;
    void zoom(double factor);
    void update_ranges();

    std::unique_ptr<Pages> pages_;
    QPageLayout paper_;
    int page_ = 0;
    std::optional<double> chosen_scale_; // pixels to the point
    int wheel_past_end_ = 0;
};

} // namespace tallora
