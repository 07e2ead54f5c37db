/*
 * Specifies how Settings is put together and what it refuses. Build starts from the defaults,
 * applies settings.json from the given folder if there is one, then the --set flags, and returns
 * nothing but an error text when any step fails. Every value is checked against its setting's kind
 * and range. The tests also fix what may be shown to a user: secrets are masked in dumps and left
 * out of errors, and the help text is generated from the same list of known settings.
 */
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace {

using platform::Settings;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("stoneclaw-settings-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Replaces the earlier content, so a loop can write one case after another. The file is closed
    // when the statement ends, before Build opens it.
    void Write(const std::string& text) { std::ofstream(dir_ / "settings.json") << text; }

    std::filesystem::path dir_;
};

TEST(Settings, DefaultsLetAPlayerPlayAndSendNothing) {
    Settings s;
    EXPECT_TRUE(s.GetBool("ads.ready"));
    EXPECT_EQ(s.Get("ads.rewarded_outcome"), "watched");
    EXPECT_EQ(s.Get("iap.outcome"), "success");
    EXPECT_FALSE(s.GetBool("consent.form_available"));
    EXPECT_TRUE(s.GetBool("notifications.permitted"));
    EXPECT_TRUE(s.GetBool("net.online"));
    // Unset is different from having a default: there is no connectivity site and no analytics
    // endpoint until someone names one.
    EXPECT_FALSE(s.IsSet("net.connectivity_url"));
    EXPECT_FALSE(s.IsSet("analytics.endpoint"));
    EXPECT_EQ(s.Get("device.region"), "US");
}

TEST_F(SettingsFile, FlagsOverrideTheFileWhichOverridesDefaults) {
    Write(R"({"device.region": "LU", "ads.banner_height_dp": 90, "net.online": false, "iap.quantity": 3})");
    // Both spellings are used, "--set key=value" as two arguments and "--set=key=value" as one,
    // with arguments for others in between.
    std::vector<std::string> args{"--seed", "7", "--set", "device.region=DE", "--set=iap.quantity=5", "play"};
    std::string error;
    std::vector<std::string> rest;
    // `rest` receives what Build did not use, in the original order, so the caller can parse it
    // further.
    auto s = Settings::Build(dir_, args, error, &rest);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Get("device.region"), "DE");                // flag over file
    EXPECT_EQ(s->GetInt("iap.quantity"), 5);                  // flag over file
    EXPECT_DOUBLE_EQ(s->GetNumber("ads.banner_height_dp"), 90); // file over default
    EXPECT_FALSE(s->GetBool("net.online"));                   // file over default
    EXPECT_EQ(s->Get("iap.outcome"), "success");              // default
    EXPECT_EQ(rest, (std::vector<std::string>{"--seed", "7", "play"}));
}

TEST_F(SettingsFile, MissingFileKeepsDefaults) {
    std::string error;
    // The folder itself is absent, not just the file; either way there is nothing to override the
    // defaults.
    auto s = Settings::Build(dir_ / "absent", {}, error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Get("iap.currency"), "USD");
}

TEST_F(SettingsFile, BadFilesNameTheFileAndKey) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // The cases go from an unknown key, through wrong kinds and a value outside a fixed list, to
    // text that is not a JSON object. 2.5 is a number but `iap.quantity` wants a whole one, and a
    // valid array is refused just like broken JSON.
    for (const Case& c : {Case{R"({"ads.nope": 1})", "unknown setting \"ads.nope\""},
                          Case{R"({"net.online": "maybe"})", "\"net.online\" expects true or false"},
                          Case{R"({"iap.quantity": 2.5})", "\"iap.quantity\" expects a whole number"},
                          Case{R"({"iap.outcome": "refund"})", "\"iap.outcome\" expects one of"},
                          Case{R"({"device.model": [1]})", "\"device.model\" must be text"},
                          Case{R"([1, 2])", "not a JSON object"}, Case{"{broken", "not a JSON object"}}) {
        Write(c.text);
        std::string error;
        EXPECT_FALSE(Settings::Build(dir_, {}, error)) << c.text;
        // The message has to lead the user to both the file and the mistake in it.
        EXPECT_NE(error.find("settings.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(Settings, MalformedFlagsAreRefused) {
    // In turn: nothing after the flag, no "=", an empty key, an unknown key, and "yes" where only
    // true or false will do.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--set"},
                                                 std::vector<std::string>{"--set", "novalue"},
                                                 std::vector<std::string>{"--set", "=x"},
                                                 std::vector<std::string>{"--set", "unknown.key=1"},
                                                 std::vector<std::string>{"--set=ads.ready=yes"}}) {
        std::string error;
        // There is no file in this folder, so the flag alone decides the outcome.
        EXPECT_FALSE(Settings::Build("/nonexistent-dir", args, error)) << args.back();
        EXPECT_FALSE(error.empty());
    }
}

