/*
 * Works the layout designer as a user would, with mouse and key events on a shown window, and
 * checks the design that results. Positions are given in layout units within a band, and the
 * canvas turns them into pixels. Most checks read the design after it has been written out and
 * parsed again, so they cover storage as well as editing. The base fixture starts from three small
 * bands; two derived ones start from the built-in receipt and from a nearly full layout.
 */
#include "platform/print/design_canvas.h"
#include "platform/print/designer.h"
#include "samples.h"
#include "support/ink.h"
#include "support/pdf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace tallora {

// GoogleTest finds this by the namespace of its argument, so it must stand in tallora itself;
// inside the unnamed namespace it would not be found.
void PrintTo(Band band, std::ostream* out) {
    *out << band_caption(band).toStdString();
}

namespace {

// The rule "under" lies exactly on the foot of the detail band, and "beside" runs past it, to 130
// where the band ends at 90. The tests of band heights rely on both.
Layout three_bands() {
    return receipt_layout(R"(header(height=300) detail(height=90) footer(height=150)
        text(band=header name=title text=T x=300 y=60 width=600 height=90)
        line(band=detail name=under x1=30 y1=90 x2=3000 y2=90)
        line(band=detail name=beside x1=1500 y1=0 x2=1500 y2=130))");
}

class Designing : public testing::Test {
protected:
    // Derived fixtures pass a layout of their own. Key events and focus changes need an active
    // window, hence the wait.
    explicit Designing(const Layout& layout = three_bands())
        : designer(layout, d_buyinprint().rows) {
        designer.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&designer));
    }

    // As it would come back from storage.
    Layout saved() const {
        return parse_layout(write_layout(designer.design()), d_buyinprint().rows);
    }

    QRect box(const QString& name) const { return named(saved(), name).box; }
    QPoint at(Band band, int x, int y) const { return canvas->pixel_of(band, QPoint(x, y)); }
    void select(QPoint pixel) { QTest::mouseClick(canvas, Qt::LeftButton, {}, pixel); }

    // By a click in its middle.
    void select(const QString& name) {
        // Looks the object up in the live design, so it also finds one that was just added or
        // moved.
        const LayoutObject object = named(designer.design(), name);
        select(at(object.band, object.box.center().x(), object.box.center().y()));
    }

    int number(const char* name) const { return designer.findChild<QSpinBox*>(name)->value(); }

    // The stop halfway gives the canvas a move event on the way, as a real drag would, before the
    // one at the target.
    void drag(QPoint from, QPoint to) {
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, (from + to) / 2);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
    }

    void press(const char* button) {
        QTest::mouseClick(designer.findChild<QPushButton*>(button), Qt::LeftButton);
    }

    // Select-all makes the typed text replace the old value. Giving the focus back to the canvas
    // ends the edit, and the next arrow or Delete key then goes to the canvas rather than to the
    // control.
    void type(const char* name, const QString& text) {
        auto* control = designer.findChild<QWidget*>(name);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, text);
        canvas->setFocus();
    }

    // Must be declared before the canvas pointer, whose initializer searches it.
    Designer designer;
    DesignCanvas* canvas = designer.findChild<DesignCanvas*>("canvas");
};

