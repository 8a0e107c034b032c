#pragma once

#include "platform/core/error.h"
#include "platform/core/value.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tallora {

using Values = std::vector<Value>;

// What the engine itself refuses: a file that is full, read-only, locked or damaged, or a value
// that breaks a rule of its table. Its reason says which, in words a shopkeeper can act on.
class DatabaseError : public Error {
public:
    DatabaseError(const QString& reason, bool damaged) : Error(reason), damaged(damaged) {}

    bool damaged; // the file is no database, or a damaged one
};

// A prepared statement, and the row that it stands on. Columns count from 0. Whatever the engine
// refuses throws DatabaseError.
class Statement {
public:
    Statement(sqlite3* connection, const QString& sql);

    // Rewinds the statement and gives it the values of its "?" in order.
    Statement& bind(const Values& values);

    // One by one, after rewind(); a text given as UTF-8 must outlive the next step.
    void rewind();
    void bind(int index, const Value& value);
    void bind_utf8(int index, std::string_view text);

    // Moves to the next row; false when there is none.
    bool next();

    // Runs a write and tells how many rows it changed.
    int execute();

    // Runs a write that must change exactly one row.
    void execute_on_one_row();

    // An empty column reads as 0 or "", except as an amount.
    bool is_null(int column) const;
    qint64 integer(int column) const;
    Amount amount(int column) const;
    QString text(int column) const;
    QByteArray bytes(int column) const;

    // Without copying: valid until the next step.
    std::string_view utf8(int column) const;

private:
    void check(int result) const;

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
};

// One connection to one SQLite file, for one thread. A lock that another connection holds is
// waited for briefly, then reported.
class Database {
public:
    Database() = default;

    // The file must exist; an empty one is an empty database.
    explicit Database(const QString& path);

    // `sql` is made of the program's own constants; everything else goes into `values`.
    Statement prepare(const QString& sql, const Values& values = {}) const;
    int execute(const QString& sql, const Values& values = {}) const;
    bool has_row(const QString& sql, const Values& values = {}) const;

    // What "pragma `name`" answers first, or "".
    QString pragma(const QString& name) const;

    // A write that must change exactly one row, in a transaction of its own.
    void write_one_row(const QString& sql, const Values& values) const;

    // Several statements, without values.
    void execute_script(const QString& sql) const;

    qint64 last_insert_id() const;
    sqlite3* handle() const { return handle_.get(); }
    // The full path of the file as the engine opened it, through any links.
    QString file_name() const;

private:
    std::shared_ptr<sqlite3> handle_;
};

// Takes the write lock at once and rolls back unless commit() succeeded. Nothing may wait for the
// user while one is open. It first writes the file's header as it stands, so that the journal of
// every write begins with page 1 as it was: that tells which state of the file a journal left by a
// crash belongs to.
class Transaction {
public:
    explicit Transaction(const Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    const Database& database() const { return database_; }

    // Runs `action` once the commit has succeeded, and never otherwise.
    void on_commit(std::function<void()> action);
    void commit();

private:
    void roll_back() const;

    const Database& database_;
    std::vector<std::function<void()>> on_commit_;
};

} // namespace tallora
