#include "platform/print/drawing.h"

#include <QFontDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <algorithm>

namespace tallora {
namespace {

// Text is measured and drawn at this one size, unhinted, and the painter scales it. So a line
// breaks at the same place on screen and on paper.
constexpr int em = 100;
constexpr double line_pitch = 1.15 * em;
constexpr double baseline_below_middle = 0.38 * em;
constexpr double rule_width = 3;

QFont font_of(const TextStyle& style) {
    static const QStringList installed = QFontDatabase::families();
    QStringList families{"Noto Sans CJK SC"};
    if (installed.contains(style.face, Qt::CaseInsensitive))
        families.prepend(style.face);
    QFont font(families);
    font.setPixelSize(em);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Shaping swaps the digits after a letter for glyphs that a PDF cannot give back as text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setKerning(false);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    return font;
}

double full_scale(const TextStyle& style) {
    return double(style.points) * Layout::units_per_point / em;
}

struct Run {
    QString text;
    double width = 0;
};

// What no line break may part: a word, a figure or one character, with its punctuation.
std::vector<Run> pieces_of(const QString& text, const QFontMetricsF& metrics) {
    static const QRegularExpression piece(
        R"(\n|[(（]?(?:[A-Za-z0-9.,%-]{1,32}|.)[)）、，。：；]{0,2})");
    std::vector<Run> pieces;
    for (const QRegularExpressionMatch& match : piece.globalMatch(text))
        pieces.push_back({match.captured(), metrics.horizontalAdvance(match.captured())});
    return pieces;
}

std::vector<Run> wrap(const std::vector<Run>& pieces, double width) {
    std::vector<Run> lines(1);
    for (const Run& piece : pieces) {
        if (piece.text == u'\n') {
            lines.emplace_back();
        } else if (lines.back().width > 0 && lines.back().width + piece.width > width) {
            lines.push_back(piece);
        } else {
            lines.back().text += piece.text;
            lines.back().width += piece.width;
        }
    }
    return lines;
}

bool fits(const std::vector<Run>& lines, QSizeF room) {
    return em + (lines.size() - 1) * line_pitch <= room.height() + 1 &&
           std::ranges::max(lines, {}, &Run::width).width <= room.width();
}

} // namespace

double text_width(const QString& text, const TextStyle& style) {
    return QFontMetricsF(font_of(style)).horizontalAdvance(text) * full_scale(style);
}

void draw_text(QPainter& painter, const QRectF& box, const QString& text, const TextStyle& style) {
    if (text.isEmpty() || box.isEmpty())
        return;
    const QFont font = font_of(style);
    const QFontMetricsF metrics(font);
    double scale = std::min(full_scale(style), box.height() / em);
    std::vector<Run> lines{{text, metrics.horizontalAdvance(text)}};
    if (text.contains(u'\n') || !fits(lines, box.size() / scale)) {
        const std::vector<Run> pieces = pieces_of(QString(text).remove(u'\r'), metrics);
        while (!fits(lines = wrap(pieces, box.width() / scale), box.size() / scale))
            scale *= 0.95;
    }

    painter.save();
    painter.setFont(font);
    painter.translate(box.left(), box.center().y());
    painter.scale(scale, scale);
    double baseline = baseline_below_middle - (lines.size() - 1) * line_pitch / 2;
    for (const Run& line : lines) {
        const double spare = box.width() / scale - line.width;
        const double left = style.alignment == Qt::AlignRight     ? spare
                            : style.alignment == Qt::AlignHCenter ? spare / 2
                                                                  : 0;
        painter.drawText(QPointF(left, baseline), line.text);
        baseline += line_pitch;
    }
    painter.restore();
}

void draw_rule(QPainter& painter, const QRectF& box) {
    // A screen shows a rule as whole pixels, or its ends and crossings would be darker.
    const double pixels = rule_width * painter.deviceTransform().m11();
    QPen pen(Qt::black, std::max(1, qRound(pixels)), Qt::SolidLine, Qt::SquareCap);
    pen.setWidthF(rule_width * pen.widthF() / pixels);
    painter.setPen(pen);
    painter.drawLine(box.topLeft(), box.bottomRight());
}

} // namespace tallora
