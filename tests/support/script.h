#pragma once

#include <QObject>
#include <deque>
#include <functional>

class QMessageBox;

namespace tallora {

// Answers the dialogs and menus that the program opens, in the order in which they were expected.
// One that was not expected, or an expected one that never comes, fails the test.
class Script final : public QObject {
public:
    Script();
    ~Script() override;

    // A message with exactly this text, or with this beginning if `text` ends in "…". Its reason
    // must contain `reason`, and its title be `title` if one is given.
    void message(const QString& text, const QString& reason = {}, const QString& title = {});
    void question(const QString& text, bool yes);

    // A message or question with this text, which `work` reads and answers as the user would, with
    // the keyboard in the box. If it leaves the box open, it is closed.
    void box(const QString& text, std::function<void(QMessageBox&)> work);

    // A file dialog; an empty path cancels it.
    void file(const QString& title, const QString& path);

    // The system's print dialog, printing to this PDF file.
    void print_to(const QString& path);

    // A dialog, by its object name. If `work` leaves it open, it is closed.
    void dialog(const QString& name, std::function<void(QWidget*)> work);

    // A pop-up menu with this item, which is chosen if `enabled` and must be off otherwise.
    void menu(const QString& item, bool enabled = true);

    // The texts of the messages that `work` shows beyond those expected, however many they are.
    QStringList messages_of(const std::function<void()>& work);

    bool is_done() const { return steps_.empty(); }

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    struct Step {
        QString expected;
        std::function<void(QWidget*)> answer;
    };
    std::deque<Step> steps_;
    QStringList* overheard_ = nullptr;
};

} // namespace tallora
