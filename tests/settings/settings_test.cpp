/*
 * Drives the settings dialogs as a user would and compares what they show with what the config and
 * sms_setup tables hold. A dialog's steps are scripted before the call that opens it, and an
 * expected message before the click that brings it up. restart() marks the point where saved
 * settings are read again. The text message tests talk to a scripted modem and a scripted gateway,
 * and the last test checks how a menu caption is stripped of its shortcut.
 */
#include "platform/core/files.h"
#include "settings/menu_text.h"
#include "support/scripted_gateway.h"
#include "support/scripted_modem.h"
#include "support/shop.h"

#include <QCheckBox>
#include <QComboBox>

namespace tallora {
namespace {

using Settings = Shop;

TEST_F(Settings, AreSavedAtOnceAndTakeEffectAtTheNextStart) {
    // Each box shows its own column, and a save that changes nothing writes the row back as it was.
    sql("update config set saleprice = '最新售价', isprint = '1', qtynum = 3");
    // The whole row is kept as text, so a column that the dialog changes by merely saving shows up
    // in the comparison after it.
    const QString row = sql("select * from config");
    script.dialog("w_setup", [&](QWidget* dialog) {
        QStringList shown{find<QCheckBox>(dialog, "cbx_1")->isChecked() ? "1" : "0"};
        for (const char* box :
             {"em_1", "sle_qtynum", "sle_pricenum", "sle_buyprice", "sle_saleprice"})
            shown << text_of(dialog, box);
        EXPECT_EQ(shown.join(' '), "1 8 3 2 预设进价 最新售价");
        script.message("保存成功，请重新打开软件后生效");
        click(dialog, "cb_1");
    });
    open("系统设置");
    EXPECT_EQ(sql("select * from config"), row);

    // Neither 9 nor -1 is a number of decimals that the boxes offer; they show the nearest ends of
    // the range, 6 and 0.
    sql("update config set saleprice = '预设售价', isprint = '0', pricenum = 9, qtynum = -1;"
        "insert into product (p_name, p_qty, p_total) values ('茶', $1234.5, $1234.5)");
    script.dialog("w_setup", [&](QWidget* dialog) {
        EXPECT_EQ(text_of(dialog, "sle_pricenum") + text_of(dialog, "sle_qtynum"), "60");
        find<QComboBox>(dialog, "sle_pricenum")->setCurrentText("3");
        find<QComboBox>(dialog, "sle_saleprice")->setCurrentText("最新售价");
        click(dialog, "cbx_1");
        // 32767 is the most lines a page may have. The refusal leaves the dialog open, so the next
        // value is typed into the same box.
        fill(dialog, "em_1", "32768");
        script.message("每页行数不能大于32767");
        click(dialog, "cb_1");
        fill(dialog, "em_1", "32767");
        script.message("保存成功，请重新打开软件后生效");
        click(dialog, "cb_1");
        EXPECT_EQ(sql("select printline from config"), "32767");

        // An emptied box is stored as 0, the printline in the row compared below. The first save
        // is made to fail, and refuse("") lifts that again, so the second click shows that what
        // was typed outlives a failed save.
        fill(dialog, "em_1", "");
        refuse("update on config");
        script.message("保存失败");
        click(dialog, "cb_1");
        refuse("");
        script.message("保存成功，请重新打开软件后生效");
        click(dialog, "cb_1");
    });
    open("系统设置");
    EXPECT_EQ(sql("select * from config"), "预设进价|最新售价|1|3|0|0");

    // The program goes on with two decimals until it restarts. Then quantities have none and money
    // has three: 1234.5 shows as 1,235, the half rounded up, and as 1,234.500.
    const auto totals = [&] { return totals_of(find<u_dw>(open("商品及库存管理"), "dw_1")); };
    EXPECT_EQ(totals(), "合计： 1,234.50 1,234.50");
    restart();
    EXPECT_EQ(totals(), "合计： 1,235 1,234.500");
}

TEST_F(Settings, ThatCouldNotBeReadCannotBeOverwritten) {
    // With the table renamed the dialog has no stored values to show, and saving would put its
    // defaults in their place.
    sql("alter table config rename to gone");
    script.message("读取数据失败");
    script.dialog("w_setup",
                  [](QWidget* dialog) { EXPECT_FALSE(find(dialog, "cb_1")->isEnabled()); });
    open("系统设置");
}

TEST_F(Settings, TextMessagesComeBackAtTheNextStartButThePasswordNeverInTheFile) {
    const auto expect_shown = [&](const QString& password, const QString& port = "0",
                                  const QString& format = "") {
        script.dialog("w_sms", [&](QWidget* dialog) {
            EXPECT_EQ(text_of(dialog, "sle_pass"), password);
            EXPECT_EQ(text_of(dialog, "ddlb_com") + " " + text_of(dialog, "sle_smsformat"),
                      port + " " + format);
        });
        open("短信设置");
    };
    // A password that stands in the table in clear is still read, so an existing one goes on
    // working until the next save.
    sql("update sms_setup set smspass = 'old-clear-secret'");
    restart();
    expect_shown("old-clear-secret");

    script.dialog("w_sms", [&](QWidget* dialog) {
        fill(dialog, "sle_name", " shop ");
        fill(dialog, "sle_pass", " new-secret ");
        fill(dialog, "ddlb_com", "12");
        fill(dialog, "sle_smsformat", " 已发货，请查收 ");
        script.message("保存成功,请重新进入软件后生效");
        click(dialog, "cb_save");
    });
    open("短信设置");
    EXPECT_EQ(sql("select issms, smstype, smscat, smsname, smsformat from sms_setup"),
              "0|getway|12|shop|已发货，请查收");
    // Both passwords end in "-secret", so this one search covers the old one as well. It looks
    // through the file's bytes and not the table, because a replaced value can linger in the file
    // after its row has changed.
    EXPECT_FALSE(read_file(database, 1 << 20).contains("-secret"));
    restart();
    expect_shown("new-secret", "12", "已发货，请查收");
    // Without the key the stored password cannot be opened again. The box comes up empty, while
    // the port and the text, which do not depend on the key, are still there.
    QFile::remove(sealing_key_path());
    restart();
    expect_shown("", "12", "已发货，请查收");
}

// The connection outlives the dialog that made it: the second dialog opens with its connect button
// off and sends without connecting again.
TEST_F(Settings, TheModemStaysConnectedAfterItsDialogCloses) {
    ScriptedModem modem(ScriptedModem::working);
    const auto press_for = [&](QWidget* dialog, const QString& button, const QString& answer) {
        script.message(answer);
        click(dialog, button);
    };
    script.dialog("w_sms", [&](QWidget* dialog) {
        fill(dialog, "ddlb_com", "");
        press_for(dialog, "cb_1", "连接不能为空!");
        fill(dialog, "ddlb_com", "x");
        press_for(dialog, "cb_1", "连接失败!");
        fill(dialog, "ddlb_com", "3");
        press_for(dialog, "cb_1", "连接成功!");
        EXPECT_EQ(text_of(dialog, "st_mobile"), ScriptedModem::model);
        EXPECT_TRUE(modem.runs_at(B9600));
    });
    open("短信设置");
    script.dialog("w_sms", [&](QWidget* dialog) {
        EXPECT_FALSE(find(dialog, "cb_1")->isEnabled());
        // No number has been typed yet, so this fails although the modem is connected. The next
        // one goes through with the blanks around the number.
        press_for(dialog, "cb_3", "发送失败!");
        fill(dialog, "sle_num", " 13800000000 ");
        press_for(dialog, "cb_3", "发送成功!");
        click(dialog, "cb_2");
        press_for(dialog, "cb_3", "发送失败!");
    });
    open("短信设置");
    // Of the three attempts only the one with a number and a connection reached the modem.
    EXPECT_EQ(modem.pdus.size(), 1);
    // Disconnected, it opens as it did at first, both buttons on.
    script.dialog("w_sms", [&](QWidget* dialog) {
        EXPECT_TRUE(find(dialog, "cb_1")->isEnabled() && find(dialog, "cb_2")->isEnabled());
    });
    open("短信设置");
}

TEST_F(Settings, TheGatewayTestShowsWhatTheGatewayAnswered) {
    ScriptedGateway gateway("OK 12");
    script.dialog("w_sms", [&](QWidget* dialog) {
        EXPECT_EQ(text_of(dialog, "sle_mobile"), "请输入11位手机号码");
        // Nothing is saved here: the gateway gets the name and password as they stand in the
        // boxes, blanks included, whereas saving trims them.
        fill(dialog, "sle_name", " shop ");
        fill(dialog, "sle_pass", " secret ");
        click(dialog, "cb_5");
        EXPECT_EQ(text_of(dialog, "sle_count"), "12");
        EXPECT_EQ(gateway.requests.value(0).form,
                  (ScriptedGateway::Form{
                      {"action", "balance"}, {"user", " shop "}, {"password", " secret "}}));
        fill(dialog, "sle_mobile", "13800000000");
        // After OK the fixed text stands alone; after ERROR the gateway's own reason is joined to
        // it.
        for (const auto& [answer, shown] :
             {std::pair("OK", "发送成功"), {"ERROR 余额不足", "发送失败余额不足"}}) {
            gateway.answer = answer;
            script.message(shown);
            click(dialog, "cb_4");
        }
    });
    open("短信设置");
}

TEST(MenuText, LosesTwoBytesButNeverHalfACharacter) {
    // A caption that begins with & loses its first two bytes, one with & further on its last two,
    // and one without & only the blanks around it. A Chinese character is wider than one byte and
    // goes whole when the cut falls inside it: in "a&文b" the two bytes are b and part of 文, which
    // leaves "a&". So "a&bcd" loses cd, not the shortcut.
    const std::pair<QString, QString> cases[] = {{"文件&F", "文件"},
                                                 {"&F  文件", "文件"},
                                                 {" \tplain ", "\tplain"},
                                                 {"a&bcd", "a&b"},
                                                 {"&", ""},
                                                 {"a&", ""},
                                                 {"&文件", "件"},
                                                 {"a&文b", "a&"},
                                                 {"文件(&F)", "文件(&"}};
    for (const auto& [caption, converted] : cases)
        EXPECT_EQ(f_convert_menu_text(caption), converted);
    // A null caption stays null and does not become an empty one.
    EXPECT_TRUE(f_convert_menu_text({}).isNull());
}

} // namespace
} // namespace tallora
