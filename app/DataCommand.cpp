// `stoneclaw data check`: every sheet, localisation file and configuration
// asset of the content root (--content), and every scene and template document.
#include "app/Program.h"
#include "core/data/DataCheck.h"

namespace app {
namespace {

int RunCheck(ProgramContext& run) {
    if (!run.args.empty()) {
        run.err << "stoneclaw: data check takes no arguments (see stoneclaw --help)\n";
        return kExitUsage;
    }
    return game::RunDataCheck(run.out, run.err) == 0 ? kExitOk : kExitFailed;
}

const ProgramRegistration kDataCheck{"data check", "data check",
                                     "check every sheet, localisation file, asset, scene and template", RunCheck};

} // namespace
} // namespace app
