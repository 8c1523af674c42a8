#include "ads/AdRecords.h"

#include <gtest/gtest.h>

using namespace Tolvar::AdsManager;

TEST(AdUnitInfo, RetryDelayDoublesUpToTheCapAndKeepsCounting) {
  AdUnitInfo u;
  EXPECT_EQ(u.GetAdRetryDelay(), 0);
  const int expected[] = {2, 4, 8, 16, 32, 32, 32};
  for (int want : expected) {
    u.CountAdRetryAttempt(false);
    EXPECT_EQ(u.GetAdRetryDelay(), want) << "after " << u.currentNumberOfRetries << " failures";
  }
  for (int i = 0; i < 13; ++i) u.CountAdRetryAttempt(false);
  EXPECT_EQ(u.currentNumberOfRetries, 20);
  EXPECT_EQ(u.GetAdRetryDelay(), 32);
  u.isLoading = true;
  u.CountAdRetryAttempt(true);
  EXPECT_EQ(u.GetAdRetryDelay(), 0);
  EXPECT_FALSE(u.isLoading);
}

TEST(AdUnitInfo, ACapOfZeroWaitsOneSecondAfterAnyFailure) {
  AdUnitInfo u;
  u.maximumNumberOfRetries = 0;
  for (int i = 0; i < 4; ++i) {
    u.CountAdRetryAttempt(false);
    EXPECT_EQ(u.GetAdRetryDelay(), 1);
  }
}

TEST(AdRevenueInfo, FirstNetworkMicrosBecomeUnitsWithWholePrecision) {
  struct Case {
    int64_t micros;
    double value;
    const char* precision;
  } cases[] = {{250000, 0.25, "0"}, {3400000, 3.4, "3"}, {0, 0, "0"}, {999999, 0.999999, "0"}};
  for (const Case& c : cases) {
    AdRevenueInfo r = AdmobRevenueInfo(c.micros, "EUR", "unit", "INTER");
    EXPECT_DOUBLE_EQ(r.Value, c.value);
    EXPECT_EQ(r.RevenuePrecision, c.precision);
    EXPECT_EQ(r.AdPlatform, "admob");
    EXPECT_EQ(r.AdSource, "ADMOB");
    EXPECT_EQ(r.Currency, "EUR");
    EXPECT_EQ(r.AdFormat, "INTER");
    EXPECT_EQ(r.Placement, nullptr);
  }
}

TEST(AdReportInfo, AReportWithTheIdAloneCarriesNeitherErrorNorRevenue) {
  AdReportInfo a("u");
  EXPECT_EQ(a.errorInfo, nullptr);
  EXPECT_EQ(a.adRevenueInfo, nullptr);
  AdReportInfo b("u", AdErrorInfo::Synthetic("x"));
  ASSERT_NE(b.errorInfo, nullptr);
  EXPECT_EQ(b.errorInfo->Code, 0);
  EXPECT_EQ(b.errorInfo->AdLoadFailureInfo, "x");
  EXPECT_EQ(b.adRevenueInfo, nullptr);
}
