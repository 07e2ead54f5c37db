// The player's country from the device region, and its tier.
#include <gtest/gtest.h>

#include <stdexcept>

#include "economy/country/CountryCodeHelper.h"
#include "economy/country/CountryTiers.h"
#include "platform/Platform.h"
#include "platform/device/DeviceInfoStandIn.h"

namespace game {
namespace {

class CountryTiersTest : public ::testing::Test {
protected:
    void SetUp() override { standIns_ = platform::Services::InstallStandIns(platform::Settings()); }
    void TearDown() override { platform::Services::Reset(); }

    CountryTiers TiersIn(const char* region) {
        standIns_.device->facts.regionCode = region;
        CountryTiers tiers;
        // GB is listed twice here and once more in tier 2, so the same lists cover a duplicate
        // within one tier and an overlap between two.
        tiers.Tier1Countries = {CountryCode::US, CountryCode::GB, CountryCode::GB};
        tiers.Tier2Countries = {CountryCode::DE, CountryCode::GB};
        tiers.Tier3Countries = {CountryCode::IN};
        tiers.Initialise();
        return tiers;
    }

    platform::StandIns standIns_;
};

TEST_F(CountryTiersTest, TheRegionDecidesTheCountryAndItsTiers) {
    struct Case {
        const char* region;
        CountryCode country;
        bool t1, t2, t3;
    };
    const Case cases[] = {
        {"US", CountryCode::US, true, false, false},
        {"GB", CountryCode::GB, true, true, false}, // in two lists: readers ask tier 1 first
        {"DE", CountryCode::DE, false, true, false},
        {"IN", CountryCode::IN, false, false, true},
        {"LU", CountryCode::LU, false, false, false}, // in no list: no tier
        {"HK", CountryCode::HK, false, false, false},
        {"XK", CountryCode::US, true, false, false}, // not a member
        {"gb", CountryCode::US, true, false, false}, // case counts
        {"", CountryCode::US, true, false, false},   // a region without a country
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.region);
        CountryTiers tiers = TiersIn(c.region);
        EXPECT_EQ(tiers.CurrentCountry(), c.country);
        // The three answers are independent of each other: for GB both IsTier1 and IsTier2 are
        // true, so a caller's order of asking decides which tier counts.
        EXPECT_EQ(tiers.IsTier1(), c.t1);
        EXPECT_EQ(tiers.IsTier2(), c.t2);
        EXPECT_EQ(tiers.IsTier3(), c.t3);
    }
}

TEST_F(CountryTiersTest, BeforeInitialiseTheCountryIsUsAndNoTierHoldsIt) {
    CountryTiers tiers;
    tiers.Tier1Countries = {CountryCode::US};
    EXPECT_EQ(tiers.CurrentCountry(), CountryCode::US);
    // US is both the current country and a tier 1 entry, yet the answer is false: membership is
    // settled by Initialise, not by filling the list.
    EXPECT_FALSE(tiers.IsTier1());
}

class ThrowingDevice : public platform::DeviceInfoStandIn {
public:
    std::string RegionCode() const override { throw std::runtime_error("no region service"); }
};

TEST_F(CountryTiersTest, ARegionThatCannotBeReadGivesUs) {
    platform::Services::Set(std::make_shared<ThrowingDevice>());
    // Called without Initialise, so the exception has to be absorbed inside this method and turned
    // into US.
    EXPECT_EQ(CountryTiers().GetCurrentCountryInternal(), CountryCode::US);
}

TEST(CountryCodes, NumbersNamesAndEnglishNames) {
    EXPECT_EQ(static_cast<int>(CountryCode::AF), 0);
    EXPECT_EQ(static_cast<int>(CountryCode::US), 186);
    EXPECT_EQ(static_cast<int>(CountryCode::HK), 195);
    EXPECT_EQ(CountryCodeName(CountryCode::LU), "LU");
    // A number past HK's 195 gives an empty name instead of failing.
    EXPECT_EQ(CountryCodeName(static_cast<CountryCode>(196)), "");
    for (int i = 0; i < CountryCodeCount; ++i) {
        auto code = static_cast<CountryCode>(i);
        // The round trip catches a name that is missing, shared by two codes or out of step with
        // its number.
        EXPECT_EQ(ParseCountryCode(CountryCodeName(code)), code);
    }
    EXPECT_EQ(CountryCodeHelper::CountryNames().size(), 58u);
    EXPECT_EQ(CountryCodeHelper::GetCountryName(CountryCode::GB), "United Kingdom");
    EXPECT_EQ(CountryCodeHelper::GetCountryName(CountryCode::AE), "United Arab Emirates");
    // LU has no separate English name, so its code comes back.
    EXPECT_EQ(CountryCodeHelper::GetCountryName(CountryCode::LU), "LU");
}

} // namespace
} // namespace game
