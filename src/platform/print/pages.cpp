#include "platform/print/pages.h"

#include "platform/core/error.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>

namespace tallora {
namespace {

std::vector<int> numbers_in(const QPageRanges& ranges, const Pages& pages) {
    std::vector<int> numbers;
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
        if (!std::exchange(first, false) && !device.newPage())
            throw Error(QString("无法输出第%1页").arg(page));
        painter.resetTransform();
        painter.scale(device.logicalDpiX() / 72.0, device.logicalDpiY() / 72.0);
        pages.paint(painter, page);
    }
    if (!painter.end())
        throw Error("打印没有完成");
}

} // namespace

QPageLayout a4_paper(QPageLayout::Orientation orientation) {
    return {QPageSize(QPageSize::A4), orientation, {8, 10, 8, 10}, QPageLayout::Millimeter};
}

QSizeF room_on(const QPageLayout& paper) {
    return paper.paintRect(QPageLayout::Point).size().expandedTo({1, 1});
}

void print(const Printout& printout, QPrinter& printer) {
    const auto pages = printout.paginate(printer.pageLayout());
    std::vector<int> numbers = numbers_in(printer.pageRanges(), *pages);
    if (numbers.empty())
        throw Error(QString("所选的页码不存在，共%1页").arg(pages->count()));
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(numbers);
    printer.setDocName(printout.title);
    paint_pages(*pages, numbers, printer);
    if (printer.printerState() == QPrinter::Error)
        throw Error("打印机报告错误");
}

QByteArray to_pdf(const Printout& printout, const QPageLayout& paper) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setTitle(printout.title);
    writer.setPageLayout(paper);
    const auto pages = printout.paginate(writer.pageLayout());
    paint_pages(*pages, numbers_in({}, *pages), writer);
    return file.data();
}

} // namespace tallora
