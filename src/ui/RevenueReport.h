#pragma once

#include <string>
#include <string_view>

namespace Velmora::Engine {

// The values of one revenue report of a paid rewarded advertisement.
struct RevenueReport {
    std::string bundle;
    double revenue = 0.0;
    std::string country;
    std::string network;
    std::string precision;
    std::string idfa;
};

// The report's GET address, and the same without its idfa member for the log.
struct RevenueReportUrl {
    std::string url;
    std::string loggable;
};

// `<baseUrl>/rt-revenue-api/?bundle=…&revenue=…&country=…&network=…&precision=…&idfa=…`, every
// value percent-encoded.
RevenueReportUrl BuildRevenueReportUrl(std::string_view baseUrl, const RevenueReport& report);

// RFC 3986: unreserved characters stay, every other byte of the UTF-8 text becomes %XX.
std::string PercentEncode(std::string_view value);

// The invariant culture's general format of a double: shortest round-trip digits, a point,
// no grouping, scientific notation below 0.0001 and from 1E+15 on (1.5E-05).
std::string FormatRevenue(double revenue);

}  // namespace Velmora::Engine
