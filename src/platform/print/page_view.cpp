/*
 * Draws one page of a printout as a white sheet on grey, and turns to others by key, wheel or
 * call. The scale follows the viewport's width until zoom stores a chosen one; sheet size, scroll
 * ranges and painting all derive from it. Whatever changes the paper or the scale must therefore
 * call update_ranges.
 */
#include "platform/print/page_view.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace tallora {
namespace {

constexpr int border = 16; // of grey around the sheet, in pixels
constexpr double zoom_step = 1.25;
constexpr double least_scale = 0.25;
constexpr double most_scale = 8;

} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    // A bar that came and went would change the width that the page is fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    horizontalScrollBar()->setSingleStep(30);
    verticalScrollBar()->setSingleStep(30);
}

void PageView::show_printout(const Printout& printout, const QPageLayout& paper) {
    pages_ = printout.paginate(paper);
    paper_ = paper;
    // No page has the number 0, so set_page(1) cannot return early and page_changed is emitted
    // even if page 1 was showing.
    page_ = 0;
    update_ranges();
    set_page(1);
}

void PageView::set_page(int page) {
    // Not std::clamp: without a printout the count is 0 and the bounds cross. The result is then
    // 0, which equals page_.
    page = std::min(std::max(page, 1), page_count());
    if (page == page_)
        return;
    page_ = page;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit page_changed();
}

void PageView::zoom_in() {
    zoom(zoom_step);
}

void PageView::zoom_out() {
    zoom(1 / zoom_step);
}

void PageView::zoom(double factor) {
    if (!pages_)
        return;
    // From here on the scale no longer follows the width, and a later printout keeps it too.
    chosen_scale_ = std::clamp(scale() * factor, least_scale, most_scale);
    update_ranges();
    viewport()->update();
}

double PageView::scale() const {
    // A viewport 627 pixels wide leaves 595 for the sheet, which gives scale 1 for upright A4, 595
    // points wide.
    const double fitted =
        (viewport()->width() - 2 * border) / paper_.fullRect(QPageLayout::Point).width();
    return chosen_scale_.value_or(std::max(fitted, least_scale));
}

QSize PageView::sheet_size() const {
    return pages_ ? (paper_.fullRect(QPageLayout::Point).size() * scale()).toSize() : QSize();
}

void PageView::update_ranges() {
    const QSize hidden = sheet_size() + QSize(2 * border, 2 * border) - viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, hidden.width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setRange(0, std::max(0, hidden.height()));
    verticalScrollBar()->setPageStep(viewport()->height());
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), QColor(0x90, 0x94, 0x99));
    if (!pages_)
        return;
    QRect sheet({}, sheet_size());
    sheet.moveTo(std::max(border, (viewport()->width() - sheet.width()) / 2) -
                     horizontalScrollBar()->value(),
                 border - verticalScrollBar()->value());
    painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 70));
    painter.fillRect(sheet, Qt::white);
    painter.translate(sheet.topLeft());
    painter.scale(scale(), scale());
    // The margins are in points, so this shift must follow the scaling. It puts the origin where
    // Pages::paint expects it.
    painter.translate(paper_.paintRect(QPageLayout::Point).topLeft());
    pages_->paint(painter, page_);
}

void PageView::resizeEvent(QResizeEvent*) {
    update_ranges();
}

void PageView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_PageDown)
        set_page(page_ + 1);
    else if (event->key() == Qt::Key_PageUp)
        set_page(page_ - 1);
    else
        QAbstractScrollArea::keyPressEvent(event);
}

void PageView::wheelEvent(QWheelEvent* event) {
    QScrollBar* bar = verticalScrollBar();
    const int turn = event->angleDelta().y();
    // On a page that fits, the maximum is 0 as well, so it is at both ends at once.
    if (turn == 0 || bar->value() != (turn < 0 ? bar->maximum() : 0)) {
        wheel_past_end_ = 0;
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A touchpad sends a notch of the wheel as many small turns.
    wheel_past_end_ += turn;
    // Eight turns of 15, for example, add up to the 120 of one notch.
    if (qAbs(wheel_past_end_) < QWheelEvent::DefaultDeltasPerStep)
        return;
    wheel_past_end_ = 0;
    if (turn < 0) {
        set_page(page_ + 1);
    } else if (page_ > 1) {
        set_page(page_ - 1);
        // Comes after set_page, which scrolls to the top.
        bar->setValue(bar->maximum());
    }
}

} // namespace tallora