TEST_F(Designing, MovesAndResizesWithinTheBands) {
    // Three units are too little to count as a drag, so the title stays put.
    drag(at(Band::header, 450, 90), at(Band::header, 453, 90));
    EXPECT_EQ(box("title"), QRect(300, 60, 600, 90)) << "an unsteady click";
    drag(at(Band::header, 450, 90), at(Band::header, 600, 120));
    EXPECT_EQ(box("title"), QRect(450, 90, 600, 90));
    // The title now ends at (1050, 180), so this pulls its lower right corner. The width becomes
    // 1200 - 450 = 750, but the height stops at the header's foot: 300 - 90 = 210.
    drag(at(Band::header, 1050, 180), at(Band::footer, 1200, 0));
    EXPECT_EQ(box("title"), QRect(450, 90, 750, 210));
    // Taken by the upper left corner, the box keeps its right edge at 1200. Pulled past that edge,
    // it shrinks to the least width of 20, at x 1180.
    drag(at(Band::header, 450, 90), at(Band::header, 3000, 210));
    EXPECT_EQ(box("title"), QRect(1180, 210, 20, 90));

    type("em_width", "600");
    // An arrow key moves by 3 units, with Shift by 1: from (1180, 210) to (1177, 209).
    QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(box("title"), QRect(1177, 209, 600, 90));
    // Held 173 units from its left edge and 31 from its top, the box would land at (-143, 89). It
    // is kept inside the footer instead: x 0, and y 150 - 90 = 60.
    drag(at(Band::header, 1350, 240), at(Band::footer, 30, 120));
    EXPECT_EQ(named(saved(), "title").band, Band::footer);
    EXPECT_EQ(box("title"), QRect(0, 60, 600, 90));

    select(at(Band::detail, 600, 90) - QPoint(0, 2));
    EXPECT_EQ(number("em_x"), 30) << "a rule is taken within reach of its pixel";
    // Dragging the end of a level rule changes only its length, 2400 - 30 = 2370; the 60 units
    // upward are ignored.
    drag(at(Band::detail, 3000, 90), at(Band::detail, 2400, 30));
    EXPECT_EQ(box("under"), QRect(30, 90, 2370, 0));

    type("em_x", "9000");
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(saved().width(), Layout::page_width) << "or the whole note would print smaller";
}

TEST_F(Designing, ChangesTheSelectedText) {
    // Nothing is selected yet, so there is no text to edit.
    EXPECT_FALSE(designer.findChild<QLineEdit*>("sle_text")->isEnabled());
    select(at(Band::header, 450, 90));
    EXPECT_TRUE(designer.findChild<QLineEdit*>("sle_text")->isEnabled());
    EXPECT_EQ(number("em_height"), 90);
    type("em_x", "0");
    EXPECT_EQ(box("title"), QRect(0, 60, 600, 90)) << "moved whole";
    // The quotes and the parenthesis are also marks of the layout's own notation, so this text
    // shows whether they survive being written and parsed.
    type("sle_text", "a \"b\" (c");
    type("em_size", "14");
    QTest::keyClick(designer.findChild<QCheckBox*>("cbx_bold"), Qt::Key_Space);
    QTest::keyClick(designer.findChild<QComboBox*>("ddlb_alignment"), Qt::Key_Down);
    // The new text becomes the selected one. The title must keep its own size of 14 while the
    // panel moves on to the new text's 9.
    press("cb_add_text");

    const LayoutObject title = named(saved(), "title");
    EXPECT_EQ(title.text, "a \"b\" (c");
    EXPECT_EQ(title.style.points, 14);
    EXPECT_TRUE(title.style.bold);
    EXPECT_EQ(title.style.alignment, Qt::AlignHCenter);
    EXPECT_EQ(designer.findChild<QSpinBox*>("em_size")->value(), 9) << "that of the new text";
}

TEST_F(Designing, AddsToTheBandClickedAndDeletes) {
    // Too low for a line of text: adding one must raise the footer to the lower edge of t_1.
    type("em_footer", "40");
    // A click on an empty spot chooses the band that the following additions go into.
    select(at(Band::footer, 2000, 20));
    press("cb_add_text");
    EXPECT_EQ(saved().height(Band::footer), box("t_1").y() + box("t_1").height());
    designer.findChild<QComboBox*>("ddlb_column")->setCurrentText("手机");
    for (const char* button : {"cb_add_column", "cb_add_line", "cb_add_upright"})
        press(button);
    const QRect level = box("l_1");
    EXPECT_EQ(Layout::page_width - level.width(), 2 * level.x()) << "as far from either edge";
    EXPECT_EQ(saved().width(), Layout::page_width) << "or the whole note would print smaller";
    EXPECT_EQ(named(saved(), "supplier_mobile").band, Band::footer);
    EXPECT_FALSE(box("supplier_mobile").intersects(box("t_1")));
    // An upright rule has no width and runs the full height of its band.
    EXPECT_EQ(box("l_2").size(), QSize(0, saved().height(Band::footer)));

    // The first Delete removes l_2, which was added last and is still selected. The second finds
    // nothing selected and must leave l_1 alone.
    QTest::keyClick(canvas, Qt::Key_Delete);
    QTest::keyClick(canvas, Qt::Key_Delete);
    select(at(Band::header, 450, 90));
    press("cb_delete");
    QStringList names;
    for (const Layout layout = saved(); const LayoutObject& object : layout.objects)
        names << object.name;
    EXPECT_EQ(names.join(' '), "under beside t_1 supplier_mobile l_1");
}

