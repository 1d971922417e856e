/*
 * Gives a test a directory of its own on disk. The constructor makes it under the system's
 * temporary folder and the destructor deletes the whole tree, so the object must outlive whatever
 * uses paths below it.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace velarco {

// A fresh empty folder for one test, removed with everything in it afterwards.
class CartellaTemporanea {
  public:
    CartellaTemporanea() {
        // mkdtemp overwrites the six X in place, so it needs a writable string.
        std::string modello = (std::filesystem::temp_directory_path() / "velarco-XXXXXX").string();
        if (::mkdtemp(modello.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        percorso_ = modello;
    }
    ~CartellaTemporanea() {
        // With an error code, a failed removal is ignored and does not throw out of the
        // destructor.
        std::error_code ignorato;
        std::filesystem::remove_all(percorso_, ignorato);
    }
    // A copy would delete the same folder a second time.
    CartellaTemporanea(const CartellaTemporanea&) = delete;
    CartellaTemporanea& operator=(const CartellaTemporanea&) = delete;

    const std::filesystem::path& percorso() const { return percorso_; }
    std::filesystem::path operator/(const std::filesystem::path& nome) const {
        return percorso_ / nome;
    }

  private:
    std::filesystem::path percorso_;
};

}  // namespace velarco
