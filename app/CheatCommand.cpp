// `cheat`: the developer console's entries from the command line.
#include "app/CommandTable.h"
#include "platform/Platform.h"

namespace app {
namespace {

const CommandRegistration kCheat{
    "cheat", "cheat [NAME [VALUE...]]", "list the debug console's entries, or run one (a property takes VALUE)",
    [](CommandContext& ctx, CommandArgs args) {
        platform::DebugConsole& console = platform::Services::Console();
        if (args.empty()) {
            for (const platform::ConsoleEntryInfo& e : console.List()) {
                ctx.out << e.name;
                if (!e.category.empty()) ctx.out << " [" << e.category << "]";
                if (e.kind == platform::ConsoleEntryKind::Property) ctx.out << " = " << e.value;
                ctx.out << '\n';
            }
            return true;
        }
        if (!console.Has(args[0])) return ctx.Fail("cheat: no entry \"" + args[0] + "\" (\"cheat\" lists them)");
        std::optional<std::string> value;
        if (args.size() > 1) {
            value = args[1];
            for (size_t i = 2; i < args.size(); ++i) *value += " " + args[i];
        }
        platform::ConsoleRunResult result = console.Run(args[0], value);
        if (!result.ok) return ctx.Fail("cheat: " + result.error);
        ctx.out << args[0];
        if (!result.value.empty()) ctx.out << " = " << result.value;
        ctx.out << '\n';
        return true;
    }};

} // namespace
} // namespace app
