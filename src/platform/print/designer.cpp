/*
 * Builds the editing form around one DesignCanvas, which holds the layout being edited; the
 * controls keep no design of their own. Data runs in a ring: a control's signal sends an edit to
 * the canvas, and the canvas's changed signal makes the controls read their state back.
 * keep_current() closes that ring with the control's signals blocked, so that a value being shown
 * is not taken for one being typed.
 */
#include "platform/print/designer.h"

#include "platform/print/design_canvas.h"
#include "platform/print/layout_edits.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>

namespace tallora {
namespace {

using Kind = LayoutObject::Kind;

constexpr QRect new_box(32, 12, 400, 64);

template <typename Control>
Control* add_control(QBoxLayout* row, const QString& name, const QString& caption = {}) {
    auto* control = new Control;
    control->setObjectName(name);
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption);
        label->setBuddy(control);
        row->addWidget(label);
    }
    row->addWidget(control);
    return control;
}

// It reports a number once it is typed whole, not the 1 and the 12 on the way to 120.
QSpinBox* add_number(QBoxLayout* row, const QString& name, const QString& caption, int least = 0,
                     int most = Layout::most_units) {
    auto* number = add_control<QSpinBox>(row, name, caption);
    number->setRange(least, most);
    number->setKeyboardTracking(false);
    return number;
}

// A figure prints as the built-in layout prints one of its kind: in the settings' mask of the day.
QString format_of(const Column& column) {
    switch (column.format) {
    case Format::money:
        return money_format;
    case Format::quantity:
        return quantity_format;
    default:
        return {};
    }
}

// Name and value both come from the column's name, just as read_object() builds a column, since
// write_object() writes no expression for one.
LayoutObject column_object(const Column& column, const GridDefinition& rows) {
    return {.kind = Kind::column,
            .name = column.name,
            .box = new_box,
            .value = parse_expression(column.name, rows),
            .format = format_of(column),
            .style = {.alignment = column.type == Type::decimal ? Qt::AlignRight : Qt::AlignLeft}};
}

} // namespace

Designer::Designer(const Layout& layout, const GridDefinition& rows, QWidget* parent)
    : QWidget(parent), canvas_(new DesignCanvas(layout, rows)) {
    canvas_->setObjectName("canvas");
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    auto* tools = new QHBoxLayout;
    auto* properties = new QHBoxLayout;
    auto* scroller = new QScrollArea;
    scroller->setWidget(canvas_);
    scroller->setAlignment(Qt::AlignHCenter);
    scroller->setBackgroundRole(QPalette::Mid);
    scroller->setFocusProxy(canvas_);
    whole->addLayout(tools);
    whole->addLayout(properties);
    whole->addWidget(scroller);
    whole->addWidget(new QLabel("拖动对象可移动，拖动小方块可改大小，方向键微调；"
                                "新对象加在蓝色横条上方的区域，拖动横条可改区域高度。"));
    add_buttons(tools, rows);
    tools->addStretch();
    add_band_heights(tools);
    add_text_controls(properties);
    add_box_controls(properties);
    setFocusProxy(canvas_);
}

Layout Designer::design() const {
    // A save by its shortcut key leaves the focus in a number that is still being typed.
    if (auto* number = qobject_cast<QSpinBox*>(focusWidget()))
        number->interpretText();
    return canvas_->design();
}

// The control is the connection's context, so the link ends with the control. `show` already runs
// inside this call, so whatever it reads must be set up before.
void Designer::keep_current(QWidget* control, const std::function<void()>& show) {
    const auto quietly = [=] {
        // Without the blocker, filling in a control would emit its signal and send the value back
        // to the canvas as an edit, for instance when merely the selection moves.
        const QSignalBlocker blocker(control);
        show();
    };
    connect(canvas_, &DesignCanvas::changed, control, quietly);
    quietly();
}

void Designer::add_buttons(QBoxLayout* row, const GridDefinition& rows) {
    const auto button = [=](const QString& name, const QString& caption) {
        auto* button = add_control<QPushButton>(row, name);
        button->setText(caption);
        // In a dialog, Enter in one of the number fields could otherwise press a button.
        button->setAutoDefault(false);
        return button;
    };
    const auto adder = [&](const QString& name, const QString& caption, const auto& make) {
        QPushButton* adding = button(name, caption);
        // `make` is copied and runs at the click, so the band, its height and the chosen column
        // are those of that moment.
        connect(adding, &QPushButton::clicked, this, [=, this] { canvas_->add(make()); });
        keep_current(adding, [=, this] {
            // parse_layout() refuses a layout with more objects than this, so adding stops at the
            // limit.
            adding->setEnabled(canvas_->design().objects.size() < Layout::most_objects);
        });
    };
    // A band lower than 64 units counts as 64: in a band of height 0, a new horizontal line lies
    // at y 32 and a new upright is 64 long.
    const auto band_height = [this] {
        return std::max(canvas_->design().height(canvas_->current_band()), new_box.height());
    };
    adder("cb_add_text", "添加文字", [] { return LayoutObject{.box = new_box, .text = "文字"}; });
    adder("cb_add_line", "添加横线", [=] {
        const int width = Layout::page_width - 2 * new_box.x();
        return LayoutObject{.kind = Kind::line, .box = {new_box.x(), band_height() / 2, width, 0}};
    });
    adder("cb_add_upright", "添加竖线", [=] {
        return LayoutObject{.kind = Kind::line,
                            .box = {Layout::page_width / 3, 0, 0, band_height()}};
    });

    auto* columns = add_control<QComboBox>(row, "ddlb_column", "字段：");
    // Columns without a caption are skipped, so an item's place in the list can differ from its
    // column's index; the index travels as the item's data.
    for (int index = 0; index < int(rows.columns.size()); ++index)
        if (!rows.columns[index].caption.isEmpty())
            columns->addItem(rows.columns[index].caption, index);
    adder("cb_add_column", "添加字段", [columns, &rows] {
        return column_object(rows.columns[columns->currentData().toInt()], rows);
    });

    QPushButton* remove = button("cb_delete", "删除");
    connect(remove, &QPushButton::clicked, canvas_, &DesignCanvas::delete_selected);
    keep_current(remove, [=, this] { remove->setEnabled(canvas_->selected()); });
}

