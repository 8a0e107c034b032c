/*
 * Lays out row 1 of the grid as labels with line editors or drop-downs, and writes what the user
 * enters back into that row. Typing marks a field as pending; Tab, Enter, a loss of focus or
 * accept_text() then leads through store_pending() to Grid::enter(), which checks and stores the
 * text. The way back is show_value(), which loads a field from the row, opens or closes it and
 * ends its pending state. Fields sit in fields_ under their column index, and the constructor must
 * have made them all before captions and values are filled in.
 */
#include "platform/grid/form_view.h"

#include "platform/grid/focus_loss.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShortcut>
#include <QStringListModel>
#include <QStyleOptionFrame>
#include <algorithm>

namespace tallora {
namespace {

// A field's list. Opened on no entry, it highlights none, so that the first Down goes to the first
// entry and Enter takes the one highlighted. Closed, it is drawn as flat as a closed box.
class DropDown final : public QComboBox {
public:
    using QComboBox::QComboBox;

    // The highlight is cleared after the base class has opened the list, so that nothing done on
    // opening can bring it back.
    void showPopup() override {
        QComboBox::showPopup();
        if (currentIndex() < 0)
            view()->setCurrentIndex({});
    }

private:
    void paintEvent(QPaintEvent* event) override {
        if (isEnabled())
            return QComboBox::paintEvent(event);
        QPainter painter(this);
        QStyleOptionFrame box;
        box.initFrom(this);
        // The widget is disabled here, so initFrom() yields a greyed option. Setting the enabled
        // state and an ordinary colour group keeps the text as dark as in a read-only line editor.
        box.state |= QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_ReadOnly;
        box.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
        box.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &box, this);
        style()->drawPrimitive(QStyle::PE_PanelLineEdit, &box, &painter, this);
        if (isEditable())
            return; // its line editor shows the text
        const QRect room = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &box, this)
                               .adjusted(line_margin, 0, -line_margin, 0);
        // Index -1 means that the stored value is not among the entries; show_value() has then put
        // its text into the placeholder.
        const QString text = currentIndex() >= 0 ? currentText() : placeholderText();
        style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, box.palette, true,
                              fontMetrics().elidedText(text, Qt::ElideRight, room.width()),
                              QPalette::Text);
    }

    static constexpr int line_margin = 2; // a line editor's, between its frame and its text
};

QLabel* make_title(const QString& text) {
    auto* title = new QLabel(text);
    title->setObjectName("title_t");
    title->setAlignment(Qt::AlignCenter);
    QFont font = title->font();
    font.setPointSize(18);
    font.setBold(true);
    title->setFont(font);
    QPalette colours;
    colours.setColor(QPalette::WindowText, Qt::blue);
    title->setPalette(colours);
    return title;
}

} // namespace

FormView::FormView(const GridDefinition& definition, GridContext context, QWidget* parent)
    : QWidget(parent), Grid(definition, std::move(context)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    // default_settings() leaves out columns without a caption, so these get no field, and looking
    // them up with fields_.at() throws.
    for (const ColumnSetting& setting : default_settings()) {
        const Field& field = fields_[setting.column] = make_field(setting.column);
        // Each place across takes two layout columns, one for the label and one for the box. With
        // across 1 and span 2 the label stands in layout column 2 and the box covers 3 to 5, that
        // is 2 * 2 - 1 = 3 columns.
        const auto [row, across, span] = column(setting.column).place;
        layout->addWidget(field.label, row, 2 * across, Qt::AlignRight | Qt::AlignVCenter);
        layout->addLayout(field.cell, row, 2 * across + 1, 1, 2 * span - 1);
        layout->setColumnStretch(2 * across + 1, 1);
        fill_list(setting.column);
    }
    if (!definition.title.isEmpty())
        layout->addWidget(make_title(definition.title), 0, 0, 1, -1);

    // Row 0 stands for a change of the whole store, so every field is shown anew; otherwise the
    // one column is enough.
    rows.on_change = [this](int row, int column) { row == 0 ? show_values() : show_value(column); };
    // The base constructor has already read the settings, but at that time there were no labels to
    // take the captions.
    FormView::of_setdw();
    show_values();
}

// A field loses the focus as it goes, which must not reach a form that is half gone.
FormView::~FormView() {
    // The boxes are children that the QWidget destructor deletes, when fields_ no longer exists,
    // so the filter has to come off here.
    for (const auto& [column, field] : fields_)
        field.widget->removeEventFilter(this);
}

