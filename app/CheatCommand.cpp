// `cheat`: the developer console's entries from the command line, listed by
// category (the entries without one first).
#include "app/CommandTable.h"
#include "fx/devtools/ConsoleOptions.h"
#include "platform/Platform.h"

namespace app {
namespace {

// Registers a command that lists the console's entries when called without arguments, and
// otherwise runs the entry named by the first argument. Both paths work on the same console
// service, filled beforehand by the options' Install call. PrintEntry formats one listed entry,
// and adds a value only for a property.
void PrintEntry(std::ostream& out, const platform::ConsoleEntryInfo& e, const char* indent) {
    out << indent << e.name;
    if (e.kind == platform::ConsoleEntryKind::Property) out << " = " << e.value;
    out << '\n';
}

const CommandRegistration kCheat{
    "cheat", "cheat [NAME [VALUE...]]", "list the debug console's entries by category, or run one (a property takes VALUE)",
    [](CommandContext& ctx, CommandArgs args) {
        // Has to come before the listing and before the Has check, so that both see the installed
        // options.
        game::ConsoleOptions::Install();
        platform::DebugConsole& console = platform::Services::Console();
        if (args.empty()) {
            const std::vector<platform::ConsoleEntryInfo> entries = console.List();
            for (const platform::ConsoleEntryInfo& e : entries)
                if (e.category.empty()) PrintEntry(ctx.out, e, "");
            for (const std::string& category : console.Categories()) {
                // Entries without a category were printed by the loop above and would otherwise
                // appear twice.
                if (category.empty()) continue;
                ctx.out << category << ":\n";
                for (const platform::ConsoleEntryInfo& e : entries)
                    if (e.category == category) PrintEntry(ctx.out, e, "  ");
            }
            return true;
        }
        if (!console.Has(args[0])) return ctx.Fail("cheat: no entry \"" + args[0] + "\" (\"cheat\" lists them)");
        // Left unset when no value is given, so the console can tell that from an empty value.
        std::optional<std::string> value;
        if (args.size() > 1) {
            value = args[1];
            // The shell or parser has split the value at spaces; joining restores it, so the
            // arguments NAME a b c pass "a b c".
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
