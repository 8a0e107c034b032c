#pragma once

#include "platform/db/database.h"

#include <sqlite3.h>

namespace tallora {

// While it lives, the nth statement that a connection runs fails before it has done anything.
class StatementFault {
public:
    StatementFault(const Database& database, int nth)
        : connection_(database.handle()), to_go_(nth) {
        sqlite3_trace_v2(connection_, SQLITE_TRACE_STMT, count, this);
        sqlite3_progress_handler(connection_, 1, interrupt, this);
    }

    ~StatementFault() {
        sqlite3_trace_v2(connection_, 0, nullptr, nullptr);
        sqlite3_progress_handler(connection_, 0, nullptr, nullptr);
    }

    StatementFault(const StatementFault&) = delete;
    StatementFault& operator=(const StatementFault&) = delete;

    // The text of the statement that failed; empty if fewer were run.
    const std::string& victim() const { return victim_; }

private:
    static int count(unsigned, void* self, void*, void* text) {
        auto& fault = *static_cast<StatementFault*>(self);
        fault.due_ = --fault.to_go_ == 0;
        if (fault.due_)
            fault.victim_ = static_cast<const char*>(text);
        return 0;
    }

    static int interrupt(void* self) {
        return std::exchange(static_cast<StatementFault*>(self)->due_, false);
    }

    sqlite3* const connection_;
    int to_go_;
    bool due_ = false;
    std::string victim_;
};

} // namespace tallora
