#include "engine/io/Resources.h"

#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"
#include "engine/util/Excerpt.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

// Content files are small text; anything larger is not a resource of ours.
constexpr size_t kMaxResourceBytes = 64u << 20;

std::filesystem::path& Root() {
    static std::filesystem::path root = STONECLAW_CONTENT_DIR;
    return root;
}

// True when `path` (already canonical) lies inside `root` (canonical).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == root.end()) break; // trailing separator
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

std::optional<std::filesystem::path> CanonicalRoot() {
    std::error_code ec;
    auto root = std::filesystem::canonical(Root(), ec);
    if (ec) return std::nullopt;
    return root;
}

constexpr const char* kExtensions[] = {".csv", ".txt", ".json"};

bool HasResourceExtension(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    for (const char* known : kExtensions)
        if (extension == known) return true;
    return false;
}

// The canonical form of `candidate` when it exists inside `root`. A plain folder is not a
// resource, but any other entry is taken, a FIFO, a device or a folder named like a file
// ("Camp.json") too, so that reading it reports "not a file" instead of "no such resource".
std::optional<std::filesystem::path> Contained(const std::filesystem::path& candidate,
                                               const std::filesystem::path& root) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(candidate, ec);
    if (ec || !std::filesystem::exists(status)) return std::nullopt;
    if (std::filesystem::is_directory(status) && !HasResourceExtension(candidate)) return std::nullopt;
    auto real = std::filesystem::canonical(candidate, ec);
    if (ec || !Inside(real, root)) return std::nullopt;
    return real;
}

} // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) { Root() = root; }
const std::filesystem::path& Resources::ContentRoot() { return Root(); }

bool Resources::IsValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view segment = name.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view name) {
    if (!IsValidName(name)) return std::nullopt;
    const auto root = CanonicalRoot();
    if (!root) return std::nullopt;
    const std::string base = (*root / std::filesystem::path(name)).string();
    for (const char* extension : kExtensions)
        if (auto found = Contained(base + extension, *root)) return found;
    return Contained(base, *root);
}

std::optional<std::string> Resources::LoadText(std::string_view name, std::string* error, bool* missing) {
    const auto path = Resolve(name);
    if (missing) *missing = !path;
    if (!path) {
        if (error) *error = "no such resource";
        return std::nullopt;
    }
    std::string reason;
    auto text = ReadFileBytes(*path, kMaxResourceBytes, &reason);
    if (!text) {
        Debug::LogError("cannot load resource " + Excerpt(name) + ": " + reason);
        if (error) *error = std::move(reason);
    }
    return text;
}

std::vector<std::string> Resources::ListNames(std::string_view folder) {
    std::vector<std::string> names;
    if (!folder.empty() && !IsValidName(folder)) return names;
    const auto root = CanonicalRoot();
    if (!root) return names;
    const std::filesystem::path dir = folder.empty() ? *root : *root / std::filesystem::path(folder);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string leaf = it->path().stem().string();
        if (!Contained(it->path(), *root) || !IsValidName(leaf)) continue;
        names.push_back(folder.empty() ? leaf : std::string(folder) + "/" + leaf);
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace engine
