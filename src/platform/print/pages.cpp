/*
 * Sends a printout's pages to a printer or into a PDF. Both print and to_pdf lay the pages out for
 * the paper in use, pick the numbers with numbers_in and draw through paint_pages, which throws
 * Error when the device fails.
 */
#include "platform/print/pages.h"

#include "platform/core/error.h"
#include "platform/core/files.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace tallora {
namespace {

std::vector<int> numbers_in(const QPageRanges& ranges, const Pages& pages) {
    std::vector<int> numbers;
    // No ranges means all pages. Of a range from 3 to 9 in a printout of five pages, 3, 4 and 5
    // remain.
    for (int page = 1; page <= pages.count(); ++page)
        if (ranges.isEmpty() || ranges.contains(page))
            numbers.push_back(page);
    return numbers;
}

void paint_pages(const Pages& pages, const std::vector<int>& numbers, QPagedPaintDevice& device) {
    QPainter painter;
    if (!painter.begin(&device))
        throw Error("无法打开打印机或输出文件");
    for (bool first = true; const int page : numbers) {
        // Beginning the painter has already opened the first page.
        if (!std::exchange(first, false) && !device.newPage())
            throw Error(QString("无法输出第%1页").arg(page));
        // The page before may have left the painter transformed. At 600 dots to the inch, the
        // scale set next is about 8.3 dots to the point.
        painter.resetTransform();
        painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
        pages.paint(painter, page);
    }
    if (!painter.end())
        throw Error("打印没有完成");
}

QByteArray pdf_of(const Pages& pages, const std::vector<int>& numbers, const QString& title,
                  const QPageLayout& paper) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setPageLayout(paper);
    paint_pages(pages, numbers, writer);
    return file.data();
}

} // namespace

QPageLayout a4_paper(QPageLayout::Orientation orientation) {
    return {QPageSize(QPageSize::A4), orientation, {8, 10, 8, 10}, QPageLayout::Millimeter};
}

QSizeF room_on(const QPageLayout& paper) {
    // LayoutPages divides by a scale derived from this size, so neither side may be 0.
    return paper.paintRect(QPageLayout::Point).size().expandedTo({1, 1});
}

void print(const Printout& printout, QPrinter& printer) {
    const auto pages = printout.paginate(printer.pageLayout());
    std::vector<int> numbers = numbers_in(printer.pageRanges(), *pages);
    if (numbers.empty())
        throw Error(QString("所选的页码不存在，共%1页").arg(pages->count()));
    // Reversed before it is repeated, so two copies of three pages come out as 3, 2, 1, 3, 2, 1.
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(numbers);
    if (!printer.supportsMultipleCopies()) {
        // A vector cannot insert a range of its own elements, hence the separate list.
        const std::vector<int> one_copy = numbers;
        for (int copy = 1; copy < printer.copyCount(); ++copy)
            numbers.insert(numbers.end(), one_copy.begin(), one_copy.end());
    }
    // QPrinter would write the file in place, and not notice a full disk.
    if (const QString path = printer.outputFileName(); !path.isEmpty())
        return f_filewrite(pdf_of(*pages, numbers, printout.title, printer.pageLayout()), path);
    printer.setDocName(printout.title);
    paint_pages(*pages, numbers, printer);
    if (printer.printerState() == QPrinter::Error)
        throw Error("打印机报告错误");
}

QByteArray to_pdf(const Printout& printout, const QPageLayout& paper) {
    const auto pages = printout.paginate(paper);
    // The empty ranges select every page.
    return pdf_of(*pages, numbers_in({}, *pages), printout.title, paper);
}

} // namespace tallora
