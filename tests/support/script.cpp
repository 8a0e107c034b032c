#include "support/script.h"

#include "support/printers.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTest>
#include <QTimer>

namespace tallora {
namespace {

std::string describe(const QWidget* prompt) {
    const auto* box = qobject_cast<const QMessageBox*>(prompt);
    return (box ? box->text() + " / " + box->informativeText()
                : prompt->objectName() + " " + prompt->windowTitle())
        .toStdString();
}

} // namespace

Script::Script() {
    qApp->installEventFilter(this);
}

Script::~Script() {
    for (const Step& step : steps_)
        ADD_FAILURE() << "never shown: " << step.expected.toStdString();
}

void Script::message(const QString& text, const QString& reason, const QString& title) {
    steps_.push_back({text, [=](QWidget* prompt) {
                          const auto* box = qobject_cast<QMessageBox*>(prompt);
                          ASSERT_TRUE(box) << describe(prompt);
                          const QString shown = text.endsWith("…")
                                                    ? box->text().left(text.size() - 1) + "…"
                                                    : box->text();
                          EXPECT_EQ(shown, text) << describe(prompt);
                          EXPECT_TRUE(box->informativeText().contains(reason)) << describe(prompt);
                          EXPECT_TRUE(title.isEmpty() || box->windowTitle() == title)
                              << describe(prompt);
                      }});
}

void Script::question(const QString& text, bool yes) {
    steps_.push_back({text, [=](QWidget* prompt) {
                          const auto* box = qobject_cast<QMessageBox*>(prompt);
                          ASSERT_TRUE(box && box->button(QMessageBox::Yes)) << describe(prompt);
                          EXPECT_EQ(box->text(), text);
                          box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                      }});
}

void Script::file(const QString& title, const QString& path) {
    steps_.push_back({title, [=](QWidget* prompt) {
                          ASSERT_TRUE(qobject_cast<QFileDialog*>(prompt)) << describe(prompt);
                          EXPECT_EQ(prompt->windowTitle(), title);
                          if (path.isEmpty())
                              return;
                          // Past the dialog's own checks, so that the program can be given a path
                          // that fails.
                          prompt->findChild<QLineEdit*>("fileNameEdit")->setText(path);
                          static_cast<QDialog*>(prompt)->done(QDialog::Accepted);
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
                          auto* action = prompt->findChild<QAction*>("m_" + item);
                          ASSERT_TRUE(action) << describe(prompt);
                          EXPECT_EQ(action->isEnabled(), enabled);
                          action->trigger();
                      }});
}

QStringList Script::messages_of(const std::function<void()>& work) {
    QStringList texts;
    const QScopedValueRollback listening(overheard_, &texts);
    work();
    return texts;
}

bool Script::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || event->spontaneous() ||
        qobject_cast<QProgressDialog*>(watched) ||
        !(qobject_cast<QDialog*>(watched) || qobject_cast<QMenu*>(watched)))
        return false;
    Step step{"", [](QWidget* prompt) { ADD_FAILURE() << "not expected: " << describe(prompt); }};
    if (!steps_.empty()) {
        step = std::move(steps_.front());
        steps_.pop_front();
    } else if (const auto* box = qobject_cast<QMessageBox*>(watched); box && overheard_) {
        *overheard_ << box->text();
        step.answer = [](QWidget*) {};
    }
    auto* prompt = static_cast<QWidget*>(watched);
    QTimer::singleShot(0, prompt, [prompt, step] {
        step.answer(prompt);
        prompt->close();
        // There is no window manager to hand the keyboard back.
        if (QWidget* opener = prompt->parentWidget())
            opener->activateWindow();
    });
    return false;
}

} // namespace tallora
