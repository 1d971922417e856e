#pragma once

#include <string>
#include <vector>

namespace velarco {

class Mondo;

// Where the URLs the desktop hands the app arrive (a "velarco:" link opened, a second launch
// with URLs). URLs of the "velarco" scheme are kept in order for the switching requests; other
// schemes are ignored. Main thread only.
class RichiesteUrl {
  public:
    explicit RichiesteUrl(Mondo&) {}

    void apri(const std::vector<std::string>& url);

    // The "velarco" URLs received so far, oldest first.
    const std::vector<std::string>& ricevute() const { return ricevute_; }

    // Whether `url` has the scheme "velarco" (scheme names ignore case).
    static bool eVelarco(const std::string& url);

  private:
    std::vector<std::string> ricevute_;
};

}  // namespace velarco
