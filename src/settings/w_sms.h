#pragma once

#include "shell/dialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

namespace tallora {

// The text-message settings as they stood at start-up, with a test of each channel.
class w_sms final : public w_windows_ancestor {
public:
    w_sms();

private:
    QGroupBox* make_modem_box();
    QGroupBox* make_gateway_box();
    void place_choices();

    void connect_modem();
    void disconnect_modem();
    void show_connected(bool connected);
    void send_by_modem();
    void send_by_gateway();
    void query_balance();
    void save();

    QComboBox* ddlb_com;
    uo_xpbutton* cb_1;
    uo_xpbutton* cb_2;
    QLabel* st_mobile;
    uo_xp_textbox* const sle_num = new uo_xp_textbox("sle_num");
    uo_xp_textbox* const sle_stext = new uo_xp_textbox("sle_stext");

    uo_xp_textbox* const sle_name = new uo_xp_textbox("sle_name");
    uo_xp_textbox* const sle_pass = new uo_xp_textbox("sle_pass");
    uo_xp_textbox* const sle_mobile = new uo_xp_textbox("sle_mobile");
    uo_xp_textbox* const sle_content = new uo_xp_textbox("sle_content");
    uo_xp_textbox* const sle_count = new uo_xp_textbox("sle_count");

    QCheckBox* cbx_1;
    QRadioButton* rb_1;
    uo_xp_textbox* const sle_smsformat = new uo_xp_textbox("sle_smsformat");
};

} // namespace tallora