void Designer::add_band_heights(QBoxLayout* row) {
    // Indexed by the band's number, so the names must stand in the order of the Band values.
    const std::array names{"em_header", "em_detail", "em_footer"};
    for (const Band band : all_bands) {
        QSpinBox* height = add_number(row, names[int(band)], band_caption(band) + "高度：");
        connect(height, &QSpinBox::valueChanged, this,
                [=, this](int units) { canvas_->set_band_height(band, units); });
        keep_current(height, [=, this] { height->setValue(canvas_->design().height(band)); });
    }
}

void Designer::add_text_controls(QBoxLayout* row) {
    auto* text = add_control<QLineEdit>(row, "sle_text", "文字：");
    // text_of() refuses longer text when the layout is read back.
    text->setMaxLength(Expression::longest_text);
    connect(text, &QLineEdit::textChanged, this, [this](const QString& typed) {
        canvas_->change_selected([&](LayoutObject& object) { object.text = typed; });
    });
    keep_current(text, [=, this] {
        const LayoutObject* object = canvas_->selected();
        text->setEnabled(object && object->kind == Kind::text);
        // setText() puts the cursor at the end, so it must not run for the user's own typing: a
        // letter inserted in mid-word would throw the cursor to the end.
        if (const QString shown = object ? canvas_->caption(*object) : ""; shown != text->text())
            text->setText(shown);
    });

    // `write` puts the control's state into a style, and `show` a style into the control.
    const auto bind = [this](auto* control, auto signal, auto write, auto show) {
        connect(control, signal, this, [=, this] {
            canvas_->change_selected([&](LayoutObject& object) { write(object.style); });
        });
        keep_current(control, [=, this] {
            const LayoutObject* object = canvas_->selected();
            control->setEnabled(object && !object->is_line());
            show(object ? object->style : TextStyle());
        });
    };
    // Starts at 1 because read_style() takes a font height of 0 as not given and falls back to the
    // usual size.
    QSpinBox* size = add_number(row, "em_size", "字号：", 1, TextStyle::most_points);
    bind(
        size, &QSpinBox::valueChanged, [=](TextStyle& style) { style.points = size->value(); },
        [=](const TextStyle& style) { size->setValue(style.points); });

    auto* bold = add_control<QCheckBox>(row, "cbx_bold");
    bold->setText("加粗");
    bind(
        bold, &QCheckBox::toggled, [=](TextStyle& style) { style.bold = bold->isChecked(); },
        [=](const TextStyle& style) { bold->setChecked(style.bold); });

    auto* side = add_control<QComboBox>(row, "ddlb_alignment", "对齐：");
    side->addItems({"靠左", "居中", "靠右"});
    // Parallel to the items above, but not to the numbers in a written layout: here 1 is centred,
    // there 1 is right.
    const QList sides{Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    bind(
        side, &QComboBox::currentIndexChanged,
        [=](TextStyle& style) { style.alignment = sides[side->currentIndex()]; },
        [=](const TextStyle& style) { side->setCurrentIndex(sides.indexOf(style.alignment)); });
}

void Designer::add_box_controls(QBoxLayout* row) {
    // `read` and `write` are a matching pair of QRect members. moveLeft() and moveTop() keep the
    // size, so moving x from 32 to 50 leaves a width of 400 alone; setWidth() and setHeight() keep
    // the top left corner.
    const auto add = [&](const QString& name, const QString& caption, auto read, auto write) {
        QSpinBox* number = add_number(row, name, caption);
        connect(number, &QSpinBox::valueChanged, this, [=, this](int units) {
            canvas_->change_selected([&](LayoutObject& object) {
                QRect box = object.box;
                (box.*write)(units);
                // The box that allowed_box() returns is stored, not the typed one, and
                // keep_current() then shows it, so the field may end on another number than was
                // entered.
                object.box = allowed_box(canvas_->design(), object, box);
            });
        });
        keep_current(number, [=, this] {
            const LayoutObject* object = canvas_->selected();
            number->setEnabled(object);
            number->setValue(object ? (object->box.*read)() : 0);
        });
    };
    add("em_x", "左：", &QRect::x, &QRect::moveLeft);
    add("em_y", "上：", &QRect::y, &QRect::moveTop);
    add("em_width", "宽：", &QRect::width, &QRect::setWidth);
    add("em_height", "高：", &QRect::height, &QRect::setHeight);
}

} // namespace tallora
