/*
 * Opens the file and tries a non-blocking flock on it in the constructor, recording the outcome;
 * the destructor closes the descriptor, which releases the lock.
 */
#include "base/BloccoEsclusivo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "base/L.h"

namespace velarco {

BloccoEsclusivo::BloccoEsclusivo(const std::filesystem::path& file) {
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    int esito = fd_ < 0 ? -1 : 0;
    if (fd_ >= 0) {
        do {
            // Tried again only when a signal interrupted the call.
            esito = ::flock(fd_, LOCK_EX | LOCK_NB);
        } while (esito != 0 && errno == EINTR);
    }
    if (esito == 0) {
        stato_ = Stato::preso;
        return;
    }
    // Saved first, because close may change errno.
    const int causa = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // With LOCK_NB, flock reports a lock held elsewhere this way instead of waiting.
    if (causa == EWOULDBLOCK) {
        stato_ = Stato::occupato;
        return;
    }
    errore_ = L("Impossibile usare il file di blocco %@: %@", file.string(),
                std::error_code(causa, std::generic_category()).message());
}

BloccoEsclusivo::~BloccoEsclusivo() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace velarco
