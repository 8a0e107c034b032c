#include "shell/messages.h"

#include "platform/core/error.h"
#include "shell/w_main.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace tallora {
namespace {

// Gives the text at least `least` across, and the window the width of its title. The box grows
// from there to fit its text, which it wraps only past a limit of its own.
void widen(QMessageBox& box, int least) {
    auto* grid = static_cast<QGridLayout*>(box.layout());
    int text_column = 0;
    int buttons_row = 0;
    int unused = 0;
    grid->getItemPosition(grid->indexOf(box.findChild<QLabel*>("qt_msgbox_label")), &unused,
                          &text_column, &unused, &unused);
    grid->getItemPosition(grid->indexOf(box.findChild<QWidget*>("qt_msgbox_buttonbox")),
                          &buttons_row, &unused, &unused, &unused);
    // The window manager draws the title, in a bold face and beside the icon and the buttons.
    QFont bold = box.font();
    bold.setBold(true);
    const int title =
        QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + 6 * box.fontMetrics().height();
    grid->addItem(new QSpacerItem(least, 0), buttons_row, text_column);
    grid->addItem(new QSpacerItem(title, 0), buttons_row, 0, 1, grid->columnCount());
}

// Lets a run that no line may break, such as a long number, break where it must: the box widens
// only so far, and would cut it.
QString breakable(const QString& text, const QFontMetrics& metrics) {
    constexpr int widest_run = 480;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    QString shown;
    for (qsizetype start = 0, end = breaks.toNextBoundary(); end > start;
         start = end, end = breaks.toNextBoundary()) {
        const QString run = text.mid(start, end - start);
        if (metrics.horizontalAdvance(run) <= widest_run) {
            shown += run;
            continue;
        }
        for (const QChar c : run) {
            shown += c;
            if (!c.isHighSurrogate())
                shown += QChar(0x200B); // a break that takes no room
        }
    }
    return shown;
}

// Puts a label in a scroll area of the height given and of the label's width, in its place.
void scroll_within(QGridLayout& grid, QLabel& label, int height) {
    int row = 0, column = 0, rows = 0, columns = 0;
    grid.getItemPosition(grid.indexOf(&label), &row, &column, &rows, &columns);
    grid.removeWidget(&label);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setFixedHeight(height);
    // The scroll bar stands beside the text, not over its ends.
    area->setMinimumWidth(label.width() + area->verticalScrollBar()->sizeHint().width());
    label.setWordWrap(true);
    area->setWidget(&label);
    grid.addWidget(area, row, column, rows, columns);
    area->show();
}

// Qt sizes a box to its texts. This one keeps within the screen that it opens on: where the texts
// are taller than the screen, the tallest scrolls in the room that the rest leaves it, and then
// the other if need be, so that the buttons stay in view.
class ScreenBoundBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (scroll_what_the_screen_cannot_hold())
            adjustPosition(parentWidget());
    }

private:
    bool scroll_what_the_screen_cannot_hold() {
        // The window manager adds to the box what it added to the window that it opens over.
        const QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
        const int frame =
            opener && opener->isVisible() ? opener->frameGeometry().height() - opener->height() : 0;
        int excess = height() - (screen()->availableGeometry().height() - frame);
        if (excess <= 0)
            return false;
        auto* grid = static_cast<QGridLayout*>(layout());
        std::vector<QLabel*> labels;
        for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"})
            if (auto* label = findChild<QLabel*>(name); label && !label->isHidden())
                labels.push_back(label);
        std::ranges::sort(labels, std::greater{}, &QLabel::height);
        for (QLabel* label : labels) {
            const int kept =
                std::max(label->height() - excess, 3 * label->fontMetrics().lineSpacing());
            excess -= label->height() - kept;
            scroll_within(*grid, *label, kept);
            if (excess <= 0)
                break;
        }
        // As Qt sizes a box, and so that it does not do so again.
        grid->activate();
        setFixedWidth(std::max(width(), grid->totalMinimumSize().width())); // for the scroll bar
        setFixedHeight(grid->hasHeightForWidth() ? grid->totalHeightForWidth(width())
                                                 : grid->totalMinimumSize().height());
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
        return true;
    }
};

int show(QMessageBox::Icon icon, const QString& title, const QString& text, const QString& reason,
         QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    const CursorScope not_busy(Qt::ArrowCursor);
    ScreenBoundBox box(icon, title, {}, buttons, front_window());
    box.setText(breakable(text, box.fontMetrics()));
    box.setInformativeText(breakable(reason, box.fontMetrics()));
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText); // a name is shown as it is, whatever it looks like
    box.setDefaultButton(QMessageBox::No);
    widen(box, reason.isEmpty() ? 160 : 320);
    return box.exec();
}

} // namespace

void f_showinfo(const QString& text, const QString& reason) {
    show(QMessageBox::Information, "提示", text, reason);
}

void f_showwarn(const QString& text, const QString& reason) {
    show(QMessageBox::Warning, "警告", text, reason);
}

void f_showerror(const QString& text, const QString& reason) {
    show(QMessageBox::Critical, "错误", text, reason);
}

void message_box(const QString& title, const QString& text, const QString& reason,
                 QMessageBox::Icon icon) {
    show(icon, title, text, reason);
}

QString as_typed(const QString& text) {
    constexpr qsizetype longest_stored = 255;
    if (text.size() <= longest_stored)
        return text;
    return text.left(longest_stored - (text[longest_stored - 1].isHighSurrogate() ? 1 : 0)) + "…";
}

bool f_showask(const QString& question) {
    return show(QMessageBox::Question, "询问", question, {}, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool attempt(const QString& failure, const std::function<void()>& action) {
    try {
        const CursorScope busy;
        action();
        return true;
    } catch (const StepError& error) {
        f_showerror(error.message, error.reason());
    } catch (const Error& error) {
        f_showerror(failure, error.reason());
    }
    return false;
}

QWidget* front_window() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : g_window_mdi;
}

CursorScope::CursorScope(Qt::CursorShape shape) {
    QApplication::setOverrideCursor(shape);
}

CursorScope::~CursorScope() {
    QApplication::restoreOverrideCursor();
}

} // namespace tallora
