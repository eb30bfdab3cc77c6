// A tiny ELF program for the tests of starting programs: it records which executable the
// kernel ran (the program itself, or the dynamic loader that ran it) in a file of the
// current directory, which also shows that it was started in the right folder.
#include <unistd.h>

#include <climits>
#include <cstdio>

int main()
{
    char executable[PATH_MAX] = {};
    if (readlink("/proc/self/exe", executable, sizeof executable - 1) < 0) {
        return 1;
    }
    FILE* marker = std::fopen("marker-program.txt", "w");
    if (marker == nullptr) {
        return 1;
    }
    std::fprintf(marker, "%s\n", executable);
    return std::fclose(marker) == 0 ? 0 : 1;
}
