#include "shell/advanced_query.h"

#include "platform/core/error.h"
#include "platform/grid/conditions.h"
#include "shell/dialog.h"
#include "shell/messages.h"

#include <QComboBox>
#include <QGridLayout>

namespace tallora {
namespace {

constexpr int condition_count = 6;

class QueryDialog final : public w_windows_ancestor {
public:
    explicit QueryDialog(TableView& grid) : w_windows_ancestor("w_query", "高级查询"), grid_(grid) {
        auto* table = new QGridLayout;
        body->addLayout(table);
        for (int column = 0; const char* caption : {"关系", "项目", "比较", "值"})
            table->addWidget(new QLabel(caption), 0, column++, Qt::AlignHCenter);
        table->setColumnStretch(3, 1);
        for (int number = 1; number <= condition_count; ++number)
            add_line(table, number);
        body->addWidget(new QLabel("没有填值的行不起作用；“并且”先于“或者”。"));
        add_button("cb_ok", "查询(&Q)", "find.ico", [this] { run(); });
        add_close_button("cb_cancel");
        lines_.front().join->hide();
        lines_.front().value->setFocus();
        setMinimumWidth(560);
    }

private:
    struct Line {
        QComboBox* join;
        QComboBox* column;
        QComboBox* comparison;
        uo_xp_textbox* value;
    };

    void add_line(QGridLayout* table, int number) {
        const QString suffix = QString::number(number);
        const Line line{make<QComboBox>("ddlb_join" + suffix),
                        make<QComboBox>("ddlb_column" + suffix),
                        make<QComboBox>("ddlb_comparison" + suffix),
                        new uo_xp_textbox("sle_value" + suffix, [this] { run(); })};
        line.join->addItem("并且", " and ");
        line.join->addItem("或者", " or ");
        line.comparison->addItems(
            {"包含", "等于", "不等于", "大于", "大于等于", "小于", "小于等于"});
        connect(line.column, &QComboBox::currentIndexChanged, this, [this, line] {
            const Type type = column_of(line).type;
            if (type != Type::text && comparison_of(line) == Comparison::contains)
                line.comparison->setCurrentIndex(int(Comparison::equal));
            line.value->setPlaceholderText(type == Type::date ? "年-月-日" : "");
        });
        for (const ColumnSetting& setting : grid_.shown_columns())
            if (grid_.column(setting.column).edit != Edit::check_box)
                line.column->addItem(setting.caption, setting.column);

        table->addWidget(line.join, number, 0);
        table->addWidget(line.column, number, 1);
        table->addWidget(line.comparison, number, 2);
        table->addWidget(line.value, number, 3);
        lines_.push_back(line);
    }

    const Column& column_of(const Line& line) const {
        return grid_.column(line.column->currentData().toInt());
    }

    static Comparison comparison_of(const Line& line) {
        return Comparison(line.comparison->currentIndex());
    }

    void run() {
        Condition all;
        for (const Line& line : lines_) {
            const QString text = line.value->trimmed_text();
            if (text.isEmpty())
                continue;
            try {
                const Condition one = compare(column_of(line), comparison_of(line), text);
                all.sql += (all.sql.isEmpty() ? "" : line.join->currentData().toString()) + one.sql;
                all.values.insert(all.values.end(), one.values.begin(), one.values.end());
            } catch (const Error& error) {
                f_showerror("输入不正确",
                            "【" + line.column->currentText() + "】" + error.reason());
                return line.value->setFocus();
            }
        }
        Query query{.order_by = grid_.query().order_by};
        if (!all.sql.isEmpty())
            query.conditions = {all};
        const CursorScope busy;
        if (grid_.search(query))
            accept();
    }

    TableView& grid_;
    std::vector<Line> lines_;
};

} // namespace

void gf_set_query(TableView& grid) {
    if (QueryDialog(grid).exec() != QDialog::Accepted)
        return;
    grid.highlight(1);
    grid.setFocus();
}

} // namespace tallora
