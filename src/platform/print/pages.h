#pragma once

#include "platform/grid/grid.h"
#include "platform/print/layout.h"

#include <QPageLayout>

class QPainter;
class QPrinter;

namespace tallora {

// Something laid out for one paper. The preview, the printer and a PDF file all paint these.
class Pages {
public:
    virtual ~Pages() = default;

    // At least 1.
    virtual int count() const = 0;

    // Pages count from 1. The painter's unit is the point and its origin the corner of the
    // margins; it may be left transformed.
    virtual void paint(QPainter& painter, int page) const = 0;
};

// Something to print, on whatever paper. Its pages may outlive it.
struct Printout {
    QString title;
    QPageLayout paper; // the one that it prefers
    std::function<std::unique_ptr<Pages>(const QPageLayout&)> paginate;
};

// A4 with the usual margins.
QPageLayout a4_paper(QPageLayout::Orientation orientation = QPageLayout::Portrait);

// What lies between the margins, in points; never empty.
QSizeF room_on(const QPageLayout& paper);

// Copies the layout and the rows, but not their definition. A page takes `rows_per_page` rows, or
// as many as fit if that is fewer or `rows_per_page` is below 1. Figures in the money and the
// quantity format print in `masks`.
Printout layout_printout(const Layout& layout, const RowStore& rows, const FigureMasks& masks,
                         int rows_per_page, const QString& title);

// The list as the user sees it. The grid must outlive the printout and its pages.
Printout grid_printout(const Grid& grid);

// On the printer's paper, and only the pages of its range. Throws Error if the range has none or
// the device fails.
void print(const Printout& printout, QPrinter& printer);

QByteArray to_pdf(const Printout& printout, const QPageLayout& paper);

} // namespace tallora
