#include <iostream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "app/QuitSignals.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::InstallQuitSignals();
    return app::RunProgram(args, std::cin, std::cout, std::cerr);
}
