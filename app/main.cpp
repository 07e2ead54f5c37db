#include <cstdio>
#include <iostream>
#include <string_view>

#include "core/data/DataCheck.h"

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "data" && std::string_view(argv[2]) == "check")
        return game::RunDataCheck(std::cout, std::cerr);
    std::puts("stoneclaw");
    return 0;
}
