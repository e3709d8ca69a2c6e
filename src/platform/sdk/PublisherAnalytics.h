// The publisher-analytics layer: named events with typed parameters in the order given, buffered
// until the back-end sends them or is asked to send them now.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sdk {

using ParamValue = std::variant<std::int64_t, double, bool, std::string>;
using OrderedParams = std::vector<std::pair<std::string, ParamValue>>;

class IPublisherAnalytics {
public:
    virtual ~IPublisherAnalytics();

    virtual void ReportEvent(const std::string& name, const OrderedParams& params) = 0;
    virtual void SendEventsBuffer() = 0;
};

}  // namespace sdk
