#pragma once
// The link-opener stand-in: records the links; a headless run opens nothing.
#include "platform/links/LinkOpener.h"

#include <string>
#include <vector>

namespace platform {

class LinkOpenerStandIn : public LinkOpener {
public:
    void OpenURL(const std::string& url) override { opened_.push_back(url); }
    /// Every link asked for, in order.
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

} // namespace platform
