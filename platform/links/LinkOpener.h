#pragma once
// Opens an external link (a store page) with the platform's handler.
#include <string>

namespace platform {

class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void OpenURL(const std::string& url) = 0;
};

} // namespace platform
