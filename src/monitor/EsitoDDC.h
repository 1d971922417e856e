#pragma once

#include <optional>
#include <utility>

#include "monitor/ErroreDDC.h"

namespace velarco {

// The value of an operation whose only result is having succeeded (a write).
struct Fatto {
    bool operator==(const Fatto&) const = default;
};

// What a DDC/CI operation gave: its value, or why there is none. Reads like an optional of
// the value; errore() is the reason of its absence.
template <class T>
class EsitoDDC {
  public:
    // Implicit both ways, so that an operation returns its value or its reason as it stands.
    EsitoDDC(T valore) : valore_(std::move(valore)) {}
    EsitoDDC(ErroreDDC errore) : errore_(errore) {}

    bool has_value() const { return valore_.has_value(); }
    explicit operator bool() const { return has_value(); }
    const T& operator*() const { return *valore_; }
    const T* operator->() const { return &*valore_; }
    // The value alone, for callers to whom the reason does not matter.
    std::optional<T> valore() const { return valore_; }
    // Why there is no value; meaningless when there is one.
    ErroreDDC errore() const { return errore_; }

    friend bool operator==(const EsitoDDC& esito, const T& valore) {
        return esito.valore_ == valore;
    }
    friend bool operator==(const EsitoDDC& esito, std::nullopt_t) { return !esito.valore_; }

  private:
    std::optional<T> valore_;
    ErroreDDC errore_ = ErroreDDC::nessunMonitor;
};

}  // namespace velarco
