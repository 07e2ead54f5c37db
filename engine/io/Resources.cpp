#include "engine/io/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::filesystem::path& Root() {
    static std::filesystem::path root = STONECLAW_CONTENT_DIR;
    return root;
}

std::optional<std::filesystem::path> Find(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos || name.front() == '/') return std::nullopt;
    for (const char* ext : {".csv", ".txt", ".json", ""}) {
        std::filesystem::path p = Root() / (std::string(name) + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> Resources::LoadText(std::string_view name) {
    auto path = Find(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Resources::Exists(std::string_view name) { return Find(name).has_value(); }

void Resources::SetContentRoot(const std::filesystem::path& root) { Root() = root; }

const std::filesystem::path& Resources::ContentRoot() { return Root(); }

} // namespace engine