// As the built-in layout's figures of their kind do, in the places of the day that they print on.
TEST_F(Designing, AddsFiguresThatPrintInThePlacesOfTheDay) {
    // Chooses the detail band, which prints once for each row of the note.
    select(at(Band::detail, 2000, 40));
    int x = 0;
    for (const char* caption : {"数量", "单价", "金额"}) {
        designer.findChild<QComboBox*>("ddlb_column")->setCurrentText(caption);
        press("cb_add_column");
        // Spreads the figures to x 800, 1600 and 2400, so the text of the PDF reads in the order
        // of the captions.
        type("em_x", QString::number(x += 800));
    }
    const auto printed = [&](const FigureMasks& masks) {
        const Printout printout =
            layout_printout(saved(), note_rows(d_buyinprint(), 1), masks, 0, "");
        return read_pdf(to_pdf(printout, printout.paper));
    };
    // The row's 2.5, 4 and 10 run together as 2.500, 4.0000 and 10.0000. With no places kept, 2.5
    // rounds up to 3, which gives "3410" below.
    EXPECT_THAT(printed({.money = "#,##0.0000", .quantity = "#,##0.000"}),
                testing::ElementsAre(testing::EndsWith("2.5004.000010.0000")));
    EXPECT_THAT(printed({.money = "#,##0", .quantity = "#,##0"}),
                testing::ElementsAre(testing::EndsWith("3410")));
}

TEST_F(Designing, RulesFollowTheFootOfTheirBand) {
    // Twelve pixels under the band's foot is the middle of its bar. Dragging the bar down 20
    // pixels adds 60 units to the detail band and leaves the other two heights alone.
    const QPoint bar = at(Band::detail, 600, 90) + QPoint(0, 12);
    drag(bar, bar + QPoint(0, 20));
    EXPECT_EQ(QString("%1 %2 %3")
                  .arg(number("em_header"))
                  .arg(number("em_detail"))
                  .arg(number("em_footer")),
              "300 150 150");
    EXPECT_EQ(box("under").y(), 150);
    type("em_detail", "70");
    // The rule on the foot goes up with it, and the upright one is cut to the new height of 70.
    EXPECT_EQ(box("under").y(), 70);
    EXPECT_EQ(box("beside"), QRect(1500, 0, 0, 70));

    type("em_header", "0");
    // Typing 0 must not make the title vanish with its band. The footer, which holds no object,
    // does go down to 0.
    EXPECT_TRUE(saved().shown_box(named(saved(), "title")));

    type("em_footer", "0");
    EXPECT_EQ(saved().height(Band::footer), 0);
    // Dropped under the footer's bar, it stays where it can still be seen and clicked.
    const QPoint under_footer = at(Band::footer, 450, 0) + QPoint(0, 24);
    drag(at(Band::header, 450, 70), under_footer);
    EXPECT_EQ(named(saved(), "title").band, Band::header);
    select(under_footer);
    select("title");
    EXPECT_EQ(designer.findChild<QLineEdit*>("sle_text")->text(), "T");
}

TEST_F(Designing, PaintsEachBandOverItsBar) {
    // The bar lies under its band's foot, from 3 pixels to 20.
    const auto bar_colours = [&](const QImage& image) {
        QStringList colours;
        for (const Band band : all_bands)
            for (const int down : {4, 19}) {
                // Samples each bar just inside its upper and lower edge, so a bar that is moved or
                // partly painted over shows a wrong colour.
                const QPoint pixel = at(band, 3000, saved().height(band)) + QPoint(0, down);
                // A point outside the image yields "-", which matches neither colour and fails the
                // comparison.
                colours << (image.rect().contains(pixel) ? image.pixelColor(pixel).name() : "-");
            }
        return colours.join(' ');
    };
    // Short of the box's last row and column of pixels, which the canvas leaves as they were.
    const auto inked = [&](const QImage& image, Band band, const QRect& box) {
        // Any pixel that is not white counts as ink.
        const QRect pixels(at(band, box.x(), box.y()), at(band, box.right(), box.bottom()));
        return !ink_in(image, pixels.adjusted(0, 0, -1, -1), [](QRgb pixel) {
                    return pixel != qRgb(255, 255, 255);
                }).isEmpty();
    };
    const QString marked = "#1a6fd4 #1a6fd4";
    const QString unmarked = "#d4d8de #d4d8de";
    // Two samples for each band, in the order header, detail, footer; the bar of the band clicked
    // is the marked one.
    const QStringList expected{marked + ' ' + unmarked + ' ' + unmarked,
                               unmarked + ' ' + marked + ' ' + unmarked,
                               unmarked + ' ' + unmarked + ' ' + marked};
    for (const Band band : all_bands) {
        // Right of all objects, so the click chooses the band and selects nothing in it.
        select(at(band, 3200, 5));
        const QImage image = canvas->grab().toImage();
        EXPECT_EQ(bar_colours(image), expected[int(band)]) << band_caption(band).toStdString();
        EXPECT_TRUE(inked(image, Band::header, box("title")));
        EXPECT_FALSE(inked(image, Band::footer, box("title"))) << "though the footer has room";
    }
}

