// The console's view of the SDK stand-ins' answers: how they are delivered
// ("sdk.delivery"), how many are held back, releasing those (the "held" mode's
// only way forward) and waiting for the stand-ins' threads.
#include <cstddef>
#include <string>

#include "app/CommandTable.h"
#include "platform/Delivery.h"
#include "platform/Platform.h"

namespace app {
namespace {

size_t HeldAnswers() {
    size_t held = 0;
    for (platform::Deliverer* deliverer : platform::Services::Deliverers()) held += deliverer->HeldCount();
    return held;
}

const CommandRegistration kSdk{
    "sdk", "sdk [release|wait]",
    "the SDK answers: their delivery and how many are held; release the held ones (to the next frame), "
    "or wait until the SDK threads have handed theirs over",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "sdk", args, 0, 1)) return false;
        const std::string action = args.empty() ? "" : args[0];
        if (action == "release") {
            size_t released = 0;
            for (platform::Deliverer* deliverer : platform::Services::Deliverers()) released += deliverer->ReleaseHeld();
            ctx.out << "sdk: released " << released << " held answers; they arrive in the next frame\n";
            return true;
        }
        if (action == "wait") {
            for (platform::Deliverer* deliverer : platform::Services::Deliverers()) deliverer->WaitIdle();
            ctx.out << "sdk: the SDK threads have handed over their answers; they arrive in the next frame\n";
            return true;
        }
        if (!action.empty()) return ctx.Fail("sdk: expected release or wait, got \"" + action + "\"");
        ctx.out << "sdk: delivery " << platform::DeliveryName(platform::DeliveryFromSettings(platform::Services::Settings()))
                << ", " << HeldAnswers() << " answers held\n";
        return true;
    }};

} // namespace
} // namespace app
