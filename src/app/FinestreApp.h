#pragma once

namespace velarco {

// What the application asks of its user-interface shell, which owns the status item and the
// windows (the core cannot draw them). Every call comes on the main queue.
class FinestreApp {
  public:
    virtual ~FinestreApp() = default;

    // Attaches the menu to the status item so that it is built afresh each time it opens.
    virtual void attaccaMenu() = 0;
    // Redraws the status item's icon and tooltip from the rotation setting.
    virtual void updateIcon() = 0;
    // Opens the menu as a click on the status item would.
    virtual void apriMenu() = 0;
    // Shows the preferences window, creating it on first use, in front.
    virtual void showPrefs() = 0;
    // Shows the control panel, creating it on first use, in front.
    virtual void showPannello() = 0;
    // Opens the white-matching tool, or brings its controls to the front when it is open.
    virtual void apriAbbina() = 0;
};

}  // namespace velarco
