/*
 * Builds the help window with translucency on and then off, and checks its title, the version text
 * built from four parts, that each of its three blur materials is plain exactly when translucency
 * is off, a valid support address, and that Done ends ShowModal with mrOk.
 */
#include "ManagerTestSupport.h"
#include "quillet/editors/FormHelp.h"
#include "uikit/FXBlurMaterial.h"
#include "uikit/FXValueLabel.h"

using namespace quillet;
using namespace quillet::test;

namespace {

using HelpWindowTest = ManagerFixture;

} // namespace

TEST_F(HelpWindowTest, ShowsTheVersionAndFollowsTheTranslucencySetting) {
    for (bool translucent : {true, false}) {
        TFormHelp help(nullptr, FXVersion(1, 2, 3, 4), translucent);
        EXPECT_EQ(help.windowTitle(), QStringLiteral("Help && Support"));
        EXPECT_EQ(help.VersionLabel()->text(), QStringLiteral("Version: 1.2.3.4"));
        ASSERT_EQ(help.Materials().size(), 3);
        for (const FXBlurMaterial* material : help.Materials())
            EXPECT_EQ(material->Plain(), !translucent) << translucent;
        EXPECT_TRUE(help.SupportAddress().isValid());

        // The scripted step presses Done on the window once it is shown modally, so ShowModal
        // returns instead of waiting for a user.
        FXModalScript script;
        script.Then(Press(QStringLiteral("Done")));
        EXPECT_EQ(help.ShowModal(), mrOk);
    }
}
