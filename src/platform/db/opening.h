#pragma once

#include "platform/db/database.h"

#include <functional>

namespace tallora {

// That a start once found the file damaged: "<file>-damaged" beside it, holding what was found.
// Playing in the journal that did the damage has deleted it, so the mark is what keeps the file
// refused until it passes the full check.
class DamageMark {
public:
    explicit DamageMark(const QString& file) : path_(file + "-damaged") {}

    bool exists() const;
    void set(const QString& found) const;
    void clear() const;

private:
    QString path_;
};

// An existing file opened for a start, and what must be read of it before it is trusted. Everything
// is judged beside the file itself, where a link leads the engine.
class StartCheck {
public:
    // Throws Error, having read and changed nothing, if the path is a folder, if the file has a
    // second name, a hard link, or if the journal beside the file was left by a write to another
    // state of it, such as a backup put back beside it.
    explicit StartCheck(const QString& path);

    const Database& database() const { return database_; }

    // Checks the file, then runs `probe`, which reads what the caller needs of it. Left by a crash,
    // a journal has just been played in, and the file is checked whole, whatever its size; so is a
    // file that is marked damaged. Any other is checked quickly, up to a size that costs no wait to
    // speak of. Throws Error if either finds the file damaged, and marks it; clears the mark once
    // both pass. What else the engine refuses passes as its DatabaseError.
    void look_for_damage(const std::function<void()>& probe) const;

private:
    Database database_;
    bool crash_journal_found_ = false;
};

} // namespace tallora
