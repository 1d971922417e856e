/*
 * Holds two process-wide pointers, null until `installa` sets them, which it neither owns nor
 * deletes.
 */
#include "base/Contesto.h"

#include <atomic>

namespace velarco::Contesto {

namespace {
std::atomic<Impostazioni*> impostazioni_{nullptr};
std::atomic<Coda*> principale_{nullptr};
}  // namespace

void installa(Impostazioni* impostazioni, Coda* principale) {
    // Release pairs with the readers' acquire: a thread that sees the pointer also sees what was
    // written to the object before it was installed.
    impostazioni_.store(impostazioni, std::memory_order_release);
    principale_.store(principale, std::memory_order_release);
}

Impostazioni* impostazioni() {
    return impostazioni_.load(std::memory_order_acquire);
}

Coda* principale() {
    return principale_.load(std::memory_order_acquire);
}

}  // namespace velarco::Contesto
