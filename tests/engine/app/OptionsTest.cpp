// The run options: what each option sets, and the refusals of bad values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"

using namespace engine;

namespace {

// Runs argument lists through ParseOptions and checks the three things it hands back: the
// ParseResult, the filled AppOptions and the error text. One long command line must be accepted
// with its values stored, a table of bad ones must each be refused with a message naming the
// problem, and help or version must be reported as results of their own. This helper takes the
// list by value because it adds to it before parsing.
ParseResult Parse(std::vector<std::string> args, AppOptions& o, std::string& err) {
    // Element 0 stands for the program name, as in argv, so the tests list only the options
    // themselves.
    args.insert(args.begin(), "hospital");
    return ParseOptions(args, o, err);
}

}  // namespace

TEST(Options, AcceptsEveryDocumentedOption) {
    AppOptions o;
    std::string err;
    // Both spellings are covered, "--seed 7" as two arguments and "--speed=10" as one. The value
    // "-20.5,-95" starts with a dash and must still be taken as the value of --look-at. A failed
    // parse stops the test here, since the checks below would only add noise.
    ASSERT_EQ(Parse({"--headless", "--data-dir", "/tmp/x", "--seed", "7", "--fixed-dt", "0.02", "--speed=10",
                     "--frames", "90", "--seconds", "3.5", "--screenshot", "a.png", "--lang", "en", "--ads",
                     "instant", "--bot", "--look-at", "-20.5,-95",
                     "--screenshot-every", "15", "--window", "1024x768", "--fullscreen", "--open-view",
                     "BuildInfoView:3"},
                    o, err),
              ParseResult::Run)
        << err;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_DOUBLE_EQ(o.fixedDt, 0.02);
    EXPECT_DOUBLE_EQ(o.speed, 10);
    EXPECT_EQ(o.frames, 90);
    EXPECT_DOUBLE_EQ(o.seconds, 3.5);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.lang, "en");
    EXPECT_EQ(o.ads, "instant");
    EXPECT_TRUE(o.bot);
    EXPECT_DOUBLE_EQ(o.screenshotEvery, 15);
    EXPECT_TRUE(o.hasLookAt);
    // The pair is read as X, then Z.
    EXPECT_FLOAT_EQ(o.lookAtX, -20.5f);
    EXPECT_FLOAT_EQ(o.lookAtZ, -95.f);
    EXPECT_EQ(o.windowWidth, 1024);
    EXPECT_EQ(o.windowHeight, 768);
    EXPECT_TRUE(o.fullscreen);
    // The view name and its number stay together in one string; the parser checks the number but
    // does not split it off.
    EXPECT_EQ(o.openView, "BuildInfoView:3");
    // A fresh object that never went through the parser shows the built-in defaults.
    AppOptions defaults;
    EXPECT_EQ(defaults.windowWidth, 1280);
    EXPECT_EQ(defaults.windowHeight, 720);
    EXPECT_FALSE(defaults.fullscreen);
}

TEST(Options, RejectsBadInput) {
    // Each row pairs a command line with text its error must contain, usually the option's name.
    // The rows go beyond plain typos: nan makes every ordered comparison false, so a simple range
    // check can let it through; 1e999 is too large for a double; the long runs of nines overflow
    // integer types; and 1280x720x3 or 1,2,3 start well but carry extra input.
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    } cases[] = {
        {{"--nope"}, "unknown option"},
        {{"--frames"}, "needs a value"},
        {{"--frames", "ten"}, "--frames"},
        {{"--seed", "-1"}, "--seed"},
        {{"--speed", "0"}, "--speed"},
        {{"--fixed-dt", "5"}, "--fixed-dt"},
        {{"--lang", "fr"}, "--lang"},
        {{"--ads", "sometimes"}, "--ads"},
        {{"--look-at", "-20"}, "--look-at"},
        {{"--screenshot-every", "0"}, "--screenshot-every"},
        {{"--look-at", "1,2,3"}, "--look-at"},
        {{"--look-at", "nan,2"}, "--look-at"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--speed", "nan"}, "--speed"},
        {{"--speed", "inf"}, "--speed"},
        {{"--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e999"}, "--seconds"},
        {{"--screenshot-every", "nan"}, "--screenshot-every"},
        {{"--frames", "99999999999999999999"}, "--frames"},
        {{"--window", "1280"}, "--window"},
        {{"--window", "1280x"}, "--window"},
        {{"--window", "x720"}, "--window"},
        {{"--window", "0x720"}, "--window"},
        {{"--window", "-1280x720"}, "--window"},
        {{"--window", "1280x720x3"}, "--window"},
        {{"--window", "99999999999x720"}, "--window"},
        {{"--window", "1280.5x720"}, "--window"},
        {{"--open-view", ""}, "--open-view"},
        {{"--open-view", "../UI/TipsView"}, "--open-view"},
        {{"--open-view", "BuildInfoView:"}, "--open-view"},
        {{"--open-view", "BuildInfoView:x"}, "--open-view"},
        {{"--open-view", "BuildInfoView:99999999999"}, "--open-view"},
    };
    for (auto& c : cases) {
        // Options and error text are new for each row, so a message left by an earlier row cannot
        // satisfy this one.
        AppOptions o;
        std::string err;
        EXPECT_EQ(Parse(c.args, o, err), ParseResult::Error) << c.args[0];
        EXPECT_NE(err.find(c.mentions), std::string::npos) << err;
    }
}

TEST(Options, HelpAndVersionWin) {
    AppOptions o;
    std::string err;
    // Help is the result even though a valid option comes before it.
    EXPECT_EQ(Parse({"--frames", "3", "--help"}, o, err), ParseResult::Help);
    EXPECT_EQ(Parse({"--version"}, o, err), ParseResult::Version);
    std::string usage = UsageText("hospital");
    // An option is checked against the usage text only if it is listed here, so a new one needs
    // adding by hand.
    for (const char* opt : {"--help", "--version", "--headless", "--data-dir", "--seed", "--fixed-dt", "--speed",
                            "--frames", "--seconds", "--window", "--fullscreen"})
        EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}
