/*
 * Runs hand-written SQL through SQLite's C API on the connection that sqlca holds, and times it.
 * Sql wraps one prepared statement, read() times a query and write() a transaction; both check the
 * number of rows, so that a floor that does too little fails the run. The writing functions
 * convert their data first, and approve() calls save() to have a document to work on.
 */
#include "floors.h"

#include "shell/globals.h"
#include "stopwatch.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tallora::bare {
namespace {

// Values as the engine takes them, converted before the clock starts.
using Cell = std::variant<std::monostate, qint64, std::string>;
using Cells = std::vector<Cell>;

// Amounts become whole millionths, so a price of 7.5 is bound as 7,500,000. The SQL below uses the
// same form: 1000000 is a quantity of 1.
std::vector<Cells> converted(const std::vector<Values>& rows) {
    std::vector<Cells> all;
    for (const Values& row : rows) {
        Cells& cells = all.emplace_back();
        for (const Value& value : row)
            cells.push_back(value.empty()    ? Cell()
                            : value.amount() ? Cell(value.amount()->millionths())
                                             : Cell(value.text().toStdString()));
    }
    return all;
}

class Sql {
public:
    // A failed check is recorded but does not stop the run, and it leaves handle_ null.
    explicit Sql(const char* text) {
        EXPECT_EQ(sqlite3_prepare_v2(sqlca.handle(), text, -1, &handle_, nullptr), SQLITE_OK)
            << text;
    }
    ~Sql() { sqlite3_finalize(handle_); }
    // A copy would finalize the same statement twice.
    Sql(const Sql&) = delete;

    // Fetches every column of every row, and returns the number of rows.
    int run(const Cells& cells = {}) {
        // Parameters are numbered from 1. SQLITE_STATIC makes the engine keep only a pointer to
        // the text, so the cells must live until the stepping ends. Bindings outlast a reset, so a
        // second run must pass every parameter again or it would use pointers into cells that are
        // gone.
        for (int index = 1; const Cell& cell : cells) {
            if (const auto* text = std::get_if<std::string>(&cell))
                sqlite3_bind_text(handle_, index++, text->data(), text->size(), SQLITE_STATIC);
            else if (const auto* number = std::get_if<qint64>(&cell))
                sqlite3_bind_int64(handle_, index++, *number);
            else
                sqlite3_bind_null(handle_, index++);
        }
        const int columns = sqlite3_column_count(handle_);
        int rows = 0;
        // A failed step ends the loop just as the last row does; the reset below then returns its
        // error.
        for (; sqlite3_step(handle_) == SQLITE_ROW; ++rows)
            for (int column = 0; column < columns; ++column)
                fetch(column);
        EXPECT_EQ(sqlite3_reset(handle_), SQLITE_OK) << sqlite3_errmsg(sqlca.handle());
        return rows;
    }

private:
    void fetch(int column) {
        // The value is dropped, as only the engine's work of reading it counts. Null is read as an
        // integer.
        if (sqlite3_column_type(handle_, column) == SQLITE_TEXT)
            sqlite3_column_blob(handle_, column);
        else
            sqlite3_column_int64(handle_, column);
    }

    sqlite3_stmt* handle_ = nullptr;
};

double read(int rows, const char* query, const Cells& cells = {}) {
    // The query is compiled inside the clock, so that is part of the time.
    return milliseconds_for([&] { EXPECT_EQ(Sql(query).run(cells), rows); });
}

double write(int changed_rows, const std::function<void()>& statements) {
    const int before = sqlite3_total_changes(sqlca.handle());
    const double time = milliseconds_for([&] {
        // Takes the write lock at once. The commit is timed as well, because waiting for the disk
        // is part of the cost.
        Sql("begin immediate").run();
        statements();
        Sql("commit").run();
    });
    EXPECT_EQ(sqlite3_total_changes(sqlca.handle()) - before, changed_rows);
    return time;
}

std::string next_number() {
    // Only looks at the next number, XS00050001 after a last of 50,000; save() moves the counter
    // on.
    Statement row =
        sqlca.prepare("select printf('XS%08d', last + 1) from running_number where kind = 'sale'");
    row.next();
    return std::string(row.utf8(0));
}

} // namespace