// Builds the widgets of one column and connects them. The handlers capture the index and look the
// field up in fields_ when they run, because the Field built here is a local that is returned by
// value.
FormView::Field FormView::make_field(int index) {
    const Column& source = column(index);
    Field field{.label = new QLabel(this), .cell = new QHBoxLayout};
    if (source.list.definition || !source.codes.empty()) {
        field.widget = field.list = new DropDown(this);
        // fill_list() casts the model to this type, so the combo box must not keep its default
        // one.
        field.list->setModel(new QStringListModel(field.list));
        field.list->setEditable(source.edit == Edit::text);
        field.list->setInsertPolicy(QComboBox::NoInsert);
        field.list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        field.list->setMaxVisibleItems(15);
        field.editor = field.list->lineEdit();
        // A list without an editor stores a choice at once. In one with an editor the choice
        // changes the text, which becomes pending like typed text. The entry number is also the
        // position in choices(), as fill_list() keeps their order.
        connect(field.list, &QComboBox::currentIndexChanged, this, [this, index](int entry) {
            if (entry >= 0 && !fields_[index].editor)
                enter(1, index, choices(index)[entry].stored);
        });
    } else {
        field.widget = field.editor = new QLineEdit(this);
        field.editor->setAlignment(alignment(index));
    }
    if (field.editor) {
        // An editable combo box brings its own completer, which would add to the text being typed.
        field.editor->setCompleter(nullptr);
        // This also fires when the program sets the text, which is why show_value() clears the
        // flag after its setText().
        connect(field.editor, &QLineEdit::textChanged, this,
                [this, index] { fields_[index].pending = true; });
    }
    if (source.edit == Edit::none) {
        field.editor->setFrame(false);
        field.editor->setFocusPolicy(Qt::NoFocus);
    }
    field.widget->setObjectName(source.name);
    field.widget->setMinimumWidth(source.width);
    // With this policy a right click on the box is passed on to the form, whose contextMenuEvent()
    // emits rbuttondown.
    field.widget->setContextMenuPolicy(Qt::NoContextMenu);
    field.widget->installEventFilter(this);
    field.label->setObjectName(source.name + "_t");
    field.label->setBuddy(field.widget);
    field.cell->setSpacing(2);
    field.cell->addWidget(field.widget, 1);
    return field;
}

void FormView::set_read_only(bool read_only) {
    read_only_ = read_only;
    show_values();
}

void FormView::set_protected(ColumnRef column, bool is_protected) {
    const int index = rows.index_of(column);
    fields_.at(index).is_protected = is_protected;
    show_value(index);
}

// Goes through the fields in column order and stops at the first refusal: those before it are
// stored by then, those after it have not been tried. The commit comes first so that characters
// still being composed in the input method count as typed.
bool FormView::accept_text() {
    QGuiApplication::inputMethod()->commit();
    for (const auto& [index, field] : fields_) {
        if (const std::optional<QString> refusal = store_pending(index)) {
            report_refusal(index, *refusal);
            go_to(index);
            return false;
        }
    }
    return true;
}

// Stores one field's text and gives the reason if it is refused. The flag is cleared before
// enter() runs, so a loss of focus caused by an itemchanged handler does not store the same text a
// second time.
std::optional<QString> FormView::store_pending(int index) {
    Field& field = fields_[index];
    if (!std::exchange(field.pending, false))
        return std::nullopt;
    // Copied beforehand, as a change of the row may reload the editor while enter() is running.
    const QString typed = field.editor->text();
    const std::optional<QString> refusal = enter(1, index, typed);
    show_value(index);
    if (refusal) {
        // show_value() has just put the stored value back; the refused text returns for
        // correction. The flag is set by hand because setText() signals nothing if the text is the
        // same.
        field.editor->setText(typed);
        field.pending = true;
    }
    return refusal;
}

QString FormView::typed(ColumnRef column) const {
    const Field& field = fields_.at(rows.index_of(column));
    return field.editor ? field.editor->text() : QString();
}

void FormView::go_to(ColumnRef column) {
    const Field& field = fields_.at(rows.index_of(column));
    // Focus comes first: on gaining it a decimal field may swap its text for the one without
    // separators, which would undo a selection made earlier.
    field.widget->setFocus();
    if (field.editor)
        field.editor->selectAll();
}

void FormView::add_beside(ColumnRef column, QAbstractButton* button) {
    const Field& field = fields_.at(rows.index_of(column));
    field.cell->addWidget(button);
    // Without focus of its own, the button leaves the cursor in the field when clicked, so the
    // click by itself does not store pending text.
    button->setFocusPolicy(Qt::NoFocus);
    press_on_f2(field.widget, button);
}

