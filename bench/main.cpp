/*
 * Builds two shops, one with ten years of documents and one with a month, times the program's
 * tasks in them and prints the results against floors and limits. main() prepares the environment
 * and then calls measure(). When report_memory() has started this program again with
 * memory_option, it instead runs the report and prints the status of its own process. The floors
 * from bare work on sqlca, so they depend on the task of their row having set it first.
 */
#include "floors.h"
#include "platform/core/files.h"
#include "stopwatch.h"
#include "table.h"
#include "timed_shop.h"

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

namespace tallora {
namespace {

constexpr auto memory_option = "--report-memory";

double start_up(const QString& program, const QStringList& arguments) {
    // The preloaded library prints one word after the first paint and ends the program, so the
    // first output stops the clock. All output is compared afterwards, so a program that printed
    // something else first fails the check.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LD_PRELOAD", FIRST_PAINT_LIBRARY);
    QProcess process;
    process.setProcessEnvironment(environment);
    const double time = milliseconds_for([&] {
        process.start(program, arguments);
        process.waitForReadyRead();
    });
    process.waitForFinished();
    EXPECT_EQ(process.readAll(), "painted");
    return time;
}

// In MiB, of another copy of this program that does nothing but show the report.
double report_memory(const QString& file) {
    // A new process is needed because the recorded peak does not go down again, and this one has
    // held much else before. The checks made in the other copy come back as its exit code.
    QProcess process;
    process.start(QApplication::applicationFilePath(), {memory_option, file});
    process.waitForFinished();
    EXPECT_EQ(process.exitCode(), 0);
    // The kernel gives the figure in kB: 153600 becomes 150.
    const auto peak = QRegularExpression(R"(VmHWM:\s*(\d+))").match(process.readAll());
    EXPECT_TRUE(peak.hasMatch());
    return peak.captured(1).toDouble() / 1024;
}

// The time is an argument, so the products have been inserted and timed before they are deleted
// here. Without this the next import would find its own products in the shop, and the count in
// import_products() would be wrong.
double without_new_products(double time) {
    sqlca.execute("delete from product where id > ?", {product_count});
    return time;
}

void measure(TimedShop& shop) {
    const QString big_file = shop.folder.filePath("ten_years.db");
    const Database big = build_shop(big_file, ten_years);
    const Database young = build_shop(shop.folder.filePath("one_month.db"), one_month);
    const std::vector<Values> imported = new_products();
    const QString workbook = shop.write("products.xls", as_workbook(imported));
    std::vector<Values> lines;
    for (int line = 1; line <= 50; ++line)
        lines.push_back(product_on(1, line));
    // Prices are looked up for the customer of the last document, and this is a product from that
    // very document.
    const Values sold = product_on(document_count, 1);
    const Values not_sold = product_on(document_count, lines_per_document + 1);

    // Copies the data and the arguments into the function but keeps only a pointer to the shop,
    // which must outlive the table.
    const auto in = [&](const Database& data, auto task, auto... arguments) -> Measure {
        return std::bind_front(task, &shop, data, arguments...);
    };
    // The floor is the same task in the young shop. A task whose time grows with the length of the
    // history misses the limit.
    const auto against_one_month = [&](const char* work, auto... task) {
        return Row{work, in(big, task...), {"with one month of history", in(young, task...)}, 1.5};
    };
    const Floor products{"reading the products", bare::read_product_list};
    const Floor sales{"reading the lines", bare::read_sales_lines};
    const auto statements = "its statements and one commit";

    // The rows share the two shops, so what one writes is there for the next. Saved notes stay,
    // while imported products are deleted after each timing.
    print_table({
        {"Start to the frame shown",
         [&] {
             return start_up(TALLORA_PROGRAM, {"--database", big_file});
         },
         {"an empty Qt main window", [] { return start_up(EMPTY_WINDOW_PROGRAM, {}); }},
         3},
        {"List all products", in(big, &TimedShop::list_products), products, 3},
        {"Open the product picker",
         in(big, &TimedShop::open_picker),
         {"reading its columns", bare::read_product_picker},
         3},
        {"Open an entry sheet and start a document", in(big, &TimedShop::start_document), products,
         3},
        {"One keystroke in a name cell", in(big, &TimedShop::type_in_name_cell), products, 1},
        {"Save a 50-line document",
         in(big, &TimedShop::save, lines),
         {statements, [&] { return bare::save(lines); }},
         5},
        {"Approve it",
         in(big, &TimedShop::approve, lines),
         {statements, [&] { return bare::approve(lines); }},
         5},
        against_one_month("Save, after ten years", &TimedShop::save, lines),
        against_one_month("Approve, after ten years", &TimedShop::approve, lines),
        against_one_month("A month's report", &TimedShop::report, one_month),
        against_one_month("A month's list", &TimedShop::list_documents, one_month),
        against_one_month("Latest price, of a product just bought", &TimedShop::look_up_price,
                          sold[0].text(), *sold[4].amount()),
        against_one_month("Latest price, of one never bought", &TimedShop::look_up_price,
                          not_sold[0].text(), *not_sold[4].amount()),
        {"Report of all 250,000 sales lines", in(big, &TimedShop::report, ten_years), sales, 2, 9},
        {"Peak memory with that report, run twice",
         [&] { return report_memory(big_file); },
         {},
         200,
         3,
         "MiB"},
        {"Scroll it to another screenful", in(big, &TimedShop::scroll_report), {}, 16.7, 3},
        {"Export it to .xls", in(big, &TimedShop::export_report), sales, 10, 5},
        {"Preview it, to the first page", in(big, &TimedShop::preview_report), sales, 10, 5},
        {"Import 50,000 products: load, check, save",
         [&] { return without_new_products(shop.import_products(big, workbook)); },
         {"the inserts and one commit",
          [&] { return without_new_products(bare::insert_products(imported)); }},
         3,
         7},
    });
}

} // namespace
} // namespace tallora

int main(int argc, char** argv) {
    using namespace tallora;

    // A commit must reach a disk, and the usual temporary folder may lie in memory.
    qputenv("TMPDIR", BUILD_DIR);
    // Made after TMPDIR is set, so that it lies in the build folder, and before the application,
    // which reads the settings below as it starts. The XDG folders keep the user's own
    // configuration out of the run.
    const QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SCREEN_FILE);
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(folder, home.path().toLocal8Bit());
    // Messages go to stderr, as stdout carries the table or the figures that report_memory()
    // reads.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith("This plugin does not support"))
            std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    });
    // Takes the benchmark library's own options out of argv; memory_option is left for the test
    // below.
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);

    // value() allows for a missing argument, so a plain start goes on to measure().
    if (TimedShop shop; QApplication::arguments().value(1) == memory_option) {
        shop.repeat_report(Database(QApplication::arguments().value(2)));
        // Read after both reports, so that the peak covers them.
        std::puts(read_file("/proc/self/status", 1 << 20));
    } else {
        measure(shop);
    }
    // A failed check sets the exit status; a missed limit is only printed.
    return testing::Test::HasFailure();
}
