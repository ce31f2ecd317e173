// Where the player's stats show bombs and money. The HUD hub registers itself while it
// is enabled (and clears the slot when disabled); with no HUD the updates go nowhere.
#pragma once

namespace gn::game {

class IStatsDisplay {
public:
    virtual ~IStatsDisplay() = default;
    virtual void UpdateBombsDisplay(int bombs) = 0;
    virtual void UpdateCashDisplay(int cash) = 0;
};

class StatsDisplay {
public:
    static IStatsDisplay* Current() { return current_; }
    static void Register(IStatsDisplay* display) { current_ = display; }
    // Clears the slot only if it still holds this display.
    static void Unregister(IStatsDisplay* display) {
        if (current_ == display) current_ = nullptr;
    }
    static void ShowBombs(int bombs) {
        if (current_) current_->UpdateBombsDisplay(bombs);
    }
    static void ShowCash(int cash) {
        if (current_) current_->UpdateCashDisplay(cash);
    }

private:
    static inline IStatsDisplay* current_ = nullptr;
};

}  // namespace gn::game
