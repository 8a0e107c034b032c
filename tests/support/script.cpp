/*
 * Answers the dialogs and menus that the program opens during a test, from a queue of expected
 * steps. A filter on the application sees each window as it is shown, takes the front step and
 * runs its answer from a zero timer, because the code that opened a modal window is held up until
 * it closes. Steps must therefore be queued before the action that opens the windows, in the order
 * they will appear. A window without a step fails the test, unless it is a message box being
 * overheard, and so does a step still queued at the end.
 */
#include "support/script.h"

#include "support/printers.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace tallora {
namespace {

// What the user reads, without the breaks that take no room.
QString read(QString text) {
    return text.remove(QChar(0x200B));
}

// Its texts, each cut short.
std::string describe(const QWidget* prompt) {
    const auto short_of = [](const QString& text) {
        return text.size() > 100 ? text.left(100) + "…" : text;
    };
    const auto* box = qobject_cast<const QMessageBox*>(prompt);
    return (box ? short_of(read(box->text())) + " / " + short_of(read(box->informativeText()))
                : prompt->objectName() + " " + prompt->windowTitle())
        .toStdString();
}

// A message box must show the whole of its text and reason, if need be by scrolling, and leave
// room for its title beside the icon and the buttons that the window manager puts in the title
// bar. It must keep within its screen, with its buttons in view.
void expect_whole(const QMessageBox& box) {
    // Where Qt puts a window at the screen's edge, the frame's border lies beyond it.
    EXPECT_TRUE(box.screen()->availableGeometry().contains(box.geometry()))
        << "beyond the screen: " << describe(&box);
    EXPECT_TRUE(box.rect().contains(box.findChild<QWidget*>("qt_msgbox_buttonbox")->geometry()))
        << "buttons out of view: " << describe(&box);
    for (const char* const name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        const auto* label = box.findChild<QLabel*>(name);
        // The label for the reason may be missing or hidden, and then there is nothing to measure.
        if (!label || !label->isVisible())
            continue;
        const QRect room = label->contentsRect();
        // The text is laid out at the label's real width with practically no limit on height. If
        // it wraps to three lines of 20 pixels in a label 40 high, 60 exceeds 40 and the check
        // fails.
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(room.topLeft(), QSize(room.width(), 100000)),
            label->wordWrap() ? Qt::TextWordWrap : 0, label->text());
        EXPECT_LE(needed.width(), room.width()) << name << " of " << describe(&box);
        EXPECT_LE(needed.height(), room.height()) << name << " of " << describe(&box);
        // What the box cannot hold scrolls.
        const int hidden = label->height() - label->visibleRegion().boundingRect().height();
        // A scroll area's content is a child of its viewport, so the area itself is two parents
        // up.
        const auto* area = qobject_cast<const QScrollArea*>(label->parentWidget()->parentWidget());
        EXPECT_LE(hidden, area ? area->verticalScrollBar()->maximum() : 0)
            << name << " of " << describe(&box);
        if (area) {
            EXPECT_LE(label->width(), area->viewport()->width())
                << name << " runs under the scroll bar in " << describe(&box);
        }
    }
    QFont bold = box.font();
    bold.setBold(true);
    // Four line heights are kept for the icon and buttons: a title 200 pixels wide in a font 20
    // high needs a box of at least 280.
    EXPECT_GE(box.width(), QFontMetrics(bold).horizontalAdvance(box.windowTitle()) +
                               4 * box.fontMetrics().height())
        << "title of " << describe(&box);
}

} // namespace

Script::Script() {
    // Installed on the application, the filter sees the events of other objects too; Qt drops it
    // when this object is destroyed.
    qApp->installEventFilter(this);
}

Script::~Script() {
    for (const Step& step : steps_)
        ADD_FAILURE() << "never shown: " << step.expected.toStdString();
}

void Script::message(const QString& text, const QString& reason, const QString& title) {
    // The captures are copies, since the answer runs long after this call has returned. A failed
    // ASSERT leaves only the answer, and the window is still closed afterwards.
    steps_.push_back({text, [=](QWidget* prompt) {
                          const auto* box = qobject_cast<QMessageBox*>(prompt);
                          ASSERT_TRUE(box) << describe(prompt);
                          // An expected text ending in "…" is compared by its beginning: "abc…"
                          // takes the first three characters shown and adds the "…" again.
                          const QString shown = text.endsWith("…")
                                                    ? read(box->text()).left(text.size() - 1) + "…"
                                                    : read(box->text());
                          EXPECT_EQ(shown, text) << describe(prompt);
                          EXPECT_TRUE(read(box->informativeText()).contains(reason))
                              << describe(prompt);
                          // The title is checked only if one was given.
                          EXPECT_TRUE(title.isEmpty() || box->windowTitle() == title)
                              << describe(prompt);
                          expect_whole(*box);
                      }});
}

