#include <cstdio>

int main(int, char**) {
    std::puts("stoneclaw");
    return 0;
}
