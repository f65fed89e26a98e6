// Placeholder entry point until the application frame lands.
#include <cstdio>

int main() {
    std::puts("Velmora");
    return 0;
}