double read_product_list() {
    return read(product_count, "select * from product order by id desc");
}

double read_product_picker() {
    return read(product_count, "select p_name, p_int, p_inprice, p_outprice, p_vipprice, p_qty, "
                               "p_price, p_total, p_content from product");
}

double read_sales_lines() {
    // The cross join makes SQLite read out_kc first and look up the lines of each document. Stored
    // dates go on with a time, so today's sort after the bare date and are left out. Notes that
    // save() and approve() add therefore do not disturb the count.
    return read(document_count * lines_per_document,
                "select out_id, out_customer, out_date, out_keyman, out_content, p_name, p_int, "
                "p_qty, p_price, p_total, p_cost, p_profit, p_content "
                "from out_kc cross join out_product using (out_id) "
                "where out_flag = '1' and out_date < ? order by out_date desc",
                {days_ago(0).toStdString()});
}

double save(const std::vector<Values>& products) {
    const std::vector<Cells> lines = converted(products);
    const std::string number = next_number();
    const std::string date = days_ago(0).toStdString() + " 00:00:00";
    // Two rows for the counter and the header and one for each line: 52 for 50 lines. The products
    // must be in the shop already, so that the last statement adds nothing.
    return write(2 + lines.size(), [&] {
        Sql("update running_number set last = last + 1 where kind = 'sale'").run();
        Sql("insert into out_kc values (?, ?, '1', null, 1000000, 0, 1000000, null, '0')")
            .run({number, date});
        // ?4 is both price and total, the quantity being 1.
        Sql line("insert into out_product (out_id, p_name, p_int, p_qty, p_price, p_total) "
                 "values (?1, ?2, ?3, 1000000, ?4, ?4)");
        Sql missing("insert into product (p_name, p_int) select ?1, ?2 "
                    "where not exists (select 1 from product where p_name = ?1)");
        for (const Cells& goods : lines) {
            line.run({number, goods[0], goods[2], goods[4]});
            missing.run({goods[0], goods[2]});
        }
    });
}

double approve(const std::vector<Values>& products) {
    const std::vector<Cells> lines = converted(products);
    // Read before save(), which takes this same number and moves the counter.
    const std::string number = next_number();
    save(products);
    // The last insert of save() was the last line, so this is the id just before the first one:
    // with a last id of 250,050 and 50 lines, 250,000.
    qint64 line_id = sqlca.last_insert_id() - lines.size();
    // Each line changes its product and itself, and the customer and the header change once: 102
    // rows for 50 lines.
    return write(2 + 2 * lines.size(), [&] {
        Sql("select out_flag from out_kc where out_id = ?").run({number});
        Sql("select id, p_name, p_qty, p_price, p_total from out_product where out_id = ?")
            .run({number});
        Sql stock("select p_qty, p_price, p_total from product where p_name = ?");
        Sql issue("update product set p_qty = p_qty - 1000000, p_total = p_total - p_price "
                  "where p_name = ?");
        Sql profit("update out_product set p_cost = ?1, p_profit = p_total - ?1 where id = ?2");
        for (const Cells& goods : lines) {
            stock.run({goods[0]});
            issue.run({goods[0]});
            profit.run({goods[3], ++line_id});
        }
        Sql("update customer set endmoney = endmoney + 1000000 where id = 1").run();
        Sql("update out_kc set out_flag = '1' where out_id = ?").run({number});
    });
}

double insert_products(const std::vector<Values>& products) {
    const std::vector<Cells> rows = converted(products);
    return write(rows.size(), [&] {
        Sql insert("insert into product values (null, ?,?,?,?,?,?,?,?,?,?)");
        for (const Cells& row : rows)
            insert.run(row);
    });
}

} // namespace tallora::bare