void Script::question(const QString& text, bool yes) {
    steps_.push_back({text, [=](QWidget* prompt) {
                          const auto* box = qobject_cast<QMessageBox*>(prompt);
                          ASSERT_TRUE(box && box->button(QMessageBox::Yes)) << describe(prompt);
                          EXPECT_EQ(read(box->text()), text);
                          expect_whole(*box);
                          // The click settles the box's result before eventFilter() calls close(),
                          // which would otherwise count as a dismissal.
                          box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                      }});
}

void Script::box(const QString& text, std::function<void(QMessageBox&)> work) {
    steps_.push_back({text, [=](QWidget* prompt) {
                          auto* box = qobject_cast<QMessageBox*>(prompt);
                          ASSERT_TRUE(box) << describe(prompt);
                          EXPECT_EQ(read(box->text()), text);
                          expect_whole(*box);
                          // Keys sent by the work go to the focused widget, so the box must be
                          // active first.
                          ASSERT_TRUE(QTest::qWaitForWindowActive(box));
                          work(*box);
                      }});
}

void Script::file(const QString& title, const QString& path) {
    steps_.push_back({title, [=](QWidget* prompt) {
                          ASSERT_TRUE(qobject_cast<QFileDialog*>(prompt)) << describe(prompt);
                          EXPECT_EQ(prompt->windowTitle(), title);
                          // With no path the dialog is left alone, and the close() that follows
                          // every answer cancels it.
                          if (path.isEmpty())
                              return;
                          // Past the dialog's own checks, so that the program can be given a path
                          // that fails.
                          prompt->findChild<QLineEdit*>("fileNameEdit")->setText(path);
                          static_cast<QDialog*>(prompt)->done(QDialog::Accepted);
                      }});
}

void Script::print_to(const QString& path) {
    // This text is not compared with the dialog; it only names the step if the dialog never shows.
    steps_.push_back({"打印到" + path, [=](QWidget* prompt) {
                          ASSERT_TRUE(qobject_cast<QPrintDialog*>(prompt)) << describe(prompt);
                          // Whatever printers there are, the file comes last.
                          auto* printers = prompt->findChild<QComboBox*>("printers");
                          printers->setCurrentIndex(printers->count() - 1);
                          prompt->findChild<QLineEdit*>("filename")->setText(path);
                          static_cast<QDialog*>(prompt)->accept();
                      }});
}

void Script::dialog(const QString& name, std::function<void(QWidget*)> work) {
    steps_.push_back({name, [=](QWidget* prompt) {
                          ASSERT_EQ(prompt->objectName(), name) << describe(prompt);
                          ASSERT_TRUE(QTest::qWaitForWindowActive(prompt));
                          work(prompt);
                      }});
}

void Script::menu(const QString& item, bool enabled) {
    steps_.push_back({item, [=](QWidget* prompt) {
                          // The entry is found by its object name, "m_" and the item, not by the
                          // text it displays.
                          auto* action = prompt->findChild<QAction*>("m_" + item);
                          ASSERT_TRUE(action) << describe(prompt);
                          EXPECT_EQ(action->isEnabled(), enabled);
                          // On a disabled entry this does nothing. If the action opens a modal
                          // dialog, that dialog is answered within this call, before the menu
                          // closes.
                          action->trigger();
                      }});
}

QStringList Script::messages_of(const std::function<void()>& work) {
    QStringList texts;
    // The earlier listener comes back on leaving, even by an exception, so calls can be nested.
    // Queued steps still come first, and a box that one of them answers is not recorded.
    const QScopedValueRollback listening(overheard_, &texts);
    work();
    return texts;
}

bool Script::eventFilter(QObject* watched, QEvent* event) {
    // Spontaneous show events come from the window system, not from the program opening a window.
    // Progress dialogs are let through, or they would use up a step and be closed.
    if (event->type() != QEvent::Show || event->spontaneous() ||
        qobject_cast<QProgressDialog*>(watched) ||
        !(qobject_cast<QDialog*>(watched) || qobject_cast<QMenu*>(watched)))
        return false;
    Step step{"", [](QWidget* prompt) { ADD_FAILURE() << "not expected: " << describe(prompt); }};
    if (!steps_.empty()) {
        // The step leaves the queue now rather than in the timer, so a second window opened while
        // this one is being answered gets the next step.
        step = std::move(steps_.front());
        steps_.pop_front();
    } else if (const auto* box = qobject_cast<QMessageBox*>(watched); box && overheard_) {
        *overheard_ << read(box->text());
        // The text is already recorded, so the answer has nothing to do, and the timer below just
        // closes the box.
        step.answer = [](QWidget*) {};
    }
    auto* prompt = static_cast<QWidget*>(watched);
    // During the show event the window's own loop has not started, so the answer waits for the
    // next turn of events. With the prompt as context, the call is dropped if the window is
    // destroyed first.
    QTimer::singleShot(0, prompt, [prompt, step] {
        step.answer(prompt);
        prompt->close();
        // There is no window manager to hand the keyboard back.
        if (QWidget* opener = prompt->parentWidget())
            opener->activateWindow();
    });
    // The event is only observed; returning true would keep it from the window.
    return false;
}

} // namespace tallora
