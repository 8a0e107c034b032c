#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QSize>
#include <gtest/gtest.h>

namespace tallora {

// The text of each page, line after line, without blanks.
inline std::vector<std::string> read_pdf(const QByteArray& pdf) {
    QProcess reader;
    reader.start("pdftotext", {"-layout", "-", "-"});
    reader.write(pdf);
    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished());
    // A PDF names a character after the first that has its glyph, which may be a radical or a
    // traditional form.
    QString text = QString(reader.readAll()).normalized(QString::NormalizationForm_KC);
    text.replace("⻚", "页").replace("戶", "户");
    std::vector<std::string> pages;
    for (const QString& page : text.split(u'\f', Qt::SkipEmptyParts))
        pages.push_back(page.simplified().remove(u' ').toStdString());
    return pages;
}

// The size of the file's first page, in whole points: 595x842 for A4 upright.
inline QSize paper_of(const QString& path) {
    QProcess reader;
    reader.start("pdfinfo", {path});
    EXPECT_TRUE(reader.waitForFinished());
    const QRegularExpressionMatch size =
        QRegularExpression(R"(Page size: +([\d.]+) x ([\d.]+))").match(reader.readAll());
    return {qRound(size.captured(1).toDouble()), qRound(size.captured(2).toDouble())};
}

} // namespace tallora
