// A play script reads as written, and a step it cannot do (or a wait that would outrun any run) is refused
// with its line named before anything plays.
#include "apps/upright-sim/PlayScript.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayScriptTest, WaitsReadUpToADayAndLongerOnesAreRefused) {
    struct Case {
        const char* text;
        bool reads;
        const char* error; // part of the error when it does not read
    };
    for (const Case& c :
         {Case{"wait 1.5", true, ""}, Case{"wait 86400", true, ""}, Case{"wait-for btnOK 86400", true, ""},
          Case{"wait 86400.5", false, "longer than a day"}, Case{"wait 1e300", false, "longer than a day"},
          Case{"wait inf", false, "longer than a day"},
          Case{"wait 0.1\nwait-for btnOK 1e300", false, "line 2: \"wait-for btnOK 1e300\" waits"},
          Case{"wait nan", false, "cannot read"}, Case{"wait -1", false, "cannot read"}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        const auto script = PlayScript::Parse(c.text, error);
        EXPECT_EQ(script.has_value(), c.reads) << error;
        if (!c.reads) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        }
    }
    std::string error;
    const auto script = PlayScript::Parse("wait 86400", error);
    ASSERT_TRUE(script.has_value());
    EXPECT_DOUBLE_EQ(script->steps.at(0).seconds, 86400.0);
}

} // namespace
