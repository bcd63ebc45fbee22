/*
 * Tests the update check. BuildUpdateRequestBody must produce exact JSON text, RequestUpdateCheck
 * must POST it and read the answer, and CheckForUpdates must store the outcome on an
 * FXAppManagerClass. Bodies are compared byte for byte, so both member order (mode, app,
 * client-version) and escaping are fixed.
 */
#include "OnlineTestBase.h"
#include "quillet/online/UpdateCheck.h"
#include "quillet/shell/FXAppManagerClass.h"

namespace quillet::test {
namespace {

TEST(UpdateRequestBody, MembersInOrderAndEscaped) {
    EXPECT_EQ(BuildUpdateRequestBody(QStringLiteral("quillet"), FXVersion(1, 0, 0, 0)),
              "{\"mode\":\"getversion\",\"app\":\"quillet\",\"client-version\":\"1.0.0.0\"}");
    EXPECT_EQ(BuildUpdateRequestBody(QStringLiteral("a\"b\\c\nd\x7f"), FXVersion()),
              "{\"mode\":\"getversion\",\"app\":\"a\\\"b\\\\c\\u000ad\x7f\"}");
    EXPECT_EQ(BuildUpdateRequestBody(QStringLiteral("Qüillet ✨"), FXVersion(2, 1, 0, 0)),
              "{\"mode\":\"getversion\",\"app\":\"Q\\u00fcillet \\u2728\","
              "\"client-version\":\"2.1.0.0\"}");
}

using UpdateCheckTest = OnlineTest;

TEST_F(UpdateCheckTest, PostsAndReadsTheAnswer) {
    Route("/update",
          TReply{200, "{\"version\":\"1.2.0.0\",\"updateurl\":\"https://x/setup.exe\"}"});
    const TUpdateCheckResult result = RequestUpdateCheck(
        Base() + QStringLiteral("/update"), QStringLiteral("quillet"), FXVersion(1, 0, 0, 0));
    EXPECT_TRUE(result.Success);
    EXPECT_EQ(result.ServerVersion, FXVersion(1, 2, 0, 0));
    EXPECT_EQ(result.Result, std::strong_ordering::greater);
    // The updateurl from the answer is looked up by the server version it came with.
    EXPECT_EQ(UpdateURL(result.ServerVersion), QStringLiteral("https://x/setup.exe"));
    EXPECT_GT(result.When, 40000.0);

    const auto requests = Requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Target, "/update");
    EXPECT_EQ(requests[0].Header("content-type"), "application/json");
    EXPECT_EQ(requests[0].Body,
              "{\"mode\":\"getversion\",\"app\":\"quillet\",\"client-version\":\"1.0.0.0\"}");
}

TEST_F(UpdateCheckTest, FailuresCountAsNoAnswer) {
    // Every reply here fails. Success is false, Result stays equal, When is still set and no
    // update URL is recorded.
    const struct {
        const char* name;
        TReply reply;
    } cases[] = {
        {"server error", TReply{500, "{\"version\":\"9.0.0.0\"}"}},
        {"not json", TReply{200, "<html>"}},
        {"no version", TReply{200, "{\"updateurl\":\"x\"}"}},
        {"bad version", TReply{200, "{\"version\":\"one.two\"}"}},
        {"moved", TReply{302, "", "text/plain", "https://127.0.0.1:1/elsewhere"}},
    };
    for (const auto& c : cases) {
        Route("/update", c.reply);
        const TUpdateCheckResult result = RequestUpdateCheck(
            Base() + QStringLiteral("/update"), QStringLiteral("quillet"), FXVersion(1, 0, 0, 0));
        EXPECT_FALSE(result.Success) << c.name;
        EXPECT_EQ(result.Result, std::strong_ordering::equal) << c.name;
        EXPECT_GT(result.When, 0.0) << c.name;
        EXPECT_TRUE(UpdateURL(result.ServerVersion).isEmpty()) << c.name;
    }
}

TEST_F(UpdateCheckTest, RecordsTheOutcomeOnTheManager) {
    // "0.9" is read as 0.9.0.0. It ranks below the manager's own version, so the result is less
    // and NewVersion stays false.
    Route("/update", TReply{200, "{\"version\":\"0.9\"}"});
    FXAppManagerClass manager;
    manager.SetAPIEndpoint(Base() + QStringLiteral("/update"));
    manager.SetAPIName(QStringLiteral("quillet"));
    CheckForUpdates(manager);
    EXPECT_TRUE(manager.UpdateCheckSuccess());
    EXPECT_FALSE(manager.NewVersion());
    EXPECT_EQ(manager.UpdateResult(), std::strong_ordering::less);
    EXPECT_EQ(manager.ServerVersion(), FXVersion(0, 9, 0, 0));
    EXPECT_GT(manager.LastUpdateCheck(), 0.0);
    // The checking flag is cleared again by the time CheckForUpdates returns.
    EXPECT_FALSE(manager.CheckingUpdates());
}

} // namespace
} // namespace quillet::test
