#pragma once

#include <QString>
#include <stdexcept>

namespace tallora {

// What the user is told when a list, a document or a setting could not be read.
inline constexpr auto read_failure = "读取数据失败";

// Something that could not be done, with the reason in words that the user can be shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& reason) : std::runtime_error(reason.toStdString()) {}

    QString reason() const { return QString::fromUtf8(what()); }
};

// An Error that knows which step of an action failed: `message` takes the place of the action's
// own failure message.
class StepError : public Error {
public:
    StepError(const QString& message, const QString& reason) : Error(reason), message(message) {}

    QString message;
};

// Runs one step of an action and names it in whatever Error it throws.
template <typename Step>
auto step(const QString& message, Step&& run) {
    try {
        return run();
    } catch (const Error& error) {
        throw StepError(message, error.reason());
    }
}

} // namespace tallora
