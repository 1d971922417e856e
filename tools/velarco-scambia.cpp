// velarco-scambia NEW OLD: swaps two folders in one step, so that OLD always names a whole
// tree; afterwards NEW names the tree that was at OLD. Where the file system cannot swap in
// one step, it moves the two by renames, putting OLD back if the second one fails.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: velarco-scambia NUOVA VECCHIA\n");
        return 2;
    }
    const std::string nuova = argv[1];
    const std::string vecchia = argv[2];
    if (::syscall(SYS_renameat2, AT_FDCWD, nuova.c_str(), AT_FDCWD, vecchia.c_str(),
                  RENAME_EXCHANGE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        std::perror("velarco-scambia");
        return 1;
    }
    const std::string accanto = vecchia + ".vecchia";
    if (std::rename(vecchia.c_str(), accanto.c_str()) != 0) return 1;
    if (std::rename(nuova.c_str(), vecchia.c_str()) != 0) {
        std::rename(accanto.c_str(), vecchia.c_str());
        return 1;
    }
    return std::rename(accanto.c_str(), nuova.c_str()) == 0 ? 0 : 1;
}
