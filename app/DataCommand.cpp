// `stoneclaw data check`: every sheet, localisation file and configuration
// asset of the content root (--content), and every scene and template document.
#include "app/Program.h"
#include "core/data/DataCheck.h"
#include "engine/scene/SceneDocuments.h"

namespace app {
namespace {

int RunCheck(ProgramContext& run) {
    if (!run.args.empty()) {
        run.err << "stoneclaw: data check takes no arguments (see stoneclaw --help)\n";
        return kExitUsage;
    }
    int code = game::RunDataCheck(run.out, run.err);
    std::vector<std::string> faults = engine::SceneDocuments::CheckAll();
    for (const std::string& fault : faults) run.err << fault << '\n';
    run.out << "scenes and templates: " << (faults.empty() ? "sound" : std::to_string(faults.size()) + " broken")
            << '\n';
    return code == 0 && faults.empty() ? kExitOk : kExitFailed;
}

const ProgramRegistration kDataCheck{"data check", "data check",
                                     "check every sheet, localisation file, asset, scene and template", RunCheck};

} // namespace
} // namespace app