TEST_F(Designing, KeepsANumberThatIsStillBeingTyped) {
    // Does without type(), because that moves the focus away and so ends the edit. Here the box
    // still has the focus, and the design must hold 240 already.
    auto* height = designer.findChild<QSpinBox*>("em_footer");
    height->setFocus();
    height->selectAll();
    QTest::keyClicks(height, "240");
    EXPECT_EQ(saved().height(Band::footer), 240);
}

// The receipt as a shop starts with it.
class DesigningTheNote : public Designing {
protected:
    DesigningTheNote() : Designing(d_buyinprint().built_in()) {}
};

TEST_F(DesigningTheNote, ShowsWhatEachObjectStandsFor) {
    auto* text = designer.findChild<QLineEdit*>("sle_text");
    // Only a plain text can be edited. A column or a computed value shows its caption in brackets,
    // and the field is locked.
    const struct {
        const char* object;
        QString shown;
        bool typed; // into 文字
    } objects[] = {{"text_28", "本页小计：", true},
                   {"compute_2", "[大写金额]", false},
                   {"compute_1", "[合计]", false},
                   {"supplier_name", "[供应商名称]", false}};
    for (const auto& [object, shown, typed] : objects) {
        select(object);
        EXPECT_EQ(text->text(), shown) << object;
        EXPECT_EQ(text->isEnabled(), typed) << object;
    }

    // Whatever the format that a column is given, figures stand to the right.
    const struct {
        QString column;
        QString shown;
        QString side;
    } added[] = {{"手机", "[手机]", "靠左"}, {"单价", "[单价]", "靠右"}};
    // Each added column becomes the selected object, so the panel describes it without a click.
    for (const auto& [column, shown, side] : added) {
        designer.findChild<QComboBox*>("ddlb_column")->setCurrentText(column);
        press("cb_add_column");
        EXPECT_EQ(text->text(), shown);
        EXPECT_FALSE(text->isEnabled()) << column.toStdString();
        EXPECT_EQ(designer.findChild<QComboBox*>("ddlb_alignment")->currentText(), side)
            << column.toStdString();
    }
}

// One object short of as many as a layout may hold.
class DesigningAFullLayout : public Designing {
protected:
    // The objects are plain texts in one band, which leaves room for exactly one more.
    DesigningAFullLayout()
        : Designing(receipt_layout(
              QString("text(band=detail text=T)\n").repeated(Layout::most_objects - 1))) {}
};

TEST_F(DesigningAFullLayout, AddsNothingBeyondTheLimit) {
    const auto adders_on = [&] {
        QStringList on;
        for (const char* name : {"cb_add_text", "cb_add_line", "cb_add_upright", "cb_add_column"})
            if (designer.findChild<QPushButton*>(name)->isEnabled())
                on << name;
        return on.join(' ');
    };
    const QString all = "cb_add_text cb_add_line cb_add_upright cb_add_column";
    EXPECT_EQ(adders_on(), all);
    // Takes the last free place, after which all four buttons go off together.
    press("cb_add_text");
    EXPECT_EQ(adders_on(), "");
    // Removes the text just added, which is still selected; the freed place turns the buttons on
    // again.
    press("cb_delete");
    EXPECT_EQ(adders_on(), all);
}

} // namespace
} // namespace tallora
