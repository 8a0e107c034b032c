#include "platform/sms/modem.h"

#include "failure.h"
#include "support/scripted_modem.h"

#include <QTest>
#include <QTimer>

namespace tallora {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

struct ModemTest : testing::Test {
    auto connecting() {
        return [this] { modem.sms_connection(0, 9600); };
    }
    auto sending(const QString& text = "你好") {
        return [this, text] { modem.sms_send("13800138000", text); };
    }

    ScriptedModem device;
    Modem modem{{.command = 500ms, .sending = 500ms}};
};

TEST_F(ModemTest, ConnectsSendsAndDisconnects) {
    EXPECT_EQ(modem.sms_connection(0, 9600), ScriptedModem::model);
    EXPECT_TRUE(device.runs_at(B9600));
    modem.sms_send("13800138000", "你好");
    EXPECT_THAT([&] { modem.sms_send("10086\rATD110;", "你好"); }, FailsWith("手机号码"));
    EXPECT_THAT(device.commands, ElementsAre("ATE0", "AT+CGMM", "AT+CMGF=0", "AT+CMGS=17"));
    EXPECT_THAT(device.pdus, ElementsAre("0001000B813108108300F00008044F60597D"));

    modem.sms_disconnection();
    modem.sms_disconnection();
    EXPECT_THAT(sending(), FailsWith("未连接"));
}

TEST_F(ModemTest, FindsTheModelAmongOtherLines) {
    for (const char* answer : {"\r\n+CGMM: \"X 1\"\r\n\r\nOK\r\n", "AT+CGMM\r\r\nX 1\r\n\r\nOK\r\n",
                               "\r\nRING\r\n+CMTI: \"SM\",3\r\n^RSSI:9\r\nX 1\r\nOK\r\n"}) {
        device.command_answers["AT+CGMM"] = answer;
        EXPECT_EQ(modem.sms_connection(0, 9600), "X 1") << answer;
    }
}

TEST_F(ModemTest, AFailedConnectionIsNotLeftOpen) {
    device.behaviour = ScriptedModem::refusing;
    EXPECT_THAT(connecting(), FailsWith("ERROR"));
    device.behaviour = ScriptedModem::silent;
    EXPECT_THAT(connecting(), FailsWith("没有应答"));
    device.behaviour = ScriptedModem::working;
    EXPECT_THAT(sending(), FailsWith("未连接"));

    qunsetenv("TALLORA_MODEM_DEVICE");
    EXPECT_THAT([&] { modem.sms_connection(65535, 9600); }, FailsWith("/dev/ttyUSB65535"));
}

TEST_F(ModemTest, EachLongTextHasItsOwnReferenceAndStopsAtAFailedPart) {
    const QString three_parts(150, u'中');
    modem.sms_connection(0, 9600);
    modem.sms_send("13800138000", three_parts);
    device.pdu_answers[4] = "\r\n+CMS ERROR: 500\r\n";
    EXPECT_THAT(sending(three_parts), FailsWith("+CMS ERROR: 500（共 3 条，已发出 1 条）"));

    ASSERT_EQ(device.pdus.size(), 5);
    const auto reference = [&](int part) { return device.pdus[part].sliced(34, 2); };
    EXPECT_EQ(reference(0), reference(2));
    EXPECT_NE(reference(0), reference(3));
}

TEST_F(ModemTest, OnlyAConfirmedSendSucceedsAndAFailedOneSpoilsNoOther) {
    modem.sms_connection(0, 9600);
    device.command_answers["AT+CMGS=17"] = ""; // It goes to the prompt without saying so.
    EXPECT_THAT(sending(), FailsWith("没有应答"));
    device.command_answers.clear();

    device.pdu_answers = {{0, "\r\nOK\r\n"}, {1, ""}};
    EXPECT_THAT(sending(), FailsWith("没有确认"));
    EXPECT_THAT(sending(), FailsWith("没有应答"));
    device.say("\r\n+CMS ERROR: 332\r\n");
    QTest::qWait(50);
    modem.sms_send("13800138000", "你好");
    EXPECT_EQ(device.pdus.size(), 3);
}

TEST_F(ModemTest, AnUnpluggedModemFailsAndCanBeConnectedAgain) {
    auto unplugged = std::make_unique<ScriptedModem>();
    modem.sms_connection(0, 9600);
    unplugged->pdu_answers[0] = "";
    QTimer::singleShot(100ms, [&] { unplugged.reset(); });
    EXPECT_THAT(sending(), FailsWith("已中断"));
    EXPECT_THAT(sending(), FailsWith("未连接"));

    ScriptedModem plugged_in;
    EXPECT_EQ(modem.sms_connection(0, 9600), ScriptedModem::model);
}

TEST_F(ModemTest, MayOutliveTheApplication) {
    static Modem lasting;
    EXPECT_EQ(lasting.sms_connection(0, 9600), ScriptedModem::model);
}

} // namespace
} // namespace tallora
