#include "engine/io/Resources.h"

#include "engine/io/AtomicFile.h"
#include "engine/util/Debug.h"
#include "engine/util/Excerpt.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#if defined(__linux__)
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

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

// The canonical root, kept for the root value it was made from: making it costs a
// readlink per component of the root, on every name. SetContentRoot drops it, so setting
// the root again also follows links along it that changed meanwhile. A relative root is
// not kept, as its canonical form moves with the working folder.
struct KeptRoot {
    std::filesystem::path canonical;
    bool valid = false;
};

KeptRoot& Kept() {
    static KeptRoot kept;
    return kept;
}

const std::filesystem::path* CanonicalRoot() {
    KeptRoot& kept = Kept();
    if (kept.valid) return &kept.canonical;
    std::error_code ec;
    std::filesystem::path root = std::filesystem::canonical(Root(), ec);
    if (ec) return nullptr;
    kept.canonical = std::move(root);
    kept.valid = Root().is_absolute();
    return &kept.canonical;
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

// How a folder below the root opened without following any link turned out.
enum class Beneath { Opened, Missing, Unsure };

#if defined(__linux__) && defined(SYS_openat2)
// Whether the kernel refused openat2 itself (too old, or filtered out): asked only once.
bool beneathRefused = false;

// Opens `folder` for lookups inside it, refusing any link on the way: the root is canonical
// and a valid name has no "." or ".." segments, so what it reaches lies inside the root.
Beneath OpenFolder(const std::string& folder, int* fd) {
    if (beneathRefused) return Beneath::Unsure;
    open_how how{};
    how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const long opened = ::syscall(SYS_openat2, AT_FDCWD, folder.c_str(), &how, sizeof how);
    if (opened >= 0) {
        *fd = static_cast<int>(opened);
        return Beneath::Opened;
    }
    const int error = errno;
    if (error == ENOSYS || error == EPERM || error == EINVAL || error == E2BIG) beneathRefused = true;
    // Missing folders make every candidate missing; a link (ELOOP) or anything else is
    // left to the canonical path, which follows links and checks where they lead.
    return error == ENOENT || error == ENOTDIR ? Beneath::Missing : Beneath::Unsure;
}

// Resolves the candidates of `name` (the last segment `leaf` in `folderFd`) in extension
// order with one lstat each. An entry that is no link is the canonical path itself; a link
// is left to Contained, which follows it.
std::optional<std::filesystem::path> FindBeneath(int folderFd, std::string_view leaf, const std::string& base,
                                                 const std::filesystem::path& root) {
    std::string entry(leaf);
    const size_t leafSize = entry.size();
    auto probe = [&](const char* extension) -> std::optional<std::filesystem::path> {
        entry.resize(leafSize);
        entry += extension;
        struct stat st;
        if (::fstatat(folderFd, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
        std::filesystem::path candidate = base + extension;
        if (S_ISLNK(st.st_mode)) return Contained(candidate, root);
        if (S_ISDIR(st.st_mode) && !HasResourceExtension(candidate)) return std::nullopt;
        return candidate;
    };
    for (const char* extension : kExtensions)
        if (auto found = probe(extension)) return found;
    return probe("");
}
#endif

} // namespace

void Resources::SetContentRoot(const std::filesystem::path& root) {
    Root() = root;
    Kept().valid = false;
}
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
    const std::filesystem::path* root = CanonicalRoot();
    if (!root) return std::nullopt;
    const std::string base = (*root / std::filesystem::path(name)).string();
#if defined(__linux__) && defined(SYS_openat2)
    const size_t slash = name.rfind('/');
    const bool nested = slash != std::string_view::npos;
    const std::string folder = nested ? (*root / std::filesystem::path(name.substr(0, slash))).string() : root->string();
    int folderFd = -1;
    switch (OpenFolder(folder, &folderFd)) {
    case Beneath::Missing:
        return std::nullopt;
    case Beneath::Opened: {
        auto found = FindBeneath(folderFd, nested ? name.substr(slash + 1) : name, base, *root);
        ::close(folderFd);
        return found;
    }
    case Beneath::Unsure:
        break;
    }
#endif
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
    const std::filesystem::path* root = CanonicalRoot();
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
