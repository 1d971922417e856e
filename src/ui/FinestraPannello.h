#pragma once

#include <QWidget>

namespace velarco {

// The control-panel window: created once, then only hidden and shown again. Until the panel's
// tabs exist it holds just the application's name.
class FinestraPannello final : public QWidget {
  public:
    FinestraPannello();

    // Shows the window and brings it to the front.
    void mostra();
};

}  // namespace velarco