// A value of the right kind that the setting cannot hold is refused too, naming the range.
TEST(Settings, NumbersOutsideASettingsRangeAreRefused) {
    struct Case {
        const char* flag;
        const char* error;  // "" when accepted
    };
    // Bounds are inclusive: 1 and 64 workers pass, 0 and 65 do not. The lower bound belongs to
    // each setting, so -1 is fine for `analytics.remote_ready_after` and -2 is not. "inf" and
    // "nan" must be refused too; since every ordered comparison with NaN is false, a check that
    // only looks for "too small" or "too large" would let it through.
    for (const Case& c : {Case{"http.workers=0", "--set: setting \"http.workers\" expects a whole number from 1 to 64"},
                          Case{"http.workers=-3", "expects a whole number from 1 to 64"},
                          Case{"http.workers=65", "expects a whole number from 1 to 64"},
                          Case{"http.workers=1", ""}, Case{"http.workers=64", ""},
                          Case{"http.timeout_ms=0", "expects a whole number from 1 to 86400000"},
                          Case{"iap.quantity=0", "expects a whole number from 1 to 1000"},
                          Case{"analytics.remote_ready_after=-1", ""},
                          Case{"analytics.remote_ready_after=-2", "expects a whole number from -1 to 1000000"},
                          Case{"iap.price=-0.5", "\"iap.price\" expects a number from 0 to 1000000"},
                          Case{"ads.revenue=inf", "\"ads.revenue\" expects a number from 0"},
                          Case{"ads.revenue=nan", "\"ads.revenue\" expects a number from 0"},
                          Case{"ads.banner_height_dp=0", ""}}) {
        std::string error;
        const bool ok = Settings::Build("/nonexistent-dir", std::vector<std::string>{"--set", c.flag}, error).has_value();
        // Works in both directions: a case with an error must be refused, and one without must be
        // accepted.
        EXPECT_EQ(ok, std::string(c.error).empty()) << c.flag << ": " << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.flag << ": " << error;
    }
    // The range appears in the help as well, in the same words as in the error.
    EXPECT_NE(Settings::HelpText().find("http.workers (int, default \"4\"): HTTP requests that may run at once "
                                        "[a whole number from 1 to 64]"),
              std::string::npos);
}

TEST(Settings, ValueMayContainEquals) {
    Settings s;
    std::string error;
    // The pair is split at its first "=", so a later one stays part of the value, as in a link
    // with a query.
    ASSERT_TRUE(s.Apply(Settings::ParseSetFlags(std::vector<std::string>{"--set", "links.store_page=https://x/?a=b"}),
                        error))
        << error;
    EXPECT_EQ(s.Get("links.store_page"), "https://x/?a=b");
}

TEST(Settings, SecretsAreMaskedInDumpsAndErrors) {
    Settings s;
    std::string error;
    ASSERT_TRUE(s.Set("analytics.secret_key", "s3cr3t-value", error));
    ASSERT_TRUE(s.Set("ads.sdk_key", "mediation-key-123", error));
    ASSERT_TRUE(s.Set("device.model", "Pixelish", error));
    std::string dump = s.Dump();
    EXPECT_EQ(dump.find("s3cr3t-value"), std::string::npos);
    EXPECT_EQ(dump.find("mediation-key-123"), std::string::npos);
    // Set secrets show as a row of asterisks that does not give away their length, while an unset
    // one says so; the user can still see which keys are missing.
    EXPECT_NE(dump.find("analytics.secret_key = ********"), std::string::npos);
    EXPECT_NE(dump.find("analytics.game_key = (unset)"), std::string::npos);
    EXPECT_NE(dump.find("device.model = Pixelish"), std::string::npos);
    // A secret typed into a key of the wrong kind is not echoed back either.
    EXPECT_FALSE(s.Set("net.online", "s3cr3t-value", error));
    // `net.online` is no secret itself, so hiding the value cannot depend on the key: this error
    // must not quote what was typed.
    EXPECT_EQ(error.find("s3cr3t-value"), std::string::npos);
    // Masking is for output only; Get returns the real value, and the failed Set above has not
    // changed it.
    EXPECT_EQ(s.Get("analytics.secret_key"), "s3cr3t-value");
}

TEST(Settings, HelpListsEverySettingWithItsDefault) {
    std::string help = Settings::HelpText();
    // Walks the known settings themselves, so a newly added one is covered without touching this
    // test.
    for (const auto& spec : Settings::Known()) {
        EXPECT_NE(help.find(std::string(spec.key)), std::string::npos) << spec.key;
        // A secret is only required to be listed; its default need not appear.
        if (!spec.secret) {
            EXPECT_NE(help.find("default \"" + std::string(spec.defaultValue) + "\""), std::string::npos) << spec.key;
        }
    }
    EXPECT_NE(help.find("--set key=value"), std::string::npos);
}

} // namespace
