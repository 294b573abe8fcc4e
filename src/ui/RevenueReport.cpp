/*
 * Builds the query address of a revenue report by formatting the revenue as text, percent-encoding
 * each value and joining the parts in a fixed order. The address is assembled without the idfa
 * first, so that the loggable copy can be taken before that last member is added.
 */
#include "ui/RevenueReport.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Velmora::Engine {

std::string PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        // The cast keeps bytes from 0x80 up positive; with a signed char the shifts below would
        // give a negative index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            // The high half of the byte comes first: a space, 0x20, becomes %20.
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

std::string FormatRevenue(double revenue) {
    if (std::isnan(revenue)) {
        return "NaN";
    }
    if (std::isinf(revenue)) {
        return revenue > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero compares equal here too, so it loses its sign.
    if (revenue == 0.0) {
        return "0";
    }
    // Shortest round-trip digits in scientific form: [-]d[.ddd]e±XX.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, revenue, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    const std::size_t e = scientific.find('e');
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    std::string sign;
    std::string digits;
    for (const char c : scientific.substr(0, e)) {
        if (c == '-') {
            sign = "-";
        } else if (c != '.') {
            digits.push_back(c);
        }
    }
    // 0.000015 has the digits 15 and the exponent -5, which gives 1.5E-05. In the address the plus
    // sign of a large value such as 1E+15 becomes %2B.
    if (exponent < -4 || exponent >= 15) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) {
            mantissa += "." + digits.substr(1);
        }
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + mantissa + tail;
    }
    if (exponent < 0) {
        // 0.0123 has the digits 123 and the exponent -2, so one zero goes between the point and
        // the digits.
        return sign + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    // An exponent of 3 means four whole digits: 15 is padded to 1500, while 12345 is split into
    // 1234.5.
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
        return sign + digits + std::string(whole - digits.size(), '0');
    }
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

RevenueReportUrl BuildRevenueReportUrl(std::string_view baseUrl, const RevenueReport& report) {
    std::string loggable(baseUrl);
    loggable += "/rt-revenue-api/?bundle=" + PercentEncode(report.bundle);
    loggable += "&revenue=" + PercentEncode(FormatRevenue(report.revenue));
    loggable += "&country=" + PercentEncode(report.country);
    loggable += "&network=" + PercentEncode(report.network);
    loggable += "&precision=" + PercentEncode(report.precision);
    return {loggable + "&idfa=" + PercentEncode(report.idfa), loggable};
}

}  // namespace Velmora::Engine
