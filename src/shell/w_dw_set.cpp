/*
 * Edits a grid's column settings in a table of its own and stores them when the user confirms.
 * fill() writes settings into the table and chosen() reads them back; moving a row, resetting and
 * saving are all built on these two. Until save() succeeds, the grid's stored settings are left
 * alone. The caller then makes the grid apply them.
 */
#include "shell/w_dw_set.h"

#include "platform/grid/form_view.h"
#include "shell/dialog.h"
#include "shell/messages.h"

#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

namespace tallora {
namespace {

class w_dw_set final : public w_windows_ancestor {
public:
    w_dw_set(const Grid& grid, bool is_form)
        : w_windows_ancestor("w_dw_set", is_form ? "标签设置" : "表格设置"), grid_(grid),
          is_form_(is_form), table_(make<QTableWidget>("dw_1", 0, 3)) {
        table_->setHorizontalHeaderLabels(
            {is_form ? "项目" : "显示的列", is_form ? "标签" : "标题", "宽度"});
        // A form's widths are hidden but still filled in, so chosen() hands them back unchanged.
        table_->setColumnHidden(width_section, is_form);
        table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table_->horizontalHeader()->setHighlightSections(false);
        table_->verticalHeader()->hide();
        table_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 7);
        table_->setTabKeyNavigation(false);
        table_->setSelectionMode(QAbstractItemView::SingleSelection);
        table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
        fill(grid.settings());
        body->addWidget(table_);

        if (!is_form) {
            add_button("cb_up", "上移(&U)", "moveup.ico", [this] { move_current(-1); });
            add_button("cb_down", "下移(&D)", "movedown.ico", [this] { move_current(1); });
        }
        // Only refills the table: the defaults are stored on OK, and Cancel drops them.
        add_button("cb_reset", "恢复默认(&R)", "reset.ico",
                   [this] { fill(grid_.default_settings()); });
        add_button("cb_ok", "确定(&O)", "ok.ico", [this] { save(); });
        add_close_button("cb_cancel", "取消(&C)");
        resize(520, is_form ? 280 : 450);
    }

private:
    enum Section { name_section, caption_section, width_section };

    void fill(const std::vector<ColumnSetting>& settings) {
        table_->setRowCount(0);
        table_->setRowCount(int(settings.size()));
        for (int row = 0; const ColumnSetting& setting : settings) {
            auto* name = new QTableWidgetItem(grid_.column(setting.column).caption);
            name->setFlags(name->flags() & ~Qt::ItemIsEditable);
            // The column's number travels with its row. After a move the row's position gives the
            // new order, and this number still tells which column it is.
            name->setData(Qt::UserRole, setting.column);
            if (!is_form_)
                name->setCheckState(setting.visible ? Qt::Checked : Qt::Unchecked);
            auto* width = new QTableWidgetItem;
            // Stored as an int, which makes the default editor a spin box, so the text that
            // chosen() converts is a number.
            width->setData(Qt::EditRole, setting.width);
            table_->setItem(row, name_section, name);
            table_->setItem(row, caption_section, new QTableWidgetItem(setting.caption));
            table_->setItem(row++, width_section, width);
        }
    }

    std::vector<ColumnSetting> chosen() const {
        // The name cell isn't editable, so going there commits an open editor. Without this, a
        // caption still being typed would be missing from the result.
        table_->setCurrentCell(table_->currentRow(), name_section); // ends the edit under way
        std::vector<ColumnSetting> settings;
        for (int row = 0; row < table_->rowCount(); ++row) {
            const QTableWidgetItem* name = table_->item(row, name_section);
            const QString caption = table_->item(row, caption_section)->text().trimmed();
            // A caption left blank falls back to the name in the first column. A form has no check
            // boxes, so its entries count as visible.
            settings.push_back({.column = name->data(Qt::UserRole).toInt(),
                                .caption = caption.isEmpty() ? name->text() : caption,
                                .width = table_->item(row, width_section)->text().toInt(),
                                .visible = is_form_ || name->checkState() == Qt::Checked});
        }
        return settings;
    }

    // Goes through chosen() and fill(), so captions, widths and ticks changed but not yet saved
    // move along with their rows. With no current row, or at either end, nothing happens: row 0
    // with step -1 gives -1 and returns.
    void move_current(int step) {
        const int from = table_->currentRow();
        const int to = from + step;
        if (from < 0 || to < 0 || to >= table_->rowCount())
            return;
        std::vector<ColumnSetting> settings = chosen();
        std::swap(settings[from], settings[to]);
        fill(settings);
        // fill() emptied the table and with it the current cell. Setting it again lets repeated
        // clicks carry the same column further.
        table_->setCurrentCell(to, name_section);
    }

    // The dialog stays open, with its entries, if no column is ticked or if storing fails.
    void save() {
        const std::vector<ColumnSetting> settings = chosen();
        if (std::ranges::none_of(settings, &ColumnSetting::visible))
            return f_showinfo("至少要显示一列");
        if (attempt("保存失败", [&] { grid_.save_settings(settings); }))
            accept();
    }

    const Grid& grid_;
    const bool is_form_;
    QTableWidget* const table_;
};

} // namespace

void ue_dwset(Grid& grid) {
    // Being a FormView decides between labels and columns. The grid is set up again only after an
    // accepted dialog, that is, after a successful save.
    if (w_dw_set(grid, dynamic_cast<FormView*>(&grid) != nullptr).exec() == QDialog::Accepted)
        grid.of_setdw();
}

} // namespace tallora
