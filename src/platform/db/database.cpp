/*
 * Wraps the SQLite C interface so that what it refuses comes out as exceptions. Database owns the
 * connection and hands out Statements; a Statement is bound, stepped with next(), and then read
 * from the row it stands on. Refused prepares, binds and steps end in fail(), which takes the
 * error from the connection, words it through explain() and throws. Transaction drives begin,
 * commit and rollback over that same connection.
 */
#include "platform/db/database.h"

#include "platform/core/error.h"

#include <QFileInfo>
#include <cerrno>
#include <sqlite3.h>

namespace tallora {
namespace {

constexpr int lock_wait_ms = 2000;

// What a shopkeeper can act on, in Chinese, before the engine's own words. `system_error` is the
// errno of the call that failed, if any.
QString explain(int result, int system_error) {
    // The file can be written, but its journal cannot be made beside it, or deleted, as after a
    // crash, once the file is whole again.
    const bool folder_refuses =
        system_error == EACCES || system_error == EPERM || system_error == EROFS;
    // Tested on the full code, before the mask below drops the detail: SQLITE_READONLY_DIRECTORY
    // is 1544, and 1544 & 0xFF is 8, plain SQLITE_READONLY, which would blame the file instead of
    // its folder.
    if (result == SQLITE_READONLY_DIRECTORY || (result == SQLITE_IOERR_DELETE && folder_refuses))
        return "数据库所在的文件夹是只读的";
    switch (result & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "数据库正被其他程序占用，请稍后再试";
    case SQLITE_FULL:
        return "磁盘已满";
    case SQLITE_IOERR:
        return "磁盘读写出错";
    case SQLITE_READONLY:
        return "数据库文件是只读的";
    case SQLITE_CORRUPT:
        return "数据库文件已损坏";
    case SQLITE_NOTADB:
        return "文件不是数据库";
    case SQLITE_CANTOPEN:
        return "无法打开数据库文件";
    case SQLITE_CONSTRAINT:
        return "数据太长、重复或不符合要求";
    default:
        return "数据库出错";
    }
}

[[noreturn]] void fail(sqlite3* connection) {
    const int result = sqlite3_extended_errcode(connection);
    // The second argument sets `damaged`, on which look_for_damage() marks the file, so a busy,
    // full or read-only database must not set it.
    throw DatabaseError(explain(result, sqlite3_system_errno(connection)) + "（" +
                            sqlite3_errmsg(connection) + "）",
                        (result & 0xFF) == SQLITE_CORRUPT || (result & 0xFF) == SQLITE_NOTADB);
}

} // namespace

Statement::Statement(sqlite3* connection, const QString& sql) : handle_(nullptr, sqlite3_finalize) {
    sqlite3_stmt* handle = nullptr;
    if (sqlite3_prepare_v2(connection, qUtf8Printable(sql), -1, &handle, nullptr) != SQLITE_OK)
        fail(connection);
    handle_.reset(handle);
}

void Statement::check(int result) const {
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        fail(sqlite3_db_handle(handle_.get()));
}

Statement& Statement::bind(const Values& values) {
    // SQLite refuses to bind to a statement that has been stepped and not reset. A reset keeps the
    // old values, so a shorter list leaves the later "?" as they were.
    rewind();
    for (int index = 0; const Value& value : values)
        bind(index++, value);
    return *this;
}

void Statement::rewind() {
    sqlite3_reset(handle_.get());
}

void Statement::bind(int index, const Value& value) {
    sqlite3_stmt* handle = handle_.get();
    if (const auto* whole = value.as<qint64>()) {
        check(sqlite3_bind_int64(handle, index + 1, *whole));
    } else if (const auto* number = value.as<Decimal>()) {
        // Kept as a whole number, which amount() reads back at the same scale: 1.5 is stored as
        // 1500000.
        check(sqlite3_bind_int64(handle, index + 1, number->millionths()));
    } else if (const auto* text = value.as<QString>()) {
        const QByteArray utf8 = text->toUtf8();
        check(sqlite3_bind_text64(handle, index + 1, utf8.constData(), utf8.size(),
                                  SQLITE_TRANSIENT, SQLITE_UTF8));
    } else if (const auto* bytes = value.as<QByteArray>()) {
        check(sqlite3_bind_blob64(handle, index + 1, bytes->constData(), bytes->size(),
                                  SQLITE_TRANSIENT));
    } else {
        check(sqlite3_bind_null(handle, index + 1));
    }
}

void Statement::bind_utf8(int index, std::string_view text) {
    check(sqlite3_bind_text64(handle_.get(), index + 1, text.data(), text.size(), SQLITE_STATIC,
                              SQLITE_UTF8));
}

bool Statement::next() {
    const int result = sqlite3_step(handle_.get());
    check(result);
    return result == SQLITE_ROW;
}

int Statement::execute() {
    while (next()) {
    }
    // Counts the last insert, update or delete on the connection, so after any other statement the
    // number tells nothing about it.
    return sqlite3_changes(sqlite3_db_handle(handle_.get()));
}

void Statement::execute_on_one_row() {
    // Thrown after the write has happened: where two rows matched, both are changed by now, and
    // only a rollback, as in write_one_row(), undoes it.
    if (execute() != 1)
        throw Error("记录已被删除或被他人修改，请重新查询");
}

bool Statement::is_null(int column) const {
    return sqlite3_column_type(handle_.get(), column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(handle_.get(), column);
}

Amount Statement::amount(int column) const {
    return is_null(column) ? Amount() : Decimal::from_millionths(integer(column));
}

QString Statement::text(int column) const {
    return QString::fromUtf8(QByteArrayView(utf8(column)));
}

QByteArray Statement::bytes(int column) const {
    return QByteArrayView(utf8(column)).toByteArray();
}

std::string_view Statement::utf8(int column) const {
    // Fetched before the length, because this call may convert the column and the length must be
    // that of the result. Null gives a null pointer and length 0, an empty view.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle_.get(), column));
    return {bytes, size_t(sqlite3_column_bytes(handle_.get(), column))};
}

Database::Database(const QString& path) {
    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    // An absolute path cannot be mistaken for one of the engine's special names.
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    sqlite3* handle = nullptr;
    const int result = sqlite3_open_v2(name.constData(), &handle, flags, nullptr);
    // Taken over before the result is tested: a failed open can leave a handle too, which holds
    // the error and must be closed. sqlite3_close_v2 waits for statements that outlive the
    // Database.
    handle_.reset(handle, sqlite3_close_v2);
    if (result != SQLITE_OK)
        fail(handle);
    sqlite3_busy_timeout(handle, lock_wait_ms);
}

Statement Database::prepare(const QString& sql, const Values& values) const {
    Statement statement(handle(), sql);
    statement.bind(values);
    return statement;
}

int Database::execute(const QString& sql, const Values& values) const {
    return prepare(sql, values).execute();
}

bool Database::has_row(const QString& sql, const Values& values) const {
    return prepare(sql, values).next();
}

QString Database::pragma(const QString& name) const {
    Statement answer = prepare("pragma " + name);
    return answer.next() ? answer.text(0) : QString();
}

void Database::write_one_row(const QString& sql, const Values& values) const {
    Transaction transaction(*this);
    prepare(sql, values).execute_on_one_row();
    transaction.commit();
}

void Database::execute_script(const QString& sql) const {
    // Stops at the first statement that fails; those before it stay done unless the caller has a
    // transaction open.
    if (sqlite3_exec(handle(), qUtf8Printable(sql), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(handle());
}

qint64 Database::last_insert_id() const {
    return sqlite3_last_insert_rowid(handle());
}

QString Database::file_name() const {
    return QFile::decodeName(sqlite3_db_filename(handle(), "main"));
}

Transaction::Transaction(const Database& database) : database_(database) {
    database_.execute("begin immediate");
    try {
        Statement version = database_.prepare("pragma user_version");
        version.next();
        database_.execute(QString("pragma user_version = %1").arg(version.integer(0)));
    } catch (...) {
        // A destructor does not run for an object whose constructor throws, so the open
        // transaction is ended here.
        roll_back();
        throw;
    }
}

Transaction::~Transaction() {
    roll_back();
}

// Called while an exception may be in flight, so a failing rollback is ignored, not thrown.
void Transaction::roll_back() const {
    // After some failures, a full disk among them, the engine has rolled back by itself.
    if (!sqlite3_get_autocommit(database_.handle()))
        sqlite3_exec(database_.handle(), "rollback", nullptr, nullptr, nullptr);
}

void Transaction::on_commit(std::function<void()> action) {
    on_commit_.push_back(std::move(action));
}

void Transaction::commit() {
    // Throws if refused, so no action runs and the destructor rolls back. An action that throws
    // skips those after it, but the commit stands.
    database_.execute("commit");
    for (const auto& action : on_commit_)
        action();
}

} // namespace tallora