void press_on_f2(QWidget* box, QAbstractButton* button) {
    button->setToolTip(button->toolTip() + " F2");
    // The shortcut counts only while the box itself has the keyboard, so several boxes in one
    // window can each have their F2. A disabled button ignores click().
    new QShortcut(Qt::Key_F2, box, button, &QAbstractButton::click, Qt::WidgetShortcut);
}

// Only the captions of the saved settings matter here; order, width and visibility do not touch
// the form's layout.
void FormView::of_setdw() {
    Grid::of_setdw();
    for (const ColumnSetting& setting : settings_)
        fields_[setting.column].label->setText(setting.caption);
}

void FormView::load_list(int column) {
    // The base class must load the choices first, since fill_list() copies them and show_value()
    // then looks up the stored value in the new entries.
    Grid::load_list(column);
    fill_list(column);
    show_value(column);
}

void FormView::fill_list(int column) {
    QComboBox* list = fields_[column].list;
    if (!list)
        return;
    QStringList entries;
    for (const Choice& choice : choices(column))
        entries << choice.shown;
    // Replacing the entries moves the current index, which would otherwise be taken for the user's
    // choice and stored in the row.
    const QSignalBlocker not_chosen(list);
    static_cast<QStringListModel*>(list->model())->setStringList(entries);
}

void FormView::show_values() {
    for (const auto& [column, field] : fields_)
        show_value(column);
}

// Loads a field from row 1 and sets whether it can be edited. Text typed but not stored is
// overwritten, so callers that want to keep it check pending first.
void FormView::show_value(int index) {
    if (!fields_.contains(index))
        return;
    Field& field = fields_[index];
    const Column& source = column(index);
    const bool open = !read_only_ && !field.is_protected && rows.holds(1) &&
                      (source.edit == Edit::text || source.edit == Edit::choice);
    if (field.list) {
        const auto& entries = choices(index);
        const auto entry = std::ranges::find(entries, rows.text(1, index), &Choice::stored);
        const QSignalBlocker not_chosen(field.list);
        field.list->setCurrentIndex(entry == entries.end() ? -1 : int(entry - entries.begin()));
        field.list->setPlaceholderText(entry == entries.end() ? shown_text(1, index) : "");
        field.list->setEnabled(open);
    }
    if (field.editor) {
        // With the keyboard in it, a decimal field shows 1234.50 instead of 1,234.50. Equal text
        // is not set again, which leaves the cursor where it is.
        const QString text = field.widget->hasFocus() ? edit_text(1, index) : shown_text(1, index);
        if (text != field.editor->text()) {
            field.editor->setText(text);
            field.editor->setCursorPosition(0);
        }
        field.editor->setReadOnly(!open);
    }
    field.pending = false;
    // Tab and Enter pass by a field that takes no typing; a click still puts the cursor in it.
    if (source.edit != Edit::none)
        field.widget->setFocusPolicy(open ? Qt::StrongFocus : Qt::ClickFocus);

    // A closed field lets the form's colour through, and stays as legible as an open one.
    QPalette colours;
    // A list may draw its text as button text, so both roles get the ink. Set without a colour
    // group, it holds for the disabled state too.
    const QColor ink = source.colour.isValid() ? source.colour : palette().text().color();
    colours.setColor(QPalette::Text, ink);
    colours.setColor(QPalette::ButtonText, ink);
    if (!open)
        colours.setColor(QPalette::Base, Qt::transparent);
    field.widget->setPalette(colours);
}

void FormView::contextMenuEvent(QContextMenuEvent* event) {
    emit rbuttondown(event->globalPos());
}

// Watches the boxes themselves; returning true swallows the event. An editable list is covered as
// well, since its line editor hands the focus to the combo box.
bool FormView::eventFilter(QObject* watched, QEvent* event) {
    const auto found =
        std::ranges::find(fields_, watched, [](const auto& entry) { return entry.second.widget; });
    if (found == fields_.end())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Swallowing Tab after a refusal keeps the cursor in place; otherwise Qt moves it on as
        // usual. Enter is swallowed either way, so it never goes on to the box or to a default
        // button.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return !accept_text();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        if (accept_text())
            focusNextChild();
        return true;
    }
    case QEvent::Wheel: // passing over a list, it would change the choice unnoticed
        return true;
    case QEvent::FocusOut:
        on_focus_lost(this, *static_cast<QFocusEvent*>(event),
                      [&] { return store_pending(found->first); });
        [[fallthrough]];
    case QEvent::FocusIn:
        // Decimals alone differ between their edited and shown text, so they are reloaded on
        // entering and leaving. A refused text is pending again by now and stays as typed.
        if (!found->second.pending && column(found->first).type == Type::decimal)
            show_value(found->first);
        return false;
    default:
        return false;
    }
}

} // namespace tallora
