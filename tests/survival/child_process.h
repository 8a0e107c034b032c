#pragma once

#include <QString>
#include <functional>
#include <sys/types.h>

namespace tallora {

// One end of the line between two processes. Messages arrive whole and are never empty.
struct Line {
    void say(const QString& message) const;

    // Waits for the next message; "" once the other end is gone and all that it said is heard.
    QString hear() const;

    int socket = -1;
};

// Runs `work` in a copy of this process, which must have no database open just then. What `work`
// throws is the last thing that the child says.
class ChildProcess : public Line {
public:
    explicit ChildProcess(const std::function<void(const Line& parent)>& work);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // With SIGKILL; returns when the child is dead.
    void kill();

private:
    pid_t pid_ = 0;
};

} // namespace tallora
