#include "platform/sms/gateway.h"

#include "failure.h"
#include "support/scripted_gateway.h"

#include <QNetworkProxy>

namespace tallora {
namespace {

using namespace std::chrono_literals;
using Form = ScriptedGateway::Form;

void send() {
    of_sendsms("shop", "secret", "13800138000", "你好");
}

TEST(Gateway, PostsEveryFieldAsTypedAndNoneInTheAddress) {
    const QString password = " a+b&c=%41 密";
    ScriptedGateway gateway("OK\r\n");
    of_sendsms(" 小店", password, "+8613800138000", "你好\n😀");
    gateway.answer = "OK 12\n";
    EXPECT_EQ(of_havenum(" 小店", password), 12);

    ASSERT_EQ(gateway.requests.size(), 2);
    EXPECT_EQ(gateway.requests[0].form, (Form{{"action", "send"},
                                              {"user", " 小店"},
                                              {"password", password},
                                              {"number", "+8613800138000"},
                                              {"text", "你好\n😀"}}));
    EXPECT_EQ(gateway.requests[1].form,
              (Form{{"action", "balance"}, {"user", " 小店"}, {"password", password}}));
    for (const auto& request : gateway.requests) {
        EXPECT_TRUE(request.head.startsWith("POST /sms HTTP/1.1\r\n"));
        EXPECT_TRUE(request.head.contains("application/x-www-form-urlencoded"));
    }
}

TEST(Gateway, ABalanceIsCappedAndAFailureIsNegative) {
    const std::pair<QByteArray, int> cases[] = {
        {"OK 0", 0},         {"OK 32767", 32767},
        {"OK 65536", 32767}, {"OK " + QByteArray(400, '9'), 32767},
        {"OK -5", -5},       {"OK -65535", -32768},
        {"OK", -1},          {"OK 12x", -1},
        {"ERROR 7", -1},     {"", -1}};
    for (const auto& [answer, balance] : cases) {
        const ScriptedGateway gateway(answer);
        EXPECT_EQ(of_havenum("shop", "secret"), balance) << answer.data();
    }
}

TEST(Gateway, OnlyAPlainYesIsASentMessage) {
    const struct {
        const char *status, *answer, *reason;
    } cases[] = {{"200 OK", "ERROR 余额不足", "余额不足"},
                 {"200 OK", "ERROR", "拒绝"},
                 {"200 OK", "<html>OK</html>", "无法识别"},
                 {"200 OK", "", "无法识别"},
                 {"500 Broken", "OK", "500"}};
    for (const auto& [status, answer, reason] : cases) {
        ScriptedGateway gateway(answer);
        gateway.status = status;
        EXPECT_THAT(send, FailsWith(reason));
    }
}

TEST(Gateway, ASendThatGetsNoAnswerFailsAndIsNotRepeated) {
    ScriptedGateway gateway;
    gateway.behaviour = ScriptedGateway::hanging_up;
    EXPECT_THAT(send, FailsWith("通信失败"));
    EXPECT_EQ(gateway.requests.size(), 1);

    gateway.behaviour = ScriptedGateway::silent;
    EXPECT_THAT([] { of_sendsms("shop", "secret", "10086", "", 100ms); }, FailsWith("没有应答"));
    EXPECT_EQ(of_havenum("shop", "secret", 100ms), -1);
}

TEST(Gateway, NothingIsSentWithoutARecipientAndASafeAddress) {
    EXPECT_THAT(send, FailsWith("TALLORA_SMS_GATEWAY"));
    EXPECT_EQ(of_havenum("shop", "secret"), -1);

    const ScriptedGateway gateway;
    EXPECT_THAT([] { of_sendsms("shop", "secret", "请输入11位手机号码", ""); },
                FailsWith("手机号码"));
    for (const char* address :
         {"http://sms.example/", "http://127.0.0.1.example/", "http://localhost@sms.example/",
          "http://192.0.2.1/", "file://localhost/tmp/sms", "sms.example"}) {
        qputenv("TALLORA_SMS_GATEWAY", address);
        EXPECT_THAT(send, FailsWith("https://")) << address;
    }
    EXPECT_TRUE(gateway.requests.isEmpty());
}

TEST(Gateway, NeitherARedirectNorAProxyGetsThePassword) {
    const ScriptedGateway elsewhere;
    ScriptedGateway gateway;
    gateway.status = "307 Moved\r\nLocation: " + elsewhere.address();
    QNetworkProxy::setApplicationProxy({QNetworkProxy::HttpProxy, "127.0.0.1", elsewhere.port()});
    EXPECT_THAT(send, FailsWith("307"));
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
    EXPECT_TRUE(elsewhere.requests.isEmpty());
}

} // namespace
} // namespace tallora
