/*
 * Forks the test process and joins the two copies by a socket pair that keeps message boundaries.
 * The parent keeps the first end, and the child runs its work on the second.
 */
#include "survival/child_process.h"

#include <csignal>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace tallora {

void Line::say(const QString& message) const {
    const QByteArray bytes = message.toUtf8();
    // If the other process has been killed, this flag makes the send fail quietly; without it,
    // SIGPIPE would end the sender.
    send(socket, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
}

QString Line::hear() const {
    char bytes[1024];
    const ssize_t size = TEMP_FAILURE_RETRY(recv(socket, bytes, sizeof bytes, 0));
    return size > 0 ? QString::fromUtf8(bytes, size) : QString();
}

ChildProcess::ChildProcess(const std::function<void(const Line&)>& work) {
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0 || (pid_ = fork()) < 0)
        throw std::system_error(errno, std::generic_category());
    if (pid_ == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const Line parent{ends[1]};
        try {
            work(parent);
        } catch (const std::exception& error) {
            parent.say(error.what());
        }
        // Leaves without running the exit handlers and static destructors that the child inherited
        // from the test process.
        _exit(0);
    }
    socket = ends[0];
    // While the parent held a copy of the child's end, hear() would wait forever after the child's
    // death.
    close(ends[1]);
}

ChildProcess::~ChildProcess() {
    kill();
    close(socket);
}

void ChildProcess::kill() {
    // Taking the pid out first makes a second call do nothing, such as the destructor's after an
    // explicit kill. A pid of 0 would signal the whole process group.
    if (const pid_t pid = std::exchange(pid_, 0)) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace tallora
