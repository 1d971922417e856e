#pragma once

#include <functional>
#include <utility>

namespace velarco {

// A callback registered with a platform service (a notification, the click monitor, hot-key
// presses). It stays registered while this object lives: destroying it, or calling
// annulla(), unregisters it, and from then on the callback is never called again, not even
// for a notification already queued. Move-only; an empty one holds nothing.
class Iscrizione {
  public:
    Iscrizione() = default;
    explicit Iscrizione(std::function<void()> annulla) : annulla_(std::move(annulla)) {}
    ~Iscrizione() { annulla(); }

    Iscrizione(Iscrizione&& altra) noexcept : annulla_(std::exchange(altra.annulla_, nullptr)) {}
    Iscrizione& operator=(Iscrizione&& altra) noexcept {
        if (this != &altra) {
            annulla();
            annulla_ = std::exchange(altra.annulla_, nullptr);
        }
        return *this;
    }
    Iscrizione(const Iscrizione&) = delete;
    Iscrizione& operator=(const Iscrizione&) = delete;

    void annulla() {
        if (annulla_) std::exchange(annulla_, nullptr)();
    }

  private:
    std::function<void()> annulla_;
};

}  // namespace velarco
