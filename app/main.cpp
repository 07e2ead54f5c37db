#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/QuitSignals.h"
#include "engine/object/WorldExit.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::InstallQuitSignals();
    const int code = app::RunProgram(args, std::cin, std::cout, std::cerr);
    // The command has saved and said all it has to say: the exit need not take the
    // world's objects down one by one.
    engine::detail::LeaveObjectsAtExit();
    return code;
}
