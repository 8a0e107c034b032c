#include "settings/w_sms.h"

#include "platform/core/error.h"
#include "platform/sms/gateway.h"
#include "platform/sms/modem.h"
#include "platform/sms/sealing.h"
#include "shell/globals.h"
#include "shell/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace tallora {
namespace {

constexpr int baud = 9600;
constexpr auto number_prompt = "请输入11位手机号码";

// The connection outlives the dialog.
bool gb_opencom = false;

Modem& modem() {
    static Modem connection;
    return connection;
}

// Appends a label, its control and the buttons that go with it.
void add_row(QGridLayout* grid, const QString& label_name, const QString& text, QWidget* control,
             const std::vector<QWidget*>& buttons = {}) {
    const int row = grid->rowCount();
    auto* label = make<QLabel>(label_name, text);
    label->setBuddy(control);
    grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(control, row, 1, 1, 3 - int(buttons.size()));
    for (int column = 4 - int(buttons.size()); QWidget * button : buttons)
        grid->addWidget(button, row, column++);
    grid->setColumnMinimumWidth(0, 120);
    grid->setColumnStretch(1, 1);
}

// Runs a call that waits for a device, and returns why it failed if it did.
std::optional<QString> failure_of(const Handler& call) {
    try {
        const CursorScope busy;
        call();
        return std::nullopt;
    } catch (const Error& error) {
        return error.reason();
    }
}

} // namespace

w_sms::w_sms() : w_windows_ancestor("w_sms", "短信设置") {
    body->addWidget(make_modem_box());
    body->addWidget(make_gateway_box());
    place_choices();
    if (gb_opencom)
        show_connected(true);
}

QGroupBox* w_sms::make_modem_box() {
    ddlb_com = make<QComboBox>("ddlb_com");
    ddlb_com->addItems({"0", "1", "2", "3", "4", "5", "6"});
    ddlb_com->setEditable(true);
    ddlb_com->setInsertPolicy(QComboBox::NoInsert);
    ddlb_com->lineEdit()->setMaxLength(34);
    ddlb_com->setCurrentText(QString::number(gi_smscat));
    cb_1 = new uo_xpbutton("cb_1", "连接(&C)", "", [this] { connect_modem(); });
    cb_2 = new uo_xpbutton("cb_2", "断开(&D)", "", [this] { disconnect_modem(); });
    st_mobile = make<QLabel>("st_mobile");
    st_mobile->setFrameShape(QFrame::StyledPanel);
    st_mobile->setTextFormat(Qt::PlainText);
    sle_num->setText(number_prompt);
    sle_stext->setText("短信测试内容");

    auto* box = make<QGroupBox>("gb_1", "短信猫");
    auto* grid = new QGridLayout(box);
    add_row(grid, "st_1", "连接端口：", ddlb_com, {cb_1, cb_2});
    add_row(grid, "st_3", "GSM MODEM型号：", st_mobile);
    add_row(grid, "st_2", "收信人手机：", sle_num,
            {new uo_xpbutton("cb_3", "发送测试", "", [this] { send_by_modem(); })});
    add_row(grid, "st_4", "短信内容：", sle_stext);
    return box;
}

QGroupBox* w_sms::make_gateway_box() {
    sle_name->setText(gs_smsname);
    sle_pass->setEchoMode(QLineEdit::Password);
    sle_pass->setText(gs_smspass);
    sle_mobile->setText(number_prompt);

    auto* box = make<QGroupBox>("gb_2", "短信网关");
    auto* grid = new QGridLayout(box);
    add_row(grid, "st_5", "用户名：", sle_name);
    add_row(grid, "st_6", "密  码：", sle_pass);
    add_row(grid, "st_7", "手机号：", sle_mobile,
            {new uo_xpbutton("cb_4", "发送测试", "", [this] { send_by_gateway(); })});
    add_row(grid, "st_8", "内  容：", sle_content);
    add_row(grid, "st_9", "余  额：", sle_count,
            {new uo_xpbutton("cb_5", "查询余额", "", [this] { query_balance(); })});
    return box;
}

void w_sms::place_choices() {
    cbx_1 = make<QCheckBox>("cbx_1", "启用短信功能");
    rb_1 = make<QRadioButton>("rb_1", "短信猫");
    auto* rb_2 = make<QRadioButton>("rb_2", "短信网关");
    cbx_1->setChecked(gs_issms == "1");
    rb_1->setChecked(gs_smstype == "cat");
    rb_2->setChecked(gs_smstype == "getway");
    sle_smsformat->setText(gs_smsformat);

    const auto add_line = [this](std::initializer_list<QWidget*> controls) {
        auto* line = new QHBoxLayout;
        body->addLayout(line);
        for (QWidget* control : controls)
            line->addWidget(control);
        return line;
    };
    // Saving and closing stand on the line of the choices that they save.
    QHBoxLayout* choices = add_line({cbx_1, rb_1, rb_2});
    choices->addStretch();
    choices->addWidget(new uo_xpbutton("cb_save", "保存(&S)", "save.ico", [this] { save(); }));
    choices->addWidget(close_button("cb_exit"));
    add_line({make<QLabel>("st_11", "短信格式：快递单号+自定义内容："), sle_smsformat});
    add_line({make<QLabel>(
        "st_10",
        "短信平台需要上网才可以使用，短信猫需要硬件支持，如果无须短信功能请关闭短信功能")});
}

void w_sms::connect_modem() {
    if (ddlb_com->currentText().isEmpty())
        return message_box("", "连接不能为空!");
    const auto failure = failure_of([this] {
        bool is_number = false;
        const quint16 port = ddlb_com->currentText().toUShort(&is_number);
        if (!is_number)
            throw Error("端口必须是数字");
        st_mobile->setText(modem().sms_connection(port, baud));
        gb_opencom = true;
    });
    message_box("", failure ? "连接失败!" : "连接成功!", failure.value_or(""));
    show_connected(!failure);
}

void w_sms::disconnect_modem() {
    modem().sms_disconnection();
    gb_opencom = false;
    show_connected(false);
}

void w_sms::show_connected(bool connected) {
    cb_1->setEnabled(!connected);
    cb_2->setEnabled(connected);
}

void w_sms::send_by_modem() {
    const auto failure = failure_of(
        [this] { modem().sms_send(sle_num->trimmed_text(), sle_stext->trimmed_text()); });
    message_box("", failure ? "发送失败!" : "发送成功!", failure.value_or(""));
}

void w_sms::send_by_gateway() {
    const auto failure = failure_of([this] {
        of_sendsms(sle_name->text(), sle_pass->text(), sle_mobile->text(), sle_content->text());
    });
    failure ? f_showerror("发送失败" + *failure) : f_showinfo("发送成功");
}

void w_sms::query_balance() {
    const CursorScope busy;
    sle_count->setText(QString::number(of_havenum(sle_name->text(), sle_pass->text())));
}

void w_sms::save() {
    const bool saved = attempt("保存失败", [this] {
        sqlca.write_one_row("update sms_setup set issms = ?, smstype = ?, smscat = ?, smsname = ?, "
                            "smspass = ?, smsformat = ?",
                            {cbx_1->isChecked() ? "1" : "0", rb_1->isChecked() ? "cat" : "getway",
                             ddlb_com->currentText().toInt(), sle_name->trimmed_text(),
                             seal(sle_pass->trimmed_text(), sealing_key_path()),
                             sle_smsformat->trimmed_text()});
    });
    if (saved)
        f_showinfo("保存成功,请重新进入软件后生效");
}

} // namespace tallora
